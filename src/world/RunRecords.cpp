/*
 * Keeps the history of finished runs: lifetime totals, pages of single runs, and a log for the run
 * under way of each kind. BeginRun starts a log afresh; Finish joins it with the caller's result
 * into one record, counts that into the lifetime, puts it on its page and deletes the log. A run's
 * number comes from the lifetime's run count and alone decides its page, so count and pages must
 * move together. The Bound functions repair or drop what stored text brings in. Export and Import
 * turn the same data into the cloud's form and back.
 */
#include "world/RunRecords.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Saturating.h"
#include "platform/text/RichText.h"
#include "progress/GameOptions.h"

namespace hellhand {

using platform::Log;
using platform::SatAdd;

namespace {

// The highest run number the history counts to: far beyond any player's
// runs, and safe to add to.
constexpr int kMaxRunNumber = 1'000'000'000;

// Local time, in the format that BoundDate has to be able to parse again.
std::string Now() {
    return platform::FormatDateTime(platform::GetClock().LocalNow());
}

void NoNegative(int& v) {
    if (v < 0) v = 0;
}

// Changes the name in place. Names are compared after this, so two that come out equal count as
// one enemy.
void BoundName(std::string& s) {
    s = platform::PlainLine(s, RunHistory::kMaxNameChars);
}

// A date as the records write it, or empty.
void BoundDate(std::string& s) {
    // For a run under way an empty start date means that there is no run, so an unreadable one
    // makes Belongs refuse the whole log.
    if (!platform::ParseDateTime(s)) s.clear();
}

bool KnownEnemyType(EnemyType t) {
    return t == EnemyType::Standart || t == EnemyType::MiniBoss || t == EnemyType::Boss;
}
bool KnownKind(RunRecord::Kind k) {
    return k == RunRecord::Kind::Campaign || k == RunRecord::Kind::Dungeon;
}
// The value may come from stored text. An outcome added above 3 needs this bound raised, or
// BoundRun drops the runs that have it.
bool KnownOutcome(RunRecord::Outcome o) {
    return static_cast<int>(o) >= 0 && static_cast<int>(o) <= 3;
}
bool KnownResult(LevelRecord::Result r) {
    return static_cast<int>(r) >= 0 && static_cast<int>(r) <= 3;
}

// Handed to RunFigures::Reflect, which calls it with the fields, so the figures need not be named
// here.
struct NoNegativeField {
    void operator()(const char*, int& field) { NoNegative(field); }
};

void BoundFigures(RunFigures& f) {
    NoNegativeField b;
    f.Reflect(b);
}

int BoundSpeed(int s) {
    return GameOptions::IsSpeed(s) ? s : 1;
}

// False: not a level a record can show.
bool BoundLevel(LevelRecord& l) {
    // Tested before any field is touched: a refused level stays as it was.
    if (!KnownResult(l.result) || !KnownEnemyType(l.enemyType)) return false;
    BoundName(l.enemy);
    NoNegative(l.level);
    NoNegative(l.health);
    NoNegative(l.maxHealth);
    NoNegative(l.gold);
    // Comes after both were raised to zero: 1200 of 1000 becomes 1000, and with a maximum of 0 the
    // health is 0 too.
    l.health = std::min(l.health, std::max(l.maxHealth, 0));
    return true;
}

void BoundLevels(std::vector<LevelRecord>& levels) {
    // BoundLevel repairs and judges in one call, so the levels that stay are already within their
    // limits.
    levels.erase(
        std::remove_if(levels.begin(), levels.end(), [](LevelRecord& l) { return !BoundLevel(l); }),
        levels.end());
    // The front goes first: a run that is too long keeps its latest levels.
    if (levels.size() > static_cast<std::size_t>(RunHistory::kMaxLevels))
        levels.erase(levels.begin(), levels.end() - RunHistory::kMaxLevels);
}

// Resets the whole log when its kind or its duel is unknown, since the rest cannot be tied to a
// run then. The duel is checked even if none is being played.
void BoundUnderWay(RunUnderWay& u, const char* key) {
    if (!KnownKind(u.kind) || !BoundLevel(u.duel)) {
        Log::Error(std::string("records: the stored ") + key +
                   " names no kind of run or level; it starts afresh");
        u = RunUnderWay{};
        return;
    }
    BoundDate(u.startDate);
    BoundDate(u.duelOpened);
    NoNegative(u.floorId);
    u.gameSpeed = BoundSpeed(u.gameSpeed);
    BoundFigures(u.figures);
    BoundLevels(u.levels);
}

// Any kind but Campaign lands in the dungeon tally, so the kind has to be checked beforehand.
RunTally& TallyOf(LifetimeRecords& life, RunRecord::Kind kind) {
    return kind == RunRecord::Kind::Campaign ? life.campaign : life.dungeon;
}

// A campaign id is a floor from 1 to 9, a dungeon id is the number of a key type. Floor 0 is no
// place, so it never gets a tally.
bool KnownPlace(RunRecord::Kind kind, int id) {
    return kind == RunRecord::Kind::Campaign ? id >= 1 && id <= 9
                                             : DgKey::KnownType(static_cast<DgKey::Type>(id));
}

// Reads one page; an unreadable one is kept aside and reads as empty.
RunPage ReadPage(int slot) {
    const std::string key = RunHistory::PageKey(slot);
    auto& store = platform::Preferences();
    RunPage page;
    // The size is asked before the text is fetched, so an oversized page is not loaded at all. The
    // shift by 20 turns bytes into whole megabytes for the message.
    if (store.TextSize(key) > kMaxStoredTextBytes) {
        save_detail::KeepUnreadable(
            key, "it is larger than " + std::to_string(kMaxStoredTextBytes >> 20) + " MB");
        return page;
    }
    const std::string text = store.GetString(key, "");
    // A page that was never written is no error.
    if (text.empty()) return page;
    if (!save_detail::ValidUtf8(text)) {
        save_detail::KeepUnreadable(key, "it is not UTF-8 text");
        return page;
    }
    std::string error;
    if (!platform::ReadRecord(text, page, &error)) {
        save_detail::KeepUnreadable(key, error);
        // A new page, because the failed read may have filled part of the other one.
        return RunPage{};
    }
    auto& runs = page.runs;
    const std::size_t read = runs.size();
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [slot](RunRecord& r) {
                                  // The bounds come first, so SlotOf sees a number in range. A run
                                  // whose number leads to another slot would never be looked up
                                  // here.
                                  return !BoundRun(r) || RunHistory::SlotOf(r.number) != slot;
                              }),
               runs.end());
    // The runs are dropped from the copy in memory; the stored text stays until the page is next
    // written.
    if (runs.size() != read)
        Log::Error("records: " + key + " held " + std::to_string(read - runs.size()) +
                   " run(s) that are not runs of that page; they are left out");
    return page;
}

