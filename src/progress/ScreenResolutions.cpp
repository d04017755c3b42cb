/*
 * Builds the list of screen sizes the settings can offer. Full screen starts from the display's
 * modes in their own order; a window starts from fixed sizes plus those modes, cut to the desktop
 * and sorted by area. The current size is added if absent, and the result then passes through
 * Choices, which drops repeats and makes the labels.
 */
#include "progress/ScreenResolutions.h"

#include <algorithm>

#include "platform/services/Log.h"

namespace hellhand {

std::vector<ResolutionChoice> ScreenResolutions::Choices(
    const std::vector<platform::Resolution>& listed) {
    std::vector<ResolutionChoice> out;
    for (const auto& r : listed) {
        if (r.width <= 0 || r.height <= 0) {
            platform::Log::Error("settings: the display lists the size " + std::to_string(r.width) +
                                 "x" + std::to_string(r.height) + "; left out");
            continue;
        }
        std::string label = std::to_string(r.width) + "x" + std::to_string(r.height);
        // The label holds only width and height, so the first refresh rate of a size wins:
        // 1920x1080 at 60 and then at 144 gives one choice, at 60.
        const bool listedAlready = std::any_of(
            out.begin(), out.end(), [&](const ResolutionChoice& c) { return c.label == label; });
        if (!listedAlready) out.push_back({std::move(label), r});
    }
    return out;
}

std::vector<ResolutionChoice> ScreenResolutions::Offered(
    const std::vector<platform::Resolution>& listed, bool fullScreen, int screenWidth,
    int screenHeight, platform::Resolution desktop) {
    // Used for the fixed sizes and the current one, which have no rate of their own; 60 stands in
    // when the display lists nothing.
    const int refresh = listed.empty() ? 60 : listed.front().refreshRate;
    std::vector<platform::Resolution> sizes;
    if (fullScreen) {
        sizes = listed;
    } else {
        // The window's sizes: the portrait canvas at a half, two thirds,
        // three quarters and whole, the usual landscape ones, and the display's.
        const platform::Resolution own[] = {{540, 960, refresh},   {720, 1280, refresh},
                                            {810, 1440, refresh},  {1080, 1920, refresh},
                                            {1280, 720, refresh},  {1600, 900, refresh},
                                            {1920, 1080, refresh}, {2560, 1440, refresh}};
        for (const auto& r : own)
            if (r.width <= desktop.width && r.height <= desktop.height) sizes.push_back(r);
        for (const auto& r : listed)
            if (r.width > 0 && r.height > 0 && r.width <= desktop.width &&
                r.height <= desktop.height)
                sizes.push_back(r);
        // Stable, because areas can tie: 720x1280 and 1280x720 both cover 921600 pixels and keep
        // the order they were added in. A fixed size also stays ahead of the same size from the
        // display, so it is the one Choices keeps.
        std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
            return static_cast<long long>(a.width) * a.height <
                   static_cast<long long>(b.width) * b.height;
        });
    }
    // The size the screen has now is always there, where its area puts it.
    if (screenWidth > 0 && screenHeight > 0 &&
        std::none_of(sizes.begin(), sizes.end(), [&](const platform::Resolution& r) {
            return r.width == screenWidth && r.height == screenHeight;
        })) {
        const platform::Resolution now{screenWidth, screenHeight, refresh};
        auto at = std::find_if(sizes.begin(), sizes.end(), [&](const platform::Resolution& r) {
            return static_cast<long long>(r.width) * r.height >
                   static_cast<long long>(screenWidth) * screenHeight;
        });
        // Full-screen modes are not sorted by area, so there the size goes last. A 1000x1000
        // window goes before the first larger area, for instance after 1280x720 and before
        // 810x1440.
        sizes.insert(fullScreen ? sizes.end() : at, now);
    }
    return Choices(sizes);
}

int ScreenResolutions::IndexOf(const std::vector<ResolutionChoice>& choices, int width,
                               int height) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].resolution.width == width && choices[i].resolution.height == height)
            return static_cast<int>(i);
    // Callers must check for -1 before using the result as an index.
    return -1;
}

}  // namespace hellhand
