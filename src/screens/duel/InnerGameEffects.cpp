// Consumables and legendary effects on screen. The numbers are changed by
// the rules (duel/ConsumableEffects.h, duel/LegendaryEffects.h); these
// operations apply their results: health and toxicity, the consumable bar and
// its lock, the buff panel and dialog, the effect icons with their pulse, and
// a short floating text for every change, so nobody has to read the log to
// learn what an effect did.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "duel/ConsumableEffects.h"
#include "duel/LegendaryEffects.h"
#include "items/CharacterEquipment.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Templates.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/GeneralOnHoldItems.h"
#include "screens/common/Palette.h"
#include "screens/common/PlayerWords.h"
#include "screens/common/UIUpdater.h"
#include "screens/duel/FloatStack.h"
#include "screens/duel/HandForecast.h"
#include "screens/duel/InnerGame.h"
#include "screens/duel/InnerGameAnimations.h"
#include "screens/duel/InnerGameOnHold.h"
#include "screens/shop/ConsumableShopMain.h"
#include "world/CharacterConsInventory.h"
#include "world/ConsumableData.h"
#include "world/ConsumableShop.h"

namespace hellhand {

using platform::Button;
using platform::Image;
using platform::Node;
using LN = Item::LegendaryName;

namespace {

// Carries the player's presses on potions, buffs and the potion shop to the duel's flow, and shows
// on screen what the flow and the rules answer. Most requests go to "flow", whose events are
// handed to Play, while the Show, Fill and Refresh methods bring nodes in line with the current
// state. Nodes are found by name, and a missing one is generally skipped. ShowLegendarySlots
// records which slot holds which legendary, and ShowLegendaryOutcome relies on that record.
// BindEffectControls collects the handles and wires the buttons and hold panels, so it has to run
// before the controls can respond.
std::string ConsPanel(const char* kind, int id) {
    // For example, "GameConsItem" and 3 give "GameConsItem3Panel", the name the scene must use.
    return std::string(kind) + std::to_string(id) + "Panel";
}

// Kept as an int because panels, buttons and the stored counts use the plain id. This one potion
// is exempt from the buff lock.
constexpr int kHealing = static_cast<int>(Consumable::Type::RestoreHealth);

// The four effect slots by descKind - 1.
constexpr const char* kLegSlots[4] = {"LeftRing", "RightRing", "Bracelet", "Necklace"};

// A floating text: rises, stays readable, fades, goes.
class EffectFloat : public platform::Behaviour {
  public:
    // The fade is part of the life: a text is opaque for the first 1.6 seconds and gone at 2.2.
    static constexpr float kLife = 2.2f, kFade = 0.6f, kRise = 80;
    // Reduced motion: the text stays where it appeared and only fades.
    static float Rise() { return platform::Engine::Get().reducedMotion ? 0.0f : kRise; }
    // Set by ShowEffectFloat. Positions are worked out from here each time rather than added up,
    // so the frame rate does not change the path.
    platform::Vec2 start;
    float t = 0;
    void Update(float dt) override {
        t += dt;
        Node& n = GetNode();
        n.SetPosition(start.x, start.y + Rise() * std::min(t / kLife, 1.0f));
        // At t = 1.9 the alpha is 0.3 / 0.6 = 0.5. The lower bound catches a long frame that
        // carries t past the end of the life.
        n.alpha = t < kLife - kFade ? 1.0f : std::max(0.0f, (kLife - t) / kFade);
        if (t >= kLife) platform::Destroy(&n);
    }
};

constexpr float kFloatGap = 60;  // between two floating texts: a line and a little air

// rfind with position 0 tests just the start of the text, so "+5" counts as a gain, "-3" as a
// loss, and a text without a leading sign is gold.
platform::Color FloatColor(const std::string& text) {
    if (text.rfind('+', 0) == 0) return palette::kGain;
    if (text.rfind('-', 0) == 0) return palette::kLoss;
    return palette::kGold;
}

}  // namespace

// ---- small helpers ----

std::string InnerGame::ConsPanelName(int consId) {
    return ConsPanel("GameConsItem", consId);
}

// Says nothing about how many are owned; ShowConsLook and GameConsumableClick check that
// separately.
bool InnerGame::ConsButtonUnlocked(int consId) const {
    return consId == kHealing || flow.ConsumablesUnlocked();
}

// Without an inventory the count is 0, so callers need no check of their own.
int InnerGame::OwnedConsumables(int consId) const {
    const auto& inventory = flow.Run().charConsInventory;
    return inventory ? ConsumableShop::OwnedCount(inventory->GetAmount(consId)) : 0;
}

// Prefers a text on the node itself and falls back to one among its children. A missing node and
// an empty text both give an empty string.
std::string InnerGame::ShownText(std::string_view name) const {
    Node* n = Find(name);
    if (!n) return {};
    if (auto* t = n->GetComponent<platform::Text>()) return t->GetText();
    if (auto* t = n->GetComponentInChildren<platform::Text>()) return t->GetText();
    return {};
}

void InnerGame::RefreshToxicity() {
    SetText(ui.playerToxicityTxt, platform::General(State().toxicity) + "/100");
    // The bar takes a fraction: toxicity 35 fills it to 0.35.
    SetFill(ui.playerToxicityBarFill, State().toxicity / 100.0f);
}

void InnerGame::ShowEffectFloat(Node& near, const std::string& text, float dx, float dy) {
    Node* layer = Find("EffectFloats");
    if (!layer || text.empty()) return;
    // The label is anchored to the layer's centre, so its position is the distance between the two
    // centres.
    const platform::Vec2 at = near.WorldBounds().Center() - layer->WorldBounds().Center();
    Node& label = platform::ui::Label(*layer, "EffectFloatTxt", text, 34,
                                      platform::TextAlign::Center, FloatColor(text), true);
    label.SetAnchor(platform::Anchor::Center).SetSize(460, 50);
    if (auto* t = label.GetComponent<platform::Text>()) {
        t->shadow = true;
        t->bestFit = true;
        t->wrap = false;
        t->minFontSize = 26;
        t->raycastTarget = false;
    }
    auto& f = label.AddComponent<EffectFloat>();
    // Whole on the screen, however near an edge it starts, and below any
    // text still rising there, so none covers another.
    const float halfRoom = std::max(0.0f, layer->Width() / 2 - 240);
    platform::Vec2 start{std::clamp(at.x + dx, -halfRoom, halfRoom), at.y + dy};
    std::vector<float> near_ys;
    for (int i = 0; i < layer->ChildCount(); ++i) {
        Node* other = layer->Child(i);
        auto* o = other->GetComponent<EffectFloat>();
        // The new label is already a child of the layer and must not dodge itself. Texts rise
        // straight up, so comparing the starting x is enough to tell which ones are in the way.
        if (!o || o == &f || other->IsDestroyed() || std::abs(o->start.x - start.x) > 300) continue;
        // Where the other text is now, by the same formula as EffectFloat::Update, not where it
        // started.
        near_ys.push_back(o->start.y +
                          EffectFloat::Rise() * std::min(o->t / EffectFloat::kLife, 1.0f));
    }
    start.y = float_stack::PlaceBelow(start.y, near_ys, kFloatGap);
    f.start = start;
    // Placed at once, so that the label does not sit at the layer's centre until its first Update.
    label.SetPosition(f.start.x, f.start.y);
}

// ---- consumables ----

void InnerGame::ActivateOwnedConsItems(bool active) {
    Play(flow.ActivateOwnedConsItems(active));
}

// The consumable buttons as the flow's lock says.
void InnerGame::ShowConsumableLock() {
    const bool active = flow.ConsumablesUnlocked();
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        Node* panel = Find(ConsPanel("GameConsItem", id));
        if (!panel) continue;
        // Healing is never locked.
        if (id != kHealing)
            if (auto* b = panel->GetComponent<Button>()) b->interactable = active;
        // Runs for healing as well, since its look still depends on the number owned.
        ShowConsLook(id);
    }
}

