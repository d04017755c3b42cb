// The options inside the duel: larger text for the round log, the potion
// counts and the item rows; no shakes with reduced motion.
#include <algorithm>
#include <map>
#include <vector>

#include "DuelScene.h"
#include "items/LegendaryData.h"
#include "platform/widgets/Text.h"
#include "progress/GameOptions.h"
#include "screens/duel/InnerGameAnimations.h"

namespace hellhand {
namespace {

class DuelOptionsTest : public DuelTest {
  protected:
    void TearDown() override {
        GameOptions::Set(GameOptions{});
        DuelTest::TearDown();
    }
    // Every text so named in the scene (templates and lists repeat names), or
    // the label of a badge so named.
    std::vector<platform::Text*> Texts(const char* name) {
        std::vector<platform::Text*> all, out;
        platform::Engine::Get().ActiveScene()->Root().GetComponentsInChildren(all);
        for (auto* t : all) {
            const platform::Node& n = t->GetNode();
            if (n.Name() == name ||
                (n.Name() == "Text" && n.Parent() && n.Parent()->Name() == name))
                out.push_back(t);
        }
        return out;
    }

  public:
    // Opens a duel and follows the first floating text for a second.
    float RiseOfTheFirstFloat() {
        CampaignRun(2, 3, 2);
        if (!Open()) return -1;
        platform::Node* floats = Run().Find("EffectFloats");
        if (!Until([floats] { return floats && floats->ChildCount() > 0; })) return -1;
        platform::Node* text = floats->Child(0);
        const float y0 = text->rect.anchoredPosition.y;
        Run().Wait(1.0f);
        return text->rect.anchoredPosition.y - y0;
    }

    // Plays a hand and follows the floating number of its result for a moment.
    float RiseOfTheDamageNumber() {
        CampaignRun(2, 3, 2);
        if (!Open() || !Run().Press("BetBtn") || !UntilPlayerTurn()) return -1;
        if (Enabled("StandBtn") && !Run().Press("StandBtn")) return -1;
        platform::Node* number = Run().Find("LeftCombatTxt");
        if (!number || !Until([number] { return number->alpha > 0.5f; })) return -1;
        const float y0 = number->rect.anchoredPosition.y;
        Run().Wait(0.3f);
        return number->rect.anchoredPosition.y - y0;
    }

  protected:
    // One duel opened with the option, and one hand played so the log has a row.
    void OpenAndPlayAHand(bool largerText) {
        GameOptions o;
        o.largerText = largerText;
        GameOptions::Set(o);
        CampaignRun(2, 3, 2);
        ASSERT_TRUE(Open());
        ASSERT_TRUE(Run().Press("BetBtn"));
        ASSERT_TRUE(UntilPlayerTurn());
        if (Enabled("StandBtn")) {
            ASSERT_TRUE(Run().Press("StandBtn"));
        }
        ASSERT_TRUE(Until([this] { return !LogRows().empty(); }));
    }
};

const char* const kSmallPrint[] = {
    "RowTxt",           "AllyPoints",        "EnemyPoints",      "RowVs",
    "GameConsCountTxt", "OwnedConsCountTxt", "OwnedConsNameTxt", "DroppedNameTxt"};

TEST_F(DuelOptionsTest, LargerTextKeepsTheLogPotionCountsAndItemRowsAtLeast24) {
    std::map<std::string, float> normal;
    OpenAndPlayAHand(false);
    for (const char* name : kSmallPrint) {
        auto texts = Texts(name);
        ASSERT_FALSE(texts.empty()) << name;
        normal[name] = texts.front()->fontSize;
    }
    OpenAndPlayAHand(true);
    for (const char* name : kSmallPrint) {
        SCOPED_TRACE(name);
        for (auto* t : Texts(name)) {
            EXPECT_GE(t->fontSize, 24.0f);
            EXPECT_GT(t->fontSize, normal[name]);
            // A best fit may shrink the text, but never below 24 (12 px at 540x960).
            if (t->bestFit) {
                EXPECT_GE(t->minFontSize, 24.0f);
            }
        }
    }
}

// Whether a state moves the whole enemy panel (a shake).
bool Shakes(const platform::AnimatorController& ctl, const char* state) {
    for (const auto& s : ctl.States())
        if (s.name == state)
            return std::any_of(s.tracks.begin(), s.tracks.end(), [](const platform::Track& t) {
                return t.target.empty() && t.property == platform::TrackProperty::Position;
            });
    return false;
}

TEST_F(DuelOptionsTest, ReducedMotionTakesTheShakesOutButKeepsEveryStateAndItsLength) {
    platform::Engine::Get().reducedMotion = false;
    auto moving = duel_anim::EnemyController();
    platform::Engine::Get().reducedMotion = true;
    auto still = duel_anim::EnemyController();
    platform::Engine::Get().reducedMotion = false;
    for (const char* s : {"GiveDamage", "Critical", "CombatWin"}) {
        EXPECT_TRUE(Shakes(*moving, s)) << s;
        EXPECT_FALSE(Shakes(*still, s)) << s;
    }
    ASSERT_EQ(moving->States().size(), still->States().size());
    for (std::size_t i = 0; i < moving->States().size(); ++i) {
        EXPECT_EQ(moving->States()[i].name, still->States()[i].name);
        EXPECT_EQ(moving->States()[i].length, still->States()[i].length);
    }
}

// How far the floating text that names a worn legendary's change has moved a second after it
// appeared.
float FloatRiseAfterASecond(DuelOptionsTest& t, bool reduced) {
    GameOptions o;
    o.reducedMotion = reduced;
    GameOptions::Set(o);
    Item::Ptr ring =
        LegendaryData::GetLegendary(static_cast<int>(Item::LegendaryName::HeroicResolve));
    ring->stage = 1;  // unlocked: it changes the mastery at the opening and says so
    auto eq = CharacterEquipment::GetSave();
    eq->leftRing = ring;
    eq->ApplySaveToStore();
    return t.RiseOfTheFirstFloat();
}

TEST_F(DuelOptionsTest, ReducedMotionLeavesFloatingTextsWhereTheyAppear) {
    EXPECT_GT(FloatRiseAfterASecond(*this, false), 20.0f);
    EXPECT_EQ(FloatRiseAfterASecond(*this, true), 0.0f);
}

// How far the round's floating number has risen a moment after the hand was decided.
float DamageRise(DuelOptionsTest& t, bool reduced) {
    GameOptions o;
    o.reducedMotion = reduced;
    GameOptions::Set(o);
    return t.RiseOfTheDamageNumber();
}

TEST_F(DuelOptionsTest, ReducedMotionLeavesTheDamageNumberOnItsSpot) {
    EXPECT_GT(DamageRise(*this, false), 10.0f);
    EXPECT_EQ(DamageRise(*this, true), 0.0f);
}

}  // namespace
}  // namespace hellhand
