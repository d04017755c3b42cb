#include "screens/achievements/AchievementMain.h"

#include <functional>

#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "progress/AchievementClaim.h"
#include "progress/AchievementSave.h"
#include "progress/GameOptions.h"
#include "progress/UserSave.h"
#include "screens/achievements/AchievementMainLayout.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/FadeIn.h"
#include "screens/common/FindOnScreen.h"
#include "screens/common/KeyFocus.h"
#include "screens/common/UIUpdater.h"
#include "screens/settings/UiSounds.h"

namespace hellhand {

namespace {

using platform::Button;
using platform::Log;
using platform::Node;
using State = AchievementClaim::ClaimState;
namespace color = platform::ui::color;

void SetActive(Node* n, bool on) {
    if (n) n->SetActive(on);
}

platform::Text* TextAt(Node& root, const char* name) {
    return root.FindDescendant<platform::Text>(name);
}

void SetTextAt(Node& root, const char* name, const std::string& text) {
    if (auto* t = TextAt(root, name)) t->SetText(text);
}

void SetFill(Node& root, const char* bar, float amount) {
    Node* b = root.FindDescendant(bar);
    Node* fill = b ? b->FindChild("Fill") : nullptr;
    if (auto* img = fill ? fill->GetComponent<platform::Image>() : nullptr)
        img->SetFillAmount(amount);
}

const char* CategoryKey(AchievementCategories c) {
    switch (c) {
        case AchievementCategories::Combat:
            return "Combat";
        case AchievementCategories::ItemConsumable:
            return "ItemConsumable";
        case AchievementCategories::General:
            return "General";
        case AchievementCategories::Legendary:
            return "Legendary";
    }
    return "Unknown";
}

}  // namespace

std::string AchievementMain::RowName(int achiId) {
    return "Achi" + std::to_string(achiId) + "Row";
}

std::string AchievementMain::TileName(AchievementCategories category) {
    return std::string(CategoryKey(category)) + "Tile";
}

Node* AchievementMain::Find(const char* name) const {
    return FindOnScreen(GetNode(), FindScope::Below, name, "AchievementMenu: the screen");
}

void AchievementMain::Start() {
    userSave = UserSave::GetSave();
    achiSave = AchievementSave::GetSave();
    if (userSave)
        UIUpdater::UpdateControlBar(*userSave);
    else
        Log::Error(
            "AchievementMenu: no profile on this device; rewards cannot be claimed until one is "
            "made");
    AchievementClaim::Usable(achiSave->achievements,
                             true);  // says once what of a damaged list is left out

    if (Button* back = GetNode().FindDescendant<Button>("BackBtn"))
        back->OnClick([] {
            UiSounds::Play(UiSounds::Sound::Tick);
            CustomSceneManager::ChangeScene(scenes::kMainMenu);
        });
#ifdef HELLHAND_DEVELOPER_BUILD
    if (Button* dev = GetNode().FindDescendant<Button>("TestFinishBtn"))
        dev->OnClick([this] { TestFinishAnAchi(); });
#endif

    FillCategories();
    // The list opens on the first category rather than empty.
    if (!categories.empty()) OpenCategoryAchis(categories.front().category);
    // A focus ring from the screen before starts on the open category.
    if (!categories.empty()) FocusStartControl(Find(TileName(categories.front().category).c_str()));
}

void AchievementMain::FillCategories() {
    // 1-2. The counts, in the order the categories first appear.
    categories = AchievementClaim::CountCategories(achiSave->achievements);

    // 3. The old tiles go.
    Node* container = Find("CategoryContainer");
    if (!container) return;
    for (int i = 0; i < container->ChildCount(); ++i) platform::Destroy(container->Child(i));

    // 4. One tile per category. (The grid sizes itself to its tiles.)
    for (const auto& entry : categories) {
        const AchievementCategories category = entry.category;
        Node* tile = platform::Instantiate(kCategoryTileTemplate, *container);
        if (!tile) return;
        tile->SetName(TileName(category));
        SetTextAt(*tile, "TitleTxt", entry.title);
        SetTextAt(*tile, "CountTxt",
                  AchievementClaim::ProgressText(entry.progress, entry.maxProgress));
        SetFill(*tile, "Bar", AchievementClaim::Fill(entry.progress, entry.maxProgress));
        // Legendary ones pay nothing to claim, so they never count as waiting.
        SetActive(tile->FindDescendant("UnclaimedMarker"), entry.unclaimedCount > 0);
        SetTextAt(*tile, "UnclaimedTxt", std::to_string(entry.unclaimedCount));
        if (auto* img = tile->GetComponent<platform::Image>()) {
            const bool open = category == openCategory;
            img->outlineColor = open ? color::kGold : color::kGold.WithAlpha(0.45f);
            img->outlineWidth = open ? 5.f : 3.f;
            img->color = open ? platform::Color::Hex(0x3A262C) : color::kAsh;
        }
        if (Button* b = tile->GetComponent<Button>()) {
            // The keyboard starts on the open category (and comes back to it when the tiles are
            // rebuilt).
            b->focusFirst = category == openCategory;
            b->OnClick([this, category] {
                UiSounds::Play(UiSounds::Sound::Tick);
                OpenCategoryAchis(category);
            });
        }
    }
}

void AchievementMain::OpenCategoryAchis(AchievementCategories category) {
    openCategory = category;
    Node* scroll = Find("AchievementScroll");
    Node* content = scroll ? scroll->Find("Viewport/Content") : nullptr;
    if (!content) return;
    // 1. The old rows go.
    for (int i = 0; i < content->ChildCount(); ++i) platform::Destroy(content->Child(i));
    // 2. One row per active achievement of the category.
    for (const auto& achi : AchievementClaim::RowsOf(achiSave->achievements, category)) {
        Node* row = platform::Instantiate(kAchievementRowTemplate, *content);
        if (!row) return;
        row->SetName(RowName(achi->id));
        FillRow(*row, achi);
    }
    // 3. Fitted, still and at the top.
    UIUpdater::AutoSetScrollerHeight(content);
    if (auto* sv = scroll->GetComponent<platform::ScrollView>()) {
        sv->StopMovement();
        sv->ScrollToTop();
    }
    for (const auto& entry : categories)
        if (entry.category == category) SetTextAt(GetNode(), "CategoryTitleTxt", entry.title);
    FillCategories();  // the open tile shows as chosen
}

void AchievementMain::FillRow(Node& row, const std::shared_ptr<Achievement>& achi) {
    const GameOptions& options = GameOptions::Current();
    SetTextAt(row, "TitleTxt", achi->title);
    SetTextAt(row, "DescriptionTxt", achi->description);
    SetTextAt(row, "DateTxt", AchievementClaim::DateText(*achi));
    SetFill(row, "ProgressBar", AchievementClaim::Fill(achi->progress, achi->maxProgress));
    SetTextAt(row, "ProgressTxt",
              AchievementClaim::ProgressText(achi->progress, achi->maxProgress));
    // The small print of a row, sized for the larger-text option.
    const std::pair<const char*, float> smallPrint[] = {
        {"DescriptionTxt", 32}, {"DateTxt", 28}, {"ProgressTxt", 30}};
    for (const auto& [name, normal] : smallPrint)
        if (auto* t = TextAt(row, name)) t->fontSize = options.TextSize(normal);

    const std::pair<const char*, int> rewards[] = {{"GoldReward", achi->rewardGold},
                                                   {"SoulReward", achi->rewardSoul},
                                                   {"ShardReward", achi->rewardShard}};
    for (const auto& [name, amount] : rewards) {
        Node* chip = row.FindDescendant(name);
        SetActive(chip, amount > 0);
        if (!chip) continue;
        SetTextAt(*chip, "AmountTxt", std::to_string(amount));
        if (auto* t = TextAt(*chip, "AmountTxt")) t->fontSize = options.TextSize(32);
    }

    auto* frame = row.GetComponent<platform::Image>();
    if (frame) frame->outlineColor = kRowFrameGrey;
    Node* claimNode = row.FindDescendant("ClaimBtn");
    Button* claim = claimNode ? claimNode->GetComponent<Button>() : nullptr;
    if (!claim) return;
    claim->onClick.clear();
    switch (AchievementClaim::StateOf(*achi)) {
        case State::None:
            claimNode->SetActive(false);
            break;
        case State::Claimed:
            claimNode->SetActive(true);
            claim->interactable = false;
            platform::ui::SetText(claimNode, "Claimed");
            break;
        case State::Claimable: {
            claimNode->SetActive(true);
            claim->interactable = userSave != nullptr;
            platform::ui::SetText(claimNode, "CLAIM");
            if (frame) frame->outlineColor = kRowFrameWhite;
            const int id = achi->id;
            platform::NodeHandle handle = row.Handle();
            claim->OnClick([this, id, handle] {
                // The list's record at the moment of the press (a claim re-reads the list).
                for (const auto& a : AchievementClaim::Usable(achiSave->achievements))
                    if (a->id == id) return ClaimAchiRewards(a, handle.Get());
            });
            break;
        }
    }
}

void AchievementMain::ClaimAchiRewards(const std::shared_ptr<Achievement>& achi,
                                       Node* relatedAchiObj) {
    if (!userSave || !achi) {
        Log::Error("AchievementMenu: nothing to claim into without a profile");
        return;
    }
    // 1. The row shows the claim at once.
    if (relatedAchiObj) {
        if (auto* frame = relatedAchiObj->GetComponent<platform::Image>())
            frame->outlineColor = kRowFrameGrey;
        if (Node* claim = relatedAchiObj->FindDescendant("ClaimBtn")) {
            if (auto* b = claim->GetComponent<Button>()) b->interactable = false;
            platform::ui::SetText(claim, "Claimed");
        }
    }
    // 2-4. Claimed, paid through the profile, stored last - one action.
    userSave = UserSave::Instance();
    const auto paid = AchievementClaim::Claim(*userSave, achi);
    // The currency reports read the achievement save again: show what is stored now.
    achiSave = AchievementSave::Instance();
    if (paid.claimed) UiSounds::Play(UiSounds::Sound::Chime);
    // 5. The new amounts, the counts, and the rows the payout advanced.
    UIUpdater::UpdateControlBar(*userSave);
    FillCategories();
    RefreshRows();
}

void AchievementMain::RefreshRows() {
    Node* scroll = Find("AchievementScroll");
    Node* content = scroll ? scroll->Find("Viewport/Content") : nullptr;
    if (!content) return;
    for (const auto& achi : AchievementClaim::RowsOf(achiSave->achievements, openCategory))
        if (Node* row = content->FindChild(RowName(achi->id))) FillRow(*row, achi);
}

void AchievementMain::TestFinishAnAchi(int achiId) {
    if (!AchievementClaim::FinishForTest(achiId)) return;
    achiSave = AchievementSave::Instance();
    for (const auto& a : AchievementClaim::Usable(achiSave->achievements))
        if (a->id == achiId) return OpenCategoryAchis(a->category);
}

void RegisterAchievementScreen() {
    RegisterAchievementTemplates();
    platform::Engine::Get().RegisterScene(AchievementMain::kSceneName, [](platform::Scene& scene) {
        Node& canvas = scene.AddCanvas("MainCanvas");
        BuildAchievementMenuLayout(canvas);
        AddFadingInMusic(canvas);
        canvas.AddComponent<AchievementMain>();
    });
}

}  // namespace hellhand
