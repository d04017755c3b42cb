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
#include "screens/dialog/DialogMainLayout.h"
#include "world/FloorData.h"

namespace hellhand {

namespace {

using platform::Color;
using platform::Log;
using platform::Node;

constexpr float kDimmed = 0.3f;

platform::Animator* AnimatorOf(Node* n) {
    return n ? n->GetComponent<platform::Animator>() : nullptr;
}

void SetText(platform::Text* t, const std::string& text) {
    if (t) t->SetText(text);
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
    if (info.normalizedTime >= 2 && animator.GetBool("Show") && !animator.GetBool("GelEnded"))
        animator.SetBool("GelEnded", true);
}

void DialogMain::Start() {
    background_ = Find<platform::Image>("DialogBg");
    ownerPanel_ = Find("DialogOwnerPanel");
    currentFloor = DialogData::currentFloor;
    currentStage = DialogData::currentStage;
    dialogIndex = 0;
    if (auto* b = GetNode().GetComponent<platform::Button>())
        b->OnClick([this] { ChangeToNextDialog(); });
    if (Node* skip = Find("DialogSkipBtn")) {
        skip->SetActive(Seen(currentFloor, currentStage));
        if (auto* b = skip->GetComponent<platform::Button>()) b->OnClick([this] { SkipDialogs(); });
    }

    const Floor floor = FloorData::GetFloor(currentFloor);
    SetText(Find<platform::Text>("DialogStageTxt"),
            floor.name.empty() ? StageName(currentStage)
                               : floor.name + "  \xC2\xB7  " + StageName(currentStage));
    started_ = true;
    ShowDialog();
}

std::optional<platform::Picture> DialogMain::PictureOf(const std::string& resource) {
    if (resource.empty()) return std::nullopt;
    if (auto it = pictures_.find(resource); it != pictures_.end()) return it->second;
    std::optional<platform::Picture> picture;
    if (platform::Templates::Has(resource)) {
        // Build the template aside just to read the picture it shows.
        if (Node* t = platform::Instantiate(resource, GetNode())) {
            t->SetActive(false);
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
    if (!currentDialog) {
        CloseDialogScreen();
        return;
    }
    const Dialog& line = *currentDialog;

    // 2.
    if (background_) background_->SetPicture(PictureOf(line.backgroundObject));

    // 3.
    Node* narrator = Find("NarratorPanel");
    Node* box = Find("TextBox");
    if (line.dialogStyle == Dialog::DialogStyle::TextBox) {
        if (narrator) narrator->SetActive(false);
        if (box) box->SetActive(true);
        SetText(Find<platform::Text>("OwnerTxt"), line.ownerName);
        SetText(Find<platform::Text>("DialogTxt"), line.text);
        if (ownerPanel_) {
            ownerPanel_->SetActive(true);
            if (auto* img = ownerPanel_->GetComponent<platform::Image>()) {
                img->SetPicture(PictureOf(line.ownerObject));
                const float c = line.ownerObjectHighlighted ? 1.0f : kDimmed;
                img->color = Color(c, c, c, 1);
            }
            // A new speaker steps in; the same one just goes on talking.
            if (lastSpeaker_ != line.owner)
                if (auto* a = AnimatorOf(ownerPanel_)) a->Play("Enter");
        }
        if (auto* a = AnimatorOf(box)) a->Play("Enter");
        lastSpeaker_ = line.owner;
    } else {
        if (narrator) narrator->SetActive(true);
        if (box) box->SetActive(false);
        if (auto* a = AnimatorOf(narrator)) a->SetBool("Show", true);
        SetText(Find<platform::Text>("NarratorTxt"), line.text);
        if (ownerPanel_) ownerPanel_->SetActive(false);
        lastSpeaker_.reset();
    }

    // 4. The tint of the background.
    if (background_) {
        background_->color = currentStage == DialogData::DialogType::PreBoss
                                 ? Color(0, 0, 0, 0.82f)
                                 : Color(0.5f, 0.5f, 0.5f, 1);
    }
}

void DialogMain::ChangeToNextDialog() {
    if (!started_ || closed_ || !currentDialog) return;
    if (currentDialog->dialogStyle == Dialog::DialogStyle::Drifting) {
        Node* narrator = Find("NarratorPanel");
        if (auto* a = AnimatorOf(narrator)) {
            a->SetBool("Show", false);
            a->SetTrigger("Interrupt");
        }
        if (auto* text = Find<platform::Text>("NarratorTxt")) text->color = Color(1, 1, 1, 0);
    }
    dialogIndex += 1;
    ShowDialog();
}

std::string DialogMain::SeenKey(int floor, DialogData::DialogType stage) {
    return "DialogSeen." + std::to_string(floor) + "." + std::to_string(static_cast<int>(stage));
}

bool DialogMain::Seen(int floor, DialogData::DialogType stage) {
    return platform::Preferences().GetInt(SeenKey(floor, stage), 0) != 0;
}

void DialogMain::SkipDialogs() {
    if (!started_ || closed_) return;
    // Past the last line: ShowDialog finds none and closes, as after the last tap.
    dialogIndex = std::max(dialogIndex, DialogData::SequenceLength(currentFloor, currentStage));
    ShowDialog();
}

void DialogMain::CloseDialogScreen() {
    if (closed_) return;
    closed_ = true;
    if (DialogData::SequenceLength(currentFloor, currentStage) > 0 &&
        !Seen(currentFloor, currentStage)) {
        auto& prefs = platform::Preferences();
        prefs.SetInt(SeenKey(currentFloor, currentStage), 1);
        prefs.Flush();
    }
    if (currentStage == DialogData::DialogType::Outro) {
        CustomSceneManager::ChangeScene(StoryMain::kSceneName);
        return;
    }
    platform::Destroy(&GetNode());
}

void RegisterDialogScreen() {
    platform::Templates::Register(DialogMain::kTemplateName, [](Node& root) {
        BuildDialogScreenLayout(root);
        root.AddComponent<DialogMain>();
    });
}

}  // namespace hellhand
