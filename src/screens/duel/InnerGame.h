#pragma once
// The duel screen's controller. A duel is a series of blackjack rounds against
// the enemy, who deals. The round advances by animation-end signals: a button
// handler starts an animation and sets a flag, and the per-frame step runs the
// continuation once the animation reports its end.
//
// Members are defined over several files by concern: InnerGameRound.cpp (the
// round's state machine), InnerGameResolution.cpp (damage and the combat
// log), InnerGameSetup.cpp (opening, the enemy, adverts, music),
// InnerGameEnding.cpp (after each round, the ending, leaving),
// InnerGameEffects.cpp (consumable and legendary hooks). The screen itself is
// built by InnerGameLayout.cpp, its animations by InnerGameAnimations.cpp.
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "duel/Deste.h"
#include "save/RoundInfo.h"
#include "items/CharacterStats.h"
#include "items/Item.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Behaviour.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Text.h"
#include "world/Consumable.h"
#include "world/DialogData.h"
#include "save/Enemy.h"

namespace hellhand {

class AchievementSave;
class CampaignSave;
class DungeonSave;
class CharacterEquipment;
class CharacterInventory;
class CharacterConsInventory;

// Scene and template names of the duel.
inline constexpr const char* kGameSceneName = "GameScene";
inline constexpr const char* kCardTemplate = "Duel/Card";
inline constexpr const char* kCombatLogRowTemplate = "Duel/CombatLogRow";
// The story dialog overlay (registered by the dialog screen's own code).
inline constexpr const char* kDialogScreenTemplate = "DialogScreen";
// The consumable shop overlay (registered by the shop's own code).
inline constexpr const char* kConsShopTemplate = "ConsShopScreen";
// Interstitial advert placement.
inline constexpr const char* kNonRewardedPlacementId = "video";

// Registers "GameScene" and the duel's templates with the engine.
void RegisterDuelScene();
// Builds the duel screen's nodes under the scene (canvases included).
void BuildGameSceneLayout(platform::Scene& scene);

class InnerGame : public platform::Behaviour {
public:
    InnerGame();
    ~InnerGame() override;

    // Opening of the duel screen.
    void Start() override;
    // Per-frame dispatch of the animation signals.
    void Update(float dt) override;

    // ---- round: buttons ----
    void BetBtnClick(bool withVengeance);
    void HitBtnClick();
    void StandBtnClick();
    void DoubleClick();
    // ---- round: continuations after the animations ----
    void BetBtnAfterAnimation();
    void HitBtnAfterAnimation();
    void DoubleBtnAfterAnimation();
    void StandBtnAfterAnimation();
    // ---- round: draws and reset ----
    Kart KartCek(std::vector<Kart>& deste);
    Kart KasaCek(std::vector<Kart>& deste);
    void GameReset();
    bool HitFromDoubleLost();

    // ---- resolution ----
    void EliKaybet(bool oyuncu);
    void AddCombatLogRow(const std::string& combatTxt);

    // ---- set-up, ending, leaving ----
    void LoadLevelSpecific();
    void OpenDialogScreen(DialogData::DialogType currentStage);
    void PostCombatAnimation();
    void GameEnding();
    void BackToMenuBtn();
    void GameSceneClose();
    void ShowInterstitialAd();
    void ToggleMusic();
    // The ending panel's next-level button: the run's next duel.
    void NextLevelBtn();
    // The give-up button asks first; the confirmation calls GameSceneClose.
    void GiveUpBtnClick();
    void GiveUpCancelClick();

    // ---- consumables (filled in with the consumables of the duel) ----
    void GameConsumableClick(int consId);
    void ConsEffectUse(int consId, bool activate);
    void ConsEffectController(int consId);
    void BuffDurationControl();
    void ActivateOwnedConsItems(bool active);
    void FillGameConsItems();
    void FillOwnedConsItems();
    void GameConsBuffRemoveClick();
    void OpenConsShopPanel();

    // ---- legendary effects (filled in with the legendary effects) ----
    void FillEquippedLegsEffects();
    // Evaluates one legendary effect; the answer is read only for FlawlessMirror.
    bool LegendaryEffectController(Item::LegendaryName legendaryName);
    void HandleLegEffectDetailPanel();
    // A dropped item's press-and-hold preview (bound by the character screen's code).
    void AttachItemPreview(platform::Node& image, const Item::Ptr& item);

    // Whether the duel could find its enemy; false: the run's data was impossible
    // and the screen is going back to the run's menu.
    bool HasEnemy() const { return currentEnemy != nullptr; }

private:
    friend struct InnerGameProbe;  // tests

    // ---- helpers ----
    bool IsDungeon() const;
    platform::Node* FindNode(const char* name) const;
    platform::Button* ButtonOf(const platform::NodeHandle& node) const;
    platform::Animator* AnimatorOf(const platform::NodeHandle& node) const;
    void SetButton(const platform::NodeHandle& node, bool enabled);
    void SetTextOf(const platform::NodeHandle& node, const std::string& text);
    void SetFill(const platform::NodeHandle& node, float amount);
    void RefreshPlayerHp();
    void RefreshEnemyHp();
    // Shows the bet row or the play row, whichever the round needs.
    void RefreshActionRows();
    // Impossible run data: log, settle as given up, back to the run's menu.
    void AbandonForBadData(const std::string& why);
    // Ends the run as retired in its run save (earnings stay for the menu to settle).
    void RetireRun();
    void ChangeToRunMenu();
    void ShowDroppedItem(const platform::NodeHandle& image, const Item::Ptr& item);
    void BindControls();
    // The level's enemy from the run save, or null when the save cannot give one.
    std::shared_ptr<Enemy> FindLevelEnemy(std::string* why) const;
    std::vector<Kart>& DeckList();
    // A story dialog or the give-up question is over the table.
    bool ModalOpen() const;

