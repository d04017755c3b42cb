/*
 * Checks that an enemy's template name has pictures and picks the one for its element.
 */
#include "save/Enemy.h"

namespace hellhand {

bool Enemy::IsKnownTemplate(std::string_view name) {
    constexpr std::string_view kFolder = "Enemies/";
    // The bare folder name is refused too, since a template name must follow it.
    if (name.size() <= kFolder.size() || name.substr(0, kFolder.size()) != kFolder) return false;
    return platform::Resources::PictureSetLength(name) > 0;
}

std::optional<platform::Picture> Enemy::Portrait() const {
    if (!IsKnownTemplate(charPrefab)) return std::nullopt;
    return platform::Resources::LoadPicture(charPrefab, static_cast<int>(damageType));
}

}  // namespace hellhand