// A potion that cannot be drunk now looks it: locked by a running buff, or
// none owned (healing too, though it is never locked). The look only: what
// a press does stays with the lock.
void InnerGame::ShowConsLook(int consId) {
    Node* panel = Find(ConsPanel("GameConsItem", consId));
    Node* passive = panel ? panel->FindDescendant("GameConsPassiveImage") : nullptr;
    // For healing the first test is always false, so its look follows the count alone.
    if (passive) passive->SetActive(!ConsButtonUnlocked(consId) || OwnedConsumables(consId) <= 0);
}

void InnerGame::FillGameConsItems() {
    // This pass reports odd entries in the save and changes nothing; the loop after it fills the
    // bar.
    if (const auto& inventory = flow.Run().charConsInventory)
        for (const auto& entry : inventory->consumables) {
            const std::string what = "InnerGame: the stored consumables hold ";
            // Has to be the first test: the capacity check further down looks the id up and needs
            // one in range.
            if (entry.id < 1 || entry.id > ConsumableData::kCount)
                platform::Log::Error(what + "an unknown id " + std::to_string(entry.id) +
                                     "; not shown, never drunk");
            else if (entry.amount < 0)
                platform::Log::Error(what + std::to_string(entry.amount) + " of id " +
                                     std::to_string(entry.id) + "; shown as 0, nothing to drink");
            else if (entry.amount >
                     ConsumableData::GetConsumable(static_cast<Consumable::Type>(entry.id))
                         .maxCapacity)
                platform::Log::Error(what + std::to_string(entry.amount) + " of id " +
                                     std::to_string(entry.id) +
                                     ", above its capacity; shown and drunk as stored");
        }
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        Node* panel = Find(ConsPanel("GameConsItem", id));
        if (!panel) continue;
        const Consumable cons = ConsumableData::GetConsumable(static_cast<Consumable::Type>(id));
        // The order of children in the scene matters here: the icon is the panel's second child,
        // and the count is the icon's first.
        Node* icon = panel->Child(1);
        if (!icon) continue;
        // Without a valid picture the icon keeps the one it already has.
        if (cons.iconObj.Valid())
            if (auto* img = icon->GetComponent<Image>()) img->SetPicture(cons.iconObj);
        // A stored count below 0 shows as 0; one above capacity as it stands.
        if (Node* count = icon->Child(0))
            platform::ui::SetText(count, std::to_string(OwnedConsumables(id)));
        ShowConsLook(id);
    }
}

