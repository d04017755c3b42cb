// The records of whole runs: campaign floor runs and dungeon runs played
// duel by duel through DuelFlow by commands alone (stacked decks, scripted
// rolls, a clock that moves a minute a duel), settled as the run's menu
// settles them, with the game killed at the moments that matter. Each run
// must be recorded exactly once, with what its duels did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DuelRules.h"
#include "duel/DuelFlow.h"
#include "harness/ExpectError.h"
#include "world/CampaignSettlement.h"
#include "world/DgKeyData.h"
#include "world/DungeonKeyShop.h"
#include "world/DungeonSettlement.h"
#include "world/KeyInventory.h"
#include "world/RunRecords.h"
#include "world/TestSaves.h"

namespace hellhand::duel_test {
namespace {

namespace ev = duel_event;
using Result = LevelRecord::Result;
using Outcome = RunRecord::Outcome;

// How one duel of a run goes.
enum class Duel {
    Won,      // a tie, a doubled win, then blackjacks until the enemy falls
    Lost,     // at 1 health, a vengeance bet that busts
    GivenUp,  // a tie, then the player gives up
    Cut,      // a doubled win, and the game is killed in the middle of the duel
};

// How the run ends.
enum class End {
    AtTheMenu,             // the run's menu settles it when it opens next
    RetiredFromTheMenu,    // between levels, the retire button
    KilledBeforeSettling,  // the settlement's write never reached the disk; the next start settles
    KilledAfterSettling,   // the game is killed right after the settlement; the next start finds
                           // nothing
};

// What the player's duels did, counted from the events heard, duel by duel.
struct Counted {
    RunFigures all;          // every duel that ended
    std::vector<int> hands;  // hands of each ended duel
};

class RunRecordsTest : public DuelRulesTest {
  protected:
    void SetUp() override {
        DuelRulesTest::SetUp();
        testkit::StoreProfile(20000, 1000);
    }

    static std::vector<int> Tie() {
        return {Id("maca", "10"), Id("kupa", "8"), Id("sinek", "10"), Id("karo", "8")};
    }
    static std::vector<int> DoubleToTwentyOne() {
        return {Id("maca", "5"), Id("kupa", "6"), Id("sinek", "10"), Id("karo", "7"),
                Id("kupa", "K")};
    }
    static std::vector<int> Blackjack() {
        return {Id("maca", "A"), Id("kupa", "K"), Id("sinek", "9"), Id("karo", "7")};
    }
    static std::vector<int> Bust() {
        return {Id("maca", "10"), Id("kupa", "6"), Id("sinek", "10"), Id("karo", "7"),
                Id("kupa", "9")};
    }

    // One hand: its deck is the one the table holds now; the rolls of its blow first.
    void Hand(DuelFlow& flow, bool vengeance, const std::string& moves,
              std::initializer_list<int> rolls) {
        ScriptRolls(rolls);
        ASSERT_EQ(flow.Next(), DuelNext::Bet);
        ASSERT_FALSE(flow.Bet(vengeance).empty());
        flow.Settle();
        for (char m : moves) {
            ASSERT_EQ(flow.Next(), DuelNext::Choice);
            ASSERT_FALSE((m == 'd' ? flow.Double() : m == 'h' ? flow.Hit() : flow.Stand()).empty());
            flow.Settle();
        }
    }

