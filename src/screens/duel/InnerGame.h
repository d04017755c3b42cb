#pragma once
// The duel screen's controller ("GameScene"): a series of blackjack hands
// against the enemy, who deals. The rules live in src/duel/ (DuelRound,
// HandResolution, DuelEnding, DuelRun, the effects); this keeps the duel's
// operations by their names and shows what the rules did (members by concern
// in InnerGame*.cpp). A button starts an animation; the per-frame step runs the
// continuation once it has ended.
//
// Glossary (Turkish names kept from the duel's design; see duel/Kart.h):
// Kart card, Deste deck, KartCek the player draws a card, KasaCek the dealer
// ("kasa") draws, EliKaybet resolve the hand: EliKaybet(true) means the
// PLAYER lost it. Card fields deger value, isim name, tip suit (kupa hearts,
// maca spades, sinek clubs, karo diamonds), rakam rank. stamina = health,
// mastery = damage of a won hand.
#include <string>
#include <string_view>
#include <vector>

#include "duel/DuelRun.h"
#include "duel/DuelState.h"
#include "platform/scene/Behaviour.h"
#include "screens/common/FindOnScreen.h"
#include "screens/duel/InnerGameLayout.h"
#include "world/DialogData.h"

namespace hellhand {

struct DuelEnding;

class InnerGame : public platform::Behaviour {
public:
    void Start() override;           // the opening
    void Update(float dt) override;  // the animation signals

    // ---- the hand ----
    void BetBtnClick(bool withVengeance);
    void HitBtnClick();
    void StandBtnClick();
    void DoubleClick();
    void BetBtnAfterAnimation();
    void HitBtnAfterAnimation();
    void DoubleBtnAfterAnimation();
    void StandBtnAfterAnimation();
    Kart KartCek(std::vector<Kart>& deste);
    Kart KasaCek(std::vector<Kart>& deste);
    void GameReset();
    bool HitFromDoubleLost();
    void EliKaybet(bool oyuncu);
    void AddCombatLogRow(const std::string& combatTxt);

    // ---- opening, after each round, ending, leaving ----
    void LoadLevelSpecific();
    void OpenDialogScreen(DialogData::DialogType currentStage);
    void PostCombatAnimation();
    void GameEnding();
    void BackToMenuBtn();
    void GameSceneClose();  // give up (after GiveUpBtnClick's question)
    void GiveUpBtnClick();
    void GiveUpCancelClick();
    void NextLevelBtn();  // the ending panel: the run's next duel
    void ShowInterstitialAd();
    void ToggleMusic();

    // ---- consumables, legendary effects (rules: duel/ConsumableEffects.h, LegendaryEffects.h) ----
    void GameConsumableClick(int consId);
    void ConsEffectUse(int consId, bool activate);
    void ConsEffectController(int consId);
    void BuffDurationControl();
    void ActivateOwnedConsItems(bool active);
    void FillGameConsItems();
    void FillOwnedConsItems();
    void GameConsBuffRemoveClick();
    void OpenConsShopPanel();
    void FillEquippedLegsEffects();
    bool LegendaryEffectController(Item::LegendaryName legendaryName);  // the answer: FlawlessMirror only
    void HandleLegEffectDetailPanel();
    void AttachItemPreview(platform::Node& image, const Item::Ptr& item);

    // The duel's numbers and hand, as the rules keep them (tests set up scenes with it).
    DuelState& State() { return state; }

private:
    // Every lookup of the screen: the node (T = Node) or its component T; a missing one is logged.
    template <class T = platform::Node>
    T* Find(std::string_view name) const {
        return FindOnScreen<T>(GetNode(), FindScope::Scene, name, "InnerGame: the duel screen");
    }
    void SetTextOf(std::string_view name, const std::string& text);
    void ShowNode(std::string_view name, bool on);
    void RefreshPlayerHp();
    void RefreshEnemyHp();
    void RefreshActionRows();  // the bet row or the play row, whichever the hand needs
    void BindControls();
    bool ModalOpen() const;  // a story dialog or the give-up question covers the table
    void AbandonForBadData(const std::string& why);
    void ChangeToRunMenu();
    void ShowEnding(const DuelEnding& ending);
    void ShowDroppedItem(platform::Node* image, const Item::Ptr& item);

    DuelState state;
    DuelRun run;
    bool started_ = false, musicOn = true;
    int enemyCardLocX = -200, enemyCardLocY = 100;  // the next dealer card's place
    GameSceneNodes ui;  // the screen's nodes, found at the opening
};

}  // namespace hellhand
