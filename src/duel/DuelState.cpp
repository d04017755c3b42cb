#include "duel/DuelState.h"

namespace hellhand {

using CT = CharacterStats::StatType;

void DuelState::TakeStats(const CharacterStats::StatTable& stats) {
    calcdStats = stats;
    auto stat = [this](CT t) {
        auto it = calcdStats.find(t);
        return it == calcdStats.end() ? 0.0f : it->second.value;
    };
    maxStamina = stamina = stat(CT::Stamina);
    mastery = stat(CT::Mastery);
    critDamage = stat(CT::CritDamage);
    hitChance = stat(CT::HitChance);
    reflectChance = stat(CT::ReflectChance);
    dodgeChance = stat(CT::DodgeChance);
    lifeSteal = stat(CT::LifeSteal);
    goldDrop = stat(CT::GoldDrop);
    itemDrop = stat(CT::ItemDrop);
    coldResist = stat(CT::ColdResist);
    fireResist = stat(CT::FireResist);
    lightningResist = stat(CT::LightningResist);
    poisonResist = stat(CT::PoisonResist);
    physicalResist = stat(CT::PhysicalResist);
    toxicity = 0;
    healingReservoir = 0;
}

void DuelState::Face(std::shared_ptr<Enemy> enemy) {
    currentEnemy = std::move(enemy);
    enemyDmg = currentEnemy ? currentEnemy->damage : 0;
    enemyHp = currentEnemy ? currentEnemy->hp : 0;
}

float DuelState::ResistanceToEnemy() const {
    switch (currentEnemy ? currentEnemy->damageType : Enemy::DamageType::Physical) {
        case Enemy::DamageType::Cold: return coldResist;
        case Enemy::DamageType::Fire: return fireResist;
        case Enemy::DamageType::Lightning: return lightningResist;
        case Enemy::DamageType::Poison: return poisonResist;
        case Enemy::DamageType::Physical: return physicalResist;
    }
    return physicalResist;
}

std::vector<Kart>& DuelState::DeckList() {
    if (!deck) deck.emplace();
    return deck->deste;
}

}  // namespace hellhand
