/*
 * Turns stored run records and lifetime tallies into strings and chart heights that are ready to
 * draw. Nothing here keeps state or changes a record: each function builds its result from its
 * arguments, with floor and dungeon names looked up in their tables. Small helpers for counts,
 * percentages, dates and durations give a figure the same look across the views. Stored values are
 * treated as possibly odd, so the code guards divisions, short dates and out-of-range heights.
 */
#include "world/RecordsView.h"

#include <algorithm>

#include "platform/services/Format.h"
#include "platform/services/Saturating.h"
#include "platform/text/RichText.h"
#include "world/DgKeyData.h"
#include "world/FloorData.h"

namespace hellhand::records_view {

namespace {

using Outcome = RunRecord::Outcome;

// A name from a stored record, as one short line.
std::string Plain(const std::string& s) {
    return platform::PlainLine(s, RunHistory::kMaxNameChars);
}

std::string DatePart(const std::string& date) {
    return date.size() >= 10 ? date.substr(0, 10) : date;
}
// Hours and minutes sit at positions 11 to 15, so 16 characters are needed; the check also keeps
// substr from throwing on a short date.
std::string TimePart(const std::string& date) {
    return date.size() >= 16 ? date.substr(11, 5) : "";
}

// Adding half the whole before dividing rounds to the nearest percent: 2 of 3 is (200 + 1) / 3 =
// 67%. A whole of 0 gives a dash, so nothing played does not read as 0%.
std::string Percent(long long part, long long whole) {
    if (whole <= 0) return "-";
    const long long p = (part * 100 + whole / 2) / whole;
    return std::to_string(p) + "%";
}

std::string Plural(int n, const char* one, const char* many) {
    return Count(n) + " " + (n == 1 ? one : many);
}

std::string PlaceName(RunRecord::Kind kind, int id) {
    if (kind == RunRecord::Kind::Campaign) return FloorData::GetFloor(id).name;
    auto key = DgKeyData::GetKey(static_cast<DgKey::Type>(id));
    return key ? key->dungeonName : "Unknown Dungeon";
}

}  // namespace

std::string Count(int n) {
    return platform::Nn(static_cast<double>(n), 0);
}

std::string WinRate(int won, int lost) {
    // The sum is widened first, so two large int counts cannot overflow. Drawn hands are not
    // passed in and so do not lower a rate.
    return Percent(won, static_cast<long long>(won) + lost);
}

std::string Duration(int seconds) {
    seconds = std::max(seconds, 0);
    if (seconds < 60) return std::to_string(seconds) + "s";
    // Cuts rather than rounds: 3725 seconds is 62 minutes and reads 1h 2m, while 3599 reads 59m.
    const int minutes = seconds / 60;
    if (minutes < 60) return std::to_string(minutes) + "m";
    return Count(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
}

std::vector<Tile> LifetimeTiles(const LifetimeRecords& life) {
    const RunFigures& f = life.figures;
    std::vector<Tile> t;
    const int runs = platform::SatAdd(life.campaign.Total(), life.dungeon.Total());
    t.push_back(
        {"RunsTile", "RUNS", Count(runs),
         Count(life.campaign.Total()) + " floor, " + Count(life.dungeon.Total()) + " dungeon"});
    t.push_back({"BestFloorTile", "BEST FLOOR",
                 life.bestFloorCleared > 0 ? std::to_string(life.bestFloorCleared) : "-",
                 life.bestFloorCleared > 0
                     ? FloorData::GetFloor(life.bestFloorCleared).name + " cleared"
                     : "none cleared yet"});
    t.push_back({"EndlessTile", "BEST ENDLESS",
                 life.bestEndlessLevel > 0 ? std::to_string(life.bestEndlessLevel) : "-",
                 life.bestEndlessLevel > 0 ? "levels deep" : "not entered yet"});
    t.push_back({"StreakTile", "WIN STREAK", Count(life.longestWinStreak), "duels in a row"});
    t.push_back({"HandsTile", "HANDS WON", WinRate(f.handsWon, f.handsLost),
                 Count(f.handsWon) + " of " + Count(f.hands)});
    t.push_back(
        {"BlackjackTile", "BLACKJACKS", Count(f.blackjacks), Plural(f.busts, "bust", "busts")});
    t.push_back({"BlowTile", "HARDEST BLOW", Count(f.mostDamageInHand), "in one hand"});
    // The enemy who felled the player most often (the first of a tie).
    const EnemyTally* worst = nullptr;
    for (const EnemyTally& e : life.enemies)
        if (e.lost > 0 && (!worst || e.lost > worst->lost)) worst = &e;
    t.push_back({"DeathsTile", "DEATHS", Count(f.duelsLost),
                 worst ? "most to " + Plain(worst->name) : "none yet"});
    t.push_back({"TimeTile", "TIME IN DUELS", Duration(f.seconds),
                 Plural(platform::SatAdd(f.duelsWon, f.duelsLost), "duel", "duels")});
    return t;
}

std::vector<Bar> LastRunsBars(const std::vector<RunRecord>& newestFirst, int bestEndlessLevel) {
    std::vector<Bar> bars;
    // Walked backwards, so the bars run from the oldest run to the newest.
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) {
        const RunRecord& r = *it;
        Bar b;
        b.number = r.number;
        b.outcome = r.outcome;
        // With a fixed length the height is the share cleared, 6 of 9 giving 0.67. Without one the
        // run is measured against the best endless depth, 12 of 20 giving 0.6; the maximum with
        // the run's own levels and 1 keeps the divisor above zero and the height at 1 or less.
        if (r.levelsTotal > 0)
            b.height = static_cast<float>(std::min(r.levelsCleared, r.levelsTotal)) /
                       static_cast<float>(r.levelsTotal);
        else
            b.height = static_cast<float>(r.levelsCleared) /
                       static_cast<float>(std::max({bestEndlessLevel, r.levelsCleared, 1}));
        // A run that got nowhere still shows a sliver of its colour.
        b.height = std::clamp(b.height, 0.04f, 1.0f);
        bars.push_back(b);
    }
    return bars;
}

std::string ResultLine(const RunRecord& r) {
    std::string how = OutcomeWord(r.outcome);
    // A won run without a fixed length shows its cleared levels as the total too, so it reads 5 of
    // 5 rather than 5 of 0.
    if (r.outcome == Outcome::Won)
        return how + " \u00b7 " + std::to_string(r.levelsCleared) + " of " +
               std::to_string(r.levelsTotal > 0 ? r.levelsTotal : r.levelsCleared);
    how += " \u00b7 level " + std::to_string(r.level);
    if (r.levelsTotal > 0) how += " of " + std::to_string(r.levelsTotal);
    return how;
}

std::string RowTitle(const RunRecord& r) {
    return platform::Fmt("#{0}  {1}", r.number, Plain(r.place));
}

std::string RowDate(const RunRecord& r) {
    return DatePart(r.endDate);
}

std::string RowNote(const RunRecord& r) {
    return Plural(r.figures.hands, "hand", "hands") + " \u00b7 +" + Count(r.gold) + " gold";
}

std::string StoryLine(const RunRecord& r) {
    const std::string place = Plain(r.place);
    const std::string at = "level " + std::to_string(r.level) + " of " + place;
    switch (r.outcome) {
        case Outcome::Won:
            return "Cleared " + place + ".";
        case Outcome::Lost:
            return "Lost at " + at + (r.enemy.empty() ? "" : " to " + Plain(r.enemy)) + ".";
        case Outcome::Retired:
            return "Retired at " + at + ".";
        case Outcome::Abandoned:
            return "Abandoned at " + at + ": the game closed during the duel.";
    }
    // A stored outcome that matches no case gives an empty line.
    return "";
}

std::string DatesLine(const RunRecord& r) {
    const std::string startDay = DatePart(r.startDate), endDay = DatePart(r.endDate);
    std::string line = startDay + " " + TimePart(r.startDate) + " to ";
    // The end day appears only when it differs, as with a run that goes past midnight.
    if (endDay != startDay) line += endDay + " ";
    return line + TimePart(r.endDate);
}

std::vector<Figure> RunFigureList(const RunRecord& r) {
    const RunFigures& f = r.figures;
    auto pair = [](int a, int b) { return Count(a) + " / " + Count(b); };
    return {
        {"Hands won / lost / drawn",
         Count(f.handsWon) + " / " + Count(f.handsLost) + " / " + Count(f.handsDrawn)},
        {"Blackjacks / busts", pair(f.blackjacks, f.busts)},
        {"Doubles won / lost", pair(f.doublesWon, f.doublesLost)},
        {"Vengeance won / lost", pair(f.vengeanceWon, f.vengeanceLost)},
        {"Damage dealt / taken", pair(f.damageDealt, f.damageTaken)},
        {"Hardest blow", Count(f.mostDamageInHand)},
        {"Potions drunk", Count(f.potions)},
        {"Legendaries fired", Count(f.legendaries)},
        {"Gold / soul / items", Count(r.gold) + " / " + Count(r.soul) + " / " + Count(r.items)},
        {"Game speed", std::to_string(r.gameSpeed) + "x"},
        {"Time in duels", Duration(f.seconds)},
    };
}

LevelChart LevelsChart(const RunRecord& r) {
    LevelChart c;
    // The richest level is found in a pass of its own, because each point's gold is a share of it:
    // 150 with a maximum of 300 is 0.5.
    for (const LevelRecord& l : r.levels) c.mostGold = std::max(c.mostGold, l.gold);
    for (const LevelRecord& l : r.levels) {
        Point p;
        p.level = l.level;
        p.result = l.result;
        // Stored health above the maximum is capped at full, and a maximum of 0 draws as empty
        // instead of dividing by it.
        p.health = l.maxHealth > 0
                       ? std::clamp(static_cast<float>(l.health) / static_cast<float>(l.maxHealth),
                                    0.0f, 1.0f)
                       : 0.0f;
        p.gold = c.mostGold > 0 ? static_cast<float>(l.gold) / static_cast<float>(c.mostGold) : 0;
        c.points.push_back(p);
    }
    return c;
}

std::string LevelTitle(const LevelRecord& l) {
    return platform::Fmt("L{0}  {1}", l.level, Plain(l.enemy));
}

std::string LevelNote(const LevelRecord& l) {
    return std::string(ResultWord(l.result)) + " \u00b7 " + Count(l.health) + "/" +
           Count(l.maxHealth) + " health \u00b7 " + Count(l.gold) + " gold";
}

std::vector<TableRow> PlaceRows(const LifetimeRecords& life) {
    std::vector<TableRow> rows;
    auto row = [&](RunRecord::Kind kind, int id) {
        // Null for a place without a tally, in which case the row shows zeros and a dash for the
        // rate.
        const PlaceTally* p = life.Place(kind, id);
        TableRow t;
        t.name = PlaceName(kind, id);
        t.runs = p ? Count(p->runs) : "0";
        t.won = p ? Count(p->duelsWon) : "0";
        t.lost = p ? Count(p->duelsLost) : "0";
        t.rate = p ? WinRate(p->duelsWon, p->duelsLost) : "-";
        rows.push_back(std::move(t));
    };
    for (int floor = 1; floor <= FloorData::kFloorCount; ++floor)
        row(RunRecord::Kind::Campaign, floor);
    // Floors appear whether played or not, but a dungeon only once it has a tally. Floor numbers
    // start at 1 and key types at 0.
    for (int key = 0; key < DgKey::kTypeCount; ++key)
        if (life.Place(RunRecord::Kind::Dungeon, key)) row(RunRecord::Kind::Dungeon, key);
    return rows;
}

std::vector<TableRow> EnemyRows(const LifetimeRecords& life) {
    std::vector<const EnemyTally*> order;
    for (const EnemyTally& e : life.enemies) order.push_back(&e);
    // Most duels first, then by name: 5 won and 3 lost comes before 6 won and 1 lost, as 8 beats
    // 7. The sums are widened so that large counts cannot overflow and upset the order.
    std::stable_sort(order.begin(), order.end(), [](const EnemyTally* a, const EnemyTally* b) {
        const long long da = static_cast<long long>(a->won) + a->lost,
                        db = static_cast<long long>(b->won) + b->lost;
        if (da != db) return da > db;
        return a->name < b->name;
    });
    std::vector<TableRow> rows;
    for (const EnemyTally* e : order)
        rows.push_back(
            {Plain(e->name), "", Count(e->won), Count(e->lost), WinRate(e->won, e->lost)});
    return rows;
}

}  // namespace hellhand::records_view
