// After every round, the ending with its rewards, and leaving the screen.
#include <algorithm>
#include <climits>
#include <string>

#include "duel/ConsumableLogic.h"
#include "screens/duel/InnerGame.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/CharmData.h"
#include "platform/scene/Engine.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Ui.h"
#include "platform/services/Saturating.h"
#include "progress/AchievementEventSystem.h"
#include "progress/AchievementSave.h"
#include "screens/common/CustomSceneManager.h"
#include "world/CampaignSave.h"
#include "world/DgKeyData.h"
#include "world/DungeonSave.h"

namespace hellhand {

using platform::Animator;
using platform::Image;
using platform::Node;
using platform::NodeHandle;
using platform::TruncToInt;
using LN = Item::LegendaryName;
using RT = RoundInfo::ResultType;

namespace {
// A dungeon run's enemies and the run's earnings come from the stored save (an
// imported copy may hold anything); the sums must not overflow.
}  // namespace

void InnerGame::PostCombatAnimation() {
    SetButton(betBtn, true);
    SetButton(vengeanceBtn, true);
    LegendaryEffectController(LN::RingOfRadiance);
    LegendaryEffectController(LN::ReservoirOfBlood);
    RefreshPlayerHp();
    RefreshEnemyHp();
    SetTextOf(enemyPointsTxt, "0 Points");
    roundsLog.push_back(roundInfo);
    for (LN l : {LN::CleansingBand, LN::HeroicResolve, LN::AmuletOfPatience, LN::VampiricFrenzy, LN::ValiantFortress,
                 LN::MomentumOfBattle})
        LegendaryEffectController(l);

    bool goesOn = false;
    if (stamina <= 0 && enemyHp >= 1) {
        if (ConsumableLogic::UseBuffEffect(Consumable::Type::ExtraLife)) {
            ConsEffectController(1);
            SetTextOf(combatLogTxt, "REZ ME MAN");
            if (Node* buff = platform::Engine::Get().Find("BuffPanel")) buff->SetActive(false);
            ActivateOwnedConsItems(true);
            goesOn = true;
        } else if (ConsumableLogic::UseBuffEffect(Consumable::Type::OneHealth)) {
            ConsEffectController(2);
            SetTextOf(combatLogTxt, "You survived gz");
            goesOn = true;
        }
    } else if (stamina > 0 && enemyHp >= 1) {
        goesOn = true;
    }

    if (goesOn) {
        BuffDurationControl();
        primeMasteryBonus = 0;
        enemyDmg = currentEnemy ? currentEnemy->damage : 0;
        RefreshActionRows();
        return;
    }

    // The duel is over.
    duelOver_ = true;
    SetButton(betBtn, false);
    SetButton(vengeanceBtn, false);
    SetButton(giveUpBtn, false);  // a decided duel can no longer be given up
    if (Animator* a = AnimatorOf(currentEnemyObj)) a->SetTrigger(stamina <= 0 ? "Lose" : "Win");
    SetTextOf(leftCombatTxt, "");
}

void InnerGame::GameEnding() {
    if (endingDone_ || !currentEnemy) return;  // once per duel
    endingDone_ = true;
    duelOver_ = true;

    std::stable_sort(roundsLog.begin(), roundsLog.end(),
                     [](const RoundInfo& a, const RoundInfo& b) { return a.order < b.order; });

    // Streaks of damage rounds and blackjacks pay extra gold.
    const long long gold = currentEnemy->gold;
    int streak = 0, best = 0, blackjacks = 0;
    long long blackjackSum = 0;
    for (const RoundInfo& r : roundsLog) {
        switch (r.resultType) {
            case RT::Blackjack:
                blackjackSum += gold * 10 / 100;
                ++blackjacks;
                [[fallthrough]];
            case RT::Hit:
            case RT::Reflected:
                ++streak;
                best = std::max(best, streak);
                break;
            case RT::GotHit:
                streak = 0;
                break;
            case RT::Dodged:
            case RT::Missed:
            case RT::Draw:
                break;
        }
    }
    long long streakSum = 0;
    if (best >= 3) {
        for (int j = 1; j <= best; ++j) streakSum += gold * j / 100;
    } else {
        best = 0;
    }
    const int streakBonus = platform::SaturateToInt(streakSum);
    const int blackjackBonus = platform::SaturateToInt(blackjackSum);

    if (Node* p = endGamePanel.Get()) p->SetActive(true);
    FillOwnedConsItems();
    auto text = [](const char* name, const std::string& t) {
        if (Node* n = platform::Engine::Get().Find(name)) platform::ui::SetText(n, t);
    };
    auto show = [](const char* name, bool on) {
        if (Node* n = platform::Engine::Get().Find(name)) n->SetActive(on);
    };

    AchievementEventSystem::LevelEndingGeneral(achiSave, roundsLog, *currentEnemy);

    if (enemyHp < 1) {
        LegendaryEffectController(LN::HoardersLuck);
        const int baseGold = TruncToInt(goldDrop * static_cast<float>(gold) / 100.0f);
        text("MaxStreakBonusTxt", platform::Fmt("+{0} ({1}x)", streakBonus, best));
        text("BlackjackBonusTxt", platform::Fmt("+{0} ({1}x)", blackjackBonus, blackjacks));
        text("BaseGoldTxt", platform::Fmt("+{0}", baseGold));
        text("BaseSoulTxt", platform::Fmt("+{0}", currentEnemy->soul));
        show("RewardsPanel", true);
        show("DefeatNoteTxt", false);
        show("VictoryBanner", true);
        show("DefeatBanner", false);

        if (IsDungeon()) {
            text("EndGameTxt", "You Won: Level " + std::to_string(dungeonSave->currentLevelId));
            const float p = static_cast<float>(dungeonSave->currentRewardPercent) / 100.0f;
            const float baseF = goldDrop * static_cast<float>(gold) / 100.0f;
            const int goldAdded =
                TruncToInt(p * (baseF + static_cast<float>(streakBonus) + static_cast<float>(blackjackBonus)));
            const int soulAdded = TruncToInt(p * static_cast<float>(currentEnemy->soul));
            const int goldTotal = platform::SaturateToInt(static_cast<long long>(dungeonSave->earnedGold) + goldAdded);
            const int soulTotal = platform::SaturateToInt(static_cast<long long>(dungeonSave->earnedSoul) + soulAdded);
            text("GoldFloorTxt", std::to_string(goldTotal));
            text("SoulFloorTxt", std::to_string(soulTotal));
            dungeonSave->SetEarnedGold(goldTotal);
            dungeonSave->SetEarnedSoul(soulTotal);
            AchievementEventSystem::CurrencyCollected(
                achiSave, Currency::Gold,
                TruncToInt(p * (baseF + static_cast<float>(streakBonus) + static_cast<float>(blackjackBonus) -
                                static_cast<float>(gold))),
                true);
        } else {
            text("EndGameTxt", "You Won: Level " + std::to_string(campaignSave->selectedLevelId));
            campaignSave->SetEarnedGold(platform::SaturateToInt(static_cast<long long>(campaignSave->earnedGold) + streakBonus +
                                                blackjackBonus + baseGold));
            campaignSave->SetEarnedSoul(platform::SaturateToInt(static_cast<long long>(campaignSave->earnedSoul) + currentEnemy->soul));
            text("GoldFloorTxt", std::to_string(campaignSave->earnedGold));
            text("SoulFloorTxt", std::to_string(campaignSave->earnedSoul));
            AchievementEventSystem::CurrencyCollected(
                achiSave, Currency::Gold,
                platform::SaturateToInt(static_cast<long long>(streakBonus) + blackjackBonus + baseGold - gold), true);
        }

        if (!roundsLog.empty()) {
            switch (roundsLog.back().resultType) {
                case RT::Blackjack:
                    AchievementEventSystem::Killing(achiSave, *currentEnemy, KillingEffect::Blackjack);
                    break;
                case RT::Reflected:
                    AchievementEventSystem::Killing(achiSave, *currentEnemy, KillingEffect::Reflect);
                    break;
                case RT::Hit:
                    AchievementEventSystem::Killing(achiSave, *currentEnemy, KillingEffect::Normal);
                    break;
                default:
                    break;  // felled by an effect after a round without a blow
            }
        }

        auto dropRoll = [this] {
            const int r = platform::Rng().Range(0, 101);
            return itemDrop * static_cast<float>(currentEnemy->itemDropChance) / 100.0f > static_cast<float>(r);
        };
        NodeHandle itemImage, charmImage;
        if (Node* n = platform::Engine::Get().Find("DroppedItemImage")) itemImage = n->Handle();
        if (Node* n = platform::Engine::Get().Find("DroppedCharmImage")) charmImage = n->Handle();

        if (IsDungeon()) {
            if (dropRoll()) {
                newItem = Item::GenerateItem(false);
                if (newItem && Item::SaveItemToDungeon(newItem, *dungeonSave)) ShowDroppedItem(itemImage, newItem);
            }
            dungeonSave->SetLastLevelState(LevelState::Won);
            auto key = DgKeyData::GetKey(dungeonSave->currentKeyId);
            const bool endless = dungeonSave->currentKeyId == DgKey::Type::Endless;
            if (dungeonSave->currentLevelId != static_cast<int>(dungeonSave->enemies.size()) || endless) {
                dungeonSave->SetOngoingRunExist(true);
                dungeonSave->SetCurrentLevelId(dungeonSave->currentLevelId + 1);
                if (currentEnemy->type == EnemyType::Boss && key)
                    dungeonSave->SetCurrentRewardPercent(
                        platform::SaturateToInt(static_cast<long long>(dungeonSave->currentRewardPercent) + key->rewardIncrement));
                if (endless) {
                    auto endlessKey = DgKeyData::GetKey(DgKey::Type::Endless);
                    dungeonSave->ExpandEnemies(endlessKey ? static_cast<int>(endlessKey->enemyTypes.size()) : 0, 50, 15);
                }
            } else {
                show("NextLvlBtn", false);
                dungeonSave->SetOngoingRunExist(false);
            }
        } else {
            const int floor = campaignSave->selectedFloorId;
            const int level = campaignSave->selectedLevelId;
            const bool forced = level == 9 && ((floor == 7 && campaignSave->lastFloorId == 7) ||
                                               (floor == 3 && campaignSave->lastFloorId == 3));
            if (forced)
                newItem = Item::GenerateItem(true);
            else if (dropRoll())
                newItem = Item::GenerateItem(false);
            if (newItem && Item::SaveItemToCampaign(newItem, *campaignSave)) ShowDroppedItem(itemImage, newItem);
            // The floor's charm is a drop too: stored before the level counts as
            // won, so a cut in between still leaves it in the run.
            if (level == 9) {
                Item::Ptr charm = CharmData::GetCharm(floor);
                const Item::Ptr& worn = charEquipment ? charEquipment->charm : nullptr;
                bool owned = worn && worn->relatedFloor == charm->relatedFloor;
                if (charInventory)
                    for (const Item::Ptr& c : charInventory->charms)
                        if (c && c->relatedFloor == charm->relatedFloor) owned = true;
                if (!owned) {
                    campaignSave->AddEarnedItem(charm);
                    ShowDroppedItem(charmImage, charm);
                }
            }
            campaignSave->SetLastLevelState(LevelState::Won);
            if (level == 9) {
                show("NextLvlBtn", false);
                campaignSave->SetOngoingRunExist(false);
            } else {
                campaignSave->SetOngoingRunExist(true);
                campaignSave->SetSelectedLevelId(level + 1);
            }
        }
    } else if (stamina <= 0) {
        show("RewardsPanel", false);
        show("DefeatNoteTxt", true);
        show("DropsRow", false);
        show("VictoryBanner", false);
        show("DefeatBanner", true);
        show("NextLvlBtn", false);
        if (IsDungeon()) {
            text("EndGameTxt", "You Lost: Level " + std::to_string(dungeonSave->currentLevelId));
            text("GoldFloorTxt", std::to_string(dungeonSave->earnedGold));
            text("SoulFloorTxt", std::to_string(dungeonSave->earnedSoul));
            dungeonSave->SetOngoingRunExist(false);
            dungeonSave->SetLastLevelState(LevelState::Lost);
        } else {
            text("EndGameTxt", "You Lost: Level " + std::to_string(campaignSave->selectedLevelId));
            text("GoldFloorTxt", std::to_string(campaignSave->earnedGold));
            text("SoulFloorTxt", std::to_string(campaignSave->earnedSoul));
            campaignSave->SetOngoingRunExist(false);
            campaignSave->SetLastLevelState(LevelState::Lost);
        }
    }
}

void InnerGame::ShowDroppedItem(const NodeHandle& image, const Item::Ptr& item) {
    Node* n = image.Get();
    if (!n || !item) return;
    n->SetActive(true);
    if (auto* img = n->GetComponent<Image>()) img->SetPicture(Item::GetSprite(item->spriteSheetPath, item->spriteIndex));
    if (Node* label = n->FindDescendant("DroppedNameTxt")) platform::ui::SetText(label, item->name);
    if (Node* none = platform::Engine::Get().Find("NoDropTxt")) none->SetActive(false);
    AttachItemPreview(*n, item);
}

void InnerGame::BackToMenuBtn() {
    if (IsDungeon()) {
        ChangeToRunMenu();
        return;
    }
    if (currentEnemy && currentEnemy->type == EnemyType::Boss && campaignSave &&
        campaignSave->lastLevelState == LevelState::Won) {
        // The outro leads on to the campaign screen by itself.
        if (platform::Templates::Has(kDialogScreenTemplate)) {
            if (Node* p = endGamePanel.Get()) p->SetActive(false);
            OpenDialogScreen(DialogData::DialogType::Outro);
            return;
        }
        platform::Log::Error("InnerGame: no dialog screen for the outro; straight to the campaign screen");
    }
    ChangeToRunMenu();
}

void InnerGame::GameSceneClose() {
    if (Node* p = giveUpConfirmPanel.Get()) p->SetActive(false);
    // Once the duel is decided its result stands; leaving must not turn it into a retreat.
    if (!duelOver_) {
        RetireRun();
        duelOver_ = true;
    }
    BackToMenuBtn();
}

void InnerGame::GiveUpBtnClick() {
    if (duelOver_) return;
    if (Node* p = giveUpConfirmPanel.Get()) p->SetActive(true);
}

void InnerGame::GiveUpCancelClick() {
    if (Node* p = giveUpConfirmPanel.Get()) p->SetActive(false);
}

void InnerGame::NextLevelBtn() {
    leaving_ = true;
    CustomSceneManager::ChangeScene(kGameSceneName);
}

}  // namespace hellhand
