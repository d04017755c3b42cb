#pragma once
// The records of the player's runs: every campaign floor run and dungeon run
// as it was settled (where, how far, how it ended, what it earned, how its
// hands went, level by level), and the lifetime figures that add them up.
//
// Kept beside the save kinds under keys of their own, never inside them:
//   "RunRecords"            the lifetime figures (kept forever) and the count of runs
//   "RunRecords.Runs<n>"    the finished runs, kRunsPerPage a page in kPageSlots
//                           pages used in turn, so the last kHistoryRuns runs are
//                           kept in full and a new run rewrites one small page
//   "RunRecords.Campaign",  what the run being played has gathered so far (its
//   "RunRecords.Dungeon"    hands, damage, the levels fought): written with the
//                           duel's own writes, so a kill loses none of it
// A settlement writes the finished run, the lifetime and the end of the run
// under way in its own transaction: a kill before it leaves the run to be
// settled (and recorded) at the next start, a kill after it leaves it
// recorded, so every run is recorded exactly once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "save/Enemy.h"
#include "save/SaveStore.h"
#include "world/DgKey.h"

namespace hellhand {

// What hands and duels did, summed over a duel, a run or a lifetime.
struct RunFigures {
    int duelsWon = 0, duelsLost = 0;  // lost: the player fell
    int hands = 0, handsWon = 0, handsLost = 0, handsDrawn = 0;
    int blackjacks = 0, busts = 0;
    int doublesWon = 0, doublesLost = 0;
    int vengeanceWon = 0, vengeanceLost = 0;
    int damageDealt = 0, damageTaken = 0;
    int mostDamageInHand = 0;  // the hardest blow the player struck in one hand
    int potions = 0;           // consumables drunk
    int legendaries = 0;       // times a worn legendary's effect fired
    int seconds = 0;           // time spent in duels

    // Sums (each figure stops at the int limit); the hardest blow is the larger.
    void Add(const RunFigures& o);
    bool operator==(const RunFigures&) const = default;

    template <class V>
    void Reflect(V& v) {
        v("duelsWon", duelsWon);
        v("duelsLost", duelsLost);
        v("hands", hands);
        v("handsWon", handsWon);
        v("handsLost", handsLost);
        v("handsDrawn", handsDrawn);
        v("blackjacks", blackjacks);
        v("busts", busts);
        v("doublesWon", doublesWon);
        v("doublesLost", doublesLost);
        v("vengeanceWon", vengeanceWon);
        v("vengeanceLost", vengeanceLost);
        v("damageDealt", damageDealt);
        v("damageTaken", damageTaken);
        v("mostDamageInHand", mostDamageInHand);
        v("potions", potions);
        v("legendaries", legendaries);
        v("seconds", seconds);
    }
};

// One level of a run: who was fought and how the player stood after.
struct LevelRecord {
    enum class Result { Won = 0, Lost = 1, GivenUp = 2, Abandoned = 3 };
    int level = 0;
    std::string enemy;
    EnemyType enemyType = EnemyType::Standart;
    Result result = Result::Won;
    int health = 0, maxHealth = 0;  // at the end of the duel (abandoned: at its opening)
    int gold = 0;                   // the run's gold then

    bool operator==(const LevelRecord&) const = default;
    template <class V>
    void Reflect(V& v) {
        v("level", level);
        v("enemy", enemy);
        v("enemyType", enemyType);
        v("result", result);
        v("health", health);
        v("maxHealth", maxHealth);
        v("gold", gold);
    }
};

// A finished run, as the history keeps it.
struct RunRecord {
    enum class Kind { Campaign = 0, Dungeon = 1 };
    // Abandoned: the game stopped during a duel; the run was settled at the next start.
    enum class Outcome { Won = 0, Lost = 1, Retired = 2, Abandoned = 3 };

    int number = 0;  // 1 for the first run ever recorded
    Kind kind = Kind::Campaign;
    int floorId = 0;                           // a campaign run
    DgKey::Type keyType = DgKey::Type::Trash;  // a dungeon run
    std::string place;                         // the floor's or the dungeon's name
    int level = 0;                             // where it ended, as its result title says
    int levelsCleared = 0;                     // levels won
    int levelsTotal = 0;                       // of how many (0: the endless dungeon)
    Outcome outcome = Outcome::Won;
    std::string enemy;  // the last one fought: who felled the player, or the last one beaten
    int gold = 0, soul = 0, items = 0;  // paid out at the settlement
    RunFigures figures;
    int gameSpeed = 1;
    std::string startDate, endDate;   // "yyyy/MM/dd HH:mm:ss", local time
    std::vector<LevelRecord> levels;  // in the order fought (the last kMaxLevels)