void WritePage(int slot, const RunPage& page) {
    platform::Preferences().SetString(RunHistory::PageKey(slot), platform::WriteRecord(page));
}

// A finished run onto its page. A new page starts with its first run (what
// the slot held is an older page, or an older history's). Otherwise the run
// goes at the end of the page's text as it stands: a settlement neither
// reads the page's runs back nor writes them again, whatever their number.
// A text this game did not write that way is read, cleared of runs of
// another page, and written whole.
void AddToPage(const RunRecord& r) {
    // These must match what WriteRecord makes of a RunPage, character for character. If they
    // differ, the quick append below is passed over and the page is read and rewritten.
    static constexpr std::string_view kHead = "{\"runs\":[", kTail = "]}";
    const int slot = RunHistory::SlotOf(r.number);
    const std::string key = RunHistory::PageKey(slot);
    auto& store = platform::Preferences();
    // True for the first number of a page: were there 10 runs to a page, run 21 would give 20 % 10
    // = 0. Writing whole here discards the older runs when the slots come round again.
    if ((r.number - 1) % RunHistory::kRunsPerPage == 0) {
        WritePage(slot, RunPage{{r}});
        return;
    }
    // An oversized text counts as empty here, which leads to ReadPage, where it is kept aside.
    std::string text = store.TextSize(key) <= kMaxStoredTextBytes ? store.GetString(key, "") : "";
    // Strictly longer than head and tail together: an empty page has no run for the comma to
    // follow.
    if (text.size() > kHead.size() + kTail.size() && text.starts_with(kHead) &&
        text.ends_with(kTail) && save_detail::ValidUtf8(text)) {
        // Takes the closing "]}" off and puts it back behind the new run, so {"runs":[A]} becomes
        // {"runs":[A,B]}.
        text.resize(text.size() - kTail.size());
        text += ',';
        text += platform::WriteRecord(r);
        text += kTail;
        store.SetString(key, text);
        return;
    }
    RunPage page = ReadPage(slot);
    // The first number of this page. With 10 runs to a page, run 23 gives 23 - 2 = 21, so 21 and
    // 22 stay and older runs that shared the slot go. Numbers from 23 up go too, so the new run
    // cannot appear twice.
    const int first = r.number - (r.number - 1) % RunHistory::kRunsPerPage;
    std::erase_if(page.runs, [&](const RunRecord& old) {
        return old.number < first || old.number >= r.number;
    });
    page.runs.push_back(r);
    WritePage(slot, page);
}

}  // namespace

