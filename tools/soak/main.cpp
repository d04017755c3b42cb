// Plays the game in a real window for measurements of what a player's
// machine does: CPU while a duel waits for the bet, and memory over minutes
// of play. The game is driven through the engine's own input path (the
// presses the headless driver makes), at a player's pace.
//
//   hellhand-soak idle SECONDS [--size WxH] [--renderer auto|software|gpu]   a duel (Greed, level
//   4) left waiting for the bet hellhand-soak play SECONDS [--size WxH] [--renderer ...] the
//   campaign played with a simple strategy
//
// Saves stay in memory. Every ten seconds a line "rss T MiB" goes to stderr,
// with the heap's bytes in use, free inside it and in mapped blocks.
// Run it under /usr/bin/time -v (and xvfb-run without a display).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Scenes.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/App.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/widgets/Text.h"
#include "progress/UserSave.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/EnsureProfile.h"
#include "screens/common/SceneNames.h"
#include "world/CampaignSave.h"

using namespace hellhand;
using platform::Engine;
using platform::Node;

namespace {

double ResidentMiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

bool Ready(const char* name) {
    return platform::CanPress(Engine::Get().Find(name));
}

void Tap(const char* name) {
    if (Node* n = Engine::Get().Find(name)) platform::PostTap(*n);
}

// One move, as a player would make it: through the story, bet, hit below 17,
// stand, on to the next level, back to the map and down again.
void PlayOneMove() {
    const std::string& scene = Engine::Get().ActiveSceneName();
    if (scene == "GameScene") {
        if (Engine::Get().Find("DialogScreen")) return Tap("DialogScreen");
        if (Ready("NextLvlBtn")) return Tap("NextLvlBtn");
        if (Ready("BackToMenuBtn")) return Tap("BackToMenuBtn");
        if (Ready("BetBtn")) return Tap("BetBtn");
        if (Ready("StandBtn")) {
            Node* pts = Engine::Get().Find("PlayerPointsTxt");
            auto* t = pts ? pts->GetComponent<platform::Text>() : nullptr;
            const int points = t ? std::atoi(t->GetText().c_str()) : 0;
            return Tap(points < 17 && Ready("HitBtn") ? "HitBtn" : "StandBtn");
        }
        return;
    }
    if (scene == "StoryMenu") {
        if (Ready("ResultOkBtn")) return Tap("ResultOkBtn");
        if (auto profile = UserSave::GetSave(); profile && profile->gold < 5000)
            profile->SetGold(1000000);
        if (Ready("FloorStartBtn")) return Tap("FloorStartBtn");
        if (Ready("Floor1Btn")) return Tap("Floor1Btn");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "idle") != 0 && std::strcmp(argv[1], "play") != 0)) {
        std::fprintf(stderr, "usage: hellhand-soak idle|play SECONDS [--size WxH]\n");
        return 2;
    }
    const bool play = std::strcmp(argv[1], "play") == 0;
    const double seconds = std::atof(argv[2]);
    platform::AppOptions options;
    for (int i = 3; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height);
        else if (std::strcmp(argv[i], "--renderer") == 0)
            options.renderer = platform::AppOptions::RendererNamed(argv[i + 1]);
    platform::Log::SetEchoToStderr(false);
    platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
    platform::Rng().Seed(8);
    RegisterScenes();
    EnsureProfile();
    if (play) {
        options.startScene = scenes::kStoryMenu;
    } else {
        // A duel past the floor's story, so nothing but the table is on screen.
        auto c = CampaignSave::Instance();
        c->lastFloorId = 4;
        c->selectedFloorId = 4;
        c->selectedLevelId = 4;
        c->ongoingRunExists = true;
        c->ApplySaveToStore();
        CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Story;
        options.startScene = "GameScene";
    }
    const auto start = std::chrono::steady_clock::now();
    double lastMove = 0, lastReport = 0;
    Engine::Get().AddFrameStartHook([&] {
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (t >= seconds) Engine::Get().Quit();
        if (t - lastReport >= 10) {
            lastReport = t;
            std::fprintf(stderr, "rss %.0f %.1f MiB", t, ResidentMiB());
#if defined(__GLIBC__)
            const struct mallinfo2 m = mallinfo2();
            std::fprintf(stderr, "  heap used %.1f free %.1f mapped %.1f MiB",
                         m.uordblks / 1048576.0, m.fordblks / 1048576.0, m.hblkhd / 1048576.0);
#endif
            std::fprintf(stderr, "\n");
        }
        if (play && t - lastMove >= 0.25) {
            lastMove = t;
            PlayOneMove();
        }
    });
    const int status = platform::RunApp(options);
    std::fprintf(stderr, "rss end %.1f MiB\n", ResidentMiB());
    return status;
}