void InnerGame::FillOwnedConsItems() {
    Node* list = Find("OwnedConsPanel");
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        Node* panel = Find(ConsPanel("OwnedConsItem", id));
        if (!panel) continue;
        const Consumable cons = ConsumableData::GetConsumable(static_cast<Consumable::Type>(id));
        // These panels are also read by child order: count, icon, name.
        if (Node* count = panel->Child(0))
            platform::ui::SetText(
                count, ConsumableShop::OwnedText(OwnedConsumables(id), cons.maxCapacity));
        if (Node* icon = panel->Child(1))
            if (cons.iconObj.Valid())
                if (auto* img = icon->GetComponent<Image>()) img->SetPicture(cons.iconObj);
        if (Node* name = panel->Child(2)) platform::ui::SetText(name, cons.name);
    }
    // The list is sized once, after its panels have been filled.
    if (list) UIUpdater::AutoSetScrollerWidth(list);
}

void InnerGame::ApplyConsumableChange(const ConsumableChange& change) {
    if (change.health) RefreshPlayerHp();
    if (change.toxicity) RefreshToxicity();
    for (const LegendaryOutcome& o : change.legendary) ShowLegendaryOutcome(o);
    // The texts start at the buff panel, or at the health text if there is no such panel. They
    // share one starting spot, and ShowEffectFloat moves them apart.
    Node* anchor = buffPanel.Get();
    if (!anchor) anchor = ui.playerHpTxt.Get();
    if (anchor)
        for (const std::string& f : change.floats) ShowEffectFloat(*anchor, f, 200, 60);
}