// ---- the records' parts ----

void RunFigures::Add(const RunFigures& o) {
    // The figures are summed one by one, so a new field in RunFigures needs its own line here;
    // bounding it goes through Reflect instead.
    duelsWon = SatAdd(duelsWon, o.duelsWon);
    duelsLost = SatAdd(duelsLost, o.duelsLost);
    hands = SatAdd(hands, o.hands);
    handsWon = SatAdd(handsWon, o.handsWon);
    handsLost = SatAdd(handsLost, o.handsLost);
    handsDrawn = SatAdd(handsDrawn, o.handsDrawn);
    blackjacks = SatAdd(blackjacks, o.blackjacks);
    busts = SatAdd(busts, o.busts);
    doublesWon = SatAdd(doublesWon, o.doublesWon);
    doublesLost = SatAdd(doublesLost, o.doublesLost);
    vengeanceWon = SatAdd(vengeanceWon, o.vengeanceWon);
    vengeanceLost = SatAdd(vengeanceLost, o.vengeanceLost);
    damageDealt = SatAdd(damageDealt, o.damageDealt);
    damageTaken = SatAdd(damageTaken, o.damageTaken);
    // A record and not a sum: 300 and 450 give 450.
    mostDamageInHand = std::max(mostDamageInHand, o.mostDamageInHand);
    potions = SatAdd(potions, o.potions);
    legendaries = SatAdd(legendaries, o.legendaries);
    seconds = SatAdd(seconds, o.seconds);
}

bool RunUnderWay::Belongs(RunRecord::Kind k, int floor, DgKey::Type key) const {
    // Campaign runs are matched by floor and dungeon runs by key type; the other of the two is a
    // filler and is not compared.
    if (startDate.empty() || kind != k) return false;
    return k == RunRecord::Kind::Campaign ? floorId == floor : keyType == key;
}

void CampaignRunLog::OnNothingStored(Ptr& instance) {
    // UnderWay dereferences the log without a check, so there has to be an object even when
    // nothing is stored.
    instance = std::make_shared<CampaignRunLog>();
}
void CampaignRunLog::AfterRead(CampaignRunLog& fresh) {
    BoundUnderWay(fresh, kKey);
}
void DungeonRunLog::OnNothingStored(Ptr& instance) {
    instance = std::make_shared<DungeonRunLog>();
}
void DungeonRunLog::AfterRead(DungeonRunLog& fresh) {
    BoundUnderWay(fresh, kKey);
}

int RunTally::Total() const {
    return SatAdd(SatAdd(won, lost), SatAdd(retired, abandoned));
}

