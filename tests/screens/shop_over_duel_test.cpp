// The consumable shop opened over a real duel: the duel gets neither keys nor
// taps while it is open, a purchase reaches the duel's list of owned
// consumables when the shop closes, and the opener is told.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DuelScene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Input.h"
#include "screens/common/SceneNames.h"
#include "screens/shop/ConsumableShopMain.h"

namespace hellhand {

namespace {

class ShopOverDuel : public DuelTest {
  protected:
    ConsumableShopMain* Shop() {
        platform::Node* n = Run().Find(scenes::kConsShopScreen);
        return n && !n->IsDestroyed() ? n->GetComponent<ConsumableShopMain>() : nullptr;
    }
    void PressKey(platform::Key k) {
        Run().KeyPress(k);
        Run().Frames(2);
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("HELLHAND_SHOTS_DIR");
        if (!dir) return;
        EXPECT_TRUE(Run().Screenshot(std::string(dir) + "/" + name + "-540x960.png", 540, 960));
        EXPECT_TRUE(Run().Screenshot(std::string(dir) + "/" + name + "-1080x1920.png", 1080, 1920));
    }
};

}  // namespace

TEST_F(ShopOverDuel, TheDuelWaitsWhileTheShopIsOpenAndShowsThePurchaseAfterwards) {
    UserSave::GetFreshSave("Beatrice");
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Until([this] { return Enabled("BetBtn"); }));

    Game().OpenConsShopPanel();
    Run().Frame();
    ASSERT_NE(Shop(), nullptr);
    int closedCalls = 0;
    Shop()->onClosed = [&closedCalls](ConsumableShopMain&) { ++closedCalls; };
    Shot("shop-over-duel");

    // The duel's keys (bet, vengeance, hit, stand, double) and a tap on its bet button.
    for (platform::Key k : {platform::Key::B, platform::Key::Return, platform::Key::V,
                            platform::Key::H, platform::Key::S, platform::Key::D})
        PressKey(k);
    platform::InputEvent tap;
    tap.type = platform::InputEvent::Type::PointerDown;
    tap.position = Run().Find("BetBtn")->WorldBounds().Center();
    platform::Engine::Get().PostInput(tap);
    Run().Frame();
    tap.type = platform::InputEvent::Type::PointerUp;
    platform::Engine::Get().PostInput(tap);
    Run().Frames(2);
    if (Run().IsVisible("BuyPanelPopup")) {
        ASSERT_TRUE(Run().Press("CloseBuyPanelBtn"));
    }
    EXPECT_TRUE(Enabled("BetBtn"));  // no round began

    ASSERT_TRUE(Run().Press("ShopItem5Panel"));
    ASSERT_TRUE(Run().Press("BuyButton"));
    EXPECT_EQ(CharacterConsInventory::Instance()->GetAmount(5), 1);
    // Escape closes the shop, not the duel (no give-up question).
    PressKey(platform::Key::Escape);
    EXPECT_EQ(Shop(), nullptr);
    EXPECT_FALSE(Run().IsVisible("GiveUpConfirmPanel"));
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(platform::ShownText(*Run().Find("OwnedConsItem5Panel")->Child(0)), "1/5");

    // The duel has its keys back.
    PressKey(platform::Key::B);
    EXPECT_FALSE(Enabled("BetBtn"));
}

}  // namespace hellhand
