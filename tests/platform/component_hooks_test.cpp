// The engine reaches components only through their hooks: a control the
// engine has never heard of gets presses, keys, per-frame refreshes and
// layout like the built-in widgets; the text measurer is one interface that
// Text::Measure and fitted rows go through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "platform/text/TextMeasurer.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"

using namespace hellhand::platform;
using hellhand::platform::testing::LoadBuilt;

namespace {

// A knob a screen might write for itself: it is pressed, bound to a key,
// refreshed every frame and laid out, all without the engine knowing its type.
class Knob : public Component {
  public:
    explicit Knob(std::vector<std::string>* log) : log_(log) {}
    bool TakesPress() const override { return true; }
    void PressBegan() override { log_->push_back("began"); }
    void PressEnded() override { log_->push_back("ended"); }
    void Activate() override { log_->push_back("activate"); }
    bool BoundTo(Key key) const override { return enabled && key == Key::K; }
    void WidgetStep(float) override { ++steps; }
    void ApplyLayout() override { ++layouts; }
    bool enabled = true;
    int steps = 0, layouts = 0;

  private:
    std::vector<std::string>* log_;
};

class ComponentHooks : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(LoadBuilt(run, "T_Hooks", [this](Scene& s) {
            Node& c = s.AddCanvas("MainCanvas");
            Node& n = c.AddChild("Knob");
            n.SetSize(300, 300);
            knob = &n.AddComponent<Knob>(&log);
        }));
    }
    HeadlessRunner run;
    std::vector<std::string> log;
    Knob* knob = nullptr;
};

TEST_F(ComponentHooks, AnUnknownControlIsPressedAndActivated) {
    ASSERT_TRUE(run.Press("Knob"));
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended", "activate"}));
}

TEST_F(ComponentHooks, APressOnTheScreenFindsItByHitTest) {
    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    down.position = {540, 960};  // the centre of the canvas, where the knob sits
    Engine::Get().PostInput(down);
    InputEvent up = down;
    up.type = InputEvent::Type::PointerUp;
    Engine::Get().PostInput(up);
    run.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended", "activate"}));
}

TEST_F(ComponentHooks, ItsBoundKeyActivatesItOnlyWhileItSaysSo) {
    run.KeyPress(Key::K);
    EXPECT_EQ(log, (std::vector<std::string>{"activate"}));
    knob->enabled = false;
    run.KeyPress(Key::K);
    run.KeyPress(Key::J);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ComponentHooks, ItIsRefreshedAndLaidOutEveryFrameWhileShown) {
    int steps = knob->steps, layouts = knob->layouts;
    run.Frames(3);
    EXPECT_EQ(knob->steps, steps + 3);
    EXPECT_GE(knob->layouts, layouts + 3);
    run.Find("Knob")->SetActive(false);
    steps = knob->steps;
    run.Frames(2);
    EXPECT_EQ(knob->steps, steps);
}

// Says every text is as tall as it has characters.
class CountingMeasurer : public TextMeasurer {
  public:
    Vec2 Measure(const std::vector<TextRun>& runs, float, float width, bool, float) const override {
        float n = 0;
        for (const auto& r : runs) n += static_cast<float>(r.text.size());
        return {width, n};
    }
};

TEST(TextMeasurerTest, TextsAndFittedRowsGoThroughTheInstalledMeasurer) {
    CountingMeasurer counting;
    SetMeasurer(&counting);
    HeadlessRunner run;
    ASSERT_TRUE(LoadBuilt(run, "T_Measure", [](Scene& s) {
        Node& c = s.AddCanvas("MainCanvas");
        Node& row = ui::Label(c, "Row", "twelve chars", 40);
        row.SetSize(500, 10);
        row.GetComponent<Text>()->fitHeight = true;
    }));
    run.Frame();
    Node* row = run.Find("Row");
    EXPECT_FLOAT_EQ(row->Height(), 12);
    EXPECT_FLOAT_EQ(row->GetComponent<Text>()->Measure(500).y, 12);
    SetMeasurer(nullptr);
    // Back to the fonts' measurer: a new text is measured by its glyphs again.
    row->GetComponent<Text>()->SetText("twelve chars, and more");
    run.Frame();
    EXPECT_NE(row->Height(), 22);
    EXPECT_GT(row->Height(), 0);
}

}  // namespace