    // The run's next duel, played as `how` says.
    void PlayDuel(bool dungeon, Duel how) {
        DuelFlow flow;  // (its state holds a deck from the start: made before the stacking)
        std::vector<std::vector<int>> decks;
        switch (how) {
            case Duel::Won:
                decks = {Tie(), DoubleToTwentyOne()};
                for (int i = 0; i < 60; ++i) decks.push_back(Blackjack());
                break;
            case Duel::Lost:
                decks = {Bust()};
                break;
            case Duel::GivenUp:
                decks = {Tie()};
                break;
            case Duel::Cut:
                decks = {DoubleToTwentyOne()};
                break;
        }
        decks.resize(decks.size() + 4);
        Deste::ClearStackedDecks();  // what the last duel left unplayed
        Deste::StackNextDecks(decks);

        Counted duel;
        flow.Subscribe([&duel](const DuelEvent& e) {
            const auto* d = std::get_if<ev::HandDecided>(&e);
            if (!d) return;
            RunFigures& f = duel.all;
            ++f.hands;
            const bool won = d->word == HandWord::Win || d->word == HandWord::Blackjack;
            const bool lost = d->word == HandWord::Lose || d->word == HandWord::Bust;
            f.handsWon += won;
            f.handsLost += lost;
            f.handsDrawn += d->word == HandWord::Draw;
            f.blackjacks += d->word == HandWord::Blackjack;
            f.busts += d->word == HandWord::Bust;
            f.doublesWon += d->doubled && won;
            f.vengeanceLost += d->vengeance && lost;
            f.damageDealt += d->damageToEnemy;
            f.damageTaken += static_cast<int>(d->damageToPlayer);
            f.mostDamageInHand = std::max(f.mostDamageInHand, d->damageToEnemy);
        });
        ASSERT_FALSE(flow.Open(DuelRun::Load(dungeon)).empty());
        ASSERT_EQ(flow.Next(), DuelNext::Bet);
        time_->now = time_->now.AddSeconds(60);  // a minute at the table
        switch (how) {
            case Duel::Won:
                Hand(flow, false, "s", {});
                Hand(flow, false, "d", {0});
                for (int guard = 0; guard < 60 && flow.Next() == DuelNext::Bet; ++guard)
                    Hand(flow, false, "", {0});
                ASSERT_EQ(flow.Next(), DuelNext::Nothing) << "the enemy still stands";
                duel.all.duelsWon = 1;
                break;
            case Duel::Lost:
                flow.MutableState().stamina = 1;
                Hand(flow, true, "h", {99, 99});
                ASSERT_EQ(flow.Next(), DuelNext::Nothing);
                duel.all.duelsLost = 1;
                break;
            case Duel::GivenUp:
                Hand(flow, false, "s", {});
                ASSERT_FALSE(flow.GiveUp().empty());
                break;
            case Duel::Cut:
                Hand(flow, false, "d", {0});
                ASSERT_EQ(flow.Next(), DuelNext::Bet);
                Kill();  // the hands of a duel cut off are never written
                return;
        }
        duel.all.seconds = 60;
        counted.all.Add(duel.all);
        counted.hands.push_back(duel.all.hands);
    }

    // The game stops here and starts again: what the store holds is all there is.
    void Kill() {
        auto* installed =
            dynamic_cast<platform::MemoryPreferences*>(&platform::InstalledPreferences());
        ASSERT_NE(installed, nullptr);
        auto copy = std::make_unique<platform::MemoryPreferences>();
        copy->values = installed->values;
        platform::SetPreferences(std::move(copy));  // what was held in memory goes with the game
        ResetSaves();
        LifetimeRecords::DeleteObj();
        CampaignRunLog::DeleteObj();
        DungeonRunLog::DeleteObj();
    }
    platform::MemoryPreferences& Disk() {
        return dynamic_cast<platform::MemoryPreferences&>(platform::InstalledPreferences());
    }

    // The run's menu opens: it settles (or recovers) what is due.
    void OpenMenu(bool dungeon) {
        auto user = UserSave::GetSave();
        auto inventory = CharacterInventory::GetSave();
        auto achi = AchievementSave::GetSave();
        if (dungeon) {
            auto result = DungeonSettlement::SettleOnOpening(*DungeonSave::GetSave(), *user,
                                                             *inventory, achi);
            if (result) paidGold = result->gold;
            return;
        }
        auto run = CampaignSave::GetSave();
        const auto what = CampaignSettlement::WhatToSettle(*run);
        if (what == CampaignSettlement::AtOpening::Nothing) return;
        platform::WriteScope scope;
        if (what == CampaignSettlement::AtOpening::RetireAndSettle)
            CampaignSettlement::Retire(*run);
        paidGold = CampaignSettlement::Settle(*run, *user, *inventory, achi).gold;
    }
    void RetireFromTheMenu(bool dungeon) {
        auto user = UserSave::GetSave();
        auto inventory = CharacterInventory::GetSave();
        auto achi = AchievementSave::GetSave();
        if (dungeon) {
            auto r = DungeonSettlement::Retire(*DungeonSave::GetSave(), *user, *inventory, achi);
            ASSERT_TRUE(r);
            paidGold = r->gold;
            return;
        }
        auto run = CampaignSave::GetSave();
        platform::WriteScope scope;
        CampaignSettlement::Retire(*run);
        paidGold = CampaignSettlement::Settle(*run, *user, *inventory, achi).gold;
    }

