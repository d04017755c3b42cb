#pragma once
// The story dialog overlay ("DialogScreen"): shows a sequence of
// DialogData line by line over the duel. Narration drifts in the middle of
// the screen; speech sits in a text box under the speaker's portrait. A tap
// advances; after the last line an epilogue leads to the campaign screen,
// any other sequence just lifts the overlay off the duel.
#include <map>
#include <optional>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/art/Resources.h"
#include "platform/scene/Behaviour.h"
#include "screens/common/ScreenController.h"
#include "world/Dialog.h"
#include "world/DialogData.h"

namespace hellhand {

namespace platform {
class Image;
class Text;
}  // namespace platform

class DialogMain : public ScreenController {
  public:
    DialogMain();

    // The opening: copies DialogData's request and shows line 0.
    void Start() override;
    void ShowDialog();
    void ChangeToNextDialog();
    void CloseDialogScreen();
    // Straight to the sequence's end, as tapping through every line would go.
    void SkipDialogs();

    // A sequence shown to its end is remembered in a preference key of its own
    // (outside the nine save kinds, so no export carries it); next time it
    // offers Skip.
    static std::string SeenKey(int floor, DialogData::DialogType stage);
    static bool Seen(int floor, DialogData::DialogType stage);

    int currentFloor = 0;
    DialogData::DialogType currentStage = DialogData::DialogType::Intro;
    int dialogIndex = 0;
    std::optional<Dialog> currentDialog;

    bool Closed() const { return closed_; }

  private:
    // The picture a template shows (its "MonsterImg"), or picture 0 of a set by that name.
    std::optional<platform::Picture> PictureOf(const std::string& resource);

    platform::NodeHandle background_, ownerPanel_;
    std::map<std::string, std::optional<platform::Picture>> pictures_;
    std::optional<Dialog::Owner> lastSpeaker_;
    bool started_ = false;
    bool closed_ = false;
};

// The narrator panel's animation hook: once the narration has played for two
// full lengths with "Show" set, it raises "GelEnded".
class NarratorAnimHook : public platform::StateBehaviour {
  public:
    void OnStateUpdate(platform::Animator& animator,
                       const platform::AnimatorStateInfo& info) override;
};

// Registers the overlay template "DialogScreen".
void RegisterDialogScreen();

}  // namespace hellhand