    bool operator==(const RunRecord&) const = default;
    template <class V>
    void Reflect(V& v) {
        v("number", number);
        v("kind", kind);
        v("floorId", floorId);
        v("keyType", keyType);
        v("place", place);
        v("level", level);
        v("levelsCleared", levelsCleared);
        v("levelsTotal", levelsTotal);
        v("outcome", outcome);
        v("enemy", enemy);
        v("gold", gold);
        v("soul", soul);
        v("items", items);
        v("figures", figures);
        v("gameSpeed", gameSpeed);
        v("startDate", startDate);
        v("endDate", endDate);
        v("levels", levels);
    }
};

// What the run being played has gathered so far.
struct RunUnderWay {
    RunRecord::Kind kind = RunRecord::Kind::Campaign;
    int floorId = 0;
    DgKey::Type keyType = DgKey::Type::Trash;
    std::string startDate;  // empty: no run recorded under way
    int gameSpeed = 1;
    bool inDuel = false;     // a duel has opened and not ended
    LevelRecord duel;        // that duel's level: its enemy, the health and gold at its opening
    std::string duelOpened;  // when it opened
    RunFigures figures;
    std::vector<LevelRecord> levels;

    bool operator==(const RunUnderWay&) const = default;
    template <class V>
    void Reflect(V& v) {
        v("kind", kind);
        v("floorId", floorId);
        v("keyType", keyType);
        v("startDate", startDate);
        v("gameSpeed", gameSpeed);
        v("inDuel", inDuel);
        v("duel", duel);
        v("duelOpened", duelOpened);
        v("figures", figures);
        v("levels", levels);
    }
    // Whether it belongs to the run of this kind on this floor or key.
    bool Belongs(RunRecord::Kind k, int floor, DgKey::Type key) const;
};

// The run under way of each kind, each under its own key.
class CampaignRunLog : public RunUnderWay, public SaveKind<CampaignRunLog> {
  public:
    static constexpr const char* kKey = "RunRecords.Campaign";
    static void OnNothingStored(Ptr& instance);
    static void AfterRead(CampaignRunLog& fresh);
};
class DungeonRunLog : public RunUnderWay, public SaveKind<DungeonRunLog> {
  public:
    static constexpr const char* kKey = "RunRecords.Dungeon";
    static void OnNothingStored(Ptr& instance);
    static void AfterRead(DungeonRunLog& fresh);
};

// Runs by how they ended.
struct RunTally {
    int won = 0, lost = 0, retired = 0, abandoned = 0;
    int Total() const;
    void Count(RunRecord::Outcome o);
    bool operator==(const RunTally&) const = default;
    template <class V>
    void Reflect(V& v) {
        v("won", won);
        v("lost", lost);
        v("retired", retired);
        v("abandoned", abandoned);
    }
};

// A floor of the campaign, or a dungeon by its key.
struct PlaceTally {
    RunRecord::Kind kind = RunRecord::Kind::Campaign;
    int id = 0;  // the floor, or the key's type number
    int runs = 0, cleared = 0;
    int duelsWon = 0, duelsLost = 0;
    bool operator==(const PlaceTally&) const = default;
    template <class V>
    void Reflect(V& v) {
        v("kind", kind);
        v("id", id);
        v("runs", runs);
        v("cleared", cleared);
        v("duelsWon", duelsWon);
        v("duelsLost", duelsLost);
    }
};

// Duels against one enemy (by name): won, and lost (the player's deaths).
struct EnemyTally {
    std::string name;
    int won = 0, lost = 0;
    bool operator==(const EnemyTally&) const = default;
    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("won", won);
        v("lost", lost);
    }
};

// The lifetime figures, kept forever.
class LifetimeRecords : public SaveKind<LifetimeRecords> {
  public:
    int runCount = 0;  // runs recorded ever: the number of the last one
    RunTally campaign, dungeon;
    RunFigures figures;
    int gold = 0, soul = 0, items = 0;
    int bestFloorCleared = 0;  // the deepest floor a run has cleared
    int bestEndlessLevel = 0;  // the deepest level an endless run reached
    int longestWinStreak = 0;  // duels won in a row, run after run as they were settled
    int winStreak = 0;         // the streak still going
    std::vector<PlaceTally> places;
    std::vector<EnemyTally> enemies;