// An outcome outside these four would be counted nowhere and Total would fall short, which is why
// a run is bounded before it is counted.
void RunTally::Count(RunRecord::Outcome o) {
    switch (o) {
        case RunRecord::Outcome::Won:
            won = SatAdd(won, 1);
            break;
        case RunRecord::Outcome::Lost:
            lost = SatAdd(lost, 1);
            break;
        case RunRecord::Outcome::Retired:
            retired = SatAdd(retired, 1);
            break;
        case RunRecord::Outcome::Abandoned:
            abandoned = SatAdd(abandoned, 1);
            break;
    }
}

// False means the run has to be dropped, and its fields are then untouched; true means they were
// repaired in place. Finish passes its new record through here as well, so a run is counted with
// the same limits it will have when read back.
bool BoundRun(RunRecord& r) {
    // A key that is no key (a damaged run was settled) keeps its number: the
    // run's place names it, and no dungeon's tally counts it.
    if (!KnownKind(r.kind) || !KnownOutcome(r.outcome)) return false;
    // Numbers start at 1; SlotOf and Newest count on that.
    if (r.number < 1 || r.number > kMaxRunNumber) return false;
    BoundName(r.place);
    BoundName(r.enemy);
    BoundDate(r.startDate);
    BoundDate(r.endDate);
    for (int* v :
         {&r.floorId, &r.level, &r.levelsCleared, &r.levelsTotal, &r.gold, &r.soul, &r.items})
        NoNegative(*v);
    r.gameSpeed = BoundSpeed(r.gameSpeed);
    BoundFigures(r.figures);
    BoundLevels(r.levels);
    return true;
}

const char* OutcomeWord(RunRecord::Outcome o) {
    switch (o) {
        case RunRecord::Outcome::Won:
            return "Cleared";
        case RunRecord::Outcome::Lost:
            return "Lost";
        case RunRecord::Outcome::Retired:
            return "Retired";
        case RunRecord::Outcome::Abandoned:
            return "Abandoned";
    }
    // Reached by a value outside the enum, for which there is no word.
    return "";
}

const char* ResultWord(LevelRecord::Result r) {
    switch (r) {
        case LevelRecord::Result::Won:
            return "Won";
        case LevelRecord::Result::Lost:
            return "Lost";
        case LevelRecord::Result::GivenUp:
            return "Given up";
        case LevelRecord::Result::Abandoned:
            return "Abandoned";
    }
    return "";
}

// ---- the lifetime ----

void LifetimeRecords::OnNothingStored(Ptr& instance) {
    instance = std::make_shared<LifetimeRecords>();
}

void LifetimeRecords::AfterRead(LifetimeRecords& fresh) {
    // Finish takes the next run's number from this count, so it is held to the range BoundRun
    // accepts.
    fresh.runCount = std::clamp(fresh.runCount, 0, kMaxRunNumber);
    for (RunTally* t : {&fresh.campaign, &fresh.dungeon})
        for (int* v : {&t->won, &t->lost, &t->retired, &t->abandoned}) NoNegative(*v);
    BoundFigures(fresh.figures);
    for (int* v : {&fresh.gold, &fresh.soul, &fresh.items, &fresh.bestFloorCleared,
                   &fresh.bestEndlessLevel, &fresh.longestWinStreak, &fresh.winStreak})
        NoNegative(*v);
    fresh.bestFloorCleared = std::min(fresh.bestFloorCleared, 9);
    // One tally a place, of a place that exists.
    std::vector<PlaceTally> places;
    for (PlaceTally& p : fresh.places) {
        if (!KnownKind(p.kind) || !KnownPlace(p.kind, p.id)) continue;
        // The first tally of a place is kept and later ones are dropped, not added to it.
        if (std::any_of(places.begin(), places.end(),
                        [&](const PlaceTally& q) { return q.kind == p.kind && q.id == p.id; }))
            continue;
        for (int* v : {&p.runs, &p.cleared, &p.duelsWon, &p.duelsLost}) NoNegative(*v);
        places.push_back(p);
    }
    fresh.places = std::move(places);
    std::vector<EnemyTally> enemies;
    for (EnemyTally& e : fresh.enemies) {
        // Bounded before the comparison below, since names may become equal or empty by it.
        BoundName(e.name);
        if (e.name.empty() || enemies.size() >= static_cast<std::size_t>(RunHistory::kMaxEnemies))
            continue;
        if (std::any_of(enemies.begin(), enemies.end(),
                        [&](const EnemyTally& q) { return q.name == e.name; }))
            continue;
        NoNegative(e.won);
        NoNegative(e.lost);
        enemies.push_back(e);
    }
    fresh.enemies = std::move(enemies);
}

