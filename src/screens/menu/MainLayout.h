#pragma once
// The nodes of the main menu: the title, the navigation buttons ("StoryBtn",
// "DungeonBtn", "CharacterBtn", "AchievementBtn", "ShopBtn", "SettingsBtn"),
// the advert button ("AdBtn" with "AdNotActiveTxt", "AdClockLabelTxt",
// "AdClockTxt"), "VersionTxt", the control bar, the start panel
// ("StartAccountPanel": "UserNameInput", "CreateAccountBtn", "UserIdInput",
// "ImportBtn", "StartAccountWarningPanel" with "StartAccountWarningTxt") and
// the quit confirmation ("QuitConfirmPanel").
#include "platform/scene/Node.h"

namespace hellhand {

void BuildMainMenuLayout(platform::Node& canvas);

}  // namespace hellhand