    void Start(bool dungeon, int floorOrKey) {
        if (dungeon) {
            const auto type = static_cast<DgKey::Type>(floorOrKey);
            KeyInventory::GetSave()->ChangeAmount(floorOrKey, 1);
            ASSERT_TRUE(DungeonKeyShop::StartRun(*DgKeyData::GetKey(type), *DungeonSave::GetSave(),
                                                 *KeyInventory::GetSave()));
        } else {
            ASSERT_TRUE(CampaignSettlement::StartRun(*CampaignSave::GetSave(), *UserSave::GetSave(),
                                                     floorOrKey));
        }
    }
    // The enemy names of the run's levels, as the run save holds them.
    static std::vector<std::string> EnemiesOf(bool dungeon, int floor) {
        std::vector<std::string> names;
        if (dungeon) {
            for (const auto& e : DungeonSave::GetSave()->enemies) names.push_back(e->name);
        } else {
            for (const auto& e : FloorData::GetFloor(floor).enemies) names.push_back(e->name);
        }
        return names;
    }

    Counted counted;
    int paidGold = -1;
    testkit::FixedTime time_;
};

struct RecordCase {
    const char* what;
    bool dungeon;
    int floorOrKey;
    std::vector<Duel> duels;
    End end;
    Outcome outcome;
    int level, cleared, total;
    const char* place;
    std::vector<Result> levels;
};

class RunRecordCases : public RunRecordsTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RunRecordCases, TheRunIsRecordedOnceWithWhatItsDuelsDid) {
    const RecordCase& c = GetParam();
    Start(c.dungeon, c.floorOrKey);
    const std::string started = platform::FormatDateTime(time_->now);
    const std::vector<std::string> enemies = EnemiesOf(c.dungeon, c.floorOrKey);
    for (Duel d : c.duels) {
        PlayDuel(c.dungeon, d);
        ASSERT_FALSE(HasFatalFailure());
    }
    switch (c.end) {
        case End::AtTheMenu:
            OpenMenu(c.dungeon);
            break;
        case End::RetiredFromTheMenu:
            RetireFromTheMenu(c.dungeon);
            break;
        case End::KilledBeforeSettling: {
            test::ExpectError refused("could not be written"), failed("writes failed");
            Disk().failWrites = true;
            OpenMenu(c.dungeon);
            EXPECT_EQ(Disk().values.count(LifetimeRecords::kKey), 0u);
            Kill();
            OpenMenu(c.dungeon);  // the next start
            break;
        }
        case End::KilledAfterSettling:
            OpenMenu(c.dungeon);
            Kill();
            OpenMenu(c.dungeon);  // nothing is due any more
            break;
    }
    Kill();  // whatever is read below was on the disk

