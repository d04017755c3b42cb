#pragma once
// Device queries: platform kind, network reachability, version, model and type,
// screen size, supported resolutions and full screen. The SDL backend supplies
// the screen answers through DeviceBackend; tests can pretend to be a phone.
#include <optional>
#include <string>
#include <vector>

namespace hellhand::platform {

enum class PlatformKind { Desktop, Android, IPhone, WebGL };
enum class DeviceType { Unknown, Handheld, Console, Desktop };
enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const Resolution&) const = default;
    std::string Label() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Filled by the engine's SDL backend (window size, display modes, full screen).
class DeviceBackend {
  public:
    virtual ~DeviceBackend() = default;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // In the order the display lists them (several refresh rates per size allowed).
    virtual std::vector<Resolution> Resolutions() const = 0;
    virtual bool FullScreen() const = 0;
    // False when the mode could not be had: the backend has put the last
    // working one back (a window is never left blank or without a size).
    virtual bool SetResolution(int width, int height, bool fullScreen) = 0;
    virtual bool SetFullScreen(bool fullScreen) = 0;
    // The room a window has on its display (the desktop's usable size).
    virtual Resolution DesktopSize() const { return {ScreenWidth(), ScreenHeight(), 0}; }
    // Empty: Device falls back to the platform name.
    virtual std::string DeviceModel() const { return {}; }
};

// Whatever is set here wins over the real answer; unset members keep it.
struct DeviceOverride {
    std::optional<PlatformKind> platform;
    std::optional<DeviceType> deviceType;
    std::optional<NetworkReachability> reachability;
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    std::optional<std::string> deviceModel;
    std::optional<std::vector<Resolution>> resolutions;
    std::optional<bool> fullScreen;
    std::optional<Resolution> desktopSize;
    // A pretended mode change that the screen cannot have (the window keeps its mode).
    std::optional<bool> modeChangesFail;
};

// The last change of mode asked for, by a screen or by the F11 key: `serial`
// grows with every attempt, so a screen that shows the mode can tell a change
// it did not ask for itself.
struct ModeChange {
    int serial = 0;
    bool ok = true;
    bool fullScreen = false;  // what was asked for
};

class Device {
  public:
    static PlatformKind Platform();
    static NetworkReachability Reachability();
    static std::string ApplicationVersion();
    static std::string DeviceModel();
    static DeviceType GetDeviceType();
    static int ScreenWidth();
    static int ScreenHeight();
    static std::vector<Resolution> Resolutions();
    static bool FullScreen();
    static Resolution DesktopSize();
    // Forwarded to the backend; under an override they change the pretended
    // screen. False when the mode could not be had (the last working one stays).
    static bool SetResolution(int width, int height, bool fullScreen);
    static bool SetFullScreen(bool fullScreen);
    static ModeChange LastModeChange();

    // The backend is owned by the caller; nullptr detaches it. Without one the
    // screen is the 1080x1920 portrait canvas, windowed.
    static void SetBackend(DeviceBackend* backend);

    // Tests: answer as an Android phone (Handheld) with this screen size.
    static void PretendPhone(int screenWidth = 1080, int screenHeight = 1920);
    static void SetOverride(const DeviceOverride& o);
    static void ResetOverride();
};

}  // namespace hellhand::platform
