// The random-input soak of hellhand-driver (--soak SECONDS): every registered
// scene in turn, for that much game time each, played with seeded random
// taps (on controls and anywhere), holds, drags, right clicks, hovers, keys,
// controller buttons, the wheel and typed text. After every step it checks
// that the frame came back (the frame watchdog ends the run otherwise), that
// no error line was logged that the soak did not plant itself (the cloud is a
// closed port, so its failures are expected), and, in the sanitizer build,
// the sanitizers stop the run at their first report. The seed is printed, and
// the same command on a fresh folder plays the same run again.
#include "Soak.h"

#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "RichProfile.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Keys.h"
#include "platform/sdl/Controller.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"

namespace hellhand::soak {

namespace {

using platform::Engine;
using platform::HeadlessRunner;
using platform::InputEvent;
using platform::Key;
using platform::Node;

constexpr float kCanvasW = 1080, kCanvasH = 1920;

// Error lines that come from what the soak set up itself: every cloud
// request goes to a closed port.
bool Planted(const std::string& line) {
    return line.find("127.0.0.1 port 9") != std::string::npos;
}

// Every node a player could press now: shown, reachable, and taking presses.
void Pressable(Node& n, std::vector<Node*>& out) {
    if (!n.Active() || n.IsDestroyed()) return;
    if (n.GetComponent<platform::Selectable>() && Engine::Get().Reachable(n)) out.push_back(&n);
    for (const auto& c : n.Children()) Pressable(*c, out);
}

class Soaker {
  public:
    Soaker(std::uint64_t seed, float secondsPerScene)
        : rng_(seed), seed_(seed), perScene_(secondsPerScene) {}

    int Run() {
        const auto t0 = std::chrono::steady_clock::now();
        driver::StoreRichProfile("Soak");
        platform::Log::StartCapture();
        std::vector<std::string> scenes = Engine::Get().SceneNames();
        std::cout << "soak: seed " << seed_ << ", " << perScene_ << " s of game time in each of "
                  << scenes.size() << " scenes" << std::endl;
        long long steps = 0;
        for (const std::string& scene : scenes) {
            const auto s0 = std::chrono::steady_clock::now();
            scene_ = scene;
            if (!Enter(scene)) return Fail("cannot load the scene: " + run_.Error());
            const long long first = Engine::Get().FrameCount();
            const long long frames = static_cast<long long>(perScene_ * 60);
            long long sceneSteps = 0;
            while (Engine::Get().FrameCount() - first < frames) {
                ++steps;
                ++sceneSteps;
                const long long before = Engine::Get().FrameCount();
                if (!Step()) return 1;
                if (Engine::Get().FrameCount() == before) run_.Frame();
                if (!Checked()) return 1;
            }
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - s0).count();
            std::cout << "soak: " << scene << ": " << sceneSteps << " steps, "
                      << Engine::Get().FrameCount() - first << " frames, " << wall << " s"
                      << std::endl;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::cout << "soak: " << steps << " steps passed in " << wall << " s (seed " << seed_ << ")"
                  << std::endl;
        return 0;
    }

  private:
    // Opens the scene as a player reaches it: the duel through a run's start
    // (loaded by itself it has no level to play and says so): the campaign's
    // first floor or, when that cannot start (the random play may have spent
    // the gold or deleted the saves), the free dungeon. A menu may open on a
    // settled run's result first (its panel pops in).
    bool Enter(const std::string& scene) {
        if (scene != "GameScene") return run_.Load(scene);
        const std::pair<const char*, std::vector<const char*>> routes[] = {
            {"StoryMenu", {"ResultOkBtn", "Floor1Btn", "FloorStartBtn"}},
            {"DungeonMenu", {"ResultOkBtn", "Key0Panel", "ContinueBtn", "StartBtn"}}};
        for (const auto& [menu, presses] : routes) {
            if (!run_.Load(menu)) return false;
            for (int i = 0; i < 40 && Engine::Get().ActiveSceneName() != scene; ++i) {
                for (const char* n : presses)
                    if (platform::CanPress(run_.Find(n))) run_.Press(n);
                run_.Frames(5);
            }
            if (Engine::Get().ActiveSceneName() == scene) return true;
        }
        std::cout << "soak: no run could be started; the duel's time is played on "
                  << Engine::Get().ActiveSceneName() << std::endl;
        return true;
    }

    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    int Int(int lo, int hiExclusive) {
        return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(rng_);
    }
    platform::Vec2 Anywhere() { return {Uniform(0, kCanvasW), Uniform(0, kCanvasH)}; }
    Node* AnyControl() {
        std::vector<Node*> all;
        if (auto* s = Engine::Get().ActiveScene()) Pressable(s->Root(), all);
        return all.empty() ? nullptr
                           : all[static_cast<std::size_t>(Int(0, static_cast<int>(all.size())))];
    }
    void Post(InputEvent::Type type, platform::Vec2 at) {
        InputEvent e;
        e.type = type;
        e.position = at;
        Engine::Get().PostInput(e);
    }
    void PostKey(Key k, bool repeat = false) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = k;
        e.repeat = repeat;
        Engine::Get().PostInput(e);
    }

