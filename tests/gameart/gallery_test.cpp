// The gallery and the widget demo, with the game's pictures, at every size.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "gameart/GameArt.h"
#include "harness/ExpectError.h"
#include "platform/art/Resources.h"
#include "platform/demo/DemoScenes.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/widgets/Image.h"

using namespace hellhand::platform;

namespace {

// The two scenes as the program registers them.
void RegisterScenes() {
    // Both tests in this group load scenes by name, so each one calls this before it creates its
    // runner and loads anything.
    hellhand::gameart::RegisterArtTemplates();
    hellhand::gameart::RegisterGallery();
    demo::RegisterWidgetDemo("Enemies/Imp", 1);
}

std::string Temp(const std::string& name) {
    return std::string(HELLHAND_BINARY_DIR) + "/" + name;
}

TEST(Screens, GalleryAndDemoRenderAtEverySize) {
    RegisterScenes();
    HeadlessRunner run;
    const std::pair<int, int> sizes[] = {{540, 960}, {1080, 1920}, {1920, 1080}};
    for (const char* scene : {"Gallery", "WidgetDemo"}) {
        ASSERT_TRUE(run.Load(scene));
        for (auto [w, h] : sizes) {
            // The name carries the scene and the width but not the height, so the sizes must keep
            // distinct widths (540, 1080, 1920) or one picture would overwrite another.
            std::string path =
                Temp(std::string("screen_") + scene + "_" + std::to_string(w) + ".png");
            // A picture left by an earlier run is removed first, since the size check below could
            // otherwise pass on the old file.
            std::remove(path.c_str());
            ASSERT_TRUE(run.Screenshot(path, w, h)) << run.Error();
            // Opening at the end makes tellg give the file's length in bytes. If the file is
            // missing it gives -1, which fails the comparison too.
            std::ifstream f(path, std::ios::binary | std::ios::ate);
            EXPECT_GT(static_cast<long>(f.tellg()), 20000)
                << path << ": a real picture, not a blank one";
        }
    }
    // Stays alive to the end of the test, where its destructor checks that the line was logged.
    // Without it the listener in TestMain.cpp would fail the test for the same line.
    hellhand::test::ExpectError planted("screenshot: cannot write /nonexistent-dir/x.png");
    EXPECT_FALSE(run.Screenshot("/nonexistent-dir/x.png"));
}

// Every picture set the art draws shows on some page of the gallery.
TEST(Screens, GalleryShowsEveryPictureSet) {
    RegisterScenes();
    HeadlessRunner run;
    ASSERT_TRUE(run.Load("Gallery"));
    // Collected across the tabs as a set, so a path seen on several pages counts once.
    std::set<std::string> shown;
    for (const char* tab :
         {"CardsTab", "ItemsTab", "PotionsTab", "FoesTab", "BossesTab", "WorldTab"}) {
        ASSERT_TRUE(run.Press(tab)) << run.Error();
        run.Frame();
        std::vector<Image*> images;
        Engine::Get().ActiveScene()->Root().GetComponentsInChildren(images);
        // The search starts at the scene's root, so the active check is what limits the result to
        // pictures on display after this tab was pressed.
        for (auto* img : images)
            if (img->HasPicture() && img->GetNode().ActiveInHierarchy())
                shown.insert(img->picture.path);
    }
    for (const auto& path : Resources::Paths())
        EXPECT_TRUE(shown.count(path)) << path << " is not in the gallery";
}

}  // namespace