    // The same figures (as stored).
    bool operator==(const LifetimeRecords& o) const {
        return platform::WriteRecord(*this) == platform::WriteRecord(o);
    }
    template <class V>
    void Reflect(V& v) {
        v("runCount", runCount);
        v("campaign", campaign);
        v("dungeon", dungeon);
        v("figures", figures);
        v("gold", gold);
        v("soul", soul);
        v("items", items);
        v("bestFloorCleared", bestFloorCleared);
        v("bestEndlessLevel", bestEndlessLevel);
        v("longestWinStreak", longestWinStreak);
        v("winStreak", winStreak);
        v("places", places);
        v("enemies", enemies);
    }

    static constexpr const char* kKey = "RunRecords";
    static void OnNothingStored(Ptr& instance);
    static void AfterRead(LifetimeRecords& fresh);

    // Adds a finished run (its number must be the next one).
    void Count(const RunRecord& run);
    // The tally of a place (null when there is none yet).
    const PlaceTally* Place(RunRecord::Kind kind, int id) const;
};

// A page of finished runs, oldest first.
struct RunPage {
    std::vector<RunRecord> runs;
    template <class V>
    void Reflect(V& v) {
        v("runs", runs);
    }
};

// The whole history as the cloud copy carries it (the bundle's member "RunRecords").
class CloudRunRecords {
  public:
    LifetimeRecords lifetime;
    std::vector<RunRecord> runs;            // oldest first
    std::vector<RunUnderWay> runsUnderWay;  // at most one of each kind

    template <class V>
    void Reflect(V& v) {
        v("lifetime", lifetime);
        v("runs", runs);
        v("runsUnderWay", runsUnderWay);
    }
    static constexpr const char* kKey = "RunRecords";
    // Bounds what came from outside as a stored history is bounded.
    static void AfterRead(CloudRunRecords& fresh);
};

// How a settlement ends a run, for its record.
struct RunEnd {
    RunRecord::Kind kind = RunRecord::Kind::Campaign;
    int floorId = 0;
    DgKey::Type keyType = DgKey::Type::Trash;
    std::string place;
    LevelState state = LevelState::Retired;  // Won, Lost or Retired
    int level = 0;                           // the run save's level
    int levelsTotal = 0;                     // 0 for the endless dungeon
    int gold = 0, soul = 0, items = 0;       // what the settlement paid out
};

class RunHistory {
  public:
    static constexpr int kHistoryRuns = 500;  // runs kept in full
    static constexpr int kRunsPerPage = 10;   // a page's text: about 15,000 bytes
    static constexpr int kPageSlots = kHistoryRuns / kRunsPerPage + 1;
    static constexpr int kMaxLevels = 100;   // levels a run keeps (its last ones)
    static constexpr int kMaxEnemies = 200;  // enemies the lifetime tells apart
    static constexpr std::size_t kMaxNameChars = 48;
    // The cloud copy carries the newest runs that fit in this many bytes at
    // most: all 500 even of long endless runs (a floor run is about 1,500).
    static constexpr std::size_t kCloudRunBytes = 6'000'000;

    static std::string PageKey(int slot);
    // The page slot of run `number`.
    static int SlotOf(int number);

    // A new run starts (its start date, the speed it is played at).
    static void BeginRun(RunRecord::Kind kind, int floorId, DgKey::Type keyType);
    // The run under way of that kind, read from the store (a fresh one when
    // none is stored), and the one last read or written, as it is held.
    static RunUnderWay& UnderWay(RunRecord::Kind kind);
    static RunUnderWay& UnderWayHeld(RunRecord::Kind kind);
    static void WriteUnderWay(RunRecord::Kind kind);

    // The settlement's part: the run under way and how it ended become a
    // finished run, counted into the lifetime and added to the history; the
    // run under way is cleared. Call it inside the settlement's write scope.
    static RunRecord Finish(const RunEnd& end);

    // Runs the history holds (at most kHistoryRuns).
    static int Count();
    // The `count` newest runs after skipping `skip`, newest first.
    static std::vector<RunRecord> Newest(int count, int skip = 0);

    // The whole history for the cloud copy: the newest runs whose text fits
    // in `runBytes` (at most kCloudRunBytes).
    static CloudRunRecords Export(std::size_t runBytes = kCloudRunBytes);
    // Replaces the history by an imported one (null: an empty history). Call
    // it inside the import's write scope.
    static void Import(const CloudRunRecords* records);
    // Every key of the records gone (an empty history).
    static void Clear();
};

// Bounds a stored run from outside: names cut to one short line, no figure below
// zero, the last kMaxLevels levels; false for no run (a kind or an outcome out
// of range, a number outside 1 to 1,000,000,000).
bool BoundRun(RunRecord& run);

// A level result / run outcome as a word ("Won", "Lost", "Retired", "Abandoned", "Given up").
const char* OutcomeWord(RunRecord::Outcome o);
const char* ResultWord(LevelRecord::Result r);

}  // namespace hellhand
