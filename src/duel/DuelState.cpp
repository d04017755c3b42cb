/*
 * Sets up and reads the numbers a duel is fought with. TakeStats copies the calculated stats into
 * fields that effects may change, and keeps the table itself so that Calculated still gives the
 * unbuffed values. Face does the same for the opponent, whose health and damage are copied and
 * then worked on apart from the Enemy object.
 */
#include "duel/DuelState.h"

#include <utility>

namespace hellhand {

using CT = CharacterStats::StatType;

void DuelState::TakeStats(const CharacterStats::StatTable& stats) {
    // Each combat number is the calculated stat of the same name.
    static constexpr std::pair<float DuelState::*, CT> kFromStat[] = {
        {&DuelState::mastery, CT::Mastery},
        {&DuelState::critDamage, CT::CritDamage},
        {&DuelState::hitChance, CT::HitChance},
        {&DuelState::reflectChance, CT::ReflectChance},
        {&DuelState::dodgeChance, CT::DodgeChance},
        {&DuelState::lifeSteal, CT::LifeSteal},
        {&DuelState::goldDrop, CT::GoldDrop},
        {&DuelState::itemDrop, CT::ItemDrop},
        {&DuelState::coldResist, CT::ColdResist},
        {&DuelState::fireResist, CT::FireResist},
        {&DuelState::lightningResist, CT::LightningResist},
        {&DuelState::poisonResist, CT::PoisonResist},
        {&DuelState::physicalResist, CT::PhysicalResist},
    };
    // The table must be stored first, because Calculated reads calcdStats and not the argument.
    calcdStats = stats;
    maxStamina = stamina = Calculated(CT::Stamina);
    for (const auto& [field, type] : kFromStat) this->*field = Calculated(type);
    toxicity = 0;
    healingReservoir = 0;
    revived = false;
}

void DuelState::Face(std::shared_ptr<Enemy> enemy) {
    currentEnemy = std::move(enemy);
    enemyDmg = currentEnemy ? currentEnemy->damage : 0;
    enemyHp = currentEnemy ? currentEnemy->hp : 0;
}

float DuelState::Calculated(CT type) const {
    auto it = calcdStats.find(type);
    // Uses find so that a missing stat reads as 0 without being added to the table; the method is
    // const.
    return it == calcdStats.end() ? 0.0f : it->second.value;
}

float DuelState::ResistanceToEnemy() const {
    switch (currentEnemy ? currentEnemy->damageType : Enemy::DamageType::Physical) {
        case Enemy::DamageType::Cold:
            return coldResist;
        case Enemy::DamageType::Fire:
            return fireResist;
        case Enemy::DamageType::Lightning:
            return lightningResist;
        case Enemy::DamageType::Poison:
            return poisonResist;
        case Enemy::DamageType::Physical:
            return physicalResist;
    }
    // Reached only by a damage type outside the named values, for instance from a bad stored
    // number.
    return physicalResist;
}

void DuelState::AddToResistances(float amount) {
    for (float* r : {&coldResist, &fireResist, &lightningResist, &poisonResist, &physicalResist})
        *r += amount;
}

// The reference points into the current deck; fetch it again after DuelRound::ResetTable, which
// builds a new Deste in its place.
std::vector<Kart>& DuelState::DeckList() {
    if (!deck) deck.emplace();
    return deck->deste;
}

}  // namespace hellhand
