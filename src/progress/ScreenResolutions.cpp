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
        const bool listedAlready = std::any_of(
            out.begin(), out.end(), [&](const ResolutionChoice& c) { return c.label == label; });
        if (!listedAlready) out.push_back({std::move(label), r});
    }
    return out;
}

int ScreenResolutions::IndexOf(const std::vector<ResolutionChoice>& choices, int width,
                               int height) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].resolution.width == width && choices[i].resolution.height == height)
            return static_cast<int>(i);
    return -1;
}

}  // namespace hellhand
