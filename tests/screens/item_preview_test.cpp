// The press-and-hold item preview, on a picture in a small headless scene.
#include <gtest/gtest.h>

#include "items/LegendaryData.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/GeneralOnHoldItems.h"

using namespace hellhand;
using namespace hellhand::platform;

namespace {

// Two stats, so two rows are expected, with Mastery first because the test reads the first row's
// label.
Item::Ptr Ring() {
    auto ring = std::make_shared<Item>();
    ring->name = "Copper Ring of Serpent";
    ring->type = Item::ItemType::Ring;
    ring->stats.push_back(Stat(Item::StatType::Mastery, 1));
    ring->stats.push_back(Stat(Item::StatType::DodgeChance, 1));
    return ring;
}

class ItemPreviewTest : public ::testing::Test {
  protected:
    // The scene is registered once for the suite, but its builder runs at each Load, so every test
    // gets new pictures and a new panel.
    static void SetUpTestSuite() {
        Engine::Get().RegisterScene("ItemPreviewTest", [](Scene& s) {
            Node& canvas = s.AddCanvas("MainCanvas");
            ui::Backdrop(canvas);
            Node& pic = canvas.AddChild("ItemPic");
            pic.SetSize(200, 200);
            pic.AddComponent<Image>();
            Node& legPic = canvas.AddChild("LegendaryPic");
            // Set 300 aside, which clears the 200 wide picture beside it, so a press meets only
            // one of them.
            legPic.SetSize(200, 200).SetPosition(300, 0);
            legPic.AddComponent<Image>();
            // Both pictures share this one panel, which has to exist before they are attached to
            // it.
            Node& panel = BuildItemPreviewPanel(canvas);
            AttachItemPreview(pic, Ring(), panel);
            AttachItemPreview(legPic, LegendaryData::GetLegendary(2), panel);
        });
    }

    // Counts the live rows only: nodes already marked destroyed may still be children, and the
    // fixed end element is no row. A container that is not found counts as zero.
    int Rows() {
        Node* rows = Engine::Get().Find(kItemRowContainer);
        int n = 0;
        for (int i = 0; rows && i < rows->ChildCount(); ++i)
            if (!rows->Child(i)->IsDestroyed() && rows->Child(i)->Name() != kItemRowsEnd) ++n;
        return n;
    }

    HeadlessRunner run;
};

TEST_F(ItemPreviewTest, PressShowsTheItemReleaseHidesItAndLeavesNoRows) {
    ASSERT_TRUE(run.Load("ItemPreviewTest"));
    Node* pic = Engine::Get().Find("ItemPic");
    ASSERT_TRUE(pic);
    EXPECT_FALSE(run.IsVisible("itemPreviewPanel"));

    ASSERT_TRUE(run.Down(*pic));
    EXPECT_TRUE(run.IsVisible("itemPreviewPanel"));
    EXPECT_EQ(run.TextOf(kItemPreviewNameTxt), "Copper Ring of Serpent");
    EXPECT_EQ(Rows(), 2);
    // Rows come before the fixed last element, in the order added.
    Node* rows = Engine::Get().Find(kItemRowContainer);
    EXPECT_EQ(rows->Child(rows->ChildCount() - 1)->Name(), kItemRowsEnd);
    // The path matches several rows; the first one found is the first stat added.
    EXPECT_EQ(run.TextOf("StatRow/LabelTxt"), "Mastery");

    ASSERT_TRUE(run.Up(*pic));
    run.Frames(1);
    EXPECT_FALSE(run.IsVisible("itemPreviewPanel"));
    EXPECT_EQ(Rows(), 0);

    // A quick release and a second press show the rows once, not twice.
    ASSERT_TRUE(run.Press("ItemPic"));
    // No frame is run after the quick press, so its old rows must not be counted along with the
    // new ones.
    ASSERT_TRUE(run.Down(*pic));
    EXPECT_EQ(Rows(), 2);
    ASSERT_TRUE(run.Up(*pic));
}

TEST_F(ItemPreviewTest, ALegendaryShowsItsStatRowsAndThenItsEffect) {
    ASSERT_TRUE(run.Load("ItemPreviewTest"));
    Node* pic = Engine::Get().Find("LegendaryPic");
    ASSERT_TRUE(pic);
    ASSERT_TRUE(run.Down(*pic));
    auto legendary = LegendaryData::GetLegendary(2);
    // One row for each stat and one more for the effect.
    EXPECT_EQ(Rows(), static_cast<int>(legendary->stats.size()) + 1);
    Node* rows = Engine::Get().Find(kItemRowContainer);
    // The last child is the fixed end element, so the effect is the one before it.
    Node* effect = rows->Child(rows->ChildCount() - 2);
    EXPECT_EQ(effect->Name(), "EffectRow");
    EXPECT_EQ(run.TextOf("EffectRow"), legendary->description);
    // Taken while the picture is still held, since the release hides the panel.
    run.Screenshot(std::string(HELLHAND_BINARY_DIR) + "/item-preview.png", 540, 960);
    ASSERT_TRUE(run.Up(*pic));
}

}  // namespace
