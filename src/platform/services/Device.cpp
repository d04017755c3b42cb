/*
 * Answers what the game asks about its device from three layers: a member set in the override,
 * then the attached backend, then built-in defaults. The backend pointer, the override and the
 * record of the last mode change share one static state, with no locking around it. Mode changes
 * act on the override while one exists and otherwise go to the backend, and the outcome is
 * recorded for LastModeChange.
 */
#include "platform/services/Device.h"

#include <SDL.h>

#ifndef HELLHAND_VERSION_TEXT
#define HELLHAND_VERSION_TEXT "0.0.0"
#endif

namespace hellhand::platform {
namespace {
constexpr int kCanvasWidth = 1080;
constexpr int kCanvasHeight = 1920;

struct DeviceState {
    // Borrowed and called directly by the queries, so it has to be detached before the object
    // behind it is destroyed.
    DeviceBackend* backend = nullptr;
    std::optional<DeviceOverride> over;
    ModeChange lastChange;
};
DeviceState& S() {
    static DeviceState s;
    return s;
}

PlatformKind BuiltPlatform() {
#if defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__) && defined(__IPHONEOS__)
    return PlatformKind::IPhone;
#elif defined(__EMSCRIPTEN__)
    return PlatformKind::WebGL;
#else
    return PlatformKind::Desktop;
#endif
}

// `real` runs only when the override has no value for `member`, so a backend is not even asked
// about something that is overridden.
template <class T, class F>
T Pick(std::optional<T> DeviceOverride::*member, F&& real) {
    const auto& o = S().over;
    if (o && ((*o).*member).has_value()) return *((*o).*member);
    return real();
}
}  // namespace

PlatformKind Device::Platform() {
    return Pick(&DeviceOverride::platform, [] { return BuiltPlatform(); });
}

NetworkReachability Device::Reachability() {
    // No reachability probe on desktop: a desktop is taken to be on its LAN.
    return Pick(&DeviceOverride::reachability, [] {
        // Asks Platform(), not BuiltPlatform(), so an override that sets only `platform` to IPhone
        // also changes this answer to ViaCarrier. GetDeviceType follows the platform in the same
        // way.
        return Platform() == PlatformKind::Android || Platform() == PlatformKind::IPhone
                   ? NetworkReachability::ViaCarrier
                   : NetworkReachability::ViaLocalArea;
    });
}

std::string Device::ApplicationVersion() {
    return HELLHAND_VERSION_TEXT;
}

std::string Device::DeviceModel() {
    return Pick(&DeviceOverride::deviceModel, []() -> std::string {
        if (S().backend) {
            std::string m = S().backend->DeviceModel();
            if (!m.empty()) return m;
        }
        return SDL_GetPlatform();
    });
}

DeviceType Device::GetDeviceType() {
    return Pick(&DeviceOverride::deviceType, [] {
        switch (Platform()) {
            case PlatformKind::Android:
            case PlatformKind::IPhone:
                return DeviceType::Handheld;
            case PlatformKind::Desktop:
            case PlatformKind::WebGL:
                return DeviceType::Desktop;
        }
        return DeviceType::Unknown;
    });
}

int Device::ScreenWidth() {
    return Pick(&DeviceOverride::screenWidth,
                [] { return S().backend ? S().backend->ScreenWidth() : kCanvasWidth; });
}

int Device::ScreenHeight() {
    return Pick(&DeviceOverride::screenHeight,
                [] { return S().backend ? S().backend->ScreenHeight() : kCanvasHeight; });
}

std::vector<Resolution> Device::Resolutions() {
    return Pick(&DeviceOverride::resolutions, []() -> std::vector<Resolution> {
        if (S().backend) return S().backend->Resolutions();
        return {{kCanvasWidth, kCanvasHeight, 60}};
    });
}

bool Device::FullScreen() {
    return Pick(&DeviceOverride::fullScreen,
                [] { return S().backend ? S().backend->FullScreen() : false; });
}

Resolution Device::DesktopSize() {
    return Pick(&DeviceOverride::desktopSize, []() -> Resolution {
        if (S().backend) return S().backend->DesktopSize();
        return {kCanvasWidth, kCanvasHeight, 60};
    });
}

namespace {
bool Recorded(bool fullScreen, bool ok) {
    ModeChange& c = S().lastChange;
    // The braces read the old serial before the record is replaced: the first attempt gets serial
    // 1, the next 2, whether or not they succeed.
    c = {c.serial + 1, ok, fullScreen};
    return ok;
}
}  // namespace

bool Device::SetResolution(int width, int height, bool fullScreen) {
    // A size of zero or less is turned away before Recorded, so the serial stays put and
    // LastModeChange still shows the earlier attempt.
    if (width <= 0 || height <= 0) return false;
    auto& o = S().over;
    if (o) {
        // A pretended failure leaves the override's size and full-screen flag as they were; only
        // the record changes.
        if (o->modeChangesFail.value_or(false)) return Recorded(fullScreen, false);
        o->screenWidth = width;
        o->screenHeight = height;
        o->fullScreen = fullScreen;
        return Recorded(fullScreen, true);
    }
    // With neither override nor backend there is nothing to change, so the attempt is recorded as
    // failed.
    return Recorded(fullScreen,
                    S().backend ? S().backend->SetResolution(width, height, fullScreen) : false);
}

bool Device::SetFullScreen(bool fullScreen) {
    auto& o = S().over;
    if (o) {
        if (o->modeChangesFail.value_or(false)) return Recorded(fullScreen, false);
        o->fullScreen = fullScreen;
        return Recorded(fullScreen, true);
    }
    return Recorded(fullScreen, S().backend ? S().backend->SetFullScreen(fullScreen) : false);
}

ModeChange Device::LastModeChange() {
    return S().lastChange;
}

void Device::SetBackend(DeviceBackend* backend) {
    S().backend = backend;
}

void Device::PretendPhone(int screenWidth, int screenHeight) {
    DeviceOverride o;
    o.platform = PlatformKind::Android;
    o.deviceType = DeviceType::Handheld;
    o.reachability = NetworkReachability::ViaCarrier;
    o.screenWidth = screenWidth;
    o.screenHeight = screenHeight;
    o.deviceModel = "Pretend Phone";
    o.resolutions = std::vector<Resolution>{{screenWidth, screenHeight, 60}};
    o.fullScreen = true;
    // Replaces the whole override instead of merging into it. `desktopSize` and `modeChangesFail`
    // stay unset, so the desktop size is still the real answer and mode changes succeed.
    S().over = o;
}

void Device::SetOverride(const DeviceOverride& o) {
    S().over = o;
}

void Device::ResetOverride() {
    // The mode change record is kept, so serials go on growing from where they were.
    S().over.reset();
}

}  // namespace hellhand::platform
