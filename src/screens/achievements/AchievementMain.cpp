/*
 * Runs the achievements screen: it counts the stored achievements into category tiles, lists the
 * rows of the open category and pays out claims. Start loads the profile and the achievement list,
 * builds the tiles and opens the first category. Opening a category rebuilds the rows and then the
 * tiles, so both follow openCategory. A claim goes through AchievementClaim, after which the
 * screen takes up the current save instances again and redraws from them. Nodes are found by name,
 * so the names given when building must match those used when looking up.
 */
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
#include "screens/common/Palette.h"
#include "screens/common/PlayerWords.h"
#include "screens/common/SceneNames.h"
#include "screens/common/UIUpdater.h"
#include "screens/common/UiSounds.h"

namespace hellhand {

namespace {

using platform::Button;
using platform::Log;
using platform::Node;
using State = AchievementClaim::ClaimState;

// Gives the stem of a tile's node name. The title the player reads comes from the category count
// instead, so a change here does not alter shown text.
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
    // Reached for a value outside the four named ones, such as a number cast to the enum; the tile
    // then still gets a usable name.
    return "Unknown";
}

}  // namespace

// Id 2 gives "Achi2Row". RefreshRows finds a row again by this name, so it depends on nothing but
// the id.
std::string AchievementMain::RowName(int achiId) {
    return "Achi" + std::to_string(achiId) + "Row";
}

std::string AchievementMain::TileName(AchievementCategories category) {
    return std::string(CategoryKey(category)) + "Tile";
}

AchievementMain::AchievementMain() : ScreenController(scenes::kAchievementMenu) {}

// The saves come first because the rest reads them. A missing profile is accepted: the list still
// shows, with its claim buttons disabled. The achievement list, in contrast, is used without a
// null check.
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

    OnClick(Find("BackBtn"), [] {
        UiSounds::Play(UiSounds::Sound::Tick);
        CustomSceneManager::ChangeScene(scenes::kMainMenu);
    });
#ifdef HELLHAND_DEVELOPER_BUILD
    // The button is built under the same build switch in BuildAchievementMenuLayout, so the two
    // blocks belong together.
    OnClick(Find("TestFinishBtn"), [this] { TestFinishAnAchi(); });
#endif

    // Needed before the lines below, which take the first category from the counts this call
    // makes. Its tiles are still marked by the initial openCategory; OpenCategoryAchis draws them
    // again with the right one marked.
    FillCategories();
    // The list opens on the first category rather than empty.
    if (!categories.empty()) OpenCategoryAchis(categories.front().category);
    // A focus ring from the screen before starts on the open category.
    if (!categories.empty()) FocusStartControl(Find(TileName(categories.front().category)));
}

