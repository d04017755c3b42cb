// Resolving a hand on screen: the floating numbers and the combat log's row.
// The maths are HandResolution's, the order the flow's.
#include <string>

#include "platform/scene/Tasks.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/Palette.h"
#include "screens/common/UIUpdater.h"
#include "screens/duel/InnerGame.h"
#include "screens/duel/InnerGameAnimations.h"

namespace hellhand {
using platform::Node;
using RT = RoundInfo::ResultType;

void InnerGame::EliKaybet(bool oyuncu) {
    Play(flow.EliKaybet(oyuncu));
}

void InnerGame::ShowFloatingTexts() {
    // Both texts live on the enemy's picture (which spans the canvas); each
    // rises from whoever it is about: the enemy's portrait for the blow the
    // enemy took or dodged, the player's health bar for the player's loss,
    // dodge or healing.
    const RT result = State().roundInfo.resultType;
    const bool leftOnPlayer = result == RT::GotHit || result == RT::Dodged;
    auto* left = ComponentOf<platform::Text>(ui.leftCombatTxt);
    if (left && !left->GetText().empty()) {
        switch (result) {
            case RT::GotHit:
                left->color = palette::kDamage;
                break;
            case RT::Dodged:
                left->color = palette::kFrost;
                break;
            case RT::Missed:
            case RT::Draw:
                left->color = palette::kBone;
                break;
            default:
                left->color = palette::kStrike;
                break;  // the enemy is struck
        }
        table.Float(ui.leftCombatTxt, FloatSpot(leftOnPlayer));
    }
    // A tie writes only the left text: the right one still holds an earlier
    // round's number, which is not this hand's to show.
    auto* right = result == RT::Draw ? nullptr : ComponentOf<platform::Text>(ui.rightCombatTxt);
    if (right && !right->GetText().empty()) {
        // A reflect's share of the blow, or the health stolen.
        const bool healed = result != RT::Reflected;
        right->color = healed ? palette::kHeal : palette::kDamage;
        table.Float(ui.rightCombatTxt, FloatSpot(true));
    }
}

void InnerGame::AddCombatLogRow(const std::string& combatTxt) {
    Node* content = ui.combatLogContent.Get();
    if (!content) return;
    Node* row = platform::Instantiate(kCombatLogRowTemplate, *content);
    if (!row) return;
    row->SetScale(1);
    auto set = [row](const char* name, const std::string& text) {
        if (Node* n = row->FindDescendant(name)) platform::ui::SetText(n, text);
    };
    set("RowTxt", combatTxt);
    set("AllyPoints", std::to_string(State().roundInfo.playerPoints));
    set("EnemyPoints", std::to_string(State().roundInfo.enemyPoints));
    // Tint the row by who won it, so the log reads at a glance.
    if (auto* img = row->FindDescendant<platform::Image>("RowMark")) {
        switch (State().roundInfo.resultType) {
            case RT::Hit:
            case RT::Blackjack:
            case RT::Reflected:
                img->color = palette::kGold;
                break;
            case RT::GotHit:
                img->color = palette::kCrimson;
                break;
            default:
                img->color = palette::kDim;
                break;
        }
    }
    UIUpdater::AutoSetScrollerHeight(content);
    // Keep the newest round in view: once the row has its height (it grows
    // with its text over the next frames), and again after the list is fitted.
    platform::NodeHandle scroll;
    for (Node* n = content->Parent(); n; n = n->Parent())
        if (n->GetComponent<platform::ScrollView>()) {
            scroll = n->Handle();
            break;
        }
    for (float at : {0.1f, 0.6f})
        platform::After(
            at,
            [scroll] {
                if (auto* view = ComponentOf<platform::ScrollView>(scroll)) {
                    view->StopMovement();
                    view->SetVerticalNormalizedPosition(0);
                }
            },
            content);
}

}  // namespace hellhand
