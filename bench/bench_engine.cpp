// Engine frame costs: a headless logic frame of a big scene, and software
// rendering of the gallery and the widget demo at 1080 x 1920 (drawing only
// what moved, beside drawing everything, frame by frame). Each prints the
// ratio it exists for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "app/Scenes.h"
#include "platform/animation/Animator.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/Screenshot.h"
#include "platform/scene/Engine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"

using namespace hellhand::platform;

namespace {

// Each key starts with a letter, so the map's sorted order fixes the order main prints in: logic
// frame, rendered scenes, then first frame. A repeated benchmark overwrites its line instead of
// adding one.
std::map<std::string, std::string> gRatios;  // the last run of each

double P95(const std::vector<double>& v) {
    return hellhand::bench::Percentile(v, 0.95);
}

// 1,000 nodes: 50 panels of 20 nodes each (a row layout, 4 texts, images),
// 50 of them animated by a looping controller.
void BuildBigScene(Scene& s) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddBool("Go");
    // The empty path and "Glow" name what the state animates. "Glow" matches the child each panel
    // is given below, so rename both together.
    ctl->AddState("Pulse", 1.0f, true)
        .ScaleTo("", {1, 1}, {1.1f, 1.1f}, Ease::InOutQuad)
        .Fade("Glow", 0.2f, 1.0f);
    Node& c = s.AddCanvas("MainCanvas");
    Node& list = c.AddChild("List");
    list.Stretch();
    auto& lg = list.AddComponent<LayoutGroup>(LayoutGroup::Kind::Grid);
    lg.cellSize = {200, 180};
    lg.columns = 5;
    // Starts at 2 for the canvas and the list. Each panel then adds 21 (itself, the row, 4 texts,
    // the glow, 14 sparks), which ends at 2 + 50 * 21 = 1052.
    int made = 2;
    for (int p = 0; p < 50; ++p) {
        Node& panel = ui::Panel(list, "Panel" + std::to_string(p));
        ++made;
        Node& row = panel.AddChild("Row");
        row.Stretch(8, 8, 8, 8);
        auto& rl = row.AddComponent<LayoutGroup>(LayoutGroup::Kind::Vertical);
        rl.spacing = 2;
        rl.controlChildWidth = true;
        ++made;
        for (int t = 0; t < 4; ++t) {
            ui::Label(row, "Txt" + std::to_string(t), "Gold " + std::to_string(p * 4 + t), 24)
                .SetSize(0, 30);
            ++made;
        }
        Node& glow = panel.AddChild("Glow");
        glow.AddComponent<Image>(ui::color::kEmber);
        ++made;
        for (int i = 0; i < 14; ++i) {
            Node& n = glow.AddChild("Spark" + std::to_string(i));
            n.SetSize(10, 10);
            n.AddComponent<Image>();
            ++made;
        }
        // All panels share the one controller, but each gets an Animator of its own.
        panel.AddComponent<Animator>(ctl);
    }
    benchmark::DoNotOptimize(made);
}

