#pragma once
// The duel screen's layout: its scene and the templates it registers, the
// builder of its nodes, the nodes its controller keeps, and small helpers on those.
#include <string>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "screens/common/SceneNames.h"

namespace hellhand {

inline constexpr const char* kNonRewardedPlacementId =
    "video";  // the interstitial advert's placement
inline constexpr const char* kCardTemplate = "Duel/Card";
inline constexpr const char* kCombatLogRowTemplate = "Duel/CombatLogRow";

// Registers "GameScene" and the duel's templates with the engine.
void RegisterDuelScene();
// Builds the duel screen's nodes under the scene (canvases included).
void BuildGameSceneLayout(platform::Scene& scene);
// The effect elements on the table (buff icon, legendary icons, the
// dealer-cards hold button, floating texts), and the panels over it (buff
// dialog, hold panels, item preview), in InnerGameEffectsLayout.cpp.
void BuildDuelEffectsHud(platform::Node& canvas);
void BuildDuelEffectPanels(platform::Node& overlayLayer);
// A newcomer's tips (InnerGameGuide.cpp): a card with "<prefix>TitleTxt",
// "<prefix>Txt", "<prefix>OkBtn" (Got it) and "<prefix>SkipBtn" (Skip tips),
// named "<prefix>Card" and hidden (wide: a strip, the buttons at its right); and the table's own
// tip card over the portrait with the ring that shows the control a tip speaks of.
platform::Node& BuildGuideCard(platform::Node& parent, const std::string& prefix, bool wide);
void BuildDuelGuide(platform::Node& overlayLayer);
// A ring that fills round over an icon (a potion's or a buff's time left),
// `inset` beyond the icon's edges; it starts empty and lets taps through.
platform::Node& BuildRadialFill(platform::Node& icon, std::string name, float inset,
                                platform::Color color);

// The nodes the controller keeps (weak handles: the tree owns the nodes).
struct GameSceneNodes {
    platform::NodeHandle betBtn, vengeanceBtn, hitBtn, standBtn, doubleBtn, giveUpBtn,
        giveUpConfirmPanel;
    platform::NodeHandle playerHpTxt, playerToxicityTxt, enemyHpTxt, playerPointsTxt,
        enemyPointsTxt, combatLogTxt;
    platform::NodeHandle playerHpBarFill, playerToxicityBarFill, enemyHpBarFillLeft,
        enemyHpBarFillRight;
    platform::NodeHandle guiCanvas, mainCanvas, mainMusic, musicToggleBtn, leftPanel, gameConsPanel;
    platform::NodeHandle enemyPointsGlowEffect, enemyCardsPanel, combatLogContent, endGamePanel,
        betRow, playRow;
    platform::NodeHandle playerPointsBadge, backToMenuBtn, nextLvlBtn;
    platform::NodeHandle currentEnemyObj, leftCombatTxt,
        rightCombatTxt;                   // the enemy's picture, its floating texts
    platform::NodeHandle currentCardObj;  // the last player card dealt
};

}  // namespace hellhand