// Null when the place was never counted. The pointer leads into the places vector, so a later
// Count that adds a place can leave it dangling.
const PlaceTally* LifetimeRecords::Place(RunRecord::Kind kind, int id) const {
    for (const PlaceTally& p : places)
        if (p.kind == kind && p.id == id) return &p;
    return nullptr;
}

// Call it once for a run: the totals are added up, so a second call would double the run's share.
void LifetimeRecords::Count(const RunRecord& run) {
    // The run's own number is taken instead of adding one, so the count stays the highest number
    // given out.
    runCount = std::max(runCount, run.number);
    TallyOf(*this, run.kind).Count(run.outcome);
    figures.Add(run.figures);
    gold = SatAdd(gold, run.gold);
    soul = SatAdd(soul, run.soul);
    items = SatAdd(items, run.items);
    const bool won = run.outcome == RunRecord::Outcome::Won;
    // Losing on a floor leaves this figure alone, whereas the endless level below rises with any
    // outcome, as an endless run is measured by its depth.
    if (run.kind == RunRecord::Kind::Campaign && won)
        bestFloorCleared = std::max(bestFloorCleared, std::min(run.floorId, 9));
    if (run.kind == RunRecord::Kind::Dungeon && run.keyType == DgKey::Type::Endless)
        bestEndlessLevel = std::max(bestEndlessLevel, run.level);

    const int placeId =
        run.kind == RunRecord::Kind::Campaign ? run.floorId : static_cast<int>(run.keyType);
    if (KnownPlace(run.kind, placeId)) {
        auto it = std::find_if(places.begin(), places.end(), [&](const PlaceTally& p) {
            return p.kind == run.kind && p.id == placeId;
        });
        if (it == places.end()) {
            places.push_back(PlaceTally{run.kind, placeId});
            // Fetched again because push_back may have moved the vector.
            it = places.end() - 1;
        }
        it->runs = SatAdd(it->runs, 1);
        if (won) it->cleared = SatAdd(it->cleared, 1);
        it->duelsWon = SatAdd(it->duelsWon, run.figures.duelsWon);
        it->duelsLost = SatAdd(it->duelsLost, run.figures.duelsLost);
    }

    // The levels are taken in the order played, and the streak carries over from the run before.
    // From a streak of 4, the results Won, Won, Lost give 5, 6 and 0, with 6 as the longest if no
    // earlier one was longer.
    for (const LevelRecord& l : run.levels) {
        if (l.result == LevelRecord::Result::Won) {
            winStreak = SatAdd(winStreak, 1);
            longestWinStreak = std::max(longestWinStreak, winStreak);
        } else {
            // Given up and abandoned levels end the streak too, though they enter no enemy's tally
            // below.
            winStreak = 0;
        }
        // Tested after the streak, so a level without an enemy's name still counts for that.
        if (l.enemy.empty()) continue;
        if (l.result != LevelRecord::Result::Won && l.result != LevelRecord::Result::Lost) continue;
        auto it = std::find_if(enemies.begin(), enemies.end(),
                               [&](const EnemyTally& e) { return e.name == l.enemy; });
        if (it == enemies.end()) {
            // With the table full a new enemy is passed over, while those already in it go on
            // counting.
            if (enemies.size() >= static_cast<std::size_t>(RunHistory::kMaxEnemies)) continue;
            enemies.push_back(EnemyTally{l.enemy});
            it = enemies.end() - 1;
        }
        if (l.result == LevelRecord::Result::Won)
            it->won = SatAdd(it->won, 1);
        else
            it->lost = SatAdd(it->lost, 1);
    }
}

