#include "app/Scenes.h"

#include "screens/duel/InnerGame.h"
#include "platform/demo/DemoScenes.h"
#include "screens/campaign/StoryMain.h"
#include "screens/shop/ConsumableShopMain.h"
#include "screens/dungeon/DungeonMenuMain.h"
#include "screens/character/CharacterMain.h"
#include "screens/common/SaveNotice.h"

namespace hellhand {

void RegisterScenes() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::demo::RegisterArtTemplates();
    platform::demo::RegisterGallery();
    platform::demo::RegisterWidgetDemo();
    // Game scenes are registered here as they are written.
    RegisterCampaignScreens();
    RegisterDuelScene();
    RegisterConsShopScreen();
    RegisterDungeonMenuScene();
    RegisterCharacterScene();
    InstallSaveNotice();  // on every scene while progress cannot be saved
}

}  // namespace hellhand