    // ---- round state ----
    std::optional<Deste> deck;  // built when the screen opens and at every reset
    std::vector<Kart> playerHand, enemyHand;
    int playerPoints = 0, enemyPoints = 0;
    int aceCountPlayer = 0, aceCountEnemy = 0;
    RoundInfo roundInfo;
    float mastery = 0;
    float critDamage = 0;
    float primeMasteryBonus = 0;
    int enemyDmg = 0;
    int vengeanceModifier = 2;
    bool betBtnClicked = false, hitBtnClicked = false, doubleBtnClicked = false, standBtnClicked = false;
    int enemyCardLocX = -200, enemyCardLocY = 100;

    // ---- player and enemy numbers ----
    float stamina = 0, maxStamina = 0;
    float hitChance = 0, reflectChance = 0, dodgeChance = 0, lifeSteal = 0;
    float goldDrop = 0, itemDrop = 0;
    float coldResist = 0, fireResist = 0, lightningResist = 0, poisonResist = 0, physicalResist = 0;
    float toxicity = 0;
    int healingReservoir = 0;
    int enemyHp = 0;
    std::shared_ptr<Enemy> currentEnemy;
    platform::NodeHandle currentEnemyObj;
    std::vector<RoundInfo> roundsLog;
    CharacterStats::StatTable calcdStats;

    // ---- saves ----
    std::shared_ptr<AchievementSave> achiSave;
    std::shared_ptr<CampaignSave> campaignSave;
    std::shared_ptr<DungeonSave> dungeonSave;
    std::shared_ptr<CharacterEquipment> charEquipment;
    std::shared_ptr<CharacterInventory> charInventory;
    std::shared_ptr<CharacterConsInventory> charConsInventory;
    Item::Ptr newItem;
    bool musicOn = true;

    // ---- legendary effect state (one entry per equipped effect) ----
    std::map<Item::LegendaryName, Item::Ptr> equippedLegEffects;
    std::map<Item::LegendaryName, int> legEffectChangedAmounts;
    std::map<Item::LegendaryName, bool> legEffectActive;

    // ---- screen ----
    platform::NodeHandle betBtn, vengeanceBtn, hitBtn, standBtn, doubleBtn;
    platform::NodeHandle playerHpTxt, playerToxicityTxt, enemyHpTxt;
    platform::NodeHandle playerHpBarFill, playerToxicityBarFill, enemyHpBarFillLeft, enemyHpBarFillRight;
    platform::NodeHandle leftPanel, combatLogTxt, gameConsPanel, enemyPointsGlowEffect;
    platform::NodeHandle enemyCardsPanel, playerPointsTxt, enemyPointsTxt, combatLogContent;
    platform::NodeHandle guiCanvas, mainCanvas, mainMusic, musicToggleBtn;
    platform::NodeHandle endGamePanel, giveUpBtn, giveUpConfirmPanel, betRow, playRow;
    platform::NodeHandle playerPointsBadge, backToMenuBtn, nextLvlBtn;
    platform::NodeHandle leftCombatTxt, rightCombatTxt;  // on the enemy's picture
    platform::NodeHandle currentCardObj;  // the last player card (its deal animation)
    bool started_ = false;
    bool duelOver_ = false;
    bool endingDone_ = false;
    bool leaving_ = false;
};

// Animation-state callbacks of the duel's animators.
class CombatBehaviour : public platform::StateBehaviour {
public:
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& info) override;
};
class DrawCardBehaviour : public platform::StateBehaviour {
public:
    void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& info) override;
    void OnStateExit(platform::Animator&, const platform::AnimatorStateInfo&) override {}
};
class GlowUpBehaviour : public platform::StateBehaviour {
public:
    void OnStateUpdate(platform::Animator&, const platform::AnimatorStateInfo&) override {}
    void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& info) override;
};

// The duel's animator definitions (shared by every screen).
namespace duel_anim {
std::shared_ptr<const platform::AnimatorController> CardController();
std::shared_ptr<const platform::AnimatorController> EnemyController();
std::shared_ptr<const platform::AnimatorController> GlowController();
std::shared_ptr<const platform::AnimatorController> LeftPanelController();
// Where player hand slot n (1..5) lies on the game canvas, and its tilt.
platform::Vec2 PlayerSlot(int n);
float PlayerSlotRotation(int n);
// Where the enemy's portrait ("MonsterImg") rests, anchored at the top of the canvas.
inline constexpr platform::Vec2 kPortraitPos{85, -232};
inline constexpr platform::Vec2 kPortraitSize{470, 626};
// Length of one deal animation, seconds (unscaled).
inline constexpr float kDealSeconds = 0.3f;
}  // namespace duel_anim

}  // namespace hellhand
