#pragma once
// The duel's animations: the animation-state callbacks that raise the signals
// the controller waits for, and the animator definitions of every duel screen.
#include <memory>
#include <string>

#include "platform/animation/Animator.h"

namespace hellhand {

class CombatBehaviour : public platform::StateBehaviour {
  public:
    void OnStateExit(platform::Animator& animator,
                     const platform::AnimatorStateInfo& info) override;
};
class DrawCardBehaviour : public platform::StateBehaviour {
  public:
    void OnStateUpdate(platform::Animator& animator,
                       const platform::AnimatorStateInfo& info) override;
    void OnStateExit(platform::Animator&, const platform::AnimatorStateInfo&) override {}
};
class GlowUpBehaviour : public platform::StateBehaviour {
  public:
    void OnStateUpdate(platform::Animator&, const platform::AnimatorStateInfo&) override {}
    void OnStateExit(platform::Animator& animator,
                     const platform::AnimatorStateInfo& info) override;
};

namespace duel_anim {
// The animators' parameter and state names: the controllers below define
// them, the callbacks and the screen raise and read them, by these constants.
namespace param {
inline constexpr const char* kCardAnimEnded = "CardAnimEnded";  // a card's deal has played
inline constexpr const char* kDrawCard = "DrawCard";            // + the hand slot 1..5: deal to it
inline constexpr const char* kGlowUp = "GlowUp";                // the dealer-points glow starts
inline constexpr const char* kGlowUpAnimEnded = "GlowUpAnimEnded";
inline constexpr const char* kCombatEnded = "CombatEnded";  // a round's result has played
inline constexpr const char* kGameEnded = "GameEnded";  // the enemy's fall or triumph has played
inline constexpr const char* kVengeanceFlag = "VengeanceFlag";  // a lost hand calls for revenge
inline constexpr const char* kWin = "Win";                      // the enemy falls
inline constexpr const char* kLose = "Lose";                    // the player falls
inline constexpr const char* kPulse = "Pulse";                  // an effect icon swells
// "DrawCard1".."DrawCard5"
std::string DrawCard(int slot);
}  // namespace param
namespace state {
inline constexpr const char* kDeal = "Deal";  // + the hand slot: a card's deal
inline constexpr const char* kGlow = "Glow";
inline constexpr const char* kCombatWin = "CombatWin";
inline constexpr const char* kCombatLose = "CombatLose";
inline constexpr const char* kPulse = "Pulse";
}  // namespace state

// A player card's deal to its slot; in landscape the hand lies higher on the
// canvas's centre (kLandscapeLift), so its deal is drawn there.
std::shared_ptr<const platform::AnimatorController> CardController(bool landscape = false);
// How much higher than in portrait the player's hand and the deal's start lie
// on a landscape canvas's centre: the table keeps its distance from the foot
// of the screen.
inline constexpr float kLandscapeLift = 420;
std::shared_ptr<const platform::AnimatorController> EnemyController();
std::shared_ptr<const platform::AnimatorController> GlowController();
std::shared_ptr<const platform::AnimatorController> LeftPanelController();
// Where player hand slot n (1..5) lies on the game canvas, and its tilt.
platform::Vec2 PlayerSlot(int n);
float PlayerSlotRotation(int n);
// Where the enemy's portrait ("MonsterImg") rests, anchored at the top of the canvas.
inline constexpr platform::Vec2 kPortraitPos{85, -232};
inline constexpr platform::Vec2 kPortraitSize{470, 626};
// Where the floating texts start (top-anchored on the enemy's picture, which
// spans the canvas): on the portrait for the enemy, on the right of the
// player's health bar for the player (a loss, a dodge or healing; never two at
// once), where the hand's later slots leave room.
inline constexpr platform::Vec2 kFloatTextSize{430, 130};
inline constexpr platform::Vec2 kEnemyFloatSpot{kPortraitPos.x, -500};
inline constexpr platform::Vec2 kPlayerFloatSpot{290, -1535};
// Length of one deal animation, seconds (unscaled).
inline constexpr float kDealSeconds = 0.3f;
}  // namespace duel_anim

}  // namespace hellhand