// ---- the cloud's form ----

void CloudRunRecords::AfterRead(CloudRunRecords& fresh) {
    LifetimeRecords::AfterRead(fresh.lifetime);
    auto& runs = fresh.runs;
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](RunRecord& r) { return !BoundRun(r); }),
               runs.end());
    // Cuts from the front, as Export lists the runs oldest first.
    if (runs.size() > static_cast<std::size_t>(RunHistory::kHistoryRuns))
        runs.erase(runs.begin(), runs.end() - RunHistory::kHistoryRuns);
    std::vector<RunUnderWay> underWay;
    for (RunUnderWay& u : fresh.runsUnderWay) {
        BoundUnderWay(u, "run under way of the cloud copy");
        // Also leaves out a log that BoundUnderWay has just reset.
        if (u.startDate.empty()) continue;
        // There is one log for each kind, so a second one would overwrite the first in Import.
        if (std::any_of(underWay.begin(), underWay.end(),
                        [&](const RunUnderWay& q) { return q.kind == u.kind; }))
            continue;
        underWay.push_back(u);
    }
    fresh.runsUnderWay = std::move(underWay);
}

// ---- the history ----

std::string RunHistory::PageKey(int slot) {
    // Slot 0 is stored under the ending ".Runs1". Pages are found by this name alone, so changing
    // it would lose sight of those already stored.
    return std::string(LifetimeRecords::kKey) + ".Runs" + std::to_string(slot + 1);
}

// The slots are used in a ring. With 10 runs to a page and 4 slots, run 41 would give (40 / 10) %
// 4 = 0 and so take the place of runs 1 to 10.
int RunHistory::SlotOf(int number) {
    return number < 1 ? 0 : ((number - 1) / kRunsPerPage) % kPageSlots;
}

// The reference leads into the object that Finish and Clear delete, so it must not be used after
// either.
RunUnderWay& RunHistory::UnderWay(RunRecord::Kind kind) {
    if (kind == RunRecord::Kind::Dungeon) return *DungeonRunLog::GetSave();
    return *CampaignRunLog::GetSave();
}

// Uses the object already held and does not go through GetSave, so the log must have been loaded
// before.
RunUnderWay& RunHistory::UnderWayHeld(RunRecord::Kind kind) {
    if (kind == RunRecord::Kind::Dungeon) return *DungeonRunLog::Instance();
    return *CampaignRunLog::Instance();
}

void RunHistory::WriteUnderWay(RunRecord::Kind kind) {
    if (kind == RunRecord::Kind::Dungeon)
        DungeonRunLog::WriteInstance();
    else
        CampaignRunLog::WriteInstance();
}

void RunHistory::BeginRun(RunRecord::Kind kind, int floorId, DgKey::Type keyType) {
    RunUnderWay& u = UnderWay(kind);
    // Whatever an earlier run of this kind left in the log is gone from here on.
    u = RunUnderWay{};
    u.kind = kind;
    // The id that does not fit the kind gets a neutral value; Trash on a campaign run says nothing
    // about a key.
    u.floorId = kind == RunRecord::Kind::Campaign ? floorId : 0;
    u.keyType = kind == RunRecord::Kind::Dungeon ? keyType : DgKey::Type::Trash;
    u.startDate = Now();
    u.gameSpeed = BoundSpeed(GameOptions::Current().gameSpeed);
    WriteUnderWay(kind);
}