    ASSERT_EQ(RunHistory::Count(), 1);
    const std::vector<RunRecord> runs = RunHistory::Newest(10);
    ASSERT_EQ(runs.size(), 1u);
    const RunRecord& r = runs[0];
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(r.kind, c.dungeon ? RunRecord::Kind::Dungeon : RunRecord::Kind::Campaign);
    EXPECT_EQ(r.place, c.place);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.level, c.level);
    EXPECT_EQ(r.levelsCleared, c.cleared);
    EXPECT_EQ(r.levelsTotal, c.total);
    ASSERT_EQ(r.levels.size(), c.levels.size());
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(r.levels[i].level, static_cast<int>(i) + 1);
        EXPECT_EQ(r.levels[i].result, c.levels[i]);
        EXPECT_EQ(r.levels[i].enemy, enemies.at(i));
        EXPECT_EQ(r.levels[i].maxHealth, 1000);
        if (c.levels[i] == Result::Won) {
            EXPECT_EQ(r.levels[i].health, 1000);
        }
        if (c.levels[i] == Result::Lost) {
            EXPECT_EQ(r.levels[i].health, 0);
        }
    }
    EXPECT_EQ(r.enemy, c.levels.empty() ? "" : enemies.at(c.levels.size() - 1));
    // Every hand of every duel that ended; none of a duel cut off.
    EXPECT_EQ(r.figures, counted.all);
    EXPECT_GT(r.figures.hands, 0);
    EXPECT_EQ(r.gold, paidGold);
    EXPECT_EQ(r.startDate, started);
    EXPECT_EQ(r.endDate, platform::FormatDateTime(time_->now));
    EXPECT_EQ(r.gameSpeed, 1);

    // The lifetime counts it once; nothing of the run is left under way.
    const auto life = LifetimeRecords::GetSave();
    EXPECT_EQ(life->runCount, 1);
    const RunTally& tally = c.dungeon ? life->dungeon : life->campaign;
    EXPECT_EQ(tally.Total(), 1);
    EXPECT_EQ((c.dungeon ? life->campaign : life->dungeon).Total(), 0);
    EXPECT_EQ(life->figures, r.figures);
    EXPECT_EQ(life->gold, r.gold);
    EXPECT_FALSE(Disk().HasKey(CampaignRunLog::kKey));
    EXPECT_FALSE(Disk().HasKey(DungeonRunLog::kKey));
    // A later opening of the menu records nothing more.
    OpenMenu(c.dungeon);
    EXPECT_EQ(LifetimeRecords::GetSave()->runCount, 1);
}

using D = Duel;
using R = Result;
INSTANTIATE_TEST_SUITE_P(
    Runs, RunRecordCases,
    ::testing::Values(
        RecordCase{"campaign: Limbo cleared",
                   false,
                   1,
                   {D::Won, D::Won, D::Won, D::Won, D::Won, D::Won, D::Won, D::Won, D::Won},
                   End::AtTheMenu,
                   Outcome::Won,
                   9,
                   9,
                   9,
                   "Limbo",
                   {R::Won, R::Won, R::Won, R::Won, R::Won, R::Won, R::Won, R::Won, R::Won}},
        RecordCase{"campaign: two levels won, the third lost",
                   false,
                   1,
                   {D::Won, D::Won, D::Lost},
                   End::AtTheMenu,
                   Outcome::Lost,
                   3,
                   2,
                   9,
                   "Limbo",
                   {R::Won, R::Won, R::Lost}},
        RecordCase{"campaign: retired from the map between levels",
                   false,
                   2,
                   {D::Won},
                   End::RetiredFromTheMenu,
                   Outcome::Retired,
                   2,
                   1,
                   9,
                   "Lust",
                   {R::Won}},
        RecordCase{"campaign: given up in the second duel",
                   false,
                   1,
                   {D::Won, D::GivenUp},
                   End::AtTheMenu,
                   Outcome::Retired,
                   2,
                   1,
                   9,
                   "Limbo",
                   {R::Won, R::GivenUp}},
        RecordCase{"campaign: killed in the second duel, settled at the next start",
                   false,
                   1,
                   {D::Won, D::Cut},
                   End::AtTheMenu,
                   Outcome::Abandoned,
                   2,
                   1,
                   9,
                   "Limbo",
                   {R::Won, R::Abandoned}},
        RecordCase{"campaign: killed before the settlement reached the disk",
                   false,
                   1,
                   {D::Won, D::Lost},
                   End::KilledBeforeSettling,
                   Outcome::Lost,
                   2,
                   1,
                   9,
                   "Limbo",
                   {R::Won, R::Lost}},
        RecordCase{"campaign: killed right after the settlement",
                   false,
                   1,
                   {D::Won, D::Lost},
                   End::KilledAfterSettling,
                   Outcome::Lost,
                   2,
                   1,
                   9,
                   "Limbo",
                   {R::Won, R::Lost}},
        RecordCase{"dungeon: the open entrance cleared",
                   true,
                   0,
                   {D::Won, D::Won, D::Won, D::Won, D::Won, D::Won},
                   End::AtTheMenu,
                   Outcome::Won,
                   6,
                   6,
                   6,
                   "Depths Entrance",
                   {R::Won, R::Won, R::Won, R::Won, R::Won, R::Won}},
        RecordCase{"dungeon: the key of pain lost at the second level",
                   true,
                   1,
                   {D::Won, D::Lost},
                   End::AtTheMenu,
                   Outcome::Lost,
                   2,
                   1,
                   6,
                   "Dungeon of Pain",
                   {R::Won, R::Lost}},
        RecordCase{"dungeon: retired between levels",
                   true,
                   1,
                   {D::Won},
                   End::RetiredFromTheMenu,
                   Outcome::Retired,
                   2,
                   1,
                   6,
                   "Dungeon of Pain",
                   {R::Won}},
        RecordCase{"dungeon: killed in a duel, settled at the next start",
                   true,
                   0,
                   {D::Won, D::Cut},
                   End::AtTheMenu,
                   Outcome::Abandoned,
                   2,
                   1,
                   6,
                   "Depths Entrance",
                   {R::Won, R::Abandoned}},
        RecordCase{"dungeon: killed before the settlement reached the disk",
                   true,
                   1,
                   {D::Lost},
                   End::KilledBeforeSettling,
                   Outcome::Lost,
                   1,
                   0,
                   6,
                   "Dungeon of Pain",
                   {R::Lost}}),
    CaseName{});

