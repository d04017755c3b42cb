// Where the duel hands over to consumables and legendary effects. The round,
// its resolution and the ending call these at their fixed points; the bar of
// consumables and its lock already work, the timed buffs and the twelve
// legendary effects are filled in with their own feature.
#include <string>

#include "duel/ConsumableLogic.h"
#include "screens/duel/InnerGame.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Ui.h"
#include "screens/common/UIUpdater.h"
#include "world/CharacterConsInventory.h"
#include "world/ConsumableData.h"

namespace hellhand {

using platform::Button;
using platform::Image;
using platform::Node;

namespace {
Node* FindByName(const std::string& name) { return platform::Engine::Get().Find(name); }
}  // namespace

// ---- consumables ----

void InnerGame::ActivateOwnedConsItems(bool active) {
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        if (id == static_cast<int>(Consumable::Type::RestoreHealth)) continue;  // healing is never locked
        Node* panel = FindByName("GameConsItem" + std::to_string(id) + "Panel");
        if (!panel) continue;
        if (auto* b = panel->GetComponent<Button>()) b->interactable = active;
        if (Node* passive = panel->FindDescendant("GameConsPassiveImage")) passive->SetActive(!active);
    }
}

void InnerGame::FillGameConsItems() {
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        Node* panel = FindByName("GameConsItem" + std::to_string(id) + "Panel");
        if (!panel) continue;
        const Consumable cons = ConsumableData::GetConsumable(static_cast<Consumable::Type>(id));
        Node* icon = panel->Child(1);
        if (!icon) continue;
        if (cons.iconObj.Valid())
            if (auto* img = icon->GetComponent<Image>()) img->SetPicture(cons.iconObj);
        const int owned = charConsInventory ? charConsInventory->GetAmount(id) : 0;
        if (Node* count = icon->Child(0)) platform::ui::SetText(count, std::to_string(owned));
    }
}

void InnerGame::FillOwnedConsItems() {
    Node* list = FindByName("OwnedConsPanel");
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        Node* panel = FindByName("OwnedConsItem" + std::to_string(id) + "Panel");
        if (!panel) continue;
        const Consumable cons = ConsumableData::GetConsumable(static_cast<Consumable::Type>(id));
        const int owned = charConsInventory ? charConsInventory->GetAmount(id) : 0;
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
    // Between rounds without a timed buff the consumables unlock again.
    if (ConsumableLogic::buffDuration <= 0 &&
        !(ConsumableLogic::buffStage == 2 && ConsumableLogic::buffStage2Duration > 0))
        ActivateOwnedConsItems(true);
}

void InnerGame::GameConsumableClick(int) {}
void InnerGame::ConsEffectUse(int, bool) {}
void InnerGame::ConsEffectController(int) {}
void InnerGame::GameConsBuffRemoveClick() {}

void InnerGame::OpenConsShopPanel() {
    if (Node* canvas = mainCanvas.Get())
        if (Node* shop = platform::Instantiate(kConsShopTemplate, *canvas)) shop->SetScale(1);
}

// ---- legendary effects ----

void InnerGame::FillEquippedLegsEffects() {}

bool InnerGame::LegendaryEffectController(Item::LegendaryName legendaryName) {
    // Nothing equipped with that effect: no effect (and Flawless Mirror answers no).
    (void)legendaryName;
    return false;
}

void InnerGame::HandleLegEffectDetailPanel() {}

void InnerGame::AttachItemPreview(Node&, const Item::Ptr&) {}

}  // namespace hellhand