// Recounts from achiSave and builds the tiles anew, which is also how a changed openCategory
// becomes visible. The categories vector is replaced, so no reference into it may be kept across
// this call.
void AchievementMain::FillCategories() {
    // 1-2. The counts, in the order the categories first appear.
    categories = AchievementClaim::CountCategories(achiSave->achievements);

    // 3. The old tiles go.
    Node* container = Find("CategoryContainer");
    if (!container) return;
    // The index climbs without correction, so the loop relies on Destroy leaving the child list as
    // it is until later. A pressed tile also ends up here from its own handler.
    for (int i = 0; i < container->ChildCount(); ++i) platform::Destroy(container->Child(i));

    // 4. One tile per category. (The grid sizes itself to its tiles.)
    for (const auto& entry : categories) {
        // Copied because the click handler below outlives this entry, which goes when categories
        // is next replaced.
        const AchievementCategories category = entry.category;
        Node* tile = platform::Instantiate(kCategoryTileTemplate, *container);
        if (!tile) return;
        tile->SetName(TileName(category));
        SetText(FindIn(tile, "TitleTxt"), entry.title);
        SetText(FindIn(tile, "CountTxt"),
                AchievementClaim::ProgressText(entry.progress, entry.maxProgress));
        SetBarFill(FindIn(tile, "Bar"), AchievementClaim::Fill(entry.progress, entry.maxProgress));
        // Legendary ones pay nothing to claim, so they never count as waiting.
        SetActive(FindIn(tile, "UnclaimedMarker"), entry.unclaimedCount > 0);
        SetText(FindIn(tile, "UnclaimedTxt"), std::to_string(entry.unclaimedCount));
        if (auto* img = tile->GetComponent<platform::Image>()) {
            // The look of a closed tile repeats the values BuildTile starts with (outline 3, gold
            // at 0.45, ash), so change both places together.
            const bool open = category == openCategory;
            img->outlineColor = open ? palette::kGold : palette::kGold.WithAlpha(0.45f);
            img->outlineWidth = open ? 5.f : 3.f;
            img->color = open ? palette::kRaised : palette::kAsh;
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

// Rebuilds the list from nothing and returns it to the top; a claim uses RefreshRows instead,
// which keeps the rows and the scroll position. openCategory is set first because FillCategories,
// at the end, compares the tiles with it.
void AchievementMain::OpenCategoryAchis(AchievementCategories category) {
    openCategory = category;
    SetText(Find("ClaimPaidTxt"), "");
    Node* scroll = Find("AchievementScroll");
    Node* content = FindIn(scroll, "Viewport/Content");
    if (!content) return;
    // 1. The old rows go.
    for (int i = 0; i < content->ChildCount(); ++i) platform::Destroy(content->Child(i));
    // 2. One row per active achievement of the category.
    for (const auto& achi : AchievementClaim::RowsOf(achiSave->achievements, category)) {
        Node* row = platform::Instantiate(kAchievementRowTemplate, *content);
        if (!row) return;
        // The name is what lets RefreshRows find this row after a claim.
        row->SetName(RowName(achi->id));
        FillRow(*row, achi);
    }
    // 3. Fitted, still and at the top.
    UIUpdater::AutoSetScrollerHeight(content);
    // Used without a null check because the content node above was found inside it.
    if (auto* sv = scroll->GetComponent<platform::ScrollView>()) {
        // A list still gliding from a flick would otherwise carry the new rows away from the top.
        sv->StopMovement();
        sv->ScrollToTop();
    }
    for (const auto& entry : categories)
        if (entry.category == category) SetText(Find("CategoryTitleTxt"), entry.title);
    // Kept after the loop above, since it replaces the vector that the loop walks.
    FillCategories();  // the open tile shows as chosen
}

// Fills a new row and also refills one already on screen, so whatever depends on the achievement's
// state must be set here in both directions, shown or hidden, lit or unlit. Setting just one
// direction would leave the earlier state visible after a claim.
void AchievementMain::FillRow(Node& row, const std::shared_ptr<Achievement>& achi) {
    const GameOptions& options = GameOptions::Current();
    SetText(FindIn(&row, "TitleTxt"), StoredTitle(achi->title));
    SetText(FindIn(&row, "DescriptionTxt"), achi->description);
    SetText(FindIn(&row, "DateTxt"), AchievementClaim::DateText(*achi));
    SetBarFill(FindIn(&row, "ProgressBar"),
               AchievementClaim::Fill(achi->progress, achi->maxProgress));
    SetText(FindIn(&row, "ProgressTxt"),
            AchievementClaim::ProgressText(achi->progress, achi->maxProgress));
    // The small print of a row, sized for the larger-text option.
    const std::pair<const char*, float> smallPrint[] = {
        {"DescriptionTxt", 32}, {"DateTxt", 28}, {"ProgressTxt", 30}};
    // The numbers are the normal sizes and match those in BuildRow; the current options turn them
    // into the size to use.
    for (const auto& [name, normal] : smallPrint)
        if (auto* t = FindIn<platform::Text>(&row, name)) t->fontSize = options.TextSize(normal);

    const std::pair<const char*, int> rewards[] = {{"GoldReward", achi->rewardGold},
                                                   {"SoulReward", achi->rewardSoul},
                                                   {"ShardReward", achi->rewardShard}};
    for (const auto& [name, amount] : rewards) {
        Node* chip = FindIn(&row, name);
        // A reward of 0 hides its chip: 250 gold, 0 souls and 150 shards leave two chips.
        SetActive(chip, amount > 0);
        Node* amountTxt = FindIn(chip, "AmountTxt");
        SetText(amountTxt, std::to_string(amount));
        if (auto* t = ComponentOf<platform::Text>(amountTxt)) t->fontSize = options.TextSize(32);
    }

    auto* frame = row.GetComponent<platform::Image>();
    // Unlit first, so a row that was claimable loses its white frame on a refill; the claimable
    // case below lights it again.
    if (frame) frame->outlineColor = palette::kUnlitFrame;
    Node* claimNode = FindIn(&row, "ClaimBtn");
    Button* claim = claimNode ? claimNode->GetComponent<Button>() : nullptr;
    if (!claim) return;
    // A refill would otherwise add a second handler, and one press would then claim twice.
    claim->onClick.clear();
    switch (AchievementClaim::StateOf(*achi)) {
        case State::None:
            claimNode->SetActive(false);
            break;
        case State::Claimed:
            claimNode->SetActive(true);
            claim->interactable = false;
            SetText(claimNode, "Claimed");
            break;
        case State::Claimable: {
            claimNode->SetActive(true);
            // Without a profile the button is shown but cannot be pressed; Start has logged the
            // reason.
            claim->interactable = userSave != nullptr;
            SetText(claimNode, "CLAIM");
            if (frame) frame->outlineColor = palette::kWhite;
            // The handler keeps the id and a handle rather than the record and the row, because
            // both can be replaced between filling and pressing. ClaimAchiRewards accepts a null
            // row and then skips the immediate redraw.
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

// "Claimed Herald of Greed I: +250 gold, +150 shards".
std::string AchievementMain::PaidText(const std::string& title,
                                      const AchievementClaim::Paid& paid) {
    std::string amounts;
    // Appends one currency and skips amounts of 0 or less. With 250, 0 and 150 the text grows from
    // "+250 gold" to "+250 gold, +150 shards"; an amount of 1 takes the singular word.
    auto add = [&amounts](int n, const char* one, const char* many) {
        if (n <= 0) return;
        amounts +=
            (amounts.empty() ? "+" : ", +") + std::to_string(n) + " " + (n == 1 ? one : many);
    };
    add(paid.gold, "gold", "gold");
    add(paid.soul, "soul", "souls");
    add(paid.shard, "shard", "shards");
    // With nothing paid, as for a legendary achievement, the colon is dropped too and just
    // "Claimed" and the title remain.
    return "Claimed " + title + (amounts.empty() ? "" : ": " + amounts);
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
            frame->outlineColor = palette::kUnlitFrame;
        Node* claim = FindIn(relatedAchiObj, "ClaimBtn");
        SetInteractable(claim, false);
        SetText(claim, "Claimed");
    }
    // 2-4. Claimed, paid through the profile, stored last - one action.
    userSave = UserSave::Instance();
    // The profile was fetched again just above because a GetSave elsewhere may have made a new
    // instance. Writing serialises the current instance, so a payout into an older object would
    // not be stored.
    const auto paid = AchievementClaim::Claim(*userSave, achi);
    // The currency reports read the achievement save again: show what is stored now.
    achiSave = AchievementSave::Instance();
    // When nothing was claimed there is no sound and no message, and RefreshRows below puts the
    // row back to its stored state.
    if (paid.claimed) UiSounds::Play(UiSounds::Sound::Chime);
    // The claim says what it paid.
    if (paid.claimed) SetText(Find("ClaimPaidTxt"), PaidText(StoredTitle(achi->title), paid));
    // 5. The new amounts, the counts, and the rows the payout advanced.
    UIUpdater::UpdateControlBar(*userSave);
    FillCategories();
    RefreshRows();
}

// Refills the rows in place and neither adds nor removes any. An achievement of the open category
// that has no row yet is skipped until the category is opened again.
void AchievementMain::RefreshRows() {
    Node* content = FindIn(Find("AchievementScroll"), "Viewport/Content");
    if (!content) return;
    for (const auto& achi : AchievementClaim::RowsOf(achiSave->achievements, openCategory))
        if (Node* row = content->FindChild(RowName(achi->id))) FillRow(*row, achi);
}

// Switches the screen to the category of the finished achievement, whichever was open before. If
// FinishForTest reports false, the screen stays as it is.
void AchievementMain::TestFinishAnAchi(int achiId) {
    if (!AchievementClaim::FinishForTest(achiId)) return;
    achiSave = AchievementSave::Instance();
    for (const auto& a : AchievementClaim::Usable(achiSave->achievements))
        if (a->id == achiId) return OpenCategoryAchis(a->category);
}

void RegisterAchievementScreen() {
    RegisterAchievementTemplates();
    platform::Engine::Get().RegisterScene(scenes::kAchievementMenu, [](platform::Scene& scene) {
        Node& canvas = scene.AddCanvas("MainCanvas");
        // The layout comes before the AchievementMain component, whose Start looks these nodes up
        // by name.
        BuildAchievementMenuLayout(canvas);
        AddFadingInMusic(canvas);
        canvas.AddComponent<AchievementMain>();
    });
}

}  // namespace hellhand
