// The enemy and portrait templates the screens instantiate by name.
#include "platform/scene/Templates.h"

#include <gtest/gtest.h>

#include "gameart/GameArt.h"
#include "harness/ExpectError.h"
#include "platform/EngineTestUtil.h"
#include "platform/services/Log.h"
#include "platform/widgets/Image.h"

using namespace hellhand::platform;
using hellhand::platform::testing::LoadBuilt;

namespace {

// Covers both ways a template gets into a scene: Instantiate, which is handed the parent node, and
// ShowOverlay, which looks its canvas up by name.
TEST(Templates, EnemyAndPortraitTemplatesShowTheirPicture) {
    hellhand::gameart::RegisterArtTemplates();
    HeadlessRunner run;
    ASSERT_TRUE(LoadBuilt(run, "T_Templates", [](Scene& s) {
        s.AddCanvas("GUICanvas");
        s.AddCanvas("MainCanvas", 1);
    }));
    Node* canvas = Engine::Get().ActiveScene()->FindCanvas("GUICanvas");
    for (const char* name :
         {"Enemies/Imp", "Enemies/Boss9", "Portraits/Virgil", "Portraits/Lucifer"}) {
        Node* n = Instantiate(name, *canvas);
        ASSERT_NE(n, nullptr) << name;
        EXPECT_EQ(n->Parent(), canvas);
        // The picture sits on a child named MonsterImg, not on the template's root, and its path
        // equals the template's own name.
        Node* img = n->FindChild("MonsterImg");
        ASSERT_NE(img, nullptr) << name;
        ASSERT_NE(img->GetComponent<Image>(), nullptr);
        EXPECT_EQ(img->GetComponent<Image>()->picture.path, name);
    }
    // Child 0 is the node from the first pass of the loop, so this relies on "Enemies/Imp" leading
    // the list and on the canvas starting out empty.
    EXPECT_EQ(canvas->Child(0)->Name(), "Imp") << "named after the template's last segment";

    {
        // The inner block ends the life of both plants before the valid overlay is shown, so an
        // error line from that later call would still fail the test.
        hellhand::test::ExpectError unknown("unknown template 'Enemies/Nobody'");
        hellhand::test::ExpectError noCanvas("ShowOverlay: no canvas 'NoCanvas'");
        EXPECT_EQ(Instantiate("Enemies/Nobody", *canvas), nullptr);
        EXPECT_EQ(Engine::Get().ShowOverlay("Portraits/Virgil", "NoCanvas"), nullptr);
    }
    Node* overlay = Engine::Get().ShowOverlay("Portraits/Virgil", "MainCanvas");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Parent()->Name(), "MainCanvas");
}

}  // namespace
