#pragma once
// The consumable shop overlay's node tree: a full-screen blocker, the shop's
// own control bar, the list "ConsumableContent" of the twelve entries and the
// buy popup. ConsumableShopMain finds them by name (the entries' parts by
// position, as listed below).
#include "platform/geometry/Math.h"
#include "platform/scene/Node.h"
#include "screens/common/Palette.h"

namespace hellhand {

namespace shop_ui {
// Children of an entry "ShopItem" + id + "Panel", by position.
inline constexpr int kOwnedChild = 0;
inline constexpr int kPriceChild = 1;
inline constexpr int kIconChild = 2;
inline constexpr int kNameChild = 3;
inline constexpr int kDescriptionChild = 4;
inline constexpr int kFrameChild = 5;  // "ConsFrameImg"
inline constexpr int kGoldSymbolChild = 6;
inline constexpr int kSoulSymbolChild = 7;
inline constexpr int kTierChild = 8;
inline constexpr int kFullBadgeChild = 9;  // shown while owned to capacity

// The frame's edge at full light; dimming scales it with the frame's colour.
}  // namespace shop_ui

// Fills the overlay's root (stretched over the canvas it is placed under).
void BuildConsShopScreenLayout(platform::Node& root);

}  // namespace hellhand
