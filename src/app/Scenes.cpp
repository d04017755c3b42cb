#include "app/Scenes.h"

#include "gameart/GameArt.h"
#include "platform/demo/DemoScenes.h"
#include "screens/achievements/AchievementMain.h"
#include "screens/campaign/StoryMain.h"
#include "screens/character/CharacterMain.h"
#include "screens/common/SaveNotice.h"
#include "screens/duel/InnerGame.h"
#include "screens/dungeon/DungeonMenuMain.h"
#include "screens/help/HowToPlayMain.h"
#include "screens/menu/Main.h"
#include "screens/records/RecordsMain.h"
#include "screens/settings/SettingsMain.h"
#include "screens/shop/ConsumableShopMain.h"

namespace hellhand {

void RegisterScenes() {
    static bool done = false;
    if (done) return;
    done = true;
    gameart::RegisterGamePictures();
    gameart::RegisterArtTemplates();
    gameart::RegisterGallery();
    platform::demo::RegisterWidgetDemo("Enemies/Imp", 1);  // the demo's foe: a fire imp
    // Game scenes are registered here as they are written.
    RegisterCampaignScreens();
    RegisterDuelScene();
    RegisterConsShopScreen();
    RegisterHowToPlayScreen();
    RegisterDungeonMenuScene();
    RegisterCharacterScene();
    RegisterMainMenuScene();
    RegisterAchievementScreen();
    RegisterRecordsScreen();
    RegisterSettingsScreen();
    InstallSaveNotice();  // on every scene while progress cannot be saved
}

}  // namespace hellhand
