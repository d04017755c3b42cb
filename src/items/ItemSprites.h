#pragma once
// Where item pictures come from. Kept apart so the item code depends on one
// small function rather than on the engine's whole resource layer.
#include <optional>
#include <string_view>

#include "platform/Resources.h"

namespace hellhand {

// Picture `index` of the item sheet at `sheetPath`; nothing for an unknown
// sheet or an index outside it.
std::optional<platform::Picture> LoadSheetPicture(std::string_view sheetPath, int index);

}  // namespace hellhand
