#include "platform/art/Resources.h"

#include <gtest/gtest.h>

#include "EngineTestUtil.h"
#include "app/Scenes.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/widgets/Image.h"

using namespace hellhand::platform;
using hellhand::platform::testing::LoadBuilt;

namespace {

TEST(Resources, PictureSetsHaveKnownLengths) {
    struct Case {
        const char* path;
        int index;
        bool found;
    };
    const Case cases[] = {
        {"Deck", 0, true},
        {"Deck", 51, true},
        {"Deck", 52, false},
        {"Deck", -1, false},
        {"CardBack", 0, true},
        {"CardBack", 1, false},
        {"Items/Charms", 8, true},
        {"Items/Charms", 9, false},
        {"Enemies/Imp", 4, true},
        {"NoSuchSet", 0, false},
        {"", 0, false},
    };
    for (const auto& c : cases) {
        auto p = Resources::LoadPicture(c.path, c.index);
        EXPECT_EQ(p.has_value(), c.found) << c.path << " " << c.index;
        if (p) {
            EXPECT_EQ(p->path, c.path);
        }
    }
    EXPECT_EQ(Resources::LoadAll("Deck").size(), 52u);
    EXPECT_EQ(Resources::LoadAll("Deck")[12].index, 12);
    EXPECT_TRUE(Resources::LoadAll("NoSuchSet").empty());
    EXPECT_EQ(Resources::PictureSetLength("NoSuchSet"), -1);

    Image img;
    img.SetPicture(Resources::LoadPicture("Deck", 60));  // nothing: the image shows no picture
    EXPECT_FALSE(img.HasPicture());
    img.SetPicture(Resources::LoadPicture("Deck", 3));
    EXPECT_TRUE(img.HasPicture());
}

TEST(Templates, EnemyAndPortraitTemplatesShowTheirPicture) {
    hellhand::RegisterScenes();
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
        Node* img = n->FindChild("MonsterImg");
        ASSERT_NE(img, nullptr) << name;
        ASSERT_NE(img->GetComponent<Image>(), nullptr);
        EXPECT_EQ(img->GetComponent<Image>()->picture.path, name);
    }
    EXPECT_EQ(canvas->Child(0)->Name(), "Imp") << "named after the template's last segment";

    Log::StartCapture();
    EXPECT_EQ(Instantiate("Enemies/Nobody", *canvas), nullptr);
    EXPECT_TRUE(Log::CapturedContains("Enemies/Nobody", true));
    EXPECT_EQ(Engine::Get().ShowOverlay("Portraits/Virgil", "NoCanvas"), nullptr);
    Log::StopCapture();
    Node* overlay = Engine::Get().ShowOverlay("Portraits/Virgil", "MainCanvas");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Parent()->Name(), "MainCanvas");
}

}  // namespace
