// What the Records screen says about runs and lifetimes, worked out without
// a screen: result lines and stories of every way a run ends, the heights of
// the last runs' bars, the level chart, the tiles and the tables.
#include <gtest/gtest.h>

#include "world/RecordsView.h"

namespace hellhand {
namespace {

namespace view = records_view;
using Outcome = RunRecord::Outcome;

// Builds run and lifetime records by hand and compares the texts, bar heights, chart points and
// table rows that records_view derives from them. Nothing is stored or drawn: a record goes in and
// plain values come out. The tests share only this builder, which sets what result lines and bars
// need, while dates, gold, figures and levels are filled in by the tests that read them.
RunRecord MakeRun(RunRecord::Kind kind, Outcome outcome, int level, int cleared, int total,
                  const std::string& place, const std::string& enemy = "") {
    RunRecord r;
    r.number = 12;
    r.kind = kind;
    r.outcome = outcome;
    r.level = level;
    r.levelsCleared = cleared;
    r.levelsTotal = total;
    r.place = place;
    r.enemy = enemy;
    return r;
}

TEST(RecordsView, EachWayARunEndsReadsAsItHappened) {
    using K = RunRecord::Kind;
    struct Case {
        RunRecord run;
        const char* result;
        const char* story;
    };
    // Unfinished runs report the level reached, not the levels cleared: the first lost run gives
    // "level 3 of 9" although 2 were cleared. A total of 0 marks a run without a last level, so
    // "of N" is dropped. The enemy is named only when the run was lost; the won and abandoned runs
    // carry one too, and their stories leave it out.
    const Case cases[] = {
        {MakeRun(K::Campaign, Outcome::Won, 9, 9, 9, "Limbo", "King Minos"),
         "Cleared \u00b7 9 of 9", "Cleared Limbo."},
        {MakeRun(K::Campaign, Outcome::Lost, 3, 2, 9, "Limbo", "Satyr Commander"),
         "Lost \u00b7 level 3 of 9", "Lost at level 3 of Limbo to Satyr Commander."},
        {MakeRun(K::Campaign, Outcome::Retired, 4, 3, 9, "Greed"), "Retired \u00b7 level 4 of 9",
         "Retired at level 4 of Greed."},
        {MakeRun(K::Dungeon, Outcome::Abandoned, 2, 1, 6, "Dungeon of Pain", "Drake"),
         "Abandoned \u00b7 level 2 of 6",
         "Abandoned at level 2 of Dungeon of Pain: the game closed during the duel."},
        {MakeRun(K::Dungeon, Outcome::Lost, 14, 13, 0, "Vorlan of Despair", "Raider"),
         "Lost \u00b7 level 14", "Lost at level 14 of Vorlan of Despair to Raider."},
        // A stored name is one plain line, however it was written.
        {MakeRun(K::Campaign, Outcome::Lost, 1, 0, 9, "Lim\nbo", "<b>Imp</b>"),
         "Lost \u00b7 level 1 of 9", "Lost at level 1 of Lim bo to <b>Imp</b>."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        EXPECT_EQ(view::ResultLine(c.run), c.result);
        EXPECT_EQ(view::StoryLine(c.run), c.story);
    }
    RunRecord r = cases[0].run;
    // One hand checks the singular "1 hand" in the row's note.
    r.figures.hands = 1;
    r.gold = 12345;
    // The run crosses midnight, so the row must take its date from the end and the dates line must
    // spell out both days.
    r.startDate = "2024/03/01 23:50:00";
    r.endDate = "2024/03/02 00:20:10";
    EXPECT_EQ(view::RowTitle(r), "#12  Limbo");
    EXPECT_EQ(view::RowDate(r), "2024/03/02");
    EXPECT_EQ(view::RowNote(r), "1 hand \u00b7 +12,345 gold");
    EXPECT_EQ(view::DatesLine(r), "2024/03/01 23:50 to 2024/03/02 00:20");
    // With both ends on one day, the second date is dropped and only its time remains.
    r.endDate = "2024/03/01 23:59:59";
    EXPECT_EQ(view::DatesLine(r), "2024/03/01 23:50 to 23:59");
}

TEST(RecordsView, TheBarsShowHowFarEachRunGotOldestFirst) {
    using K = RunRecord::Kind;
    const std::vector<RunRecord> newestFirst = {
        MakeRun(K::Dungeon, Outcome::Lost, 11, 10, 0,
                "Vorlan of Despair"),                           // endless: of the best, 20
        MakeRun(K::Campaign, Outcome::Lost, 1, 0, 9, "Limbo"),  // nowhere: a sliver
        MakeRun(K::Dungeon, Outcome::Retired, 4, 3, 6, "Dungeon of Pain"),
        MakeRun(K::Campaign, Outcome::Won, 9, 9, 9, "Limbo"),
    };
    // The result runs the other way round from the input, so bars[0] is the last run of the list.
    // Heights are levels cleared over the total: 9 of 9 gives 1, 3 of 6 gives 0.5, and 0 of 9 is
    // raised to 0.04 so the bar can still be seen. The endless run has no total and is measured
    // against the best level passed in, 10 of 20.
    const auto bars = view::LastRunsBars(newestFirst, 20);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_FLOAT_EQ(bars[0].height, 1.0f);
    EXPECT_EQ(bars[0].outcome, Outcome::Won);
    EXPECT_FLOAT_EQ(bars[1].height, 0.5f);
    EXPECT_FLOAT_EQ(bars[2].height, 0.04f);
    EXPECT_FLOAT_EQ(bars[3].height, 0.5f);
    EXPECT_EQ(bars[3].outcome, Outcome::Lost);
    // An endless run deeper than the best recorded (an old lifetime) fills its bar.
    EXPECT_FLOAT_EQ(view::LastRunsBars({newestFirst[0]}, 0)[0].height, 1.0f);
}

TEST(RecordsView, TheLevelChartScalesHealthToItsMaximumAndGoldToTheRunsMost) {
    RunRecord r;
    // Health is divided by each level's own maximum, 800 of 1,000 giving 0.8, but gold by the
    // largest amount in the run, 200 of 800 giving 0.25. The last level has a maximum of 0, which
    // must not be divided by.
    r.levels = {{1, "A", EnemyType::Standart, LevelRecord::Result::Won, 800, 1000, 200},
                {2, "B", EnemyType::MiniBoss, LevelRecord::Result::Won, 1000, 1000, 800},
                {3, "C", EnemyType::Boss, LevelRecord::Result::Lost, 0, 1000, 800},
                {4, "D", EnemyType::Standart, LevelRecord::Result::Abandoned, 500, 0, 0}};
    const auto c = view::LevelsChart(r);
    EXPECT_EQ(c.mostGold, 800);
    ASSERT_EQ(c.points.size(), 4u);
    EXPECT_FLOAT_EQ(c.points[0].health, 0.8f);
    EXPECT_FLOAT_EQ(c.points[0].gold, 0.25f);
    EXPECT_FLOAT_EQ(c.points[2].health, 0.0f);
    EXPECT_FLOAT_EQ(c.points[3].health, 0.0f);  // no maximum to measure against
    EXPECT_EQ(c.points[3].result, LevelRecord::Result::Abandoned);
    EXPECT_EQ(view::LevelTitle(r.levels[1]), "L2  B");
    EXPECT_EQ(view::LevelNote(r.levels[0]), "Won \u00b7 800/1,000 health \u00b7 200 gold");
    EXPECT_TRUE(view::LevelsChart(RunRecord{}).points.empty());
}

TEST(RecordsView, TilesAndTablesOfALifetime) {
    // A lifetime without runs must show dashes and notes instead of rates worked out from zero.
    LifetimeRecords none;
    const auto empty = view::LifetimeTiles(none);
    ASSERT_EQ(empty.size(), 9u);
    EXPECT_EQ(empty[0].value, "0");
    EXPECT_EQ(empty[1].value, "-");
    EXPECT_EQ(empty[1].note, "none cleared yet");
    EXPECT_EQ(empty[4].value, "-");  // no hand won or lost yet
    EXPECT_EQ(empty[7].note, "none yet");

    LifetimeRecords life;
    // The four outcome counts add up to the runs of each kind: 8 and 4, hence 12 on the first
    // tile.
    life.campaign = {3, 4, 1, 0};
    life.dungeon = {1, 0, 2, 1};
    life.figures.hands = 12345;
    // The rate leaves out hands neither won nor lost: 6,000 of the 10,000 decided is 60%, while
    // the tile's note counts against all 12,345.
    life.figures.handsWon = 6000;
    life.figures.handsLost = 4000;
    life.figures.duelsLost = 5;
    life.figures.duelsWon = 40;
    life.figures.seconds = 3 * 3600 + 12 * 60 + 9;
    life.bestFloorCleared = 3;
    life.bestEndlessLevel = 17;
    // The numbers are duels won, then lost. Cerberus has the most losses, 3, and a rate of 1 in 4.
    // The rows go by the sum of both: 9, 6, 4 and 1.
    life.enemies = {{"Drake", 5, 1}, {"Cerberus", 1, 3}, {"Black Imp", 9, 0}, {"Aardvark", 1, 0}};
    life.places = {{RunRecord::Kind::Campaign, 1, 5, 3, 30, 2},
                   {RunRecord::Kind::Dungeon, 5, 2, 0, 9, 2}};
    const auto tiles = view::LifetimeTiles(life);
    EXPECT_EQ(tiles[0].value, "12");
    EXPECT_EQ(tiles[0].note, "8 floor, 4 dungeon");
    EXPECT_EQ(tiles[1].note, "Gluttony cleared");
    EXPECT_EQ(tiles[2].value, "17");
    EXPECT_EQ(tiles[4].value, "60%");
    EXPECT_EQ(tiles[4].note, "6,000 of 12,345");
    EXPECT_EQ(tiles[7].note, "most to Cerberus");
    EXPECT_EQ(tiles[8].value, "3h 12m");
    EXPECT_EQ(tiles[8].note, "45 duels");

    const auto places = view::PlaceRows(life);
    // Floors never played keep a row, with 0 runs and a dash for the rate.
    ASSERT_EQ(places.size(), 10u);  // nine floors and the dungeon played
    EXPECT_EQ(places[0].name, "Limbo");
    EXPECT_EQ(places[0].runs, "5");
    // 30 duels won and 2 lost is 93.75%, rounded to the nearest whole.
    EXPECT_EQ(places[0].rate, "94%");
    EXPECT_EQ(places[1].runs, "0");
    EXPECT_EQ(places[1].rate, "-");
    EXPECT_EQ(places[9].name, "Vorlan of Despair");
    EXPECT_EQ(places[9].rate, "82%");

    const auto enemies = view::EnemyRows(life);
    ASSERT_EQ(enemies.size(), 4u);
    EXPECT_EQ(enemies[0].name, "Black Imp");  // most duels first
    EXPECT_EQ(enemies[1].name, "Drake");
    EXPECT_EQ(enemies[2].name, "Cerberus");
    EXPECT_EQ(enemies[2].rate, "25%");
    EXPECT_EQ(enemies[3].name, "Aardvark");
}

TEST(RecordsView, NumbersTimesAndRates) {
    EXPECT_EQ(view::Count(0), "0");
    EXPECT_EQ(view::Count(1234567), "1,234,567");
    EXPECT_EQ(view::Duration(0), "0s");
    EXPECT_EQ(view::Duration(59), "59s");
    // From a minute up, leftover seconds are cut off, not rounded.
    EXPECT_EQ(view::Duration(60 * 45 + 30), "45m");
    EXPECT_EQ(view::Duration(-5), "0s");
    EXPECT_EQ(view::Duration(2147483647), "596,523h 14m");
    EXPECT_EQ(view::WinRate(0, 0), "-");
    EXPECT_EQ(view::WinRate(2, 1), "67%");
    EXPECT_EQ(view::WinRate(1, 2), "33%");
    // The two counts add up to more than an int holds, so the sum has to be made in a wider type.
    EXPECT_EQ(view::WinRate(2147483647, 2147483647), "50%");
}

}  // namespace
}  // namespace hellhand
