#pragma once
// The duel screen's controller ("GameScene"): a series of blackjack hands
// against the enemy, who deals. The rules live in src/duel/ (DuelRound,
// HandResolution, DuelEnding, DuelRun, the effects); this keeps the duel's
// operations by their names and shows what the rules did (members by concern
// in InnerGame*.cpp). A button starts an animation; the late step runs the
// continuation in the frame it ends.
//
// Glossary (Turkish names kept from the duel's design; see duel/Kart.h):
// Kart card, Deste deck, KartCek the player draws a card, KasaCek the dealer
// ("kasa") draws, EliKaybet resolve the hand: EliKaybet(true) means the
// PLAYER lost it. Card fields deger value, isim name, tip suit (kupa hearts,
// maca spades, sinek clubs, karo diamonds), rakam rank. stamina = health,
// mastery = damage of a won hand.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "duel/DuelRun.h"
#include "duel/DuelState.h"
#include "duel/LegendaryEffects.h"
#include "platform/scene/Behaviour.h"
#include "screens/common/FindOnScreen.h"
#include "screens/duel/InnerGameLayout.h"
#include "screens/duel/InnerGameTable.h"
#include "world/DialogData.h"

namespace hellhand {

struct DuelEnding;
struct ConsumableChange;

class InnerGame : public platform::Behaviour {
  public:
    void Start() override;               // the opening
    void Update(float dt) override;      // the table's clock
    void LateUpdate(float dt) override;  // the animation signals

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

    // ---- consumables, legendary effects (rules: duel/ConsumableEffects.h, LegendaryEffects.h)
    // ----
    void GameConsumableClick(int consId);
    void ConsEffectUse(int consId, bool activate);
    void ConsEffectController(int consId);
    void BuffDurationControl();
    void ActivateOwnedConsItems(bool active);
    void FillGameConsItems();
    void FillOwnedConsItems();
    // The buff icon's press: fills and shows the buff dialog (between rounds only).
    void FillBuffDialogPanel(platform::Node& buffDialogPanel);
    void CloseBuffDialog();
    void GameConsBuffRemoveClick();
    void OpenConsShopPanel();
    void FillEquippedLegsEffects();
    bool LegendaryEffectController(
        Item::LegendaryName legendaryName);  // the answer: FlawlessMirror only
    void FillLegEffectDescription(const Item& relatedLeg);
    void HandleLegEffectDetailPanel();  // the per-frame step of the effect detail panel
    void AttachItemPreview(platform::Node& image, const Item::Ptr& item);

    // The effect icons' hold flags (InnerGameOnHoldLegs), at most one set.
    static inline bool leftRingDescriptionDown = false, rightRingDescriptionDown = false,
                       braceletDescriptionDown = false, necklaceDescriptionDown = false;
    // For the hold panels: whether a consumable's button is unlocked between
    // rounds now, how many the player owns, what a screen text shows.
    bool ConsButtonUnlocked(int consId) const;
    int OwnedConsumables(int consId) const;
    void ShowConsLook(int consId);
    std::string ShownText(std::string_view name) const;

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
    void AfterTheRound();      // once the decided hand's hold is over: the next round or the ending
    void BindControls();
    void ShowMusicOn();      // the player and the switch follow musicOn
    bool ModalOpen() const;  // a story dialog or the give-up question covers the table
    void AbandonForBadData(const std::string& why);
    void ChangeToRunMenu();
    void ShowEnding(const DuelEnding& ending);
    void ShowDroppedItem(platform::Node* image, const Item::Ptr& item);
    // Effects on screen: what a rule changed, the icons, the buff panel.
    void RefreshToxicity();
    void ApplyConsumableChange(const ConsumableChange& change);
    void ShowLegendaryOutcome(const LegendaryOutcome& outcome);
    void ShowEffectFloat(platform::Node& near, const std::string& text, float dx, float dy);
    void ShowBuffPanel(bool on);
    void RefreshBuffRounds();
    void BindEffectControls();
    // The floating texts rise from whoever the round's result struck.
    void ShowFloatingTexts();

    DuelState state;
    DuelRun run;
    bool started_ = false, musicOn = true;
    bool vengeanceBet_ =
        false;  // this hand was bet with vengeance (its chip stays through a double)
    int enemyCardLocX = -200, enemyCardLocY = 100;  // the next dealer card's place
    GameSceneNodes ui;                              // the screen's nodes, found at the opening
    // The effect slots (left ring, right ring, bracelet, necklace) and which
    // slot holds each worn legendary; the slot whose details show (0: none).
    std::array<LegendarySlot, 4> legSlots{};
    std::map<Item::LegendaryName, int> legSlotOf;
    int legPanelKind_ = 0;
    bool consUnlocked_ = true;  // the consumable buttons' lock (panel 5 is never locked)
    // The table button the focus ring was on when it was pressed: the step's
    // animation disables it (the engine moves the ring away meanwhile), and
    // the ring comes back to the table once the next step is ready.
    platform::NodeHandle ringPressed_;
    platform::NodeHandle buffPanel, buffDialogPanel, legEffectDetailPanel, consDetailsPanel,
        itemPreviewPanel;
    DuelTable table;  // the cards, totals, stakes and result word as the table shows them
};

}  // namespace hellhand