void InnerGame::GameConsumableClick(int consId) {
    // A drink that would mostly go to waste, or cost health past 100
    // toxicity, asks first; one the rules would refuse goes to them as it is.
    const bool wouldDrink = !State().Decided() && OwnedConsumables(consId) > 0 &&
                            ConsButtonUnlocked(consId) &&
                            (consId == kHealing || !ConsumableEffects::BuffRunning(State()));
    const Consumable cons = ConsumableData::GetConsumable(static_cast<Consumable::Type>(consId));
    const std::string warning = wouldDrink ? DrinkWarning(State(), cons) : std::string();
    Node* ask = Find("DrinkConfirmPanel");
    // Asking takes both a warning and a panel to show it in; if either is absent the drink goes
    // straight to the flow.
    if (warning.empty() || !ask) {
        Play(flow.Drink(consId));
        return;
    }
    // Remembered for AnswerDrinkQuestion. Ids start at 1, so 0 stands for no open question.
    askedDrink_ = consId;
    SetTextOf("DrinkConfirmTitleTxt", "Drink the " + cons.name + "?");
    SetTextOf("DrinkConfirmBodyTxt", warning);
    ask->SetActive(true);
}

void InnerGame::AnswerDrinkQuestion(bool drink) {
    ShowNode("DrinkConfirmPanel", false);
    const int consId = askedDrink_;
    // Cleared before the drink is played, so a second answer finds 0 and drinks nothing. The drink
    // goes directly to the flow, not through GameConsumableClick, which would ask again.
    askedDrink_ = 0;
    if (drink && consId) Play(flow.Drink(consId));
}

void InnerGame::ConsEffectUse(int consId, bool activate) {
    Play(flow.ConsEffectUse(consId, activate));
}

void InnerGame::ConsEffectController(int consId) {
    Play(flow.ConsEffectController(consId));
}

void InnerGame::ShowBuffPanel(bool on) {
    if (Node* p = buffPanel.Get()) p->SetActive(on);
    // The dialog describes the running buff, so it must not stay open once the panel is gone.
    if (!on) CloseBuffDialog();
    RefreshBuffRounds();
}

void InnerGame::RefreshBuffRounds() {
    if (Node* p = buffPanel.Get())
        if (Node* t = p->FindDescendant("BuffRoundsTxt"))
            platform::ui::SetText(t, std::to_string(ConsumableEffects::RoundsLeft(State())));
}

void InnerGame::BuffDurationControl() {
    Play(flow.BuffDurationControl());
}

void InnerGame::FillBuffDialogPanel(Node& dialog) {
    // The dialog opens only while the bet button can be pressed; at other times the press is
    // ignored.
    if (!ComponentOf<Button>(ui.betBtn) || !ComponentOf<Button>(ui.betBtn)->interactable) return;
    if (!ConsumableEffects::BuffRunning(State())) return;
    const auto [name, duration] = ConsumableEffects::BuffDialogTexts(State());
    if (Node* n = dialog.FindDescendant("BuffNameTxt")) platform::ui::SetText(n, name);
    if (Node* n = dialog.FindDescendant("BuffDurationTxt")) platform::ui::SetText(n, duration);
    dialog.SetActive(true);
}

void InnerGame::CloseBuffDialog() {
    if (Node* d = buffDialogPanel.Get()) d->SetActive(false);
}

void InnerGame::GameConsBuffRemoveClick() {
    Play(flow.Dispel());
}

