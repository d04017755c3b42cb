/*
 * Runs one story sequence from its first line to its close. Start copies the requested floor and
 * stage, and each tap raises dialogIndex and calls ShowDialog, which fetches the line and fills
 * either the text box with its portrait or the narrator panel. When no line is left, ShowDialog
 * hands over to CloseDialogScreen, which records the sequence as seen and leaves. started_ and
 * closed_ bar input before the opening and after the close.
 */
#include "screens/dialog/DialogMain.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "screens/campaign/StoryMain.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/Palette.h"
#include "screens/common/SceneNames.h"
#include "screens/dialog/DialogMainLayout.h"
#include "world/FloorData.h"

namespace hellhand {

namespace {

using platform::Color;
using platform::Log;
using platform::Node;

constexpr float kDimmed = 0.3f;

platform::Animator* AnimatorOf(Node* n) {
    return ComponentOf<platform::Animator>(n);
}

const char* StageName(DialogData::DialogType stage) {
    switch (stage) {
        case DialogData::DialogType::Intro:
            return "PROLOGUE";
        case DialogData::DialogType::PreBoss:
            return "THE GUARDIAN";
        case DialogData::DialogType::Outro:
            return "EPILOGUE";
    }
    return "";
}

}  // namespace

void NarratorAnimHook::OnStateUpdate(platform::Animator& animator,
                                     const platform::AnimatorStateInfo& info) {
    // Two lengths of the 0.6 s Gel state are 1.2 s. The last test keeps the flag from being raised
    // again while it is set.
    if (info.normalizedTime >= 2 && animator.GetBool("Show") && !animator.GetBool("GelEnded"))
        animator.SetBool("GelEnded", true);
}

DialogMain::DialogMain() : ScreenController(scenes::kDialogScreen, ScreenKind::Overlay) {}

void DialogMain::Start() {
    background_ = Keep("DialogBg");
    ownerPanel_ = Keep("DialogOwnerPanel");
    // The request is copied, so a later change to DialogData's fields does not move a running
    // sequence to another floor or stage.
    currentFloor = DialogData::currentFloor;
    currentStage = DialogData::currentStage;
    dialogIndex = 0;
    OnClick(&GetNode(), [this] { ChangeToNextDialog(); });
    Node* skip = Find("DialogSkipBtn");
    SetActive(skip, Seen(currentFloor, currentStage));
    OnClick(skip, [this] { SkipDialogs(); });

    const Floor floor = FloorData::GetFloor(currentFloor);
    SetText(Find("DialogStageTxt"), floor.name.empty()
                                        ? StageName(currentStage)
                                        : floor.name + "  \xC2\xB7  " + StageName(currentStage));
    started_ = true;
    ShowDialog();
}

// Looks up a picture once per overlay and caches the result. A failure is cached as an empty entry
// too, so its error line appears only the first time; an empty name means no picture and logs
// nothing.
std::optional<platform::Picture> DialogMain::PictureOf(const std::string& resource) {
    if (resource.empty()) return std::nullopt;
    if (auto it = pictures_.find(resource); it != pictures_.end()) return it->second;
    std::optional<platform::Picture> picture;
    if (platform::Templates::Has(resource)) {
        // Build the template aside just to read the picture it shows.
        if (Node* t = platform::Instantiate(resource, GetNode())) {
            t->SetActive(false);
            // A node named MonsterImg decides when there is one; otherwise the first image in the
            // template is used.
            Node* holder = t->FindDescendant("MonsterImg");
            auto* img = holder ? holder->GetComponent<platform::Image>()
                               : t->GetComponentInChildren<platform::Image>();
            if (img && img->HasPicture()) picture = img->picture;
            platform::Destroy(t);
        }
    } else {
        picture = platform::Resources::LoadPicture(resource, 0);
    }
    if (!picture) Log::Error("DialogScreen: \"" + resource + "\" gives no picture");
    pictures_[resource] = picture;
    return picture;
}

void DialogMain::ShowDialog() {
    if (closed_) return;
    // 1.
    currentDialog = DialogData::GetDialog(currentFloor, currentStage, dialogIndex);
    // An index past the end, or a sequence with no lines at all, ends here.
    if (!currentDialog) {
        CloseDialogScreen();
        return;
    }
    const Dialog& line = *currentDialog;

    // 2.
    SetPicture(background_.Get(), PictureOf(line.backgroundObject));

    // 3.
    Node* narrator = Find("NarratorPanel");
    Node* box = Find("TextBox");
    if (line.dialogStyle == Dialog::DialogStyle::TextBox) {
        SetActive(narrator, false);
        SetActive(box, true);
        SetText(Find("OwnerTxt"), line.ownerName);
        SetText(Find("DialogTxt"), line.text);
        if (Node* owner = ownerPanel_.Get()) {
            owner->SetActive(true);
            if (auto* img = owner->GetComponent<platform::Image>()) {
                img->SetPicture(PictureOf(line.ownerObject));
                // A speaker who is not highlighted is darkened, not made see-through: 0.3 goes
                // into red, green and blue while alpha stays 1.
                const float c = line.ownerObjectHighlighted ? 1.0f : kDimmed;
                img->color = Color(c, c, c, 1);
            }
            // A new speaker steps in; the same one just goes on talking.
            if (lastSpeaker_ != line.owner)
                if (auto* a = AnimatorOf(owner)) a->Play("Enter");
        }
        if (auto* a = AnimatorOf(box)) a->Play("Enter");
        lastSpeaker_ = line.owner;
    } else {
        SetActive(narrator, true);
        SetActive(box, false);
        if (auto* a = AnimatorOf(narrator)) a->SetBool("Show", true);
        SetText(Find("NarratorTxt"), line.text);
        SetActive(ownerPanel_.Get(), false);
        // With no speaker remembered, the next one counts as new, so a portrait returning after
        // narration plays its entrance again.
        lastSpeaker_.reset();
    }

    // 4. The tint of the background.
    if (auto* background = ComponentOf<platform::Image>(background_.Get())) {
        background->color = currentStage == DialogData::DialogType::PreBoss
                                ? palette::kBlack.WithAlpha(0.82f)
                                : palette::kHalfLight;
    }
}

void DialogMain::ChangeToNextDialog() {
    if (!started_ || closed_ || !currentDialog) return;
    // Interrupt sends the panel back to Hidden. If the next line is narration too, ShowDialog sets
    // Show again within this same call and the panel comes in afresh; clearing the text's alpha
    // keeps the new words unseen until then.
    if (currentDialog->dialogStyle == Dialog::DialogStyle::Drifting) {
        Node* narrator = Find("NarratorPanel");
        if (auto* a = AnimatorOf(narrator)) {
            a->SetBool("Show", false);
            a->SetTrigger("Interrupt");
        }
        if (auto* text = Find<platform::Text>("NarratorTxt"))
            text->color = palette::kWhite.WithAlpha(0);
    }
    dialogIndex += 1;
    ShowDialog();
}

// The stage is stored as its enum number, so reordering DialogType would tie keys already saved to
// other stages.
std::string DialogMain::SeenKey(int floor, DialogData::DialogType stage) {
    return "DialogSeen." + std::to_string(floor) + "." + std::to_string(static_cast<int>(stage));
}

bool DialogMain::Seen(int floor, DialogData::DialogType stage) {
    return platform::Preferences().GetInt(SeenKey(floor, stage), 0) != 0;
}

// From index 2 in a sequence of 7 the index becomes 7, one past the last line at 6; max keeps it
// from ever moving back.
void DialogMain::SkipDialogs() {
    if (!started_ || closed_) return;
    // Past the last line: ShowDialog finds none and closes, as after the last tap.
    dialogIndex = std::max(dialogIndex, DialogData::SequenceLength(currentFloor, currentStage));
    ShowDialog();
}

void DialogMain::CloseDialogScreen() {
    if (closed_) return;
    // Set before leaving, so a press that still arrives afterwards cannot close the dialog a
    // second time.
    closed_ = true;
    // A sequence without lines is not recorded, as nothing was shown; one already seen needs no
    // second write.
    if (DialogData::SequenceLength(currentFloor, currentStage) > 0 &&
        !Seen(currentFloor, currentStage)) {
        auto& prefs = platform::Preferences();
        prefs.SetInt(SeenKey(currentFloor, currentStage), 1);
        prefs.Flush();
    }
    if (currentStage == DialogData::DialogType::Outro) {
        CustomSceneManager::ChangeScene(scenes::kStoryMenu);
        return;
    }
    platform::Destroy(&GetNode());
}

void RegisterDialogScreen() {
    platform::Templates::Register(scenes::kDialogScreen, [](Node& root) {
        BuildDialogScreenLayout(root);
        root.AddComponent<DialogMain>();
    });
}

}  // namespace hellhand
