// A newcomer's first duels teach as they are played: a short tip at the bet,
// at hit and stand, at the first double, after the first lost hand (the
// vengeance bet), with the first potion and with the first item won, each
// shown once (GuideTips keeps which). A tip never blocks the table: its card
// sits over the portrait, a gold ring shows the control it speaks of, and
// taking that control's action counts as having read it. "Got it" closes
// one tip, "Skip tips" all of them; a story dialog or a question over the
// table hides the tip until it is gone.
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/Palette.h"
#include "screens/duel/InnerGame.h"
#include "screens/duel/InnerGameAnimations.h"
#include "world/ConsumableData.h"

namespace hellhand {

using platform::Node;

// ---- layout ----

Node& BuildGuideCard(Node& parent, const std::string& prefix, bool wide) {
    using namespace platform;
    using namespace platform::ui::color;
    // Tall: the words above the two buttons. Wide (a strip): the words at the
    // left, the buttons stacked at the right.
    const float w = wide ? 880 : 620, h = wide ? 262 : 420, textW = wide ? 590 : w - 60;
    Node& card = ui::Panel(parent, prefix + "Card", palette::kInk.WithAlpha(0.96f), 30, true);
    card.SetSize(w, h);
    ui::Label(card, prefix + "TitleTxt", "", 40, TextAlign::Left, kGold, true)
        .SetAnchor(Anchor::TopLeft)
        .SetPosition(30, -18)
        .SetSize(textW, 56);
    Node& body = ui::Label(card, prefix + "Txt", "", 29, TextAlign::TopLeft, kBone);
    body.SetAnchor(Anchor::TopLeft).SetPosition(30, -80).SetSize(textW, wide ? 168 : 210);
    if (auto* t = body.GetComponent<Text>()) {
        t->wrap = true;
        t->lineSpacing = 1.02f;
        t->bestFit = true;
        t->minFontSize = 24;
    }
    Node& ok = ui::MakeButton(card, prefix + "OkBtn", "Got it", ui::ButtonStyle::Primary);
    Node& skip = ui::MakeButton(card, prefix + "SkipBtn", "Skip tips", ui::ButtonStyle::Ghost);
    if (wide) {
        ok.SetAnchor(Anchor::TopRight).SetPosition(-24, -24).SetSize(230, 100);
        skip.SetAnchor(Anchor::BottomRight).SetPosition(-24, 24).SetSize(230, 100);
    } else {
        ok.SetAnchor(Anchor::Bottom).SetPosition(150, 24).SetSize(270, 96);
        skip.SetAnchor(Anchor::Bottom).SetPosition(-150, 24).SetSize(270, 96);
    }
    if (Node* t = skip.FindChild("Text")) t->GetComponent<Text>()->fontSize = 34;
    card.SetActive(false);
    return card;
}

void BuildDuelGuide(Node& layer) {
    using namespace platform;
    // Over the portrait, clear of the table and the bets.
    Node& card = BuildGuideCard(layer, "GuideTip", false);
    card.SetAnchor(Anchor::Top).SetPosition(duel_anim::kPortraitPos.x, -270);
    // The ring round the control a tip speaks of; it takes no taps.
    Node& ring = layer.AddChild("GuideRing");
    ring.SetAnchor(Anchor::Center).SetSize(100, 100);
    auto& img = ring.AddComponent<Image>(palette::kClear);
    img.shape = Shape::Rounded;
    img.cornerRadius = 30;
    img.outlineWidth = 7;
    img.outlineColor = palette::kGold;
    img.shadow = 0;
    img.raycastTarget = false;
    ring.SetActive(false);
}

// ---- the tips ----

std::optional<GuideTip> InnerGame::DueTip(Node*& target, bool& onEnding) {
    target = nullptr;
    onEnding = false;
    if (guide_.AllSeen()) return std::nullopt;
    // The first item: on the victory panel.
    if (Node* end = ui.endGamePanel.Get(); end && end->ActiveInHierarchy()) {
        // An item, or else a boss's charm.
        Node* drop = Find("DroppedItemImage");
        if (!drop || !drop->ActiveInHierarchy()) drop = Find("DroppedCharmImage");
        if (guide_.Seen(GuideTip::Item) || !drop || !drop->ActiveInHierarchy()) return std::nullopt;
        target = drop;
        onEnding = true;
        return GuideTip::Item;
    }
    if (ModalOpen()) return std::nullopt;
    auto enabled = [](const platform::NodeHandle& h) {
        auto* b = ComponentOf<platform::Button>(h);
        Node* n = h.Get();
        return b && b->interactable && n && n->ActiveInHierarchy();
    };
    const DuelNext next = flow.Next();
    if (next == DuelNext::Bet && enabled(ui.betBtn)) {
        if (!guide_.Seen(GuideTip::Bet)) {
            target = ui.betBtn.Get();
            return GuideTip::Bet;
        }
        if (!guide_.Seen(GuideTip::Vengeance) && lastHandLost_) {
            target = ui.vengeanceBtn.Get();
            return GuideTip::Vengeance;
        }
        if (!guide_.Seen(GuideTip::Potion))
            for (int id = 1; id <= ConsumableData::kCount; ++id)
                if (OwnedConsumables(id) > 0 && ConsButtonUnlocked(id)) {
                    target = Find(ConsPanelName(id));
                    return GuideTip::Potion;
                }
        return std::nullopt;
    }
    if (next == DuelNext::Choice && enabled(ui.standBtn)) {
        if (!guide_.Seen(GuideTip::HitStand)) {
            target = ui.playRow.Get();
            return GuideTip::HitStand;
        }
        // The double's tip waits for a hand after the one that taught hit and stand.
        const int round = static_cast<int>(State().roundsLog.size());
        if (!guide_.Seen(GuideTip::Double) && enabled(ui.doubleBtn) && round != hitStandRound_) {
            target = ui.doubleBtn.Get();
            return GuideTip::Double;
        }
    }
    return std::nullopt;
}

void InnerGame::UpdateGuide(float dt) {
    Node* card = guideCard_.Get();
    Node* dropCard = dropTipCard_.Get();
    Node* ring = guideRing_.Get();
    if (!card || !dropCard || !ring) return;
    Node* target = nullptr;
    bool onEnding = false;
    const std::optional<GuideTip> due = DueTip(target, onEnding);
    // A tip that is no longer due was acted on (a bet, a hit, a drink): it
    // counts as read, unless something only covers the table for a while.
    if (shownTip_ && shownTip_ != due) {
        if (due || !ModalOpen()) guide_.MarkSeen(*shownTip_);
        shownTip_.reset();
    }
    if (due && !shownTip_) {
        shownTip_ = due;
        if (*due == GuideTip::HitStand) hitStandRound_ = static_cast<int>(State().roundsLog.size());
        const std::string prefix = onEnding ? "DropTip" : "GuideTip";
        SetTextOf(prefix + "TitleTxt", GuideTips::Title(*due));
        SetTextOf(prefix + "Txt", GuideTips::Text(*due));
        // The potion it speaks of comes into view on the bar.
        if (*due == GuideTip::Potion && target)
            for (Node* n = target->Parent(); n; n = n->Parent())
                if (auto* view = n->GetComponent<platform::ScrollView>()) {
                    view->Reveal(*target);
                    break;
                }
    }
    if (card->Active() != (due && !onEnding)) card->SetActive(due && !onEnding);
    if (dropCard->Active() != (due && onEnding)) dropCard->SetActive(due && onEnding);
    if (ring->Active() != (due && target)) ring->SetActive(due && target);
    if (!due || !target) return;
    // The ring follows its control (a scrolled list, a row that changed).
    const platform::Rect r = target->WorldBounds();
    const platform::Vec2 half = GetNode().GetScene()->CanvasSize() * 0.5f;
    ring->SetPosition(r.x + r.w / 2 - half.x, r.y + r.h / 2 - half.y);
    ring->SetSize(r.w + 28, r.h + 28);
    guideClock_ += dt;
    ring->alpha =
        platform::Engine::Get().reducedMotion ? 1.0f : 0.65f + 0.35f * std::cos(guideClock_ * 4.0f);
}

void InnerGame::DismissTip(bool all) {
    if (all)
        guide_.SkipAll();
    else if (shownTip_)
        guide_.MarkSeen(*shownTip_);
    shownTip_.reset();
    for (const platform::NodeHandle* h : {&guideCard_, &dropTipCard_, &guideRing_})
        if (Node* n = h->Get()) n->SetActive(false);
}

void InnerGame::BindGuide() {
    guide_ = GuideTips::Load();
    for (auto [handle, name] : {std::pair{&guideCard_, "GuideTipCard"},
                                {&dropTipCard_, "DropTipCard"},
                                {&guideRing_, "GuideRing"}})
        if (Node* n = Find(name)) *handle = n->Handle();
    for (const char* prefix : {"GuideTip", "DropTip"}) {
        if (auto* b = Find<platform::Button>(std::string(prefix) + "OkBtn"))
            b->OnClick([this] { DismissTip(false); });
        if (auto* b = Find<platform::Button>(std::string(prefix) + "SkipBtn"))
            b->OnClick([this] { DismissTip(true); });
    }
}

}  // namespace hellhand
