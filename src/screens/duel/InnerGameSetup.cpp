// Opening the duel screen: saves, the enemy, stats, dialogs, the advert rule
// and the music switch; plus the small screen helpers the other files use.
#include <algorithm>
#include <string>
#include <utility>

#include "duel/LegendaryEffects.h"
#include "items/CharacterEquipment.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Templates.h"
#include "platform/services/Ads.h"
#include "platform/services/Clock.h"
#include "platform/services/Device.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Ui.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/Palette.h"
#include "screens/common/PlayerWords.h"
#include "screens/common/UIUpdater.h"
#include "screens/duel/HandForecast.h"
#include "screens/duel/InnerGame.h"
#include "screens/duel/InnerGameAnimations.h"
#include "screens/help/HowToPlayMain.h"
#include "world/CampaignSave.h"
#include "world/DgKeyData.h"
#include "world/DungeonSave.h"
#include "world/FloorData.h"

namespace hellhand {

using platform::Animator;
using platform::Button;
using platform::Image;
using platform::Node;
using platform::NodeHandle;
using platform::TruncToInt;

// The duel's nodes stand on two canvases: it looks in its whole scene.
InnerGame::InnerGame()
    : ScreenController(scenes::kGameScene, ScreenKind::Screen, FindScope::Scene) {}

// Health is shown never below 0; the rules' numbers may go below (an overkill).
void InnerGame::RefreshPlayerHp() {
    const DuelState& s = State();
    SetText(ui.playerHpTxt, std::to_string(std::max(0, TruncToInt(s.stamina))) + "/" +
                                std::to_string(TruncToInt(s.maxStamina)));
    SetFill(ui.playerHpBarFill, s.maxStamina > 0 ? s.stamina / s.maxStamina : 0.0f);
}

void InnerGame::RefreshEnemyHp() {
    const DuelState& s = State();
    const Enemy* enemy = s.currentEnemy.get();
    if (!enemy) return;
    SetText(ui.enemyHpTxt, StoredTitle(enemy->name) + " - " +
                               std::to_string(std::max(0, s.enemyHp)) + "/" +
                               std::to_string(enemy->hp));
    const float f =
        enemy->hp > 0 ? static_cast<float>(s.enemyHp) / static_cast<float>(enemy->hp) : 0.0f;
    SetFill(ui.enemyHpBarFillLeft, f);
    SetFill(ui.enemyHpBarFillRight, f);
}

void InnerGame::RefreshActionRows() {
    // One row of big buttons at a time: the bet row between rounds, the play
    // row while a hand is out.
    Node* bets = ui.betRow.Get();
    Node* plays = ui.playRow.Get();
    if (Node* back = ui.backToMenuBtn.Get())
        if (Node* next = ui.nextLvlBtn.Get())
            back->SetPosition(next->Active() ? -225.0f : 0.0f, 40);
    if (!bets || !plays) return;
    Button* bet = ComponentOf<Button>(ui.betBtn);
    const bool betting = bet && bet->interactable;
    const bool handOut = !State().playerHand.empty();
    if (betting) {
        bets->SetActive(true);
        plays->SetActive(false);
        RefreshStakes();
    } else if (handOut || State().step == HandStep::Dealing) {
        bets->SetActive(false);
        plays->SetActive(true);
    }
    // Keys and controller: the ring goes back to the button it pressed if
    // that can be pressed again (another hit), else to the step's main action
    // (the bet between hands, standing during one), not to whatever the
    // engine put it on while the cards flew (the give-up button).
    auto& engine = platform::Engine::Get();
    Node* pressed = ringPressed_.Get();
    if (!pressed || !engine.KeyboardFocus()) return;
    auto usable = [](Node* n) {
        Button* b = n ? n->GetComponent<Button>() : nullptr;
        return b && b->interactable && n->ActiveInHierarchy();
    };
    // Between hands the ring rests on the bet, which Return places.
    Node* target = betting                     ? ui.betBtn.Get()
                   : usable(pressed)           ? pressed
                   : usable(ui.standBtn.Get()) ? ui.standBtn.Get()
                                               : nullptr;
    if (!usable(target)) return;
    engine.SetKeyboardFocus(target);
    ringPressed_.Reset();
}

// What the next hand is worth, under the two bets: a potion drunk between
// hands changes it, so it is read again whenever the bet row shows.
void InnerGame::RefreshStakes() {
    const HandForecast f = HandForecast::Between(State());
    const std::string bet = f.BetLine(), veng =
                                             "Both \xC3\x97"
                                             "2: " +
                                             f.VengeanceLine();
    std::string element = ElementName(f.element);
    if (f.resistance != 0)
        element += platform::Fmt(" \xC2\xB7 {0}% resisted", platform::General(f.resistance));
    if (bet + veng + element == stakesShown_) return;
    stakesShown_ = bet + veng + element;
    SetTextOf("BetSubTxt", bet);
    SetTextOf("VengeanceSubTxt", veng);
    SetTextOf("EnemyElementTxt", element);
}

void InnerGame::ShowEnemyTags(const Enemy& enemy) {
    const std::string rank = EnemyTag(enemy.type);
    SetTextOf("EnemyRankTxt", rank);
    ShowNode("EnemyRankTxtChip", !rank.empty());
    ShowNode("EnemyElementTxtChip", true);
    stakesShown_.clear();
    RefreshStakes();
}

bool InnerGame::ModalOpen() const {
    if (Node* confirm = ui.giveUpConfirmPanel.Get(); confirm && confirm->ActiveInHierarchy())
        return true;
    for (const char* question : {"DrinkConfirmPanel", "CloseConfirmPanel"})
        if (Node* q = Find(question); q && q->ActiveInHierarchy()) return true;
    if (Node* buff = buffDialogPanel.Get(); buff && buff->ActiveInHierarchy()) return true;
    if (Node* top = ui.mainCanvas.Get())
        for (int i = 0; i < top->ChildCount(); ++i)
            if (Node* c = top->Child(i);
                c && c->ActiveInHierarchy() && c->Name() != "PortraitShade")
                return true;
    return false;
}

// What closing the game now costs: the run is retired (its menu settles it
// as given up), and its fee or key is not given back.
std::string InnerGame::CloseQuestionText() const {
    const DuelRun& run = flow.Run();
    if (run.dungeon)
        return "This duel is not over. Closing the game now retires the dungeon run: its key "
               "is spent. What the run has earned so far is paid out when you next open the "
               "dungeons.";
    const int fee = FloorData::GetFloor(run.FloorId()).entryFeeGold;
    return platform::Fmt(
        "This duel is not over. Closing the game now retires the run: its entry fee of {0} "
        "gold is not returned. What the run has earned so far is paid out when you next open "
        "the map.",
        fee);
}

void InnerGame::AnswerCloseQuestion(bool close) {
    ShowNode("CloseConfirmPanel", false);
    if (!close) return;
    // Retired now, as the question said; the next start settles it.
    Play(flow.GiveUp());
    platform::Engine::Get().Quit();
}

void InnerGame::ChangeToRunMenu() {
    if (flow.Run().dungeon && platform::Engine::Get().HasScene(scenes::kDungeonMenu))
        CustomSceneManager::ChangeScene(scenes::kDungeonMenu);
    else
        CustomSceneManager::ChangeScene(scenes::kStoryMenu);
}

// The flow has retired the run (its menu settles it like a given-up run:
// earnings kept, run over); the table closes.
void InnerGame::AbandonForBadData() {
    for (NodeHandle* b :
         {&ui.betBtn, &ui.vengeanceBtn, &ui.hitBtn, &ui.standBtn, &ui.doubleBtn, &ui.giveUpBtn})
        SetInteractable(*b, false);
    SetText(ui.combatLogTxt, "This run cannot be played");
    ChangeToRunMenu();
}

// ---- opening ----

void InnerGame::Start() {
    auto& prefs = platform::Preferences();

    // 1. Music.
    musicOn = prefs.GetInt(PrefKeys::InnerGameMusicOn, 1) != 0;
    ui.mainMusic = Keep("MainMusic");
    ui.musicToggleBtn = Keep("MusicToggleBtn");
    ShowMusicOn();

    // The screen's nodes.
    for (auto [handle, name] : {std::pair{&ui.guiCanvas, "GUICanvas"},
                                {&ui.mainCanvas, "MainCanvas"},
                                {&ui.betBtn, "BetBtn"},
                                {&ui.vengeanceBtn, "VengeanceBtn"},
                                {&ui.hitBtn, "HitBtn"},
                                {&ui.standBtn, "StandBtn"},
                                {&ui.doubleBtn, "DoubleBtn"},
                                {&ui.giveUpBtn, "GiveUpBtn"},
                                {&ui.giveUpConfirmPanel, "GiveUpConfirmPanel"},
                                {&ui.endGamePanel, "endGamePanel"},
                                {&ui.betRow, "BetRow"},
                                {&ui.playRow, "PlayRow"},
                                {&ui.enemyCardsPanel, "EnemyCardsPanel"},
                                {&ui.playerPointsTxt, "PlayerPointsTxt"},
                                {&ui.enemyPointsTxt, "EnemyPointsTxt"},
                                {&ui.combatLogContent, "CombatLogPanel"},
                                {&ui.playerPointsBadge, "PlayerPointsBadge"},
                                {&ui.backToMenuBtn, "BackToMenuBtn"},
                                {&ui.nextLvlBtn, "NextLvlBtn"},
                                {&ui.playerHpTxt, "PlayerHpTxt"},
                                {&ui.playerToxicityTxt, "PlayerToxicityTxt"},
                                {&ui.enemyHpTxt, "EnemyHpTxt"},
                                {&ui.playerHpBarFill, "PlayerHpBarFill"},
                                {&ui.playerToxicityBarFill, "PlayerToxicityBarFill"},
                                {&ui.enemyHpBarFillLeft, "EnemyHpBarFillLeft"},
                                {&ui.enemyHpBarFillRight, "EnemyHpBarFillRight"},
                                {&ui.leftPanel, "LeftPanel"},
                                {&ui.combatLogTxt, "CombatLogTxt"},
                                {&ui.gameConsPanel, "GameConsPanel"}})
        *handle = Keep(name);
    BindControls();
    BindGuide();
    // Whatever the player does next clears a decided hand kept on the table.
    if (platform::Scene* scene = platform::Engine::Get().ActiveScene()) {
        scene->OnPlayerInput([this](const platform::InputEvent& e) {
            ReleaseTable();
            const bool back = e.type == platform::InputEvent::Type::KeyDown &&
                              (e.key == platform::Key::Escape || e.key == platform::Key::Back);
            if (back && !ModalOpen()) backTaken_ = CloseTopmostOnTable();
        });
        scene->OnBack([this] { backTaken_ = false; });
        // Closing the window mid-duel asks first: the run would be retired.
        scene->OnCloseRequest([this] {
            Node* ask = Find("CloseConfirmPanel");
            if (!flow.CanGiveUp() || !ask || ask->ActiveInHierarchy()) return false;
            SetTextOf("CloseConfirmBodyTxt", CloseQuestionText());
            ask->SetActive(true);
            return true;
        });
    }
    if (auto* b = Find<Button>("TableContinueBtn")) b->OnClick([this] { ReleaseTable(); });

    // The opening's writes (the level's state, the advert count) are one action.
    platform::WriteScope scope;
    // 2-13. The duel opens on the run's saves (DuelFlow::Open): the enemy,
    // the dialogs due, the deck, the level in progress, the combat numbers,
    // the worn legendaries; an impossible run never reaches the table.
    const DuelEvents opening = flow.Open(DuelRun::Load(
        CustomSceneManager::ongoingGameType == CustomSceneManager::OngoingGameType::Dungeon));
    Play(opening);
    if (flow.Next() == DuelNext::Nothing) {
        started_ = true;
        return;
    }

    // 14. Every second duel start shows an interstitial on a phone, unless a
    // rewarded advert bought an ad-free period that has not ended.
    if (platform::Device::Platform() == platform::PlatformKind::Android) {
        const std::string adBuffer = prefs.GetString(PrefKeys::AdBuffer, "");
        bool adFree = false;
        if (!adBuffer.empty()) {
            if (auto until = platform::ParseDateTime(adBuffer))
                adFree = *until >= platform::GetClock().LocalNow();
            else
                platform::Log::Error("InnerGame: stored AdBuffer \"" + adBuffer +
                                     "\" is not a date; treated as no ad-free period");
        }
        if (!adFree) {
            const int count = prefs.GetInt(PrefKeys::AdCountdown, 0);
            platform::Log::Info(std::to_string(count) + "adBuffer:" + adBuffer);
            if (count <= 0) {
                prefs.SetInt(PrefKeys::AdCountdown, 1);
                ShowInterstitialAd();
            } else {
                prefs.SetInt(PrefKeys::AdCountdown, count - 1);
            }
            prefs.Flush();
        }
    }

    started_ = true;
    RefreshActionRows();
}

void InnerGame::BindControls() {
    auto bind = [](Button* b, std::function<void()> fn, std::initializer_list<platform::Key> keys) {
        if (!b) return;
        b->OnClick(std::move(fn));
        for (platform::Key k : keys) b->BindKey(k);
    };
    using platform::Key;
    // A story dialog or the give-up question covers the table: its keys wait.
    auto table = [this](std::function<void()> fn) {
        return [this, fn = std::move(fn)] {
            if (ModalOpen()) return;
            Node* ring = platform::Engine::Get().KeyboardFocus();
            Node* bets = ui.betRow.Get();
            Node* plays = ui.playRow.Get();
            bool onTable = false;
            for (Node* n = ring; n && !onTable; n = n->Parent()) onTable = n == bets || n == plays;
            ringPressed_ = onTable ? ring->Handle() : NodeHandle();
            fn();
        };
    };
    bind(ComponentOf<Button>(ui.betBtn), table([this] { BetBtnClick(false); }),
         {Key::B, Key::Return});
    bind(ComponentOf<Button>(ui.vengeanceBtn), table([this] { BetBtnClick(true); }), {Key::V});
    bind(ComponentOf<Button>(ui.hitBtn), table([this] { HitBtnClick(); }), {Key::H, Key::Space});
    bind(ComponentOf<Button>(ui.standBtn), table([this] { StandBtnClick(); }),
         {Key::S, Key::Return});
    bind(ComponentOf<Button>(ui.doubleBtn), table([this] { DoubleClick(); }), {Key::D});
    // Escape and Back close only what lies on top: a details panel first
    // (the screen hears the key before the button does).
    bind(ComponentOf<Button>(ui.giveUpBtn), table([this] {
             if (!std::exchange(backTaken_, false)) GiveUpBtnClick();
         }),
         {Key::Escape, Key::Back});
    bind(Find<Button>("GiveUpConfirmBtn"), [this] { GameSceneClose(); }, {Key::Return});
    bind(Find<Button>("GiveUpCancelBtn"), [this] { GiveUpCancelClick(); },
         {Key::Escape, Key::Back});
    bind(Find<Button>("BackToMenuBtn"), [this] { BackToMenuBtn(); }, {Key::Escape, Key::Back});
    bind(Find<Button>("CloseConfirmBtn"), [this] { AnswerCloseQuestion(true); }, {});
    bind(Find<Button>("CloseCancelBtn"), [this] { AnswerCloseQuestion(false); },
         {Key::Escape, Key::Back});
    bind(Find<Button>("NextLvlBtn"), [this] { NextLevelBtn(); }, {Key::Return});
    bind(ComponentOf<Button>(ui.musicToggleBtn), [this] { ToggleMusic(); }, {Key::M});
    bind(Find<Button>("HowToPlayBtn"), [this] { OpenHowToPlayPage(); }, {Key::F1});
    BindEffectControls();  // the consumable bar among them
}

// ---- the enemy ----

void InnerGame::LoadLevelSpecific() {
    // The flow has picked the level's enemy at the opening; this places it.
    if (!State().currentEnemy) {
        AbandonForBadData();
        return;
    }
    PlaceEnemy(State().currentEnemy);
}

void InnerGame::PlaceEnemy(const std::shared_ptr<const Enemy>& enemy) {
    if (!enemy) return;
    Node* canvas = ui.guiCanvas.Get();
    if (!canvas) return;
    Node* obj = nullptr;
    if (!enemy->charPrefab.empty() && platform::Templates::Has(enemy->charPrefab))
        obj = platform::Instantiate(enemy->charPrefab, *canvas);
    if (!obj) {
        // Without its template the enemy still needs a picture node to animate.
        platform::Log::Error("InnerGame: enemy \"" + enemy->name + "\" has no template \"" +
                             enemy->charPrefab + "\"; shown without a portrait");
        obj = &canvas->AddChild("EnemyObj");
        Node& img = obj->AddChild("MonsterImg");
        img.AddComponent<Image>().shape = platform::Shape::None;
    }
    obj->SetAsFirstSibling();
    obj->Stretch();
    obj->SetScale(1);
    // The portrait fills the upper part of the screen, above the table.
    if (Node* img = obj->FindChild("MonsterImg")) {
        img->SetAnchor(platform::Anchor::Top)
            .SetPosition(duel_anim::kPortraitPos.x, duel_anim::kPortraitPos.y)
            .SetSize(duel_anim::kPortraitSize.x, duel_anim::kPortraitSize.y);
        if (auto* im = img->GetComponent<Image>()) {
            im->SetPicture(enemy->Portrait());
            im->preserveAspect = true;
        }
    }
    // A red wash over the screen when the enemy's blow lands.
    Node& hurt = obj->AddChild("HurtFlash");
    hurt.Stretch();
    auto& hurtImg = hurt.AddComponent<Image>(palette::kBlood.WithAlpha(0.55f));
    hurtImg.gradientBottom = palette::kBlood.WithAlpha(0.0f);
    hurtImg.raycastTarget = false;
    hurt.alpha = 0;
    // The floating texts rise from whoever they are about (InnerGame::ShowFloatingTexts)
    // and fade; they start unseen. They are the enemy's, but drawn over the
    // whole table (the player's health bar among it), on the float layer.
    Node* floatLayer = Find("FloatLayer");
    if (!floatLayer) floatLayer = obj;
    auto floating = [floatLayer](const char* name, platform::Vec2 spot,
                                 platform::Color c) -> Node& {
        Node& t =
            platform::ui::Label(*floatLayer, name, "", 88, platform::TextAlign::Center, c, true);
        t.SetAnchor(platform::Anchor::Top)
            .SetPosition(spot.x, spot.y)
            .SetSize(duel_anim::kFloatTextSize.x, duel_anim::kFloatTextSize.y);
        t.alpha = 0;
        if (auto* tx = t.GetComponent<platform::Text>()) {
            tx->shadow = true;
            tx->bestFit = true;
            tx->wrap = false;
            tx->minFontSize = 40;
            tx->raycastTarget = false;
        }
        return t;
    };
    ui.leftCombatTxt = floating("LeftCombatTxt", FloatSpot(false), palette::kStrike).Handle();
    ui.rightCombatTxt = floating("RightCombatTxt", FloatSpot(true), palette::kHeal).Handle();
    obj->AddComponent<Animator>(duel_anim::EnemyController());
    ui.currentEnemyObj = obj->Handle();
    if (Landscape()) PlaceEnemyFor(platform::Orientation::Landscape);

    SetText(ui.enemyHpTxt, StoredTitle(enemy->name) + " - " + std::to_string(State().enemyHp) +
                               "/" + std::to_string(enemy->hp));

    // Where the duel takes place, over the portrait.
    const DuelRun& run = flow.Run();
    std::string where;
    if (run.dungeon) {
        auto key = DgKeyData::GetKey(run.dungeonSave->currentKeyId);
        where = (key ? key->dungeonName : std::string("Dungeon")) + "  ·  Level " +
                std::to_string(run.LevelId());
    } else {
        where = FloorData::GetFloor(run.FloorId()).name + "  ·  Level " +
                std::to_string(run.LevelId()) + "/9";
    }
    SetTextOf("LevelTxt", where);
    ShowEnemyTags(*enemy);
}

void InnerGame::OpenHowToPlayPage() {
    if (ModalOpen()) return;
    Node* canvas = ui.mainCanvas.Get();
    if (!canvas) return;
    if (HowToPlayMain* page = OpenHowToPlay(*canvas))
        page->onClosed = [this] {
            // Back on the table: the ring (for keys) where the next move is.
            ringPressed_ = ui.betBtn;
            RefreshActionRows();
        };
}

void InnerGame::OpenDialogScreen(DialogData::DialogType currentStage) {
    const auto& campaign = flow.Run().campaignSave;
    DialogData::currentFloor = campaign ? campaign->selectedFloorId : 0;
    DialogData::currentStage = currentStage;
    Node* canvas = ui.mainCanvas.Get();
    if (!canvas) return;
    if (Node* dialog = platform::Instantiate(scenes::kDialogScreen, *canvas)) dialog->SetScale(1);
}

// ---- advert and music ----

void InnerGame::ShowInterstitialAd() {
    if (platform::Ads().IsReady(kNonRewardedPlacementId)) {
        platform::Ads().Show(kNonRewardedPlacementId);
        return;
    }
    platform::Log::Info("Interstitial ad not ready at the moment! Please try again later!");
    auto& prefs = platform::Preferences();
    prefs.SetInt(PrefKeys::AdCountdown, 0);
    prefs.Flush();
}

// The music as musicOn says: muted or not, and the switch's picture.
void InnerGame::ShowMusicOn() {
    if (auto* player = ComponentOf<platform::AudioPlayer>(ui.mainMusic)) player->SetMute(!musicOn);
    if (Node* b = ui.musicToggleBtn.Get()) {
        if (Node* on = b->FindDescendant("OnImage")) on->SetActive(musicOn);
        if (Node* off = b->FindDescendant("OffImage")) off->SetActive(!musicOn);
    }
}

void InnerGame::ToggleMusic() {
    musicOn = !musicOn;
    ShowMusicOn();
    auto& prefs = platform::Preferences();
    prefs.SetInt(PrefKeys::InnerGameMusicOn, musicOn ? 1 : 0);
    prefs.Flush();
}

}  // namespace hellhand