void InnerGame::OpenConsShopPanel() {
    Node* canvas = ui.mainCanvas.Get();
    Node* shop = canvas ? platform::Instantiate(scenes::kConsShopScreen, *canvas) : nullptr;
    if (!shop) return;
    shop->SetScale(1);
    // Indexed by id, hence one element more than there are potions; element 0 stays unused.
    std::array<int, ConsumableData::kCount + 1> before{};
    for (int id = 1; id <= ConsumableData::kCount; ++id) before[id] = OwnedConsumables(id);
    // The callback runs long after this method has returned, so the counts are captured by value.
    // It also holds "this", so the duel's screen must outlive the open shop.
    if (auto* s = shop->GetComponent<ConsumableShopMain>())
        s->onClosed = [this, before](ConsumableShopMain& closed) {
            // The shop fetched the saves anew, which made new process-wide
            // objects: the duel works on those from now on, or a later drink
            // would write over the purchase.
            DuelRun& run = flow.Run();
            // Both replacements come before the bar is filled, because OwnedConsumables reads the
            // run's inventory and would otherwise compare the old counts with themselves.
            if (closed.charConsInventory) run.charConsInventory = closed.charConsInventory;
            run.TakeCurrentSaves();
            FillGameConsItems();
            // What was just bought comes into view on the bar, and says so.
            for (int id = 1; id <= ConsumableData::kCount; ++id)
                if (const int got = OwnedConsumables(id) - before[id]; got > 0) {
                    if (Node* panel = Find(ConsPanelName(id))) {
                        // Scrolling moves the panel, and the floating text takes its start from
                        // the panel's bounds, so the reveal has to come first.
                        RevealOnBar(*panel);
                        ShowEffectFloat(*panel, "+" + std::to_string(got), -150, 0);
                    }
                    // One potion is announced even if several kinds were bought, the one with the
                    // lowest id. Going from 1 to 3 of it shows "+2".
                    break;
                }
        };
}

void InnerGame::RevealOnBar(Node& panel) {
    if (auto* view = ComponentOf<platform::ScrollView>(barScroll_)) {
        view->Reveal(panel);
        // Lays the screen out at once, so that a caller reading the panel's bounds next gets the
        // scrolled position.
        platform::Engine::Get().LayoutPass();
    }
}

// The bar's ends say when more potions lie beyond them.
void InnerGame::RefreshBarEnds() {
    auto* view = ComponentOf<platform::ScrollView>(barScroll_);
    if (!view || !view->Viewport() || !view->Content()) return;
    // One unit of slack keeps rounding from passing for content that scrolls.
    const bool scrolls = view->Content()->Size().y > view->Viewport()->Size().y + 1;
    const float at = view->VerticalNormalizedPosition();
    // The position is 1 at the top and 0 at the bottom: at 0.5 both arrows show, at 1 just the
    // lower one. The margins of 0.02 hide an arrow when the end is all but reached, and a node is
    // touched only when its state changes.
    for (auto [handle, on] :
         {std::pair{&barAbove_, scrolls && at < 0.98f}, {&barBelow_, scrolls && at > 0.02f}})
        if (Node* n = handle->Get(); n && n->Active() != on) n->SetActive(on);
}

// ---- legendary effects ----

void InnerGame::FillEquippedLegsEffects() {
    // The flow has to collect the legendaries first, because ShowLegendarySlots draws from that
    // collection.
    Play(flow.FillEquippedLegsEffects());
    ShowLegendarySlots();
}

// The effect icons of the legendaries the flow collected.
void InnerGame::ShowLegendarySlots() {
    // Rebuilt from nothing, so that a legendary no longer worn keeps no slot.
    legSlotOf.clear();
    bool any = false;
    for (const LegendarySlot& slot : flow.LegendarySlots()) {
        // descKind must be 1 to 4: 1 is "LeftRing" and 4 is "Necklace".
        const std::string name = kLegSlots[slot.descKind - 1];
        Node* frame = Find(name + "LegEffectFrame");
        if (!frame) continue;
        frame->SetActive(slot.item != nullptr);
        if (!slot.item) continue;
        any = true;
        // Lets an outcome, which carries just the legendary's id, find its icon. If two slots held
        // the same id, the later one would stand.
        legSlotOf[slot.item->legendaryId] = slot.descKind;
        const auto picture = Item::GetSprite(slot.item->spriteSheetPath, slot.item->spriteIndex);
        for (const char* part : {"LegEffectInner", "LegEffectGhost"})
            if (auto* img = frame->FindDescendant<Image>(name + part))
                img->SetPicture(picture.value_or(platform::Picture{}));
        if (Node* icon = frame->FindDescendant(name + "LegEffect")) icon->SetActive(slot.iconShown);
    }
    SetActive(Find("LegEffectsPanel"), any);
    // Comes after the effects panel is switched, since the log's size depends on whether that
    // panel is active.
    SizeCombatLog();
}