// Times run.Frame() with its own clock, so the text changes made before each frame stay out of the
// p95, though not out of the time the library reports.
void BM_HeadlessFrameBigScene(benchmark::State& state) {
    HeadlessRunner run;
    Engine::Get().RegisterScene("BenchBig", BuildBigScene);
    run.Load("BenchBig");
    int texts = 0, nodes = 0, animators = 0;
    // These pointers are collected once and reused every iteration, so the scene must stay loaded
    // and keep its text nodes until the loop ends.
    std::vector<Text*> ts;
    Engine::Get().ActiveScene()->Root().GetComponentsInChildren(ts);
    texts = static_cast<int>(ts.size());
    std::vector<Animator*> as;
    Engine::Get().ActiveScene()->Root().GetComponentsInChildren(as);
    animators = static_cast<int>(as.size());
    // A std::function because the lambda calls itself by name. The count includes the root.
    std::function<void(const Node&)> count = [&](const Node& n) {
        ++nodes;
        for (auto& c : n.Children()) count(*c);
    };
    count(Engine::Get().ActiveScene()->Root());
    int frame = 0;
    std::vector<double> ms;
    // Frame 13 rewrites texts 3, 13, 23 and so on, so ten frames in a row touch each text once.
    for (auto _ : state) {
        // A tenth of the texts change every frame, as counters on a screen would.
        for (int i = frame % 10; i < texts; i += 10)
            ts[static_cast<size_t>(i)]->SetText(std::to_string(frame));
        const auto t0 = std::chrono::steady_clock::now();
        run.Frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        ++frame;
    }
    char line[160];
    // The budget is 1 ms, so the p95 in milliseconds is also the ratio and is passed twice.
    std::snprintf(line, sizeof line,
                  "logic frame of %d nodes: p95 %.3f ms against a 1 ms logic budget: ratio %.2f",
                  nodes, P95(ms), P95(ms));
    gRatios["a logic"] = line;
    state.counters["nodes"] = nodes;
    state.counters["texts"] = texts;
    state.counters["animators"] = animators;
}
BENCHMARK(BM_HeadlessFrameBigScene)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Draws each state of the scene twice, once per renderer. The logic frame runs once before both,
// so the two timings describe the same picture.
void RenderScene(benchmark::State& state, const char* scene, bool animate) {
    hellhand::RegisterScenes();
    HeadlessRunner run;
    run.Load(scene);
    OffscreenRenderer moved(1080, 1920), all(1080, 1920);
    all.SetAlwaysFull(true);
    moved.RenderFrame();  // fills the caches: what a running game has after its first frame
    all.RenderFrame();
    // Find may yield null in a scene without this node, and the strike below is then skipped.
    Node* foe = run.Find("EnemyPortrait");
    int frame = 0;
    std::vector<double> a, b;
    for (auto _ : state) {
        if (animate) {
            // A strike every half second: the foe's hit animation keeps playing.
            if (foe && frame++ % 30 == 0) foe->GetComponent<Animator>()->SetTrigger("Hit");
            // Runs before the first clock reading, so logic time enters neither sample.
            run.Frame();
        }
        auto t0 = std::chrono::steady_clock::now();
        moved.RenderFrame();
        a.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count());
        t0 = std::chrono::steady_clock::now();
        all.RenderFrame();
        b.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count());
        // Only the partial drawing is reported as the iteration's time, converted from
        // milliseconds to the seconds the library expects.
        state.SetIterationTime(a.back() / 1000);
    }
    state.counters["p95_ms"] = P95(a);
    state.counters["everything_p95_ms"] = P95(b);
    state.counters["rasterised"] = static_cast<double>(moved.Rasterised());
    char line[200];
    // The floor of 1e-9 keeps the division defined if the full drawing's p95 is zero. With 2 ms
    // against 8 ms the ratio prints as 0.25.
    std::snprintf(
        line, sizeof line,
        "%s at 1080x1920%s: p95 %.2f ms drawing what moved, %.2f ms drawing everything: ratio %.2f",
        scene, animate ? " while it animates" : ", still", P95(a), P95(b),
        P95(a) / std::max(1e-9, P95(b)));
    // The scene name in the key keeps the gallery and the widget demo from overwriting each other.
    gRatios[std::string("b ") + scene] = line;
}

// No logic frame runs between renders, so this measures redrawing a scene in which nothing has
// changed.
void BM_SoftwareRenderGallery1080x1920(benchmark::State& state) {
    RenderScene(state, "Gallery", false);
}
// Without manual time the reported figure would also include the full drawing done in the same
// iteration.
BENCHMARK(BM_SoftwareRenderGallery1080x1920)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

void BM_SoftwareRenderWidgetDemoAnimating1080x1920(benchmark::State& state) {
    RenderScene(state, "WidgetDemo", true);
}
BENCHMARK(BM_SoftwareRenderWidgetDemoAnimating1080x1920)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The scene is loaded once, outside the timing, while the renderer is built anew every iteration.
// Moving it out of the loop would leave only the first sample cold.
void BM_FirstRenderGallery1080x1920(benchmark::State& state) {
    hellhand::RegisterScenes();
    HeadlessRunner run;
    run.Load("Gallery");
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        OffscreenRenderer r(1080, 1920);  // cold caches: every picture and text rasterised
        r.RenderFrame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    double mean = 0;
    for (double v : ms) mean += v;
    // The divisor is at least 1, so an empty sample list gives a mean of 0 instead of dividing by
    // zero.
    mean /= static_cast<double>(std::max<size_t>(1, ms.size()));
    char line[160];
    // The mean is used here, as three samples are too few for a useful p95. A mean of 50 ms gives
    // a ratio of 3.00.
    std::snprintf(line, sizeof line,
                  "gallery's first frame at 1080x1920 (every picture new): %.1f ms against a 16.7 "
                  "ms frame: ratio %.2f",
                  mean, mean / (1000.0 / 60));
    gRatios["c first"] = line;
}
BENCHMARK(BM_FirstRenderGallery1080x1920)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The summary lines come after all the benchmarks have run, and a failed run returns 1 without
// printing them. A benchmark that was filtered out leaves no line.
int main(int argc, char** argv) {
    if (!hellhand::bench::RunBenchmarks(argc, argv)) return 1;
    for (const auto& [key, line] : gRatios) std::printf("%s\n", line.c_str());
    return 0;
}
