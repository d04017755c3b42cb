#include "duel/RunRecorder.h"

#include <algorithm>

#include "duel/DuelRun.h"
#include "platform/services/Clock.h"
#include "platform/services/Format.h"
#include "platform/services/Saturating.h"
#include "progress/GameOptions.h"
#include "world/CampaignSave.h"
#include "world/DungeonSave.h"

namespace hellhand {

namespace ev = duel_event;
using platform::SatAdd;
using platform::TruncToInt;

namespace {

// A duel counts for at most this long: a game left open on the table for a
// night is not a night of play.
constexpr int kMaxDuelSeconds = 2 * 60 * 60;

int Health(float stamina) {
    return std::max(0, TruncToInt(stamina));
}

int RunGold(const DuelRun& run) {
    if (run.dungeon) return run.dungeonSave ? run.dungeonSave->earnedGold : 0;
    return run.campaignSave ? run.campaignSave->earnedGold : 0;
}

DgKey::Type RunKey(const DuelRun& run) {
    return run.dungeon && run.dungeonSave ? run.dungeonSave->currentKeyId : DgKey::Type::Trash;
}

// The run under way of the duel's run: the stored one (`read`), or the one
// the duel's opening read; a new one when none was recorded for it (a run
// begun before its records were kept, or brought in from the cloud without them).
RunUnderWay& UnderWayOf(RunRecord::Kind kind, const DuelRun& run, bool read) {
    RunUnderWay& u = read ? RunHistory::UnderWay(kind) : RunHistory::UnderWayHeld(kind);
    if (!u.Belongs(kind, run.FloorId(), RunKey(run))) {
        u = RunUnderWay{};
        u.kind = kind;
        u.floorId = run.FloorId();
        u.keyType = RunKey(run);
        u.startDate = platform::FormatDateTime(platform::GetClock().LocalNow());
    }
    return u;
}

void KeepLastLevels(std::vector<LevelRecord>& levels) {
    if (levels.size() > static_cast<std::size_t>(RunHistory::kMaxLevels))
        levels.erase(levels.begin(), levels.end() - RunHistory::kMaxLevels);
}

}  // namespace

void RunRecorder::Hear(const DuelEvent& e, const DuelRun& run) {
    if (const auto* o = std::get_if<ev::Opened>(&e)) return Opened(*o, run);
    if (!open_) return;
    if (const auto* d = std::get_if<ev::HandDecided>(&e)) return Hand(*d);
    if (const auto* r = std::get_if<ev::RoundEnded>(&e)) {
        // Effects after the hand (a burning ring) strike too.
        if (r->enemyHp < enemyHp_)
            duel_.damageDealt = SatAdd(duel_.damageDealt, enemyHp_ - r->enemyHp);
        enemyHp_ = r->enemyHp;
        return;
    }
    if (std::holds_alternative<ev::ConsumableDrunk>(e)) {
        duel_.potions = SatAdd(duel_.potions, 1);
        return;
    }
    if (const auto* l = std::get_if<ev::LegendaryFired>(&e)) {
        if (l->outcome.fired) duel_.legendaries = SatAdd(duel_.legendaries, 1);
        return;
    }
    if (const auto* end = std::get_if<ev::DuelEnded>(&e)) return Ended(*end, run);
}

void RunRecorder::Opened(const ev::Opened& o, const DuelRun& run) {
    kind_ = run.dungeon ? RunRecord::Kind::Dungeon : RunRecord::Kind::Campaign;
    RunUnderWay& u = UnderWayOf(kind_, run, true);
    // A duel of this run that opened and never ended, with no settlement
    // since: it was cut off.
    if (u.inDuel) {
        LevelRecord cut = u.duel;
        cut.result = LevelRecord::Result::Abandoned;
        u.levels.push_back(cut);
        KeepLastLevels(u.levels);
    }
    u.inDuel = true;
    u.duel = LevelRecord{};
    u.duel.level = o.levelId;
    if (o.enemy) {
        u.duel.enemy = o.enemy->name;
        u.duel.enemyType = o.enemy->type;
    }
    u.duel.result = LevelRecord::Result::Abandoned;  // until the duel ends
    u.duel.health = Health(o.stamina);
    u.duel.maxHealth = Health(o.maxStamina);
    u.duel.gold = std::max(0, RunGold(run));
    u.duelOpened = platform::FormatDateTime(platform::GetClock().LocalNow());
    u.gameSpeed = GameOptions::IsSpeed(GameOptions::Current().gameSpeed)
                      ? GameOptions::Current().gameSpeed
                      : 1;
    RunHistory::WriteUnderWay(kind_);

    open_ = true;
    duel_ = RunFigures{};
    enemyHp_ = o.enemyHp;
}

void RunRecorder::Hand(const ev::HandDecided& d) {
    RunFigures& f = duel_;
    f.hands = SatAdd(f.hands, 1);
    const bool won = d.word == HandWord::Win || d.word == HandWord::Blackjack;
    const bool lost = d.word == HandWord::Lose || d.word == HandWord::Bust;
    if (won) f.handsWon = SatAdd(f.handsWon, 1);
    if (lost) f.handsLost = SatAdd(f.handsLost, 1);
    if (d.tie || d.word == HandWord::Draw) f.handsDrawn = SatAdd(f.handsDrawn, 1);
    if (d.word == HandWord::Blackjack) f.blackjacks = SatAdd(f.blackjacks, 1);
    if (d.word == HandWord::Bust) f.busts = SatAdd(f.busts, 1);
    if (d.doubled && won) f.doublesWon = SatAdd(f.doublesWon, 1);
    if (d.doubled && lost) f.doublesLost = SatAdd(f.doublesLost, 1);
    if (d.vengeance && won) f.vengeanceWon = SatAdd(f.vengeanceWon, 1);
    if (d.vengeance && lost) f.vengeanceLost = SatAdd(f.vengeanceLost, 1);
    f.mostDamageInHand = std::max(f.mostDamageInHand, d.damageToEnemy);
    f.damageTaken = SatAdd(f.damageTaken, TruncToInt(d.damageToPlayer));
    if (d.enemyHp < enemyHp_) f.damageDealt = SatAdd(f.damageDealt, enemyHp_ - d.enemyHp);
    enemyHp_ = d.enemyHp;
}

void RunRecorder::Ended(const ev::DuelEnded& e, const DuelRun& run) {
    LevelRecord::Result result;
    switch (e.outcome) {
        case ev::DuelOutcome::Victory:
            result = LevelRecord::Result::Won;
            duel_.duelsWon = SatAdd(duel_.duelsWon, 1);
            break;
        case ev::DuelOutcome::Defeat:
            result = LevelRecord::Result::Lost;
            duel_.duelsLost = SatAdd(duel_.duelsLost, 1);
            break;
        case ev::DuelOutcome::GivenUp:
            result = LevelRecord::Result::GivenUp;
            break;
        default:
            return;  // an ending that decided nothing writes nothing
    }
    if (e.enemyHp < enemyHp_) duel_.damageDealt = SatAdd(duel_.damageDealt, enemyHp_ - e.enemyHp);
    enemyHp_ = e.enemyHp;

    // Nothing else writes the run under way while a duel is open: the one
    // the opening read is still the stored one.
    RunUnderWay& u = UnderWayOf(kind_, run, false);
    const auto now = platform::GetClock().LocalNow();
    if (auto opened = platform::ParseDateTime(u.duelOpened))
        duel_.seconds = static_cast<int>(std::clamp<std::int64_t>(
            now.secondsSinceEpoch - opened->secondsSinceEpoch, 0, kMaxDuelSeconds));
    u.figures.Add(duel_);
    LevelRecord level = u.inDuel ? u.duel : LevelRecord{};
    level.level = e.levelId;
    if (e.enemy) {
        level.enemy = e.enemy->name;
        level.enemyType = e.enemy->type;
    }
    level.result = result;
    level.health = Health(e.stamina);
    level.maxHealth = Health(e.maxStamina);
    level.gold = std::max(0, e.ending.goldTotal);
    u.levels.push_back(level);
    KeepLastLevels(u.levels);
    u.inDuel = false;
    u.duel = LevelRecord{};
    u.duelOpened.clear();
    RunHistory::WriteUnderWay(kind_);
    open_ = false;
}

}  // namespace hellhand