void InnerGame::SizeCombatLog() {
    // In portrait the rounds log makes room for the effects under it (in
    // landscape they stand in the other column).
    Node* legs = Find("LegEffectsPanel");
    if (legs && legs->Active() && !Landscape())
        if (Node* log = Find("CombatLogFrame")) log->SetSize(log->rect.sizeDelta.x, 320);
}

// The answer is for the caller and the events are for the screen; they are played before
// returning, so the caller finds them already handed on.
bool InnerGame::LegendaryEffectController(Item::LegendaryName legendaryName) {
    DuelEvents events;
    const bool answer = flow.LegendaryEffectController(legendaryName, &events);
    Play(events);
    return answer;
}

void InnerGame::ShowLegendaryOutcome(const LegendaryOutcome& o) {
    auto slot = legSlotOf.find(o.id);
    // A legendary without a known slot has no icon to pulse, but the bars below are still
    // refreshed.
    if (slot != legSlotOf.end()) {
        const std::string name = kLegSlots[slot->second - 1];
        Node* frame = Find(name + "LegEffectFrame");
        Node* icon = frame ? frame->FindDescendant(name + "LegEffect") : nullptr;
        // An outcome without a value here leaves the icon as it is. Applied before the pulse, so
        // an icon hidden by this very outcome is not triggered.
        if (icon && o.iconShown) icon->SetActive(*o.iconShown);
        if (icon && o.fired && icon->ActiveInHierarchy())
            if (auto* a = icon->GetComponent<platform::Animator>())
                a->SetTrigger(duel_anim::param::kPulse);
        // Anchored to the frame rather than the icon, so the text appears even when the effect has
        // just used up its icon.
        if (frame && o.fired) ShowEffectFloat(*frame, o.floatText, 0, 40);
    }
    if (o.toxicityChanged) RefreshToxicity();
    if (o.healthChanged) RefreshPlayerHp();
    if (o.enemyHpChanged) RefreshEnemyHp();
    // Effects set off by this one follow after its own changes, to any depth.
    for (const LegendaryOutcome& then : o.then) ShowLegendaryOutcome(then);
}

void InnerGame::FillLegEffectDescription(const Item& relatedLeg) {
    Node* panel = legEffectDetailPanel.Get();
    if (!panel) return;
    if (Node* n = panel->FindDescendant("LegEffectDetailName"))
        platform::ui::SetText(n, StoredTitle(relatedLeg.name));
    if (Node* n = panel->FindDescendant("LegEffectDetailDescription"))
        platform::ui::SetText(n, LegendaryEffects::Description(State(), relatedLeg));
    if (auto* img = panel->FindDescendant<Image>("LegEffectDetailIcon"))
        img->SetPicture(Item::GetSprite(relatedLeg.spriteSheetPath, relatedLeg.spriteIndex)
                            .value_or(platform::Picture{}));
}

void InnerGame::HandleLegEffectDetailPanel() {
    Node* panel = legEffectDetailPanel.Get();
    if (!panel) return;
    // In the order of the flow's slots, so index i stands for descKind i + 1. If several are held,
    // the first in this order wins.
    const bool flags[4] = {leftRingDescriptionDown, rightRingDescriptionDown,
                           braceletDescriptionDown, necklaceDescriptionDown};
    for (int i = 0; i < 4; ++i) {
        if (!flags[i]) continue;
        if (legPanelKind_ == i + 1) return;  // filled once per press
        // For an empty slot nothing is filled or shown, and the panel stays as it was.
        if (const Item::Ptr& item = flow.LegendarySlots()[static_cast<size_t>(i)].item) {
            FillLegEffectDescription(*item);
            PlaceDetailsPanel(*panel, legPeekAnchor.Get());
            panel->SetActive(true);
            legPanelKind_ = i + 1;
        }
        return;
    }
    panel->SetActive(false);
    // 0 means no panel is shown, so the next press fills it afresh, even for the same slot.
    legPanelKind_ = 0;
}