RunRecord RunHistory::Finish(const RunEnd& end) {
    platform::WriteScope scope;  // also when a caller forgot its own
    RunUnderWay& u = UnderWay(end.kind);
    // A log for another floor or key is not mixed into this run. The run is still recorded, but
    // without figures and levels.
    const bool belongs = u.Belongs(end.kind, end.floorId, end.keyType);
    if (!belongs && !u.startDate.empty())
        Log::Error(
            "records: the run under way was gathered for another run; the run settled "
            "now is recorded without it");

    auto life = LifetimeRecords::GetSave();
    RunRecord r;
    // A count of 41 gives run 42. The cap is applied before adding, so at the limit the number
    // stays 1,000,000,000, which BoundRun still accepts.
    r.number = std::min(life->runCount, kMaxRunNumber - 1) + 1;
    r.kind = end.kind;
    r.floorId = end.kind == RunRecord::Kind::Campaign ? end.floorId : 0;
    r.keyType = end.kind == RunRecord::Kind::Dungeon ? end.keyType : DgKey::Type::Trash;
    r.place = end.place;
    r.level = std::max(end.level, 0);
    r.levelsTotal = std::max(end.levelsTotal, 0);
    switch (end.state) {
        case LevelState::Won:
            r.outcome = RunRecord::Outcome::Won;
            break;
        case LevelState::Lost:
            r.outcome = RunRecord::Outcome::Lost;
            break;
        default:
            // Given up or retired, unless the game stopped in the middle of a duel.
            r.outcome =
                belongs && u.inDuel ? RunRecord::Outcome::Abandoned : RunRecord::Outcome::Retired;
            break;
    }
    // The level a run ended on was not cleared unless the run was won: won at 9 gives 9, lost at 4
    // gives 3, and level 0 gives 0.
    r.levelsCleared = r.outcome == RunRecord::Outcome::Won ? r.level : std::max(r.level - 1, 0);
    if (belongs) {
        r.figures = u.figures;
        r.levels = u.levels;
        r.gameSpeed = u.gameSpeed;
        r.startDate = u.startDate;
        // The interrupted duel is added from u.duel as the last level, so its enemy also becomes
        // the run's enemy below.
        if (r.outcome == RunRecord::Outcome::Abandoned) {
            LevelRecord cut = u.duel;
            cut.result = LevelRecord::Result::Abandoned;
            r.levels.push_back(cut);
        }
    } else {
        r.gameSpeed = BoundSpeed(GameOptions::Current().gameSpeed);
    }
    r.gold = std::max(end.gold, 0);
    r.soul = std::max(end.soul, 0);
    r.items = std::max(end.items, 0);
    r.endDate = Now();
    // Without a matching log the start is unknown, and the run is shown as starting when it ended.
    if (r.startDate.empty()) r.startDate = r.endDate;
    if (!r.levels.empty()) r.enemy = r.levels.back().enemy;
    BoundRun(r);

    // Raises the run count to this run's number and is stored; otherwise the next run would get
    // the same number.
    life->Count(r);
    life->ApplySaveToStore();

    AddToPage(r);

    // The run under way ends with it.
    if (end.kind == RunRecord::Kind::Dungeon)
        DungeonRunLog::DeleteObj();
    else
        CampaignRunLog::DeleteObj();
    // The stored text has to go as well as the object, or the next load could bring the finished
    // run back as one under way.
    platform::Preferences().DeleteKey(end.kind == RunRecord::Kind::Dungeon ? DungeonRunLog::kKey
                                                                           : CampaignRunLog::kKey);
    return r;
}

// Counts numbers, not stored runs: Newest may return fewer when a page could not be read.
int RunHistory::Count() {
    return std::min(LifetimeRecords::GetSave()->runCount, kHistoryRuns);
}

std::vector<RunRecord> RunHistory::Newest(int count, int skip) {
    std::vector<RunRecord> out;
    const int total = LifetimeRecords::GetSave()->runCount;
    // If the history held 100 runs, a total of 250 would give 151 as the oldest number; below 100
    // runs it is 1.
    const int oldest = std::max(1, total - kHistoryRuns + 1);
    // Skips by number, so a run missing from its page uses up a place in the skip as well.
    int n = total - std::max(skip, 0);
    std::map<int, RunPage> pages;  // each page read once
    for (; n >= oldest && static_cast<int>(out.size()) < count; --n) {
        const int slot = SlotOf(n);
        auto it = pages.find(slot);
        if (it == pages.end()) it = pages.emplace(slot, ReadPage(slot)).first;
        // A number not found is passed over and the search goes on with older ones until count is
        // reached.
        for (const RunRecord& r : it->second.runs)
            if (r.number == n) {
                out.push_back(r);
                break;
            }
    }
    return out;
}