    // One random step; its words are kept for a failure's report.
    bool Step() {
        static const Key keys[] = {Key::Return, Key::Escape, Key::Space, Key::Tab,    Key::Up,
                                   Key::Down,   Key::Left,   Key::Right, Key::PageUp, Key::PageDown,
                                   Key::Home,   Key::End,    Key::Back,  Key::B,      Key::V,
                                   Key::H,      Key::S,      Key::D,     Key::M,      Key::R,
                                   Key::Num1,   Key::Num2,   Key::Num3,  Key::Num5,   Key::Num9};
        const int roll = Int(0, 100);
        if (roll < 30) {
            Node* n = AnyControl();
            if (!n) return Say("no control to tap"), true;
            Say("tap " + n->Name());
            run_.Press(*n);
        } else if (roll < 38) {
            const platform::Vec2 at = Anywhere();
            Say("tap at " + std::to_string(at.x) + "," + std::to_string(at.y));
            Post(InputEvent::Type::PointerMove, at);
            Post(InputEvent::Type::PointerDown, at);
            run_.Frame();
            Post(InputEvent::Type::PointerUp, at);
        } else if (roll < 45) {
            Node* n = AnyControl();
            if (!n) return true;
            const float s = Uniform(0.1f, 2.6f);
            Say("hold " + n->Name() + " " + std::to_string(s) + " s");
            run_.Hold(n->Name(), s);
        } else if (roll < 50) {
            platform::Vec2 at = Anywhere();
            Say("drag from " + std::to_string(at.x) + "," + std::to_string(at.y));
            Post(InputEvent::Type::PointerDown, at);
            const platform::Vec2 step{Uniform(-60, 60), Uniform(-90, 90)};
            for (int i = 0, n = Int(2, 12); i < n; ++i) {
                at = {at.x + step.x, at.y + step.y};
                Post(InputEvent::Type::PointerMove, at);
                run_.Frame();
            }
            Post(InputEvent::Type::PointerUp, at);
        } else if (roll < 54) {
            Node* n = AnyControl();
            if (!n) return true;
            Say("right click " + n->Name());
            run_.RightClick(*n);
        } else if (roll < 58) {
            const platform::Vec2 at = Anywhere();
            Say("hover at " + std::to_string(at.x) + "," + std::to_string(at.y));
            Post(InputEvent::Type::PointerMove, at);
            run_.Wait(Uniform(0, 1.2f));
        } else if (roll < 78) {
            const Key k = keys[Int(0, static_cast<int>(std::size(keys)))];
            const bool held = Int(0, 8) == 0;
            Say("key " + std::string(platform::KeyName(k)) + (held ? " held" : ""));
            run_.KeyPress(k, held);
        } else if (roll < 84) {
            const auto button = static_cast<Uint8>(Int(0, SDL_CONTROLLER_BUTTON_MAX));
            const Key k = platform::sdl::ControllerButtonKey(button);
            Say("controller button " + std::to_string(button));
            if (k != Key::Unknown) PostKey(k);
        } else if (roll < 89) {
            InputEvent e;
            e.type = InputEvent::Type::Wheel;
            e.position = Anywhere();
            e.wheel = {0, static_cast<float>(Int(-6, 7))};
            Say("wheel " + std::to_string(e.wheel.y));
            Engine::Get().PostInput(e);
        } else if (roll < 92) {
            Node* field = nullptr;
            std::vector<Node*> all;
            if (auto* s = Engine::Get().ActiveScene()) Pressable(s->Root(), all);
            for (Node* n : all)
                if (n->GetComponent<platform::InputField>()) field = n;
            if (!field) return true;
            static const char* texts[] = {"Dante",
                                          "",
                                          "<color=#f00>x</color>",
                                          "0A1B2C3D4E",
                                          "\xE2\x99\xA0\xE2\x99\xA5 long name long name long name",
                                          "../../etc",
                                          "%s%n{0}"};
            const char* t = texts[Int(0, static_cast<int>(std::size(texts)))];
            Say("type into " + field->Name());
            run_.Type(field->Name(), t);
        } else {
            const int n = Int(1, 90);
            Say("wait " + std::to_string(n) + " frames");
            run_.Frames(n);
        }
        return true;
    }

    void Say(std::string what) {
        last_[lastAt_ % kRemembered] = std::move(what);
        ++lastAt_;
    }

    // After a step: no error line the soak did not plant.
    bool Checked() {
        const auto& lines = platform::Log::Captured();
        for (; seen_ < lines.size(); ++seen_) {
            const auto& l = lines[seen_];
            if (l.error && !Planted(l.text)) {
                Fail("an error line was logged: " + l.text);
                return false;
            }
        }
        // Captured lines are kept for the report only as far as they are needed.
        if (lines.size() > 4096) {
            platform::Log::StartCapture();
            seen_ = 0;
        }
        return true;
    }

    int Fail(const std::string& why) {
        std::cerr << "soak: FAILED in scene " << scene_ << " (now "
                  << Engine::Get().ActiveSceneName() << "), seed " << seed_ << ": " << why
                  << "\n  the last steps:";
        const std::size_t n = std::min<std::size_t>(lastAt_, kRemembered);
        for (std::size_t i = lastAt_ - n; i < lastAt_; ++i)
            std::cerr << "\n    " << last_[i % kRemembered];
        std::cerr << "\n  the same command with --seed " << seed_
                  << " on a fresh folder plays it again" << std::endl;
        return 1;
    }

    std::mt19937_64 rng_;
    std::uint64_t seed_;
    float perScene_;
    HeadlessRunner run_;
    std::string scene_;
    std::size_t seen_ = 0;
    static constexpr std::size_t kRemembered = 12;
    std::string last_[kRemembered];
    std::size_t lastAt_ = 0;
};

}  // namespace

int Run(std::uint64_t seed, float secondsPerScene) {
    Soaker s(seed, secondsPerScene);
    return s.Run();
}

}  // namespace hellhand::soak
