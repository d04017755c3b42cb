/*
 * Drives the toggle, dropdown and input field through presses and typing on a headless runner,
 * then checks rich text parsing and text measuring. The widget tests share a fixture that builds a
 * new scene with the three controls, which they find by node name. Callbacks append to local
 * vectors, so a test can tell a change that notifies from one made silently. Layout results are
 * read after frames have run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "platform/text/RichText.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Ui.h"

using namespace hellhand::platform;
using hellhand::platform::testing::LoadBuilt;

namespace {

// The toggle starts on, and the dropdown has three entries, so its valid values are 0 to 2. Tests
// rely on both.
class Widgets : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(LoadBuilt(run, "T_Widgets", [](Scene& s) {
            Node& c = s.AddCanvas("MainCanvas");
            ui::MakeToggle(c, "WindowedToggle", "Windowed", true)
                .SetAnchor(Anchor::Top)
                .SetPosition(0, -100);
            ui::MakeDropdown(c, "ResolutionDropdown", {"1920x1080", "1280x720", "800x600"})
                .SetAnchor(Anchor::Top)
                .SetPosition(0, -300);
            ui::MakeInputField(c, "UserIdInput", "Cloud id")
                .SetAnchor(Anchor::Top)
                .SetPosition(0, -500);
        }));
    }
    HeadlessRunner run;
};

TEST_F(Widgets, ToggleNotifiesOnPressButNotWhenSetSilently) {
    auto* t = run.Find("WindowedToggle")->GetComponent<Toggle>();
    std::vector<bool> seen;
    t->OnValueChanged([&](bool v) { seen.push_back(v); });
    // Turning the toggle off silently also sets up the press below, which then has to turn it on
    // and report true once.
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t->IsOn());
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(run.Press("WindowedToggle"));
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    t->interactable = false;
    // Press still succeeds on a disabled toggle, so its result does not tell whether the value
    // changed. Only IsOn does.
    ASSERT_TRUE(run.Press("WindowedToggle"));
    EXPECT_TRUE(t->IsOn()) << "a disabled toggle does not flip";
}

TEST_F(Widgets, DropdownPicksFromItsListAndCanBeSetSilently) {
    auto* d = run.Find("ResolutionDropdown")->GetComponent<Dropdown>();
    std::vector<int> seen;
    d->OnValueChanged([&](int v) { seen.push_back(v); });
    d->SetValueWithoutNotify(2);
    // The label is read after a frame has passed since the silent change.
    run.Frame();
    EXPECT_EQ(run.TextOf("ResolutionDropdown/Label"), "800x600");
    EXPECT_TRUE(seen.empty());
    d->SetValueWithoutNotify(99);  // clamped
    EXPECT_EQ(d->Value(), 2);

    ASSERT_TRUE(run.Press("ResolutionDropdown"));
    ASSERT_TRUE(d->IsOpen());
    // An open list names its entries by index and text, and the test presses them by that name.
    ASSERT_TRUE(run.IsVisible("Item 1: 1280x720"));
    ASSERT_TRUE(run.Press("Item 1: 1280x720"));
    EXPECT_EQ(d->Value(), 1);
    // Just one entry: neither of the silent changes above reached the callback.
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_FALSE(d->IsOpen());
    EXPECT_EQ(run.TextOf("ResolutionDropdown"), "1280x720");

    ASSERT_TRUE(run.Press("ResolutionDropdown"));
    // While the list is open, a node named Blocker takes the presses that miss it.
    ASSERT_TRUE(run.Press("Blocker"));  // a press outside closes it unchanged
    EXPECT_FALSE(d->IsOpen());
    EXPECT_EQ(seen.size(), 1u);
    // The entries are looked up after one more frame, by which time closing must have removed them
    // from the scene.
    run.Frame();
    EXPECT_EQ(run.Find("Item 0: 1920x1080"), nullptr);
}

TEST_F(Widgets, InputFieldTypesThroughTheInputPath) {
    auto* f = run.Find("UserIdInput")->GetComponent<InputField>();
    std::vector<std::string> changes, ends;
    f->OnValueChanged([&](const std::string& s) { changes.push_back(s); });
    f->OnEndEdit([&](const std::string& s) { ends.push_back(s); });
    f->characterLimit = 10;
    // The literal is split because a hex escape takes in every hex digit that follows. Joined up,
    // the d, e and f would become part of \xA7.
    ASSERT_TRUE(run.Type("UserIdInput",
                         "ab\xC3\xA7"
                         "defghijklmnop"));
    // The two bytes C3 A7 are one character, so the ten kept are a, b, that one and d to j, eleven
    // bytes in all.
    EXPECT_EQ(f->GetText(),
              "ab\xC3\xA7"
              "defghij")
        << "limit counts characters, not bytes";
    // Typing through the runner also ends the edit, which reports the final text once and leaves
    // the field without focus.
    EXPECT_EQ(ends, (std::vector<std::string>{f->GetText()}));
    EXPECT_FALSE(f->IsFocused());
    EXPECT_FALSE(run.IsVisible("UserIdInput/Placeholder"));

    f->SetTextWithoutNotify("");
    changes.clear();
    f->contentType = InputField::ContentType::IntegerNumber;
    ASSERT_TRUE(run.Type("UserIdInput", "-12a3-"));
    // An integer field takes a minus only at the start: the letter and the last minus are dropped,
    // the digits stay.
    EXPECT_EQ(f->GetText(), "-123");
    EXPECT_EQ(changes.size(), 1u) << "one typed text, one change";

    // Bytes that are not UTF-8 are dropped, never stored.
    f->SetTextWithoutNotify("");
    f->contentType = InputField::ContentType::Standard;
    // FF cannot occur in UTF-8, and C3 opens a two-byte character that the exclamation mark does
    // not complete. Both go, and the valid text around them stays.
    ASSERT_TRUE(run.Type("UserIdInput", std::string("ok\xFF\xC3") + "!"));
    EXPECT_EQ(f->GetText(), "ok!");
    f->Focus();
    f->Backspace();
    EXPECT_EQ(f->GetText(), "ok");
    f->SetTextWithoutNotify("\xC3\xA7");
    f->Backspace();  // a whole character
    EXPECT_EQ(f->GetText(), "");
}

TEST_F(Widgets, DisabledInputFieldTakesNoFocus) {
    run.Find("UserIdInput")->GetComponent<InputField>()->interactable = false;
    // Type reports failure here, unlike Press on a disabled toggle.
    EXPECT_FALSE(run.Type("UserIdInput", "x"));
    EXPECT_EQ(run.TextOf("UserIdInput"), "");
}

TEST(RichText, ParsesTheSubset) {
    Color base(1, 1, 1, 1);
    auto runs = ParseRichText("Hit <color=#FF0000>12</color> <size=60>big</size>\nnext<br>last",
                              base, 40, false);
    // The runs are "Hit ", "12", a lone space, "big", "next" and "last". The space between the two
    // tags is a run of its own, and a line break is a flag on the run after it, not a character in
    // the text.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Hit ");
    EXPECT_EQ(runs[1].text, "12");
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(runs[2].color, base);
    EXPECT_FLOAT_EQ(runs[3].size, 60);
    EXPECT_EQ(runs[3].text, "big");
    EXPECT_TRUE(runs[4].lineBreakBefore);
    EXPECT_EQ(runs[4].text, "next");
    EXPECT_TRUE(runs[5].lineBreakBefore);

    auto alpha = ParseRichText("<color=#00FF0080>x</color>", base, 40, false);
    ASSERT_EQ(alpha.size(), 1u);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(alpha[0].color.a, 128 / 255.f, 1e-4f);

    struct Case {
        const char* in;
        const char* shown;
    };
    const Case cases[] = {
        {"<color=#12>bad</color>",
         "<color=#12>bad"},  // a malformed colour is text; a stray closer is dropped
        {"<size=abc>x</size>", "<size=abc>x"},
        {"a < b > c", "a < b > c"},
        {"<b>bold</b> plain", "bold plain"},
        {"unclosed <color=#FFFFFF>tag", "unclosed tag"},
        {"", ""},
        {"two\n\nbreaks", "two\n\nbreaks"},
    };
    // Stripping turns the break flags back into newlines, so an empty line between two breaks
    // survives.
    for (const auto& c : cases) EXPECT_EQ(StripRichText(c.in), c.shown) << c.in;
}

}  // namespace

namespace {

TEST(TextFit, RowHeightFollowsTheText) {
    HeadlessRunner run;
    ASSERT_TRUE(LoadBuilt(run, "T_TextFit", [](Scene& s) {
        Node& list = s.AddCanvas("MainCanvas").AddChild("List");
        list.SetAnchor(Anchor::Top).SetSize(400, 100);
        auto& lg = list.AddComponent<LayoutGroup>();
        // Lets the list take its height from its rows in place of the 100 set above.
        lg.fitContent = true;
        lg.controlChildWidth = true;
        for (const char* t :
             {"Short", "A much longer line that cannot fit into four hundred units and so wraps"}) {
            Node& row = ui::Label(list, "Row", t, 40, TextAlign::Left);
            // The row grows with its wrapped text. The width has to be settled first, as it
            // decides where the lines break.
            row.GetComponent<Text>()->fitHeight = true;
        }
    }));
    run.Frames(3);
    Node* list = run.Find("List");
    float shortH = list->Child(0)->Height(), longH = list->Child(1)->Height();
    EXPECT_GT(shortH, 40);
    EXPECT_LT(shortH, 80) << "one line";
    EXPECT_GT(longH, 2.5f * shortH) << "wrapped onto several lines";
    // An exact sum holds because the group is given no spacing or padding here.
    EXPECT_FLOAT_EQ(list->Height(), shortH + longH) << "the list fits its grown rows";
    Vec2 m = list->Child(0)->GetComponent<Text>()->Measure(400);
    EXPECT_GT(m.x, 0);
    EXPECT_LT(m.x, 400);
    // One word wider than the box breaks between characters instead of running out of it.
    Text word("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 40);
    Vec2 w = word.Measure(300);
    EXPECT_LE(w.x, 300);
    // Breaking has to add lines: more than twice the height of a one-line row at the same font
    // size.
    EXPECT_GT(w.y, 2 * shortH);
}

}  // namespace
