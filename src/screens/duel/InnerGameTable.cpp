#include "screens/duel/InnerGameTable.h"

#include <algorithm>
#include <cmath>

#include "duel/Deste.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Ui.h"
#include "screens/common/Palette.h"
#include "screens/common/ScreenController.h"
#include "screens/duel/HandForecast.h"
#include "screens/duel/InnerGameAnimations.h"
#include "screens/duel/InnerGameLayout.h"

namespace hellhand {
using platform::Animator;
using platform::ApplyEase;
using platform::Ease;
using platform::Node;
using platform::Vec2;

namespace {

// The dealer's shoe: where his cards fly from (the deck by "DEALER").
constexpr Vec2 kShoe{-405, 100};
// A bet deals the dealer's two cards just behind the player's.
constexpr float kBetDealGap = 0.06f;
constexpr float kFloatRise = 110, kWordFade = 0.15f;

// A player card has landed once its deal animation has played through.
bool Landed(const platform::NodeHandle& card) {
    Animator* a = ComponentOf<Animator>(card);
    return a && a->CurrentStateName().rfind(duel_anim::state::kDeal, 0) == 0 &&
           a->NormalizedTime() >= 1;
}

std::string Shown(const platform::NodeHandle& h) {
    auto* t = ComponentOf<platform::Text>(h);
    return t ? t->GetText() : std::string();
}

std::string PointsText(int total) {
    return std::to_string(total) + " Points";
}

}  // namespace

const char* DuelTable::WordText(Word w) {
    switch (w) {
        case Word::Blackjack:
            return "BLACKJACK";
        case Word::Bust:
            return "BUST";
        case Word::Win:
            return "WIN";
        case Word::Lose:
            return "LOSE";
        case Word::Draw:
            return "DRAW";
    }
    return "";
}

void DuelTable::AddPlayerCard(platform::NodeHandle card, int deger) {
    Card c;
    c.node = std::move(card);
    c.deger = deger;
    player_.push_back(std::move(c));
}

float DuelTable::NextFlightStart() {
    float start;
    if (dealerTurn_) {
        // The hole card turns first; then one card every kDrawGapSeconds.
        const float afterFlip = flipAt_ >= 0 ? flipAt_ + kFlipSeconds : clock_;
        start = std::max(afterFlip, lastFlight_ + kDrawGapSeconds);
    } else {
        start = clock_ + kBetDealGap * static_cast<float>(dealer_.size() + 1);
    }
    lastFlight_ = start;
    return start;
}

void DuelTable::AddDealerCard(platform::NodeHandle card, int deger, Vec2 slot, bool hole,
                              std::optional<platform::Picture> face) {
    Card c;
    c.node = std::move(card);
    c.deger = deger;
    c.hole = hole;
    c.faceUp = !hole;
    c.face = std::move(face);
    c.from = kShoe;
    c.to = slot;
    c.start = NextFlightStart();
    if (Node* n = c.node.Get()) {
        n->SetPosition(c.from.x, c.from.y);
        n->alpha = 0;
    }
    dealer_.push_back(std::move(c));
}

void DuelTable::BeginDealerTurn() {
    dealerTurn_ = true;
    if (flipAt_ < 0) flipAt_ = clock_;
    lastFlight_ = flipAt_;
}

void DuelTable::EndDealerDraws() {
    // The glow (and with its end the comparison) comes as the last card flies:
    // the dealer's total is never shown before his cards are.
    glowAt_ = dealerTurn_ ? lastFlight_ : clock_;
    if (glowAt_ < clock_) glowAt_ = clock_;
}

void DuelTable::SetStakes(bool vengeance, bool doubled) {
    SetActive(n_.vengeanceChip, vengeance);
    SetActive(n_.doubleChip, doubled);
}

void DuelTable::Decide(Word word, const std::string& outcome) {
    if (flipAt_ < 0) flipAt_ = clock_;  // a bust or a blackjack: the dealer's hand is shown too
    decided_ = true;
    SetText(n_.resultTxt, WordText(word));
    SetText(n_.outcomeTxt, outcome);
    if (auto* t = ComponentOf<platform::Text>(n_.resultTxt)) {
        switch (word) {
            case Word::Blackjack:
            case Word::Win:
                t->color = palette::kGold;
                break;
            case Word::Bust:
            case Word::Lose:
                t->color = palette::kLostHand;
                break;
            case Word::Draw:
                t->color = palette::kBone;
                break;
        }
    }
    if (Node* p = n_.resultPlaque.Get()) {
        p->SetActive(true);
        p->alpha = 0;
    }
    wordAt_ = clock_;
    // Held from the moment every card is in view.
    float shown = std::max(clock_, flipAt_ + kFlipSeconds);
    for (const Card& c : dealer_) shown = std::max(shown, c.start + kLandSeconds);
    holdUntil_ = shown + kHoldSeconds;
}

void DuelTable::ClearWhenDone() {
    if (decided_)
        kept_ = true;
    else
        ClearNow();
}

bool DuelTable::Release() {
    if (!kept_ || Holding()) return false;
    ClearNow();
    return true;
}

void DuelTable::ClearNow() {
    const bool dealerHadCards = !dealer_.empty();
    for (Card& c : player_) platform::Destroy(c.node.Get());
    for (Card& c : dealer_) platform::Destroy(c.node.Get());
    player_.clear();
    dealer_.clear();
    SetText(n_.playerPointsTxt, "");
    SetActive(n_.playerPointsBadge, false);
    SetActive(n_.resultPlaque, false);
    ShowChip(n_.playerSoftTxt, false);
    ShowChip(n_.enemySoftTxt, false);
    // Between hands the dealer holds nothing.
    if (dealerHadCards) SetText(n_.enemyPointsTxt, PointsText(0));
    SetStakes(false, false);
    shownPlayer_.clear();
    shownDealer_.clear();
    flipAt_ = -1;
    lastFlight_ = clock_;
    dealerTurn_ = false;
    glowAt_ = -1;
    glowRaised_ = false;
    holdUntil_ = -1;
    wordAt_ = -1;
    decided_ = false;
    kept_ = false;
    for (Floating& f : floats_)
        if (Node* n = f.node.Get()) n->alpha = 0;
    floats_.clear();
}

void DuelTable::Float(platform::NodeHandle text, Vec2 spot) {
    Node* n = text.Get();
    if (!n) return;
    floats_.erase(std::remove_if(floats_.begin(), floats_.end(),
                                 [n](const Floating& f) { return f.node.Get() == n; }),
                  floats_.end());
    n->SetPosition(spot.x, spot.y);
    n->alpha = 0;
    floats_.push_back({std::move(text), spot, clock_});
}

void DuelTable::StepDealer(Card& c) {
    Node* n = c.node.Get();
    if (!n || c.landed) return;
    const float t = std::clamp((clock_ - c.start) / kLandSeconds, 0.0f, 1.0f);
    const float e = ApplyEase(Ease::OutCubic, t);
    n->SetPosition(c.from.x + (c.to.x - c.from.x) * e, c.from.y + (c.to.y - c.from.y) * e);
    n->alpha = clock_ < c.start ? 0.0f : std::min(1.0f, t * 2.5f);
    c.landed = t >= 1;
}

void DuelTable::StepFlip(Card& c) {
    if (!c.hole || c.faceUp || flipAt_ < 0 || clock_ < flipAt_) return;
    Node* n = c.node.Get();
    if (!n) return;
    // Turned about its upright axis: narrows to its edge, shows its face, widens.
    const float t = std::clamp((clock_ - flipAt_) / kFlipSeconds, 0.0f, 1.0f);
    if (t >= 0.5f && c.face) {
        if (auto* img = n->GetComponent<platform::Image>()) img->SetPicture(*c.face);
        c.face.reset();
    }
    n->rect.scale.x = std::max(0.02f, std::fabs(1 - 2 * t));
    if (t >= 1) {
        n->rect.scale.x = 1;
        c.faceUp = true;
    }
}

void DuelTable::RefreshTotals() {
    if (!player_.empty()) {
        int points = 0, aces = 0;
        for (const Card& c : player_) {
            if (!Landed(c.node)) break;  // cards land in the order they were dealt
            Kart k;
            k.deger = c.deger;
            AddToHand(points, aces, k);
        }
        const std::string text = points > 0 ? PointsText(points) : "";
        if (text != shownPlayer_ || Shown(n_.playerPointsTxt) != text) {
            SetText(n_.playerPointsTxt, text);
            SetActive(n_.playerPointsBadge, !text.empty());
            shownPlayer_ = text;
        }
        ShowSoft(n_.playerSoftTxt, points, aces > 0);
    }
    if (!dealer_.empty()) {
        int points = 0, aces = 0;
        for (const Card& c : dealer_) {
            // The badge counts what the player sees: a landed card, the hole
            // card from the moment its face shows.
            const bool faceShows =
                !c.hole || c.faceUp || (flipAt_ >= 0 && clock_ - flipAt_ >= kFlipSeconds * 0.5f);
            if (!c.landed || !faceShows) continue;
            Kart k;
            k.deger = c.deger;
            AddToHand(points, aces, k);
        }
        if (points > 0) {
            const std::string text = PointsText(points);
            if (text != shownDealer_ || Shown(n_.enemyPointsTxt) != text) {
                SetText(n_.enemyPointsTxt, text);
                shownDealer_ = text;
            }
        }
        ShowSoft(n_.enemySoftTxt, points, aces > 0);
    }
}

void DuelTable::ShowSoft(const platform::NodeHandle& h, int points, bool soft) {
    const std::string text = SoftTotalText(points, soft);
    if (Shown(h) != text) SetText(h, text);
    ShowChip(h, !text.empty());
}

// A soft total's text sits on its chip: both show or neither.
void DuelTable::ShowChip(const platform::NodeHandle& text, bool on) {
    Node* n = text.Get();
    if (Node* chip = n ? n->Parent() : nullptr; chip && chip->Active() != on) chip->SetActive(on);
}

void DuelTable::Step(float dt) {
    clock_ += dt;
    for (Card& c : dealer_) {
        StepDealer(c);
        StepFlip(c);
    }
    if (glowAt_ >= 0 && clock_ >= glowAt_) {
        // A glow still playing (the bet's, when the player stands at once)
        // would swallow the raise: the dealer's turn gets a glow of its own.
        Animator* a = ComponentOf<Animator>(n_.glow);
        if (!a) {
            glowAt_ = -1;
        } else if (!a->GetBool(duel_anim::param::kGlowUp) &&
                   !a->IsInState(duel_anim::state::kGlow)) {
            // The end signal still raised is the earlier glow's: left up, it
            // would compare the hands as this glow begins rather than ends.
            a->SetBool(duel_anim::param::kGlowUpAnimEnded, false);
            a->SetBool(duel_anim::param::kGlowUp, true);
            glowAt_ = -1;
            glowRaised_ = true;
        }
    }
    if (wordAt_ >= 0)
        if (Node* p = n_.resultPlaque.Get())
            p->alpha = std::min(1.0f, (clock_ - wordAt_) / kWordFade);
    RefreshTotals();

    for (auto it = floats_.begin(); it != floats_.end();) {
        Node* n = it->node.Get();
        const float t = (clock_ - it->start) / kFloatSeconds;
        if (!n || t >= 1) {
            if (n) n->alpha = 0;
            it = floats_.erase(it);
            continue;
        }
        // Reduced motion: the number stays on its spot and only fades.
        const float rise = platform::Engine::Get().reducedMotion ? 0.0f : kFloatRise;
        n->SetPosition(it->spot.x, it->spot.y + rise * ApplyEase(Ease::OutCubic, t));
        // In fast, readable for half a second, gone by the end.
        n->alpha = t < 0.1f ? t / 0.1f : t < 0.55f ? 1.0f : 1.0f - (t - 0.55f) / 0.45f;
        ++it;
    }
}

}  // namespace hellhand
