// Resolving a hand: the winner strikes. A lost hand may be reflected or
// dodged, otherwise the enemy's element is partly resisted; a won hand may
// miss (never on a blackjack) and steals life.
#include <climits>
#include <string>

#include "screens/duel/InnerGame.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/widgets/ScrollView.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Ui.h"
#include "platform/services/Saturating.h"
#include "screens/common/UIUpdater.h"

namespace hellhand {

using platform::Animator;
using platform::General;
using platform::Node;
using platform::TruncToInt;
using RT = RoundInfo::ResultType;

namespace {

const char* TriggerOf(RT type) {
    switch (type) {
        case RT::Dodged: return "Dodge";
        case RT::Reflected: return "Reflect";
        case RT::Missed: return "Miss";
        case RT::Hit: return "GiveDamage";
        case RT::GotHit: return "TakeDamage";
        case RT::Blackjack: return "Critical";
        case RT::Draw: return "Draw";
    }
    return "Draw";
}

std::string Num(int v) { return std::to_string(v); }

}  // namespace

void InnerGame::EliKaybet(bool oyuncu) {
    roundInfo.order = static_cast<int>(roundsLog.size()) + 1;
    roundInfo.playerPoints = playerPoints;
    roundInfo.enemyPoints = enemyPoints;
    GameReset();  // the cards leave the table before the result shows
    SetTextOf(leftCombatTxt, "");
    SetTextOf(rightCombatTxt, "");

    const int r1 = platform::Rng().Range(0, 100);
    std::string rowTxt;

    if (oyuncu) {
        platform::Log::Info("Reflect Random: " + Num(r1));
        const int r2 = platform::Rng().Range(0, 100);
        platform::Log::Info("Dodge Random: " + Num(r2));

        if (reflectChance > static_cast<float>(r1)) {
            float f = 0.5f;
            if (LegendaryEffectController(Item::LegendaryName::FlawlessMirror)) {
                f = 1.0f;
                rowTxt = "Amount of damage reflected: " + Num(enemyDmg);
                SetTextOf(rightCombatTxt, "");
            } else {
                const int received = TruncToInt(static_cast<double>(enemyDmg) * 0.5);
                rowTxt = "Amount of damage received and reflected: " + Num(received);
                SetTextOf(rightCombatTxt, Num(received));
                stamina -= static_cast<float>(received);
                roundInfo.damageTaken = static_cast<float>(received);
            }
            const int given = TruncToInt(static_cast<double>(f) * enemyDmg);
            SetTextOf(leftCombatTxt, Num(given));
            enemyHp = platform::SatSub(enemyHp, given);
            roundInfo.resultType = RT::Reflected;
            roundInfo.damageGiven = static_cast<float>(given);
        } else if (dodgeChance > static_cast<float>(r2)) {
            SetTextOf(combatLogTxt, "You dodged");
            SetTextOf(leftCombatTxt, "Dodge");
            roundInfo.resultType = RT::Dodged;
            rowTxt = "You dodged";
        } else {
            roundInfo.resultType = RT::GotHit;
            float res = 0;
            switch (currentEnemy ? currentEnemy->damageType : Enemy::DamageType::Physical) {
                case Enemy::DamageType::Cold: res = coldResist; break;
                case Enemy::DamageType::Fire: res = fireResist; break;
                case Enemy::DamageType::Lightning: res = lightningResist; break;
                case Enemy::DamageType::Poison: res = poisonResist; break;
                case Enemy::DamageType::Physical: res = physicalResist; break;
            }
            const float d = static_cast<float>(enemyDmg);
            const float resisted = res * d / 100.0f;
            const float taken = d - resisted;
            SetTextOf(combatLogTxt, "Damage received: " + Num(enemyDmg) + " (-" + General(resisted) + " cus resist)");
            rowTxt = "Damage received: " + Num(enemyDmg) + " (" + Num(TruncToInt(resisted)) + " resisted)";
            if (res > 0)
                SetTextOf(leftCombatTxt, Num(TruncToInt(taken)) + " (-" + Num(TruncToInt(resisted)) + ")");
            else
                SetTextOf(leftCombatTxt, Num(TruncToInt(taken)));
            stamina -= taken;
            roundInfo.damageTaken = taken;
            roundInfo.resistedDamage = static_cast<float>(TruncToInt(resisted));
        }
        if (Animator* a = AnimatorOf(leftPanel)) a->SetBool("VengeanceFlag", true);
    } else {
        const bool blackjack = roundInfo.resultType == RT::Blackjack;
        if (hitChance >= static_cast<float>(r1) || blackjack) {
            if (!blackjack) roundInfo.resultType = RT::Hit;
            const float dmg = mastery + primeMasteryBonus;
            const int dealt = TruncToInt(dmg);
            roundInfo.damageGiven = static_cast<float>(dealt);
            enemyHp = platform::SatSub(enemyHp, dealt);
            std::string combat = "Damage dealt: " + Num(dealt);
            if (blackjack) {
                SetTextOf(leftCombatTxt, Num(dealt) + "!");
                rowTxt = "Critical damage dealt: " + Num(dealt);
            } else {
                SetTextOf(leftCombatTxt, Num(dealt));
                rowTxt = "Damage dealt: " + Num(dealt);
            }

            const float stolen = dmg * lifeSteal / 100.0f;
            if (stamina + stolen > maxStamina) {
                const float h = maxStamina - stamina;
                const int healed = TruncToInt(h);
                combat += " Life stolen(You are now at full hp): " + Num(healed);
                roundInfo.lifeStolen = static_cast<float>(healed);
                SetTextOf(rightCombatTxt, "+" + Num(healed));
                roundInfo.damageTaken = -static_cast<float>(healed);
                // Only a player exactly at full health healed nothing; a
                // fraction short still counts as a (zero) heal.
                if (h == 0)
                    SetTextOf(rightCombatTxt, "");
                else if (lifeSteal != 0)
                    rowTxt += " Life stolen: " + Num(healed);
                stamina = maxStamina;
            } else {
                const int healed = TruncToInt(stolen);
                roundInfo.damageTaken = -static_cast<float>(healed);
                stamina += stolen;
                combat += " Life stolen: " + Num(healed);
                if (lifeSteal != 0) rowTxt += " Life stolen: " + Num(healed);
                SetTextOf(rightCombatTxt, "+" + Num(healed));
                roundInfo.lifeStolen = static_cast<float>(healed);
            }
            if (lifeSteal == 0) SetTextOf(rightCombatTxt, "");
            SetTextOf(combatLogTxt, combat);
        } else {
            roundInfo.resultType = RT::Missed;
            SetTextOf(combatLogTxt, "You missed");
            SetTextOf(leftCombatTxt, "Miss");
            rowTxt = "You missed";
        }
    }

    // The floating number says at a glance who was struck.
    if (Node* left = leftCombatTxt.Get()) {
        if (auto* t = left->GetComponent<platform::Text>()) {
            switch (roundInfo.resultType) {
                case RT::GotHit: t->color = platform::Color::Hex(0xFF5A4A); break;
                case RT::Dodged: t->color = platform::ui::color::kFrost; break;
                case RT::Reflected: t->color = platform::Color::Hex(0x9FD8FF); break;
                case RT::Missed: t->color = platform::ui::color::kBone; break;
                default: t->color = platform::Color::Hex(0xFFE2A8); break;
            }
        }
    }
    if (Animator* a = AnimatorOf(currentEnemyObj)) a->SetTrigger(TriggerOf(roundInfo.resultType));
    AddCombatLogRow(rowTxt);
}

void InnerGame::AddCombatLogRow(const std::string& combatTxt) {
    Node* content = combatLogContent.Get();
    if (!content) return;
    Node* row = platform::Instantiate(kCombatLogRowTemplate, *content);
    if (!row) return;
    row->SetScale(1);
    auto set = [row](const char* name, const std::string& text) {
        if (Node* n = row->FindDescendant(name)) platform::ui::SetText(n, text);
    };
    set("RowTxt", combatTxt);
    set("AllyPoints", Num(roundInfo.playerPoints));
    set("EnemyPoints", Num(roundInfo.enemyPoints));
    // Tint the row by who won it, so the log reads at a glance.
    if (Node* mark = row->FindDescendant("RowMark")) {
        if (auto* img = mark->GetComponent<platform::Image>()) {
            switch (roundInfo.resultType) {
                case RT::Hit: case RT::Blackjack: case RT::Reflected:
                    img->color = platform::ui::color::kGold; break;
                case RT::GotHit:
                    img->color = platform::ui::color::kCrimson; break;
                default:
                    img->color = platform::ui::color::kDim; break;
            }
        }
    }
    UIUpdater::AutoSetScrollerHeight(content);
    // Keep the newest round in view.
    platform::NodeHandle scroll;
    if (Node* vp = content->Parent()) if (Node* sv = vp->Parent()) scroll = sv->Handle();
    platform::After(0.05f, [scroll] {
        if (Node* sv = scroll.Get())
            if (auto* view = sv->GetComponent<platform::ScrollView>()) view->SetVerticalNormalizedPosition(0);
    }, content);
}

}  // namespace hellhand
