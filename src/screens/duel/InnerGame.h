#pragma once
// The duel screen's controller ("GameScene"): a series of blackjack hands
// against the enemy, who deals. The duel's order lives in duel/DuelFlow
// (the rules beside it in src/duel/); this keeps the duel's operations by
// their names, each handing its step to the flow, and plays the events the
// flow returns on the nodes (DuelEventPlayer). A button starts an animation;
// once it has landed the late step tells the flow, in the frame it ends.
//
// The duel's words are Turkish (see duel/Kart.h): Kart card, Deste deck,
// KartCek the player draws a card, KasaCek the dealer ("kasa") draws,
// EliKaybet resolve the hand: EliKaybet(true) means the PLAYER lost it. Card
// fields deger value, isim name, tip suit (kupa hearts, maca spades, sinek
// clubs, karo diamonds), rakam rank. stamina = health, mastery = damage of a
// won hand.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "duel/DuelEnding.h"
#include "duel/DuelFlow.h"
#include "duel/DuelRun.h"
#include "duel/DuelState.h"
#include "duel/LegendaryEffects.h"
#include "platform/scene/Behaviour.h"
#include "screens/common/ScreenController.h"
#include "screens/duel/InnerGameLayout.h"
#include "screens/duel/InnerGameTable.h"
#include "screens/help/GuideTips.h"
#include "world/DialogData.h"

namespace hellhand {

struct ConsumableChange;
class DuelEventPlayer;

class InnerGame : public ScreenController {
  public:
    InnerGame();
    void Start() override;               // the opening
    void Update(float dt) override;      // the table's clock
    void LateUpdate(float dt) override;  // the animation signals
    // The window turned: the portrait, the cards in hand and the rounds log's
    // room are placed for it (the layout moves the rest).
    void OnArrange(platform::Orientation o) override;
    bool Landscape() const;
    // Where the floating numbers rise: on the portrait, or right of the
    // player's health (top-anchored on the float layer).
    platform::Vec2 FloatSpot(bool onPlayer) const;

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
    void OpenHowToPlayPage();  // the "?" of the top bar (F1)

    // ---- consumables, legendary effects (rules: duel/ConsumableEffects.h, LegendaryEffects.h)
    // ----
    void GameConsumableClick(int consId);
    // The question before a drink that would mostly be wasted: drink or keep it.
    void AnswerDrinkQuestion(bool drink);
    // The question when the window is closed mid-duel: close (the run is
    // retired) or keep playing.
    void AnswerCloseQuestion(bool close);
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
    // A potion's panel scrolled into view on the bar; the bar's ends shown
    // while more lie beyond them.
    void RevealOnBar(platform::Node& panel);
    void RefreshBarEnds();
    void FillEquippedLegsEffects();
    bool LegendaryEffectController(
        Item::LegendaryName legendaryName);  // the answer: FlawlessMirror only
    void FillLegEffectDescription(const Item& relatedLeg);
    void HandleLegEffectDetailPanel();  // the per-frame step of the effect detail panel
    // A details panel held open (`beside` null): over the table, dimming it.
    // Opened by hover or right click: beside the element, above the table,
    // which stays in full view.
    void PlaceDetailsPanel(platform::Node& panel, platform::Node* beside);
    // The legendary icon whose hover or right click opened the effect panel.
    platform::NodeHandle legPeekAnchor;
    // Escape or Back: a panel opened by hover or right click, lying over the
    // table, closes first. True when one closed.
    bool CloseTopmostOnTable();
    void AttachItemPreview(platform::Node& image, const Item::Ptr& item);

    // The effect icons' hold flags (InnerGameOnHoldLegs), at most one set.
    bool leftRingDescriptionDown = false, rightRingDescriptionDown = false,
         braceletDescriptionDown = false, necklaceDescriptionDown = false;
    // For the hold panels: whether a consumable's button is unlocked between
    // rounds now, how many the player owns, what a screen text shows.
    bool ConsButtonUnlocked(int consId) const;
    // The bar's panel of a consumable ("GameConsItem" + id + "Panel").
    static std::string ConsPanelName(int consId);
    int OwnedConsumables(int consId) const;
    void ShowConsLook(int consId);
    std::string ShownText(std::string_view name) const;

    // The duel's numbers and hand, as the rules keep them (tests set up scenes with it).
    DuelState& State() { return flow.MutableState(); }
    const DuelState& State() const { return flow.State(); }
    // The duel itself: its commands, its events (tests and records subscribe here).
    DuelFlow& Flow() { return flow; }
    // The dealer's cards on the table, with their pictures: this hand's, or
    // the decided hand's while it is kept in view.
    const std::vector<Kart>& DealerCards() const {
        return dealerCards_.empty() ? keptDealerCards_ : dealerCards_;
    }
    // The player's next action clears a decided hand kept on the table (not
    // during its first moment); a duel's ending waiting behind it then shows.
    void ReleaseTable();