CloudRunRecords RunHistory::Export(std::size_t runBytes) {
    // A caller can lower the limit but not raise it.
    runBytes = std::min(runBytes, kCloudRunBytes);
    CloudRunRecords c;
    c.lifetime = *LifetimeRecords::GetSave();
    std::vector<RunRecord> newest = Newest(kHistoryRuns);
    std::size_t bytes = 0;
    std::size_t keep = 0;
    for (const RunRecord& r : newest) {
        // The extra byte is for the comma between two runs.
        bytes += platform::WriteRecord(r).size() + 1;
        // Stops at the first run that does not fit, even if an older one would, so the kept runs
        // are the newest without a gap.
        if (bytes > runBytes) break;
        ++keep;
    }
    // Turns the order round to oldest first. With runs 5, 4, 3, 2, 1 and keep at 3, the reversed
    // list starts two places in and gives 3, 4, 5.
    c.runs.assign(newest.rbegin() + static_cast<std::ptrdiff_t>(newest.size() - keep),
                  newest.rend());
    for (RunRecord::Kind k : {RunRecord::Kind::Campaign, RunRecord::Kind::Dungeon}) {
        const RunUnderWay& u = UnderWay(k);
        if (!u.startDate.empty()) c.runsUnderWay.push_back(u);
    }
    return c;
}

void RunHistory::Clear() {
    auto& store = platform::Preferences();
    // The objects held in memory are dropped along with the stored keys, so an old one is not used
    // or written again.
    LifetimeRecords::DeleteObj();
    CampaignRunLog::DeleteObj();
    DungeonRunLog::DeleteObj();
    for (const char* key : {LifetimeRecords::kKey, CampaignRunLog::kKey, DungeonRunLog::kKey})
        if (store.HasKey(key)) store.DeleteKey(key);
    for (int slot = 0; slot < kPageSlots; ++slot)
        if (store.HasKey(PageKey(slot))) store.DeleteKey(PageKey(slot));
}

void RunHistory::Import(const CloudRunRecords* records) {
    platform::WriteScope scope;
    Clear();
    // Null leaves the player with an empty history.
    if (!records) return;
    // The runs keep their order; their numbers run up to the lifetime's count.
    std::vector<RunRecord> runs = records->runs;
    std::stable_sort(runs.begin(), runs.end(),
                     [](const RunRecord& a, const RunRecord& b) { return a.number < b.number; });
    if (runs.size() > static_cast<std::size_t>(kHistoryRuns))
        runs.erase(runs.begin(), runs.end() - kHistoryRuns);
    auto& life = LifetimeRecords::Instance();
    life = std::make_shared<LifetimeRecords>(records->lifetime);
    // At least as many as the runs, so that the first number below cannot fall under 1. The upper
    // limit leaves one number free for the next Finish.
    life->runCount =
        std::clamp(std::max(life->runCount, static_cast<int>(runs.size())), 0, kMaxRunNumber - 1);
    // With a count of 120 and 3 runs this is 117, and the runs become 118, 119 and 120. Numbering
    // them without gaps keeps the newest run equal to the count, where Newest begins.
    int number = life->runCount - static_cast<int>(runs.size());
    std::map<int, RunPage> pages;
    for (RunRecord& r : runs) {
        r.number = ++number;
        pages[SlotOf(r.number)].runs.push_back(std::move(r));
    }
    life->ApplySaveToStore();
    for (const auto& [slot, page] : pages) WritePage(slot, page);
    for (const RunUnderWay& u : records->runsUnderWay) {
        // Copied over the log that Clear left empty, then written under the key of its own kind.
        UnderWay(u.kind) = u;
        WriteUnderWay(u.kind);
    }
}

}  // namespace hellhand
