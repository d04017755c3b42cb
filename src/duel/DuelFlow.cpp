/*
 * Drives a duel as a state machine over state_.step: a command such as Bet or Stand checks the
 * step, has DuelRound, ConsumableEffects or LegendaryEffects change state_, and queues what
 * happened. Emit passes each event to the recorder, the listeners and pending_, and Take hands
 * pending_ to the caller as the command's result. Where an animation is awaited, Next reads that
 * from the step and Landed runs the method that continues. A hand ends in Decide or Tie,
 * PostCombatAnimation then closes the round or the duel, and GameEnding settles the result. The
 * private helpers emit without calling Take, so several can be chained inside one command.
 */
#include "duel/DuelFlow.h"

#include <algorithm>

#include "duel/ConsumableLogic.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterStats.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"
#include "world/ConsumableData.h"
#include "world/DungeonSave.h"

namespace hellhand {

namespace ev = duel_event;
using RT = RoundInfo::ResultType;

namespace {

constexpr int kHealing = static_cast<int>(Consumable::Type::RestoreHealth);

// An evaluation that did nothing a player could see or count is not told.
bool DidSomething(const LegendaryOutcome& o) {
    // A non-empty `then` counts as well: EmitLegendary drops a silent outcome before unpacking its
    // follow-ups, so they would be lost with it.
    return o.answer || o.fired || o.iconShown || o.toxicityChanged || o.healthChanged ||
           o.enemyHpChanged || !o.then.empty();
}

}  // namespace

// The table is indexed by the variant's index, so the names must stand in the order of DuelEvent's
// alternatives. The static_assert catches a missing or extra name, but not two that are swapped.
const char* EventName(const DuelEvent& e) {
    static constexpr const char* kNames[] = {
        "Refused",           "DialogDue",   "Opened",       "AwaitingBet",    "BetPlaced",
        "StakesSet",         "CardDealt",   "PlayerTurn",   "PlayerActed",    "DealerTurnStarted",
        "DealerStands",      "HandDecided", "TableCleared", "LegendaryFired", "ConsumableDrunk",
        "DrinkRefused",      "BuffStarted", "BuffTicked",   "BuffDispelled",  "ConsumableChanged",
        "ConsumablesLocked", "Rescued",     "CombatText",   "RoundEnded",     "DuelDecided",
        "DuelEnded"};
    static_assert(std::size(kNames) == std::variant_size_v<DuelEvent>);
    return kNames[e.index()];
}

DuelFlow::DuelFlow() {
    ConsumableLogic::ResetLogic(state_);
}

// ---- the stream ----

void DuelFlow::Emit(DuelEvent e) {
    // The recorder hears the event before the listeners, so a listener that reads Recorder() finds
    // it already counted. The move into pending_ comes last because it empties `e`.
    recorder_.Hear(e, run_);
    for (auto& [id, listener] : listeners_) listener(e);
    pending_.push_back(std::move(e));
}

// The swap leaves pending_ empty, so an event is returned by one command and not again by the
// next.
DuelEvents DuelFlow::Take() {
    DuelEvents out;
    out.swap(pending_);
    return out;
}

// Ids start at 1 and are not reused, so unsubscribing twice with the same id removes nobody else.
int DuelFlow::Subscribe(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void DuelFlow::Unsubscribe(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

// Follow-ups are told depth first, each after the outcome that caused it: A with then {B, C},
// where B has then {D}, gives A, B, D, C. `then` is taken out before the move, so the event itself
// carries an empty list.
void DuelFlow::EmitLegendary(LegendaryOutcome o) {
    if (!DidSomething(o)) return;
    std::vector<LegendaryOutcome> then = std::move(o.then);
    o.then.clear();
    Emit(ev::LegendaryFired{std::move(o)});
    EmitLegendaries(then);
}

// Consumes the list: its elements are moved from and it is empty afterwards.
void DuelFlow::EmitLegendaries(std::vector<LegendaryOutcome>& list) {
    for (LegendaryOutcome& o : list) EmitLegendary(std::move(o));
    list.clear();
}

bool DuelFlow::Legendary(Item::LegendaryName id) {
    LegendaryOutcome o = LegendaryEffects::Evaluate(state_, id);
    // Read before the move below. The answer is returned even when the outcome was too slight to
    // be told as an event.
    const bool answer = o.answer;
    EmitLegendary(std::move(o));
    return answer;
}

// Worked out from the step on each call and stored nowhere, so it cannot drift from the state.
// Before Open there is nothing to wait for.
DuelNext DuelFlow::Next() const {
    if (!opened_) return DuelNext::Nothing;
    switch (state_.step) {
        case HandStep::AwaitingBet:
            return DuelNext::Bet;
        case HandStep::Dealing:
        case HandStep::HitDrawing:
        case HandStep::Doubling:
            return DuelNext::CardLanded;
        case HandStep::PlayerTurn:
            return DuelNext::Choice;
        case HandStep::DealerTurn:
            return DuelNext::DealerShown;
        case HandStep::Resolving:
            return DuelNext::ResultShown;
        // With stamina 12 and enemy HP 30 after GiveUp this yields Nothing; with enemy HP 0 it
        // yields EndingShown, which lets Landed reach GameEnding.
        case HandStep::DuelOver:
            // Given up: nothing follows; a side's fall: its last animation.
            return state_.currentEnemy && (state_.stamina <= 0 || state_.enemyHp < 1)
                       ? DuelNext::EndingShown
                       : DuelNext::Nothing;
        case HandStep::Ended:
            return DuelNext::Nothing;
    }
    return DuelNext::Nothing;
}

// ---- opening ----

DuelEvents DuelFlow::Open(DuelRun run) {
    // A flow serves one duel. A refused run also leaves opened_ set, so a second Open returns no
    // events in that case too.
    if (opened_) return {};
    // The level marked in progress and the run's records of it are one write.
    platform::WriteScope scope;
    ConsumableLogic::ResetLogic(state_);
    run_ = std::move(run);
    opened_ = true;
    std::string why;
    std::shared_ptr<Enemy> enemy = run_.LevelEnemy(&why);
    if (!enemy) {
        // An impossible run (an imported save naming a floor that does not
        // exist) never reaches the table; its menu settles it as given up.
        platform::Log::Error("InnerGame: cannot start the duel: " + why +
                             "; back to the run's menu, run retired");
        run_.Retire();
        // Ended makes Next() answer Nothing and GameEnding return early, so no ending is paid out
        // for a refused run.
        state_.step = HandStep::Ended;
        Emit(ev::Refused{why});
        return Take();
    }
    // The story's first level always opens with the intro; a boss has its say.
    const bool intro = !run_.dungeon && run_.FloorId() == 1 && run_.LevelId() == 1;
    // Like the intro, this applies to campaign runs alone; a boss met in a dungeon gets no dialog.
    const bool preBoss = !run_.dungeon && enemy->type == EnemyType::Boss;
    state_.deck.emplace();
    state_.Face(enemy);
    run_.MarkOnGoing();
    // A run without equipment plays on an empty stat table and, below, four default legendary
    // slots.
    state_.TakeStats(run_.charEquipment ? CharacterStats::GetCalculatedStats(*run_.charEquipment)
                                        : CharacterStats::StatTable{});
    legSlots_ = run_.charEquipment ? LegendaryEffects::Collect(state_, *run_.charEquipment)
                                   : std::array<LegendarySlot, 4>{};
    // Numbers the slots 1 to 4 by position, overwriting whatever descKind Collect left there.
    for (int i = 0; i < 4; ++i) legSlots_[static_cast<size_t>(i)].descKind = i + 1;

    // The intro is due before the table is announced, while the boss's words below follow Opened.
    // Listeners see the two dialogs on different sides of that event.
    if (intro) Emit(ev::DialogDue{DialogData::DialogType::Intro});
    ev::Opened opened;
    opened.enemy = enemy;
    opened.dungeon = run_.dungeon;
    opened.floorId = run_.FloorId();
    opened.levelId = run_.LevelId();
    opened.stamina = state_.stamina;
    opened.maxStamina = state_.maxStamina;
    opened.enemyHp = state_.enemyHp;
    opened.legendarySlots = legSlots_;
    Emit(std::move(opened));
    if (preBoss) Emit(ev::DialogDue{DialogData::DialogType::PreBoss});
    // Opened was filled before these run, so what they change reaches listeners through their own
    // LegendaryFired events and not through the opening numbers.
    for (Item::LegendaryName l : LegendaryEffects::kAtOpening) Legendary(l);
    Emit(ev::AwaitingBet{1});
    return Take();
}

// Collects the worn legendaries again as Open does, for equipment that changed since. It emits
// nothing and leaves pending_ as it is.
DuelEvents DuelFlow::FillEquippedLegsEffects() {
    legSlots_ = run_.charEquipment ? LegendaryEffects::Collect(state_, *run_.charEquipment)
                                   : std::array<LegendarySlot, 4>{};
    for (int i = 0; i < 4; ++i) legSlots_[static_cast<size_t>(i)].descKind = i + 1;
    return {};
}

// ---- the hand ----

void DuelFlow::DrawPlayer(std::vector<Kart>& deste) {
    // A null card means nothing was drawn, and then no event is told. Otherwise hand size, points
    // and softness are read after the draw.
    const Kart* card = DuelRound::DrawPlayer(state_, deste);
    if (!card) return;
    Emit(ev::CardDealt{DuelSide::Player, *card, true, static_cast<int>(state_.playerHand.size()),
                       state_.playerPoints, state_.aceCountPlayer > 0});
}

void DuelFlow::DrawDealer(std::vector<Kart>& deste) {
    const Kart* card = DuelRound::DrawDealer(state_, deste);
    if (!card) return;
    // The round's first dealer card is the hole card, face down until the hand is decided.
    const bool hole = state_.enemyHand.size() == 1;
    // The event carries the card and the dealer's points even for the hole card; the false face-up
    // flag is what tells a listener to hide it. With one card in hand the flag is false, from the
    // second on it is true.
    Emit(ev::CardDealt{DuelSide::Dealer, *card, !hole, static_cast<int>(state_.enemyHand.size()),
                       state_.enemyPoints, state_.aceCountEnemy > 0});
}

// A bare draw for the player: it does not check or change the step, and neither does KasaCek for
// the dealer.
DuelEvents DuelFlow::KartCek(std::vector<Kart>& deste) {
    DrawPlayer(deste);
    return Take();
}

DuelEvents DuelFlow::KasaCek(std::vector<Kart>& deste) {
    DrawDealer(deste);
    return Take();
}

DuelEvents DuelFlow::Bet(bool withVengeance) {
    if (!opened_ || state_.step != HandStep::AwaitingBet) return {};
    DuelRound::Bet(state_, withVengeance);
    vengeance_ = withVengeance;
    // Both flags belong to one hand. canDouble_ stays false until the deal has landed, so a double
    // sent during the deal is ignored.
    doubled_ = false;
    canDouble_ = false;
    // The round number is one past the finished rounds: with 2 in the log, this bet opens round 3.
    Emit(ev::BetPlaced{static_cast<int>(state_.roundsLog.size()) + 1, withVengeance});
    Emit(ev::StakesSet{withVengeance, false});
    // The order fixes who gets which card: the player's two leave the deck first, then the
    // dealer's hole card, then his open one.
    DrawPlayer(state_.DeckList());
    DrawPlayer(state_.DeckList());
    DrawDealer(state_.DeckList());
    DrawDealer(state_.DeckList());
    // Runs once all four cards have been drawn; its answer is not used.
    Legendary(LegendaryEffects::kAtBet);
    return Take();
}

DuelEvents DuelFlow::BetBtnAfterAnimation() {
    // There is no guard here: Landed calls this from Dealing alone, and a direct caller has to
    // pick the right moment itself.
    state_.step = HandStep::PlayerTurn;
    if (!DuelRound::IsBlackjack(state_)) {
        canDouble_ = true;
        Emit(ev::PlayerTurn{true});
        // Closes the consumables bar for the hand; Drink still lets the Potion of Healing through.
        Lock(true);
    } else {
        // A two-card 21 wins the hand whatever the dealer holds.
        Emit(ev::CombatText{"BlackJack!"});
        // Comes before Decide, which reads the result type in roundInfo to choose the word for the
        // hand.
        DuelRound::Blackjack(state_);
        Decide(false);
    }
    return Take();
}

DuelEvents DuelFlow::Hit() {
    if (!opened_ || state_.step != HandStep::PlayerTurn) return {};
    state_.step = HandStep::HitDrawing;
    // Doubling is offered as the first choice of a hand, so one hit takes it away.
    canDouble_ = false;
    Emit(ev::PlayerActed{ev::Choice::Hit, false});
    DrawPlayer(state_.DeckList());
    return Take();
}

DuelEvents DuelFlow::HitBtnAfterAnimation() {
    state_.step = HandStep::PlayerTurn;
    // Either the hand is lost, or the flow stands for the player, or another choice is due.
    // PlayerTurn{false} tells the screen that doubling is no longer open.
    switch (DuelRound::AfterHit(state_)) {
        case DuelRound::Next::Bust:
            Decide(true);
            break;
        case DuelRound::Next::Stand:
            StandNow(true);
            break;
        case DuelRound::Next::Play:
            Emit(ev::PlayerTurn{false});
            break;
    }
    return Take();
}

DuelEvents DuelFlow::Double() {
    if (!opened_ || state_.step != HandStep::PlayerTurn || !canDouble_) return {};
    canDouble_ = false;
    Emit(ev::PlayerActed{ev::Choice::Double, false});
    DuelRound::Double(state_);
    doubled_ = true;
    // Stakes are told a second time, now doubled, with the vengeance chosen at the bet carried
    // over.
    Emit(ev::StakesSet{vengeance_, true});
    DrawPlayer(state_.DeckList());
    return Take();
}

DuelEvents DuelFlow::DoubleBtnAfterAnimation() {
    // A double buys a single card and no further choice: the hand goes to the dealer or is lost
    // here.
    if (DuelRound::AfterDouble(state_) == DuelRound::Next::Stand)
        StandNow(true);
    else
        Decide(true);
    return Take();
}

DuelEvents DuelFlow::Stand() {
    if (!opened_ || state_.step != HandStep::PlayerTurn) return {};
    StandNow(false);
    return Take();
}

// Shared by the player's own stand and the forced ones after a hit or a double; `automatic` tells
// listeners which it was.
void DuelFlow::StandNow(bool automatic) {
    state_.step = HandStep::DealerTurn;
    canDouble_ = false;
    Emit(ev::PlayerActed{ev::Choice::Stand, automatic});
    // The front card is the first one dealt to the dealer, his hole card, so this event reveals
    // it. An empty hand sends a default Kart instead of reading front().
    Emit(ev::DealerTurnStarted{state_.enemyHand.empty() ? Kart{} : state_.enemyHand.front()});
    while (DuelRound::DealerDraws(state_)) DrawDealer(state_.DeckList());
    // The dealer's whole turn is played within this one command, so all his cards are already told
    // when the flow starts waiting for DealerShown.
    Emit(ev::DealerStands{state_.enemyPoints, static_cast<int>(state_.enemyHand.size())});
}

DuelEvents DuelFlow::StandBtnAfterAnimation() {
    state_.step = HandStep::Resolving;
    // Decide takes true when the player loses, hence false for a win. A tie goes its own way
    // because no blow is struck.
    switch (DuelRound::Compare(state_)) {
        case DuelRound::Outcome::TableCleared:
            break;
        case DuelRound::Outcome::PlayerWins:
            Decide(false);
            break;
        case DuelRound::Outcome::PlayerLoses:
            Decide(true);
            break;
        case DuelRound::Outcome::Tie:
            Tie();
            break;
    }
    return Take();
}

// 21 leaves the hand open, 22 loses it. With a null `events` the returned list is dropped, though
// the recorder and listeners have heard the events by then.
bool DuelFlow::HitFromDoubleLost(DuelEvents* events) {
    const bool lost = state_.playerPoints >= 22;
    if (lost) Decide(true);
    DuelEvents out = Take();
    if (events) *events = std::move(out);
    return lost;
}

// True means the player loses the hand, false that he wins it.
DuelEvents DuelFlow::EliKaybet(bool oyuncu) {
    Decide(oyuncu);
    return Take();
}

DuelEvents DuelFlow::GameReset() {
    Reset();
    return Take();
}

// Emits without Take so that Tie can use it in the middle of a command; GameReset is the version
// for callers outside.
void DuelFlow::Reset() {
    DuelRound::ResetTable(state_);
    Emit(ev::TableCleared{});
}

// The hands and stakes as they stand when the hand is decided.
duel_event::HandDecided DuelFlow::TableAsDecided() const {
    // Has to run before ResetTable, since it copies the cards on the table. The word, the round
    // and the damage are left for Decide and Tie to fill.
    ev::HandDecided d;
    d.vengeance = vengeance_;
    d.doubled = doubled_;
    d.playerCards = state_.playerHand;
    d.dealerCards = state_.enemyHand;
    d.playerSoft = state_.aceCountPlayer > 0;
    d.dealerSoft = state_.aceCountEnemy > 0;
    return d;
}

void DuelFlow::Decide(bool oyuncu) {
    DuelRound::RecordRound(state_);
    ev::HandDecided d = TableAsDecided();
    // Blackjack is tested first, or such a hand would be told as a plain win. A losing player with
    // 24 points reads Bust, one with 19 reads Lose.
    if (state_.roundInfo.resultType == RT::Blackjack)
        d.word = HandWord::Blackjack;
    else if (oyuncu)
        d.word = state_.roundInfo.playerPoints > 21 ? HandWord::Bust : HandWord::Lose;
    else
        d.word = HandWord::Win;
    // The cards go before the blow is rolled: a new deck's shuffle draws first.
    DuelRound::ResetTable(state_);
    // Damage is measured as the difference around Resolve. Stamina going from 50 to 42 gives 8 and
    // a struck player; going from 50 to 55 is clamped to 0 and counts as no blow.
    const float staminaBefore = state_.stamina;
    const int enemyHpBefore = state_.enemyHp;
    HandResolution res = HandResolution::Resolve(state_, oyuncu);
    // Taken out of the resolution so that they follow the hand's result as events of their own
    // instead of travelling inside it.
    std::vector<LegendaryOutcome> asked = std::move(res.legendary);
    res.legendary.clear();
    d.round = state_.roundInfo;
    d.damageToPlayer = std::max(0.0f, staminaBefore - state_.stamina);
    d.damageToEnemy = std::max(0, enemyHpBefore - state_.enemyHp);
    d.playerStruck = d.damageToPlayer > 0;
    d.enemyStruck = d.damageToEnemy > 0;
    d.stamina = state_.stamina;
    d.maxStamina = state_.maxStamina;
    d.enemyHp = state_.enemyHp;
    d.resolution = std::move(res);
    Emit(std::move(d));
    // The table was reset before the blow, but this is told after HandDecided so that listeners
    // get the result first. They must take the cards from that event, not from the state.
    Emit(ev::TableCleared{});
    EmitLegendaries(asked);
}

void DuelFlow::Tie() {
    DuelRound::RecordTie(state_);
    ev::HandDecided d = TableAsDecided();
    d.word = HandWord::Draw;
    d.tie = true;
    d.round = state_.roundInfo;
    d.stamina = state_.stamina;
    d.maxStamina = state_.maxStamina;
    d.enemyHp = state_.enemyHp;
    d.resolution = HandResolution::Tie();
    // Told before Reset, so during a tie the state still holds both hands when listeners hear it,
    // unlike in Decide.
    Emit(std::move(d));
    Reset();
}

// ---- after every round ----

DuelEvents DuelFlow::PostCombatAnimation() {
    DuelRound::RoundEnd end = DuelRound::EndOfRound(state_);
    EmitLegendaries(end.legendary);
    // Needs at least one entry in roundsLog, as back() reads the last one. It follows the
    // round-end legendaries, so the stamina and enemy HP include what they did.
    Emit(ev::RoundEnded{state_.roundsLog.back(), end.decision, state_.stamina, state_.maxStamina,
                        state_.enemyHp, static_cast<int>(state_.roundsLog.size())});
    // Applies the rescuing effect first, so Rescued carries the stamina after it; the effect's
    // legendaries and the floating text follow.
    auto rescue = [this](Consumable::Type by, const char* text) {
        ConsumableChange c = ConsumableEffects::Controller(state_, static_cast<int>(by));
        std::vector<LegendaryOutcome> then = std::move(c.legendary);
        c.legendary.clear();
        Emit(ev::Rescued{by, std::move(c), state_.stamina});
        EmitLegendaries(then);
        Emit(ev::CombatText{text});
    };
    switch (end.decision) {
        case DuelRound::Decision::Revived:
            rescue(Consumable::Type::ExtraLife, "REZ ME MAN");
            // Survived does not reopen the bar here; in that case it depends on the buff tick in
            // RoundGoesOn.
            Lock(false);
            break;
        case DuelRound::Decision::Survived:
            rescue(Consumable::Type::OneHealth, "You survived gz");
            break;
        case DuelRound::Decision::GoesOn:
            break;
        case DuelRound::Decision::Over:
            // Returning here skips RoundGoesOn, so a finished duel gets no buff tick and no new
            // bet. The step makes Next() wait for the last animation.
            state_.step = HandStep::DuelOver;
            Emit(ev::DuelDecided{state_.enemyHp < 1, state_.stamina <= 0});
            return Take();
    }
    RoundGoesOn();
    return Take();
}

void DuelFlow::RoundGoesOn() {
    // The tick comes before NextRound, so a buff that runs out is settled before the next bet is
    // announced.
    TickBuff();
    DuelRound::NextRound(state_);
    if (state_.step == HandStep::AwaitingBet)
        Emit(ev::AwaitingBet{static_cast<int>(state_.roundsLog.size()) + 1});
}

DuelEvents DuelFlow::BuffDurationControl() {
    TickBuff();
    return Take();
}

void DuelFlow::TickBuff() {
    BuffTick tick = ConsumableEffects::Tick(state_);
    std::vector<LegendaryOutcome> then = std::move(tick.legendary);
    tick.legendary.clear();
    // Saved because the tick is moved into the event below, while the unlocking has to wait until
    // the legendaries have been told.
    const bool unlock = tick.unlockConsumables;
    // Sent on every tick, even with no buff running; the last field tells the two apart. Type and
    // rounds left are read after the tick.
    Emit(ev::BuffTicked{state_.buff.buffType, std::move(tick),
                        ConsumableEffects::RoundsLeft(state_),
                        ConsumableEffects::BuffRunning(state_)});
    EmitLegendaries(then);
    if (unlock) Lock(false);
}

// ---- the ending ----

DuelEvents DuelFlow::GameEnding() {
    if (state_.step == HandStep::Ended || !state_.currentEnemy) return {};  // once per duel
    state_.step = HandStep::Ended;
    platform::WriteScope scope;                           // the ending's writes are one action
    ev::DuelEnded e = Ended(ev::DuelOutcome::Undecided);  // the level before a victory moves on
    // Worked out before the victory legendaries fire and before any reward is given, then passed
    // on to Victory.
    e.bonuses = DuelEnding::Bonuses(state_);
    DuelEnding::ReportLevelEnd(state_, run_);
    // The enemy's fall is tested first, so if both sides are down the duel counts as a victory. If
    // neither is, which a direct call can bring about, the outcome stays Undecided.
    if (state_.enemyHp < 1) {
        Legendary(LegendaryEffects::kAtVictory);  // Hoarder's Luck raises the drops first
        e.ending = DuelEnding::Victory(state_, e.bonuses, run_);
        e.outcome = ev::DuelOutcome::Victory;
    } else if (state_.stamina <= 0) {
        e.ending = DuelEnding::Defeat(run_);
        e.outcome = ev::DuelOutcome::Defeat;
    }
    // Read again because the steps above may have changed them since the snapshot.
    e.stamina = state_.stamina;
    e.enemyHp = state_.enemyHp;
    Emit(std::move(e));
    return Take();
}

// The ending's event with the duel as it stands.
duel_event::DuelEnded DuelFlow::Ended(duel_event::DuelOutcome outcome) const {
    // Leaves the bonuses and the ending's rewards at their defaults; GameEnding and GiveUp fill in
    // what applies.
    ev::DuelEnded e;
    e.outcome = outcome;
    e.enemy = state_.currentEnemy;
    e.dungeon = run_.dungeon;
    e.floorId = run_.FloorId();
    e.levelId = run_.LevelId();
    e.rounds = static_cast<int>(state_.roundsLog.size());
    e.stamina = state_.stamina;
    e.maxStamina = state_.maxStamina;
    e.enemyHp = state_.enemyHp;
    return e;
}

DuelEvents DuelFlow::GiveUp() {
    if (!CanGiveUp()) return {};
    platform::WriteScope scope;  // the run's end and its records are one write
    run_.Retire();
    // With both sides still standing, Next() answers Nothing for this step, so GameEnding is not
    // reached through Landed. That is why DuelEnded is sent from here.
    state_.step = HandStep::DuelOver;
    ev::DuelEnded e = Ended(ev::DuelOutcome::GivenUp);
    // The total comes from the save of the mode being played, or is 0 when that save is absent.
    e.ending.goldTotal = run_.dungeon ? (run_.dungeonSave ? run_.dungeonSave->earnedGold : 0)
                                      : (run_.campaignSave ? run_.campaignSave->earnedGold : 0);
    Emit(std::move(e));
    return Take();
}

// ---- consumables and legendaries ----

void DuelFlow::Lock(bool locked) {
    // Only a flag: Drink is where it is enforced. The event goes out even if the lock did not
    // change.
    consUnlocked_ = !locked;
    Emit(ev::ConsumablesLocked{locked});
}

// `active` is the reverse of locked: true opens the bar.
DuelEvents DuelFlow::ActivateOwnedConsItems(bool active) {
    Lock(!active);
    return Take();
}

DuelEvents DuelFlow::Drink(int consId) {
    // A decided duel is decided: a late drink must not undo a fall.
    if (!opened_ || state_.Decided() || !run_.charConsInventory) return {};
    // A locked bar (a hand under way) takes only the Potion of Healing; while a
    // buff runs the rules say why themselves.
    if (!consUnlocked_ && consId != kHealing && !ConsumableEffects::BuffRunning(state_)) {
        // The reason is empty because the rules were not asked. During a buff the check above lets
        // the drink pass, and ConsumableEffects::Drink supplies the refusal text.
        Emit(ev::DrinkRefused{consId, ""});
        return Take();
    }
    // The stock, the achievements and the toxicity's achievement are one action.
    platform::WriteScope scope;
    DrinkResult r =
        ConsumableEffects::Drink(state_, consId, *run_.charConsInventory, run_.achiSave);
    if (!r.drunk) {
        Emit(ev::DrinkRefused{consId, r.refusal});
        if (!r.refusal.empty()) Emit(ev::CombatText{r.refusal});
        return Take();
    }
    platform::Log::Info(std::to_string(r.stockLeft));
    const Consumable cons = ConsumableData::GetConsumable(static_cast<Consumable::Type>(consId));
    std::vector<LegendaryOutcome> then = std::move(r.legendary);
    r.legendary.clear();
    ev::ConsumableDrunk d;
    d.consId = consId;
    d.tier = cons.tier;
    d.stockLeft = r.stockLeft;
    d.timed = r.timed;
    // The cast keeps just the ConsumableChange part of the result. The legendaries were moved out
    // above, so they are not told twice.
    d.change = static_cast<ConsumableChange>(r);
    d.stamina = state_.stamina;
    d.maxStamina = state_.maxStamina;
    d.toxicity = state_.toxicity;
    Emit(std::move(d));
    EmitLegendaries(then);
    if (r.timed) {
        Emit(ev::BuffStarted{consId, cons.duration});
        // A timed drink closes the bar behind it; the buff's tick, a dispel or a revival opens it
        // again.
        Lock(true);
    }
    return Take();
}

DuelEvents DuelFlow::Dispel() {
    if (!opened_ || state_.step != HandStep::AwaitingBet) return {};
    ev::BuffDispelled d;
    // Noted before the dispel, which may clear the buff and its type with it.
    d.type = state_.buff.buffType;
    d.dispelled = ConsumableEffects::Dispel(state_, run_.achiSave, &d.change);
    std::vector<LegendaryOutcome> then = std::move(d.change.legendary);
    d.change.legendary.clear();
    Emit(std::move(d));
    EmitLegendaries(then);
    // Opens the bar whether or not anything was dispelled.
    Lock(false);
    return Take();
}

DuelEvents DuelFlow::ConsEffectUse(int consId, bool activate) {
    // Applies or ends the effect directly: stock, lock and step are not looked at, unlike in
    // Drink.
    ConsumableChange c = ConsumableEffects::Use(state_, consId, activate, run_.achiSave);
    std::vector<LegendaryOutcome> then = std::move(c.legendary);
    c.legendary.clear();
    Emit(ev::ConsumableChanged{consId, std::move(c), state_.stamina, state_.maxStamina,
                               state_.toxicity});
    EmitLegendaries(then);
    return Take();
}

DuelEvents DuelFlow::ConsEffectController(int consId) {
    // The same call the rescues make, but reported as ConsumableChanged instead of Rescued.
    ConsumableChange c = ConsumableEffects::Controller(state_, consId);
    std::vector<LegendaryOutcome> then = std::move(c.legendary);
    c.legendary.clear();
    Emit(ev::ConsumableChanged{consId, std::move(c), state_.stamina, state_.maxStamina,
                               state_.toxicity});
    EmitLegendaries(then);
    return Take();
}

bool DuelFlow::LegendaryEffectController(Item::LegendaryName id, DuelEvents* events) {
    const bool answer = Legendary(id);
    DuelEvents out = Take();
    if (events) *events = std::move(out);
    return answer;
}

// ---- the animations ----

DuelEvents DuelFlow::Landed(DuelSignal signal) {
    // A signal counts only if the step is waiting for it, so a late or repeated one returns no
    // events. CardLanded serves three steps, and the step decides how the hand goes on.
    switch (signal) {
        case DuelSignal::CardLanded:
            if (state_.step == HandStep::Dealing) return BetBtnAfterAnimation();
            if (state_.step == HandStep::HitDrawing) return HitBtnAfterAnimation();
            if (state_.step == HandStep::Doubling) return DoubleBtnAfterAnimation();
            return {};
        case DuelSignal::DealerShown:
            if (state_.step == HandStep::DealerTurn) return StandBtnAfterAnimation();
            return {};
        case DuelSignal::ResultShown:
            if (state_.step == HandStep::Resolving) return PostCombatAnimation();
            return {};
        case DuelSignal::EndingShown:
            // Asks Next() and not the step, because DuelOver also stands for a duel given up,
            // which has no ending to play.
            if (Next() == DuelNext::EndingShown) return GameEnding();
            return {};
    }
    return {};
}

// After a Stand in a duel that goes on, the first pass lands DealerShown, the second ResultShown,
// and the third finds a bet due and returns.
DuelEvents DuelFlow::Settle() {
    DuelEvents all;
    // Each landing moves the duel on a step; a round has at most a dozen.
    for (int guard = 0; guard < 64; ++guard) {
        DuelSignal signal;
        switch (Next()) {
            case DuelNext::CardLanded:
                signal = DuelSignal::CardLanded;
                break;
            case DuelNext::DealerShown:
                signal = DuelSignal::DealerShown;
                break;
            case DuelNext::ResultShown:
                signal = DuelSignal::ResultShown;
                break;
            case DuelNext::EndingShown:
                signal = DuelSignal::EndingShown;
                break;
            default:
                return all;
        }
        DuelEvents step = Landed(signal);
        // A landing that told nothing while a signal is still awaited would repeat until the guard
        // ran out, so the loop stops here.
        if (step.empty() && Next() != DuelNext::Nothing) return all;
        for (DuelEvent& e : step) all.push_back(std::move(e));
    }
    return all;
}

}  // namespace hellhand