// ---- where a details panel shows ----

void InnerGame::PlaceDetailsPanel(Node& panel, Node* beside) {
    // A held panel dims the table and stands over it (the finger is on the
    // element anyway); a hover or right click keeps the table in full view.
    constexpr float kHeldShade = 0.55f;
    constexpr float kAboveTable = 1040;  // canvas height from the bottom: the table lies below
    constexpr float kUnderTopBar = 1800;
    constexpr float kPeekWidth = 640;
    Node* card = panel.FindChild(panel.Name() + "Card");
    if (!card) return;
    // Keeps the card's size from the first call. The code below may narrow the card, and reading
    // the size again would then take the narrowed one as the original: a card 800 wide shown at
    // 640 could not get back to 800.
    auto [it, fresh] = heldSizes_.try_emplace(panel.Name(), card->rect.sizeDelta);
    const platform::Vec2 held = it->second;
    if (auto* shade = panel.GetComponent<Image>()) shade->color.a = beside ? 0.0f : kHeldShade;
    card->SetAnchor(platform::Anchor::Center);
    if (!beside) {
        card->SetPosition(0, 0).SetSize(held.x, held.y);
        return;
    }
    // Details of a small element are narrower; the dealer's cards keep their row.
    const float w = held.x > 920 ? held.x : std::min(held.x, kPeekWidth), h = held.y;
    // From here on x and y are the card's centre measured from the lower left corner of a 1080 by
    // 1920 canvas.
    const platform::Rect r = beside->WorldBounds();
    const platform::Vec2 c = r.Center();
    float x, y;
    if (c.y < kAboveTable) {
        // An element on the table: its details above it.
        x = 540;
        // The card's lower edge ends up 10 above the table: with h = 400 the centre is at 1040 +
        // 200 + 10 = 1250.
        y = kAboveTable + h / 2 + 10;
    } else {
        // Beside the element, on the side with room, level with it.
        x = c.x > 540 ? r.x - 16 - w / 2 : r.x + r.w + 16 + w / 2;
        // With h = 400 the centre stays between 1240 and 1600. The limits keep their order as long
        // as the card is no taller than 760.
        y = std::clamp(c.y, kAboveTable + h / 2, kUnderTopBar - h / 2);
    }
    // Keeps 10 free at either side: a card 640 wide has its centre between 330 and 750.
    x = std::clamp(x, w / 2 + 10, 1080 - w / 2 - 10);
    // The card is anchored to the centre, so half the canvas is taken off: (540, 1250) becomes (0,
    // 290).
    card->SetPosition(x - 540, y - 960).SetSize(w, h);
}

// Goes through the peeks in the order BindEffectControls added them and stops at the first whose
// Dismiss returns true, so one call closes at most one. False leaves the caller free to use the
// key for something else.
bool InnerGame::CloseTopmostOnTable() {
    for (const platform::NodeHandle& h : peekers_)
        if (Node* n = h.Get())
            for (const auto& c : n->Components())
                if (auto* peek = dynamic_cast<HoldPeek*>(c.get()); peek && peek->Dismiss())
                    return true;
    return false;
}

// ---- the item preview of the ending ----

void InnerGame::AttachItemPreview(Node& image, const Item::Ptr& item) {
    if (Node* panel = itemPreviewPanel.Get(); panel && item)
        ::hellhand::AttachItemPreview(image, item, *panel);
}

// ---- controls ----

