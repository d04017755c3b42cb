// Resolving a hand on screen: the texts, the enemy's animation and the combat
// log's row. The maths are HandResolution's.
#include <string>

#include "duel/DuelRound.h"
#include "duel/HandResolution.h"
#include "screens/duel/InnerGame.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Tasks.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/UIUpdater.h"

namespace hellhand {

using duel_ui::Get;
using platform::Animator;
using platform::Node;
using RT = RoundInfo::ResultType;

void InnerGame::EliKaybet(bool oyuncu) {
    DuelRound::RecordRound(state);
    GameReset();  // the cards leave the table before the result shows
    duel_ui::SetText(ui.leftCombatTxt, "");
    duel_ui::SetText(ui.rightCombatTxt, "");

    const HandResolution res = HandResolution::Resolve(state, oyuncu);
    if (res.combatTxt) duel_ui::SetText(ui.combatLogTxt, *res.combatTxt);
    duel_ui::SetText(ui.leftCombatTxt, res.leftTxt);
    duel_ui::SetText(ui.rightCombatTxt, res.rightTxt);
    if (res.vengeanceFlag)
        if (Animator* a = Get<Animator>(ui.leftPanel)) a->SetBool("VengeanceFlag", true);
    for (const LegendaryOutcome& o : res.legendary) ShowLegendaryOutcome(o);

    // The floating number says at a glance who was struck.
    if (auto* t = Get<platform::Text>(ui.leftCombatTxt)) {
        switch (state.roundInfo.resultType) {
            case RT::GotHit: t->color = platform::Color::Hex(0xFF5A4A); break;
            case RT::Dodged: t->color = platform::ui::color::kFrost; break;
            case RT::Reflected: t->color = platform::Color::Hex(0x9FD8FF); break;
            case RT::Missed: t->color = platform::ui::color::kBone; break;
            default: t->color = platform::Color::Hex(0xFFE2A8); break;
        }
    }
    if (Animator* a = Get<Animator>(ui.currentEnemyObj)) a->SetTrigger(res.trigger);
    AddCombatLogRow(res.rowTxt);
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
    set("AllyPoints", std::to_string(state.roundInfo.playerPoints));
    set("EnemyPoints", std::to_string(state.roundInfo.enemyPoints));
    // Tint the row by who won it, so the log reads at a glance.
    if (auto* img = row->FindDescendant<platform::Image>("RowMark")) {
        switch (state.roundInfo.resultType) {
            case RT::Hit: case RT::Blackjack: case RT::Reflected:
                img->color = platform::ui::color::kGold; break;
            case RT::GotHit:
                img->color = platform::ui::color::kCrimson; break;
            default:
                img->color = platform::ui::color::kDim; break;
        }
    }
    UIUpdater::AutoSetScrollerHeight(content);
    // Keep the newest round in view.
    platform::NodeHandle scroll;
    if (Node* vp = content->Parent()) if (Node* sv = vp->Parent()) scroll = sv->Handle();
    platform::After(0.05f, [scroll] {
        if (auto* view = Get<platform::ScrollView>(scroll)) view->SetVerticalNormalizedPosition(0);
    }, content);
}

}  // namespace hellhand
