#pragma once
// The names of the game's scenes and overlay templates, in one place: every
// screen that opens another uses these.
namespace hellhand::scenes {

// Scenes, loaded through CustomSceneManager::ChangeScene.
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGameScene = "GameScene";  // the duel
inline constexpr const char* kStoryMenu = "StoryMenu";  // the campaign map
inline constexpr const char* kDungeonMenu = "DungeonMenu";
inline constexpr const char* kCharacterMenu = "CharacterMenu";  // equipment and crafting
inline constexpr const char* kAchievementMenu = "AchievementMenu";
inline constexpr const char* kRecordsMenu = "RecordsMenu";  // the history of runs

// Overlays: templates instantiated over the open screen's canvas.
inline constexpr const char* kDialogScreen = "DialogScreen";      // story dialogs
inline constexpr const char* kConsShopScreen = "ConsShopScreen";  // the consumable shop
inline constexpr const char* kSettingsScreen = "SettingsScreen";
inline constexpr const char* kHowToPlayScreen = "HowToPlayScreen";  // the rules and the stats

}  // namespace hellhand::scenes
