/*
 * Shows details of a control on the duel table in two ways: a peek, opened by resting the mouse or
 * by a right click, and a hold, open while the press lasts. The shared base keeps the hover timer
 * and the peeking flag and calls Peek to show or hide; the dealer's cards, the consumable buttons
 * and the legendary icons each supply their own Peek and press handlers. A press ends a running
 * peek before the hold starts, so each handler calls the base first. Cards and consumables fill a
 * panel here, while legendary icons set flags and an anchor on the game.
 */
#include "screens/duel/InnerGameOnHold.h"

#include <algorithm>
#include <string>

#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/Ui.h"
#include "screens/duel/InnerGame.h"
#include "world/ConsumableData.h"
#include "world/ConsumableShop.h"

namespace hellhand {

using platform::Button;
using platform::Image;
using platform::Node;

// ---- hover and right click ----

void HoldPeek::OnAttached() {
    auto* handler = GetNode().GetComponent<platform::PointerHandler>();
    // The callbacks capture this component, so the handler must not call them once it is
    // destroyed.
    if (!handler) handler = &GetNode().AddComponent<platform::PointerHandler>();
    handler->OnHover([this](bool over) { OnHover(over); });
    handler->OnSecondary([this] {
        peeking = true;
        Peek(true);
    });
}

void HoldPeek::OnHover(bool over) {
    hovered_ = over;
    hoverTime_ = 0;
    // Leaving closes a peek however it was opened. A hold leaves peeking false, so its panel stays
    // until the release.
    if (!over && peeking) {
        peeking = false;
        Peek(false);
    }
}

void HoldPeek::Update(float dt) {
    if (!hovered_ || peeking) return;
    hoverTime_ += dt;
    if (hoverTime_ >= kHoverSeconds) {
        peeking = true;
        Peek(true);
    }
}

// Returns true if a peek was open and is now closed, so the caller can tell whether the call had
// any effect.
bool HoldPeek::Dismiss() {
    if (!peeking) return false;
    peeking = false;
    hoverTime_ = -1e9f;  // not again until the mouse comes back
    Peek(false);
    return true;
}

void HoldPeek::OnPointerDown() {
    // A press takes over from a peek: its own panel rules apply.
    hoverTime_ = -1e9f;  // no hover panel again until the mouse comes back
    if (peeking) {
        peeking = false;
        Peek(false);
    }
}

// ---- the dealer's cards ----

void InnerGameOnHoldCards::OnPointerDown() {
    // This must come first: it may call Peek(false), which would hide the panel if it had already
    // been opened for the hold.
    HoldPeek::OnPointerDown();
    if (Node* p = enemyCardsPanel.Get(); p && game) game->PlaceDetailsPanel(*p, nullptr);
    ShowEnemyCardsPanel(true);
}

void InnerGameOnHoldCards::Peek(bool show) {
    if (Node* p = enemyCardsPanel.Get(); p && game && show) game->PlaceDetailsPanel(*p, &GetNode());
    ShowEnemyCardsPanel(show);
}

void InnerGameOnHoldCards::OnPointerUp() {
    ShowEnemyCardsPanel(false);
}

void InnerGameOnHoldCards::ShowEnemyCardsPanel(bool active) {
    Node* panel = enemyCardsPanel.Get();
    if (!panel) return;
    if (active && game) {
        // The dealer's cards as the table shows them (the hole card face down), larger.
        if (Node* row = panel->FindDescendant("EnemyCardsHoldRow")) {
            const auto& hand = game->DealerCards();
            // Capped at the number of slots, so the row stays centred when the hand has more cards
            // than the row can show.
            const float shown = static_cast<float>(
                std::min<size_t>(hand.size(), static_cast<size_t>(row->ChildCount())));
            for (int i = 0; i < row->ChildCount(); ++i) {
                Node* slot = row->Child(i);
                const bool has = static_cast<size_t>(i) < hand.size();
                slot->SetActive(has);
                if (!has) continue;
                // Centres the row on 0 with 178 between cards: two cards sit at -89 and 89, three
                // at -178, 0 and 178.
                slot->SetPosition((static_cast<float>(i) - (shown - 1) / 2) * 178.0f, 0);
                auto* img = slot->GetComponent<Image>();
                Node* card = hand[static_cast<size_t>(i)].gameObject.Get();
                auto* onTable = card ? card->GetComponent<Image>() : nullptr;
                if (img && onTable) img->SetPicture(onTable->picture);
            }
        }
        const bool dealt = !game->DealerCards().empty();
        // The totals are taken from the table's own labels, so the panel tells no more than the
        // table does.
        if (Node* t = panel->FindDescendant("EnemyCardsHoldTxt"))
            platform::ui::SetText(t, dealt ? "Dealer shows " + game->ShownText("EnemyPointsTxt")
                                           : std::string("No cards on the table yet"));
        if (Node* t = panel->FindDescendant("EnemyCardsHoldPlayerTxt"))
            platform::ui::SetText(
                t, dealt ? "You hold " + game->ShownText("PlayerPointsTxt") : std::string());
    }
    panel->SetActive(active);
}

// ---- a consumable button ----

void InnerGameOnHoldCons::SetFill(float amount) {
    if (Node* f = gameConsIconFill.Get())
        if (auto* img = f->GetComponent<Image>())
            img->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
}

void InnerGameOnHoldCons::OnPointerDown() {
    HoldPeek::OnPointerDown();
    obj = GetNode().Handle();
    // Notes that the button was enabled at the press, so that the release doesn't enable one that
    // was locked.
    if (auto* b = GetNode().GetComponent<Button>(); b && b->interactable)
        buttonPassiveChanged = true;
    timeMouseDown = 0;
    if (Node* fill = GetNode().FindDescendant("GameConsIconFill"))
        gameConsIconFill = fill->Handle();
    mouseDown = true;
    restoreButton_ = false;
}

// Runs the hold's clock while the mouse is down and the hover clock otherwise, so the two never
// advance in the same frame.
void InnerGameOnHoldCons::Update(float dt) {
    if (restoreButton_) {
        // The click of the long press's release has been refused; the
        // button is as the lock says again (a locked button stays locked).
        restoreButton_ = false;
        // Asks the game again instead of just enabling, since the lock may have changed during the
        // hold. Without a game the button stays disabled.
        if (auto* b = GetNode().GetComponent<Button>())
            b->interactable = game && game->ConsButtonUnlocked(consId);
    }
    if (!mouseDown) {
        HoldPeek::Update(dt);
        return;
    }
    timeMouseDown += dt;
    if (timeMouseDown > kFillStartSeconds) {
        // Grows by 4 a second, so an empty ring is full after a quarter of a second; SetFill stops
        // it at 1.
        if (Node* f = gameConsIconFill.Get())
            if (auto* img = f->GetComponent<Image>()) SetFill(img->fillAmount + 4 * dt);
    }
    if (timeMouseDown > kPanelSeconds) {
        Node* panel = consDetailsPanel.Get();
        // Once the panel is showing, later frames of the same hold skip placing and filling it
        // again.
        if (panel && !panel->ActiveInHierarchy()) {
            if (game) game->PlaceDetailsPanel(*panel, nullptr);  // held: over the table
            ShowConsDescPanel(true);
        }
    }
}

// Uses the same time limit as Update, so a release that counts as a long press is one for which
// the panel was due.
void InnerGameOnHoldCons::OnPointerUp() {
    auto* b = GetNode().GetComponent<Button>();
    if (timeMouseDown > kPanelSeconds) {
        // A long press is not a tap: no click on this release.
        if (b) b->interactable = false;
        restoreButton_ = buttonPassiveChanged;
        buttonPassiveChanged = false;
    } else if (buttonPassiveChanged) {
        if (b) b->interactable = true;
        buttonPassiveChanged = false;
    }
    timeMouseDown = 0;
    mouseDown = false;
    SetFill(0);
    ShowConsDescPanel(false);
}

void InnerGameOnHoldCons::ShowConsDescPanel(bool active) {
    Node* panel = consDetailsPanel.Get();
    if (!panel) return;
    if (active) {
        // Read at each opening, so the owned count is current then; it isn't refreshed while the
        // panel stays open.
        const Consumable c = ConsumableData::GetConsumable(static_cast<Consumable::Type>(consId));
        if (Node* n = panel->FindDescendant("ConsDetailsName")) platform::ui::SetText(n, c.name);
        if (Node* n = panel->FindDescendant("ConsDetailsDescription"))
            platform::ui::SetText(n, c.description);
        if (Node* n = panel->FindDescendant("ConsDetailsInfo")) {
            const int owned = game ? game->OwnedConsumables(consId) : 0;
            std::string info = "Toxicity +" + std::to_string(c.toxicityCost) + "   Owned " +
                               ConsumableShop::OwnedText(owned, c.maxCapacity);
            platform::ui::SetText(n, info);
        }
        if (Node* n = panel->FindDescendant("ConsDetailsIcon"))
            if (auto* img = n->GetComponent<Image>()) img->SetPicture(c.iconObj);
    }
    panel->SetActive(active);
}

// ---- a legendary effect icon ----

namespace {
// Writes all four flags each time, so at most one is set: 2 leaves just the right ring's on, and 0
// clears them all.
void SetLegFlags(InnerGame* game, int descKind) {
    if (!game) return;
    game->leftRingDescriptionDown = descKind == 1;
    game->rightRingDescriptionDown = descKind == 2;
    game->braceletDescriptionDown = descKind == 3;
    game->necklaceDescriptionDown = descKind == 4;
}
}  // namespace

void InnerGameOnHoldLegs::OnPointerDown() {
    // Ending a peek clears the flags and the anchor, so this has to run before the flags are set
    // for the hold.
    HoldPeek::OnPointerDown();
    if (game) game->legPeekAnchor.Reset();  // held: the panel over the table
    platform::Log::Info(std::to_string(descKind));
    if (descKind >= 1 && descKind <= 4) SetLegFlags(game, descKind);
}

void InnerGameOnHoldLegs::OnPointerUp() {
    SetLegFlags(game, 0);
}

void InnerGameOnHoldLegs::Peek(bool show) {
    // The anchor is this icon during a peek and empty otherwise; the press handler also empties
    // it, which puts a held panel over the table.
    if (game) game->legPeekAnchor = show ? GetNode().Handle() : platform::NodeHandle();
    if (show && descKind >= 1 && descKind <= 4)
        SetLegFlags(game, descKind);
    else if (!show)
        SetLegFlags(game, 0);
}

void InnerGameOnHoldCons::Peek(bool show) {
    // The panel is placed beside this button only when opening; hiding needs no position.
    if (Node* p = consDetailsPanel.Get(); p && game && show)
        game->PlaceDetailsPanel(*p, &GetNode());
    ShowConsDescPanel(show);
}

}  // namespace hellhand
