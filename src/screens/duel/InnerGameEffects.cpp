// Where the duel hands over to consumables and legendary effects on screen.
// The round, its resolution and the ending call these at their fixed points;
// the numbers are changed by the rules (duel/ConsumableEffects.h,
// duel/LegendaryEffects.h), and these show what changed. The bar of
// consumables and its lock already work; the timed buffs and the twelve
// legendary effects come with their own feature (each rule says where).
#include <string>

#include "duel/ConsumableEffects.h"
#include "duel/LegendaryEffects.h"
#include "screens/duel/InnerGame.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Ui.h"
#include "screens/common/UIUpdater.h"
#include "world/CharacterConsInventory.h"
#include "world/ConsumableData.h"

namespace hellhand {

using platform::Button;
using platform::Image;
using platform::Node;

namespace {
std::string ConsPanel(const char* kind, int id) { return std::string(kind) + std::to_string(id) + "Panel"; }
}  // namespace

// ---- consumables ----

void InnerGame::ActivateOwnedConsItems(bool active) {
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        if (id == static_cast<int>(Consumable::Type::RestoreHealth)) continue;  // healing is never locked
        Node* panel = Find(ConsPanel("GameConsItem", id));
        if (!panel) continue;
        if (auto* b = panel->GetComponent<Button>()) b->interactable = active;
        if (Node* passive = panel->FindDescendant("GameConsPassiveImage")) passive->SetActive(!active);
    }
}

void InnerGame::FillGameConsItems() {
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        Node* panel = Find(ConsPanel("GameConsItem", id));
        if (!panel) continue;
        const Consumable cons = ConsumableData::GetConsumable(static_cast<Consumable::Type>(id));
        Node* icon = panel->Child(1);
        if (!icon) continue;
        if (cons.iconObj.Valid())
            if (auto* img = icon->GetComponent<Image>()) img->SetPicture(cons.iconObj);
        const int owned = run.charConsInventory ? run.charConsInventory->GetAmount(id) : 0;
        if (Node* count = icon->Child(0)) platform::ui::SetText(count, std::to_string(owned));
    }
}

void InnerGame::FillOwnedConsItems() {
    Node* list = Find("OwnedConsPanel");
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        Node* panel = Find(ConsPanel("OwnedConsItem", id));
        if (!panel) continue;
        const Consumable cons = ConsumableData::GetConsumable(static_cast<Consumable::Type>(id));
        const int owned = run.charConsInventory ? run.charConsInventory->GetAmount(id) : 0;
        if (Node* count = panel->Child(0))
            platform::ui::SetText(count, std::to_string(owned) + "/" + std::to_string(cons.maxCapacity));
        if (Node* icon = panel->Child(1))
            if (cons.iconObj.Valid())
                if (auto* img = icon->GetComponent<Image>()) img->SetPicture(cons.iconObj);
        if (Node* name = panel->Child(2)) platform::ui::SetText(name, cons.name);
    }
    if (list) UIUpdater::AutoSetScrollerWidth(list);
}

void InnerGame::BuffDurationControl() {
    const BuffTick tick = ConsumableEffects::Tick(state);
    if (tick.unlockConsumables) ActivateOwnedConsItems(true);
}

// Drinking is added with the consumables of the duel.
void InnerGame::GameConsumableClick(int) {}

void InnerGame::ConsEffectUse(int consId, bool activate) { ConsumableEffects::Use(state, consId, activate); }

void InnerGame::ConsEffectController(int consId) { ConsumableEffects::Controller(state, consId); }

// The dispel button comes with the buff panel's dialog.
void InnerGame::GameConsBuffRemoveClick() {}

void InnerGame::OpenConsShopPanel() {
    if (Node* canvas = ui.mainCanvas.Get())
        if (Node* shop = platform::Instantiate(kConsShopTemplate, *canvas)) shop->SetScale(1);
}

// ---- legendary effects ----

// Collecting the worn, unlocked legendaries into state.equippedLegEffects (and
// their icons) comes with the legendary effects.
void InnerGame::FillEquippedLegsEffects() {}

bool InnerGame::LegendaryEffectController(Item::LegendaryName legendaryName) {
    return LegendaryEffects::Evaluate(state, legendaryName).answer;
}

// The effect detail panel comes with the press-and-hold panels.
void InnerGame::HandleLegEffectDetailPanel() {}

// The item preview is bound by the character screen's code.
void InnerGame::AttachItemPreview(Node&, const Item::Ptr&) {}

}  // namespace hellhand