// Several runs one after another: the lifetime adds them up.
TEST_F(RunRecordsTest, TheLifetimeAddsUpEveryRun) {
    Start(false, 1);
    for (int i = 0; i < 9; ++i) PlayDuel(false, Duel::Won);
    OpenMenu(false);
    Start(false, 2);
    PlayDuel(false, Duel::Won);
    PlayDuel(false, Duel::Lost);
    OpenMenu(false);
    Start(true, static_cast<int>(DgKey::Type::Endless));
    PlayDuel(true, Duel::Won);
    PlayDuel(true, Duel::Won);
    PlayDuel(true, Duel::Cut);
    OpenMenu(true);
    ASSERT_FALSE(HasFatalFailure());
    Kill();

    const std::vector<RunRecord> runs = RunHistory::Newest(10);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].number, 3);  // newest first
    EXPECT_EQ(runs[2].number, 1);
    const auto life = LifetimeRecords::GetSave();
    EXPECT_EQ(life->runCount, 3);
    EXPECT_EQ(life->campaign, (RunTally{1, 1, 0, 0}));
    EXPECT_EQ(life->dungeon, (RunTally{0, 0, 0, 1}));
    RunFigures sum;
    int gold = 0;
    for (const RunRecord& r : runs) {
        sum.Add(r.figures);
        gold += r.gold;
    }
    EXPECT_EQ(life->figures, sum);
    EXPECT_EQ(life->figures, counted.all);
    EXPECT_EQ(life->figures.duelsWon, 12);
    EXPECT_EQ(life->figures.duelsLost, 1);
    EXPECT_EQ(life->figures.seconds, 13 * 60);
    EXPECT_EQ(life->gold, gold);
    EXPECT_EQ(life->bestFloorCleared, 1);
    EXPECT_EQ(life->bestEndlessLevel, 3);  // abandoned on the third level
    // Nine in Limbo and one in Lust before the fall; then two in the endless pit.
    EXPECT_EQ(life->longestWinStreak, 10);
    EXPECT_EQ(life->winStreak, 0);
    const PlaceTally* limbo = life->Place(RunRecord::Kind::Campaign, 1);
    ASSERT_NE(limbo, nullptr);
    EXPECT_EQ(*limbo, (PlaceTally{RunRecord::Kind::Campaign, 1, 1, 1, 9, 0}));
    const PlaceTally* lust = life->Place(RunRecord::Kind::Campaign, 2);
    ASSERT_NE(lust, nullptr);
    EXPECT_EQ(*lust, (PlaceTally{RunRecord::Kind::Campaign, 2, 1, 0, 1, 1}));
    // Deaths per enemy: the one who felled the player in Lust.
    const std::string felled = FloorData::GetFloor(2).enemies[1]->name;
    int deaths = 0, kingMinos = -1;
    for (const EnemyTally& e : life->enemies) {
        deaths += e.lost;
        if (e.name == felled) {
            EXPECT_EQ(e.lost, 1);
        }
        if (e.name == "King Minos") kingMinos = e.won;
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kingMinos, 1);
}

}  // namespace
}  // namespace hellhand::duel_test
