// Engine frame costs: a headless logic frame of a big scene, and software
// rendering of the gallery and the widget demo at 1080 x 1920.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Scenes.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/headless/Screenshot.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"

using namespace hellhand::platform;

namespace {

// 1,000 nodes: 50 panels of 20 nodes each (a row layout, 4 texts, images),
// 50 of them animated by a looping controller.
void BuildBigScene(Scene& s) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddBool("Go");
    ctl->AddState("Pulse", 1.0f, true)
        .ScaleTo("", {1, 1}, {1.1f, 1.1f}, Ease::InOutQuad)
        .Fade("Glow", 0.2f, 1.0f);
    Node& c = s.AddCanvas("MainCanvas");
    Node& list = c.AddChild("List");
    list.Stretch();
    auto& lg = list.AddComponent<LayoutGroup>(LayoutGroup::Kind::Grid);
    lg.cellSize = {200, 180};
    lg.columns = 5;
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
            ui::Label(row, "Txt" + std::to_string(t), "Gold " + std::to_string(p * 4 + t), 24).SetSize(0, 30);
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
        panel.AddComponent<Animator>(ctl);
    }
    benchmark::DoNotOptimize(made);
}

void BM_HeadlessFrameBigScene(benchmark::State& state) {
    HeadlessRunner run;
    Engine::Get().RegisterScene("BenchBig", BuildBigScene);
    run.Load("BenchBig");
    int texts = 0, nodes = 0, animators = 0;
    std::vector<Text*> ts;
    Engine::Get().ActiveScene()->Root().GetComponentsInChildren(ts);
    texts = static_cast<int>(ts.size());
    std::vector<Animator*> as;
    Engine::Get().ActiveScene()->Root().GetComponentsInChildren(as);
    animators = static_cast<int>(as.size());
    std::function<void(const Node&)> count = [&](const Node& n) {
        ++nodes;
        for (auto& c : n.Children()) count(*c);
    };
    count(Engine::Get().ActiveScene()->Root());
    int frame = 0;
    for (auto _ : state) {
        // A tenth of the texts change every frame, as counters on a screen would.
        for (int i = frame % 10; i < texts; i += 10) ts[static_cast<size_t>(i)]->SetText(std::to_string(frame));
        run.Frame();
        ++frame;
    }
    state.counters["nodes"] = nodes;
    state.counters["texts"] = texts;
    state.counters["animators"] = animators;
}
BENCHMARK(BM_HeadlessFrameBigScene)->Unit(benchmark::kMicrosecond);

void RenderScene(benchmark::State& state, const char* scene, bool animate) {
    hellhand::RegisterScenes();
    HeadlessRunner run;
    run.Load(scene);
    OffscreenRenderer r(1080, 1920);
    r.RenderFrame();  // fills the caches: what a running game has after its first frame
    Node* foe = run.Find("EnemyPortrait");
    int frame = 0;
    for (auto _ : state) {
        if (animate) {
            // A strike every half second: the foe's hit animation keeps playing.
            if (foe && frame++ % 30 == 0) foe->GetComponent<Animator>()->SetTrigger("Hit");
            run.Frame();
        }
        r.RenderFrame();
    }
    state.counters["rasterised"] = static_cast<double>(r.Rasterised());
}

void BM_SoftwareRenderGallery1080x1920(benchmark::State& state) { RenderScene(state, "Gallery", false); }
BENCHMARK(BM_SoftwareRenderGallery1080x1920)->Unit(benchmark::kMillisecond);

void BM_SoftwareRenderWidgetDemoAnimating1080x1920(benchmark::State& state) { RenderScene(state, "WidgetDemo", true); }
BENCHMARK(BM_SoftwareRenderWidgetDemoAnimating1080x1920)->Unit(benchmark::kMillisecond);

void BM_FirstRenderGallery1080x1920(benchmark::State& state) {
    hellhand::RegisterScenes();
    HeadlessRunner run;
    run.Load("Gallery");
    for (auto _ : state) {
        OffscreenRenderer r(1080, 1920);  // cold caches: every picture and text rasterised
        r.RenderFrame();
    }
}
BENCHMARK(BM_FirstRenderGallery1080x1920)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