namespace hellhand {

bool InnerGame::Landscape() const {
    const platform::Scene* s = GetNode().GetScene();
    return s && s->CurrentOrientation() == platform::Orientation::Landscape;
}

platform::Vec2 InnerGame::FloatSpot(bool onPlayer) const {
    if (!Landscape()) return onPlayer ? duel_anim::kPlayerFloatSpot : duel_anim::kEnemyFloatSpot;
    // The player's stays as high above the foot of the screen; the enemy's is
    // on the portrait in the left column.
    return onPlayer ? platform::Vec2{duel_anim::kPlayerFloatSpot.x, -695}
                    : platform::Vec2{-740, -400};
}

// The portrait in the left column: its node (which the enemy's animations
// move about inside) becomes a box there at four fifths of its size; the red
// wash of a blow still covers the whole screen.
void InnerGame::PlaceEnemyFor(platform::Orientation o) {
    Node* obj = ui.currentEnemyObj.Get();
    if (!obj) return;
    Node* hurt = obj->FindChild("HurtFlash");
    if (o == platform::Orientation::Portrait) {
        obj->Stretch();
        obj->SetScale(1);
        if (hurt) hurt->Stretch();
        return;
    }
    constexpr float kScale = 0.8f, kLeft = 32, kWidth = 300;
    const platform::Vec2 canvas = GetNode().GetScene()->CanvasSize();
    obj->SetAnchor(platform::Anchor::TopLeft)
        .SetPosition(kLeft, 0)
        .SetSize(kWidth, canvas.y / kScale);
    obj->SetScale(kScale);
    if (hurt)
        hurt->SetAnchor(platform::Anchor::TopLeft)
            .SetPosition(-kLeft / kScale, 0)
            .SetSize(canvas.x / kScale, canvas.y / kScale);
}

void InnerGame::OnArrange(platform::Orientation o) {
    PlaceEnemyFor(o);
    SizeCombatLog();
    // The floating numbers start from the new spots.
    if (Node* t = ui.leftCombatTxt.Get()) t->SetPosition(FloatSpot(false).x, FloatSpot(false).y);
    if (Node* t = ui.rightCombatTxt.Get()) t->SetPosition(FloatSpot(true).x, FloatSpot(true).y);
    // The cards on the table (a hand in play or the kept one) go on from
    // where their slots are now, a deal in flight to its new slot.
    const bool landscape = o == platform::Orientation::Landscape;
    const float lift = landscape ? duel_anim::kLandscapeLift : -duel_anim::kLandscapeLift;
    for (const platform::NodeHandle& card : table.PlayerCardNodes()) {
        Node* n = card.Get();
        if (!n) continue;
        n->SetPosition(n->rect.anchoredPosition.x, n->rect.anchoredPosition.y + lift);
        if (auto* anim = n->GetComponent<platform::Animator>())
            anim->SetController(duel_anim::CardController(landscape));
    }
}

}  // namespace hellhand