  private:
    friend class DuelEventPlayer;
    void Play(const DuelEvents& events);
    // A node's text, or whether it shows, by its name.
    void SetTextOf(std::string_view name, const std::string& text) { SetText(Find(name), text); }
    void ShowNode(std::string_view name, bool on) { SetActive(Find(name), on); }
    void RefreshPlayerHp();
    void RefreshEnemyHp();
    void RefreshActionRows();  // the bet row or the play row, whichever the hand needs
    void AfterTheRound();      // once the decided hand's hold is over: the next round or the ending
    void BindControls();
    void ShowMusicOn();      // the player and the switch follow musicOn
    bool ModalOpen() const;  // a story dialog or the give-up question covers the table
    void AbandonForBadData();
    std::string CloseQuestionText() const;
    void ChangeToRunMenu();
    void ShowEnding(const DuelEnding& ending);
    // The ending's panel (its texts when the duel was decided), at once or
    // once the kept final hand is released.
    void ShowEndingPanel(const DuelEnding* ending);
    // The bet buttons' lines (what a won hand deals, a lost one costs) and the
    // enemy's element and rank beside the portrait.
    void RefreshStakes();
    void ShowEnemyTags(const Enemy& enemy);
    void ShowDroppedItem(platform::Node* image, const Item::Ptr& item);
    void ShowItemDetails(const Item::Ptr& item);  // a dropped item tapped: its details
    void CloseItemDetails();
    // Effects on screen: what a rule changed, the icons, the buff panel.
    void RefreshToxicity();
    void PlaceEnemy(const std::shared_ptr<const Enemy>& enemy);
    void PlaceEnemyFor(platform::Orientation o);
    void SizeCombatLog();  // smaller in portrait while the legendary effects show
    void ShowLegendarySlots();
    void ApplyConsumableChange(const ConsumableChange& change);
    void ShowConsumableLock();
    void ShowLegendaryOutcome(const LegendaryOutcome& outcome);
    void ShowEffectFloat(platform::Node& near, const std::string& text, float dx, float dy);
    void ShowBuffPanel(bool on);
    void RefreshBuffRounds();
    void BindEffectControls();
    // The floating texts rise from whoever the round's result struck.
    void ShowFloatingTexts();
    // A newcomer's tips (InnerGameGuide.cpp): the one due now and the control
    // it speaks of, shown, followed and dismissed.
    std::optional<GuideTip> DueTip(platform::Node*& target, bool& onEnding);
    void UpdateGuide(float dt);
    void DismissTip(bool all);
    void BindGuide();

    DuelFlow flow;  // the duel's state, run and order
    bool started_ = false, musicOn = true;
    int enemyCardLocX = -200, enemyCardLocY = 100;  // the next dealer card's place
    // The hands as the table shows them, each card with its picture; cleared
    // with the rules' hands.
    std::vector<Kart> playerCards_, dealerCards_;
    std::vector<Kart> keptDealerCards_;        // the decided hand's, while it is kept
    std::optional<DuelEnding> pendingEnding_;  // waits for the kept final hand's release
    std::string stakesShown_;
    int askedDrink_ = 0;      // the consumable whose drink waits for the question
    bool backTaken_ = false;  // this frame's Escape closed a details panel, and only that
    std::vector<platform::NodeHandle> itemDetailRows_;
    platform::NodeHandle barScroll_, barAbove_, barBelow_;  // the potion bar and its ends
    std::vector<platform::NodeHandle> peekers_;  // the elements with a hover/right-click panel
    std::map<std::string, platform::Vec2> heldSizes_;  // each details card's size when held
    GuideTips guide_;
    std::optional<GuideTip> shownTip_;
    int hitStandRound_ = -1;     // the round whose first decision taught hit and stand
    bool lastHandLost_ = false;  // the vengeance tip's moment
    float guideClock_ = 0;
    platform::NodeHandle guideCard_, dropTipCard_, guideRing_;
    GameSceneNodes ui;  // the screen's nodes, found at the opening
    // Which effect slot (1 left ring, 2 right ring, 3 bracelet, 4 necklace)
    // holds each worn legendary; the slot whose details show (0: none).
    std::map<Item::LegendaryName, int> legSlotOf;
    int legPanelKind_ = 0;
    // The table button the focus ring was on when it was pressed: the step's
    // animation disables it (the engine moves the ring away meanwhile), and
    // the ring comes back to the table once the next step is ready.
    platform::NodeHandle ringPressed_;
    platform::NodeHandle buffPanel, buffDialogPanel, legEffectDetailPanel, consDetailsPanel,
        itemPreviewPanel;
    DuelTable table;  // the cards, totals, stakes and result word as the table shows them
};

}  // namespace hellhand