void InnerGame::BindEffectControls() {
    // The handles come first because the hold components further down copy consDetailsPanel when
    // they are set up. The method adds components and appends to peekers_, so running it twice on
    // the same nodes would double both.
    for (auto [handle, name] : {std::pair{&buffPanel, "BuffPanel"},
                                {&buffDialogPanel, "buffDialogPanel"},
                                {&legEffectDetailPanel, "legEffectDetailPanel"},
                                {&consDetailsPanel, "consDetailsPanel"},
                                {&itemPreviewPanel, "itemPreviewPanel"}})
        if (Node* n = Find(name)) *handle = n->Handle();
    // A new duel starts with no effect panel held.
    leftRingDescriptionDown = rightRingDescriptionDown = braceletDescriptionDown =
        necklaceDescriptionDown = false;

    if (auto* b = ComponentOf<Button>(buffPanel))
        b->OnClick([this] {
            if (Node* d = buffDialogPanel.Get(); d && !ModalOpen()) FillBuffDialogPanel(*d);
        });
    if (auto* b = Find<Button>("GameConsBuffRemoveBtn"))
        b->OnClick([this] { GameConsBuffRemoveClick(); });
    if (auto* b = Find<Button>("BuffDialogCloseBtn")) {
        b->OnClick([this] { CloseBuffDialog(); });
        b->BindKey(platform::Key::Escape);
    }
    if (auto* b = Find<Button>("DroppedItemDetailsCloseBtn")) {
        b->OnClick([this] { CloseItemDetails(); });
        b->BindKey(platform::Key::Escape);
        b->BindKey(platform::Key::Back);
    }
    if (auto* b = Find<Button>("DrinkConfirmBtn"))
        b->OnClick([this] { AnswerDrinkQuestion(true); });
    if (auto* b = Find<Button>("DrinkCancelBtn")) {
        b->OnClick([this] { AnswerDrinkQuestion(false); });
        b->BindKey(platform::Key::Escape);
        b->BindKey(platform::Key::Back);
    }
    for (auto [handle, name] : {std::pair{&barScroll_, "GameConsScroll"},
                                {&barAbove_, "GameConsMoreAboveBtn"},
                                {&barBelow_, "GameConsMoreBelowBtn"}})
        if (Node* n = Find(name)) *handle = n->Handle();
    // The arrows at the bar's ends act as Page Up and Page Down. The scroll view is looked up at
    // the press, so nothing is kept that could go stale.
    for (auto [handle, key] :
         {std::pair{&barAbove_, platform::Key::PageUp}, {&barBelow_, platform::Key::PageDown}})
        if (auto* b = ComponentOf<Button>(*handle))
            b->OnClick([this, key] {
                if (auto* view = ComponentOf<platform::ScrollView>(barScroll_))
                    view->ScrollKey(key);
            });
    if (auto* b = Find<Button>("GameConsShopBtn"))
        b->OnClick([this] {
            if (!ModalOpen()) OpenConsShopPanel();
        });

    // Each potion gets a button to drink it and a hold component for its details, both given the
    // id by value.
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        Node* panel = Find(ConsPanel("GameConsItem", id));
        if (!panel) continue;
        if (auto* b = panel->GetComponent<Button>())
            b->OnClick([this, id] { GameConsumableClick(id); });
        auto& hold = panel->AddComponent<InnerGameOnHoldCons>();
        hold.game = this;
        hold.consId = id;
        hold.consDetailsPanel = consDetailsPanel;
        peekers_.push_back(panel->Handle());
    }
    // descKind is 1 to 4 as in the flow's slots, while kLegSlots counts from 0.
    for (int kind = 1; kind <= 4; ++kind)
        if (Node* frame = Find(std::string(kLegSlots[kind - 1]) + "LegEffectFrame")) {
            auto& hold = frame->AddComponent<InnerGameOnHoldLegs>();
            hold.game = this;
            hold.descKind = kind;
            peekers_.push_back(frame->Handle());
        }
    if (Node* dealer = Find("DealerCardsBtn")) {
        auto& hold = dealer->AddComponent<InnerGameOnHoldCards>();
        hold.game = this;
        // Without this panel the handle simply keeps its default value.
        if (Node* p = Find("EnemyCardsHoldPanel")) hold.enemyCardsPanel = p->Handle();
        peekers_.push_back(dealer->Handle());
    }
}

}  // namespace hellhand
