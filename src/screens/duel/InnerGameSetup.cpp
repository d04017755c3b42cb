// Opening the duel screen: saves, the enemy, stats, dialogs, the advert rule
// and the music switch; plus the small screen helpers the other files use.
#include <string>

#include "duel/ConsumableLogic.h"
#include "screens/duel/InnerGame.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "platform/services/Ads.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/services/Clock.h"
#include "platform/services/Device.h"
#include "platform/scene/Engine.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Ui.h"
#include "progress/AchievementSave.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/UIUpdater.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"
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
using CT = CharacterStats::StatType;

InnerGame::InnerGame() = default;
InnerGame::~InnerGame() = default;

// ---- helpers ----

bool InnerGame::IsDungeon() const {
    return CustomSceneManager::ongoingGameType == CustomSceneManager::OngoingGameType::Dungeon;
}

Node* InnerGame::FindNode(const char* name) const {
    Node* n = platform::Engine::Get().Find(name);
    if (!n) platform::Log::Error(std::string("InnerGame: the duel screen has no \"") + name + "\"");
    return n;
}

Button* InnerGame::ButtonOf(const NodeHandle& node) const {
    Node* n = node.Get();
    return n ? n->GetComponent<Button>() : nullptr;
}

Animator* InnerGame::AnimatorOf(const NodeHandle& node) const {
    Node* n = node.Get();
    return n ? n->GetComponent<Animator>() : nullptr;
}

void InnerGame::SetButton(const NodeHandle& node, bool enabled) {
    if (Button* b = ButtonOf(node)) b->interactable = enabled;
}

void InnerGame::SetTextOf(const NodeHandle& node, const std::string& text) {
    if (Node* n = node.Get()) platform::ui::SetText(n, text);
}

void InnerGame::SetFill(const NodeHandle& node, float amount) {
    Node* n = node.Get();
    Image* img = n ? n->GetComponent<Image>() : nullptr;
    if (!img) return;
    // A health maximum of 0 would give NaN; show an empty bar instead.
    img->SetFillAmount(amount == amount ? amount : 0.0f);
}

void InnerGame::RefreshPlayerHp() {
    SetTextOf(playerHpTxt, std::to_string(TruncToInt(stamina)) + "/" + std::to_string(TruncToInt(maxStamina)));
    SetFill(playerHpBarFill, maxStamina > 0 ? stamina / maxStamina : 0.0f);
}

void InnerGame::RefreshEnemyHp() {
    if (!currentEnemy) return;
    SetTextOf(enemyHpTxt, currentEnemy->name + " - " + std::to_string(enemyHp) + "/" + std::to_string(currentEnemy->hp));
    const float f = currentEnemy->hp > 0 ? static_cast<float>(enemyHp) / static_cast<float>(currentEnemy->hp) : 0.0f;
    SetFill(enemyHpBarFillLeft, f);
    SetFill(enemyHpBarFillRight, f);
}

void InnerGame::RefreshActionRows() {
    // One row of big buttons at a time: the bet row between rounds, the play
    // row while a hand is out.
    Node* bets = betRow.Get();
    Node* plays = playRow.Get();
    if (Node* badge = playerPointsBadge.Get()) badge->SetActive(!playerHand.empty());
    if (Node* back = backToMenuBtn.Get())
        if (Node* next = nextLvlBtn.Get()) back->SetPosition(next->Active() ? -225.0f : 0.0f, 40);
    if (!bets || !plays) return;
    Button* bet = ButtonOf(betBtn);
    const bool betting = bet && bet->interactable;
    const bool handOut = !playerHand.empty();
    if (betting) {
        bets->SetActive(true);
        plays->SetActive(false);
    } else if (handOut || betBtnClicked) {
        bets->SetActive(false);
        plays->SetActive(true);
    }
}

bool InnerGame::ModalOpen() const {
    if (Node* confirm = giveUpConfirmPanel.Get(); confirm && confirm->ActiveInHierarchy()) return true;
    if (Node* top = mainCanvas.Get())
        for (int i = 0; i < top->ChildCount(); ++i)
            if (Node* c = top->Child(i); c && c->ActiveInHierarchy()) return true;
    return false;
}

std::vector<Kart>& InnerGame::DeckList() {
    if (!deck) deck.emplace();
    return deck->deste;
}

std::shared_ptr<Enemy> InnerGame::FindLevelEnemy(std::string* why) const {
    std::shared_ptr<Enemy> enemy;
    if (IsDungeon()) {
        if (!dungeonSave) {
            *why = "no dungeon run save";
            return nullptr;
        }
        enemy = dungeonSave->EnemyAtLevel(dungeonSave->currentLevelId);
        if (!enemy) {
            *why = "dungeon level " + std::to_string(dungeonSave->currentLevelId) + " has no enemy among the run's " +
                   std::to_string(dungeonSave->enemies.size());
            return nullptr;
        }
    } else {
        if (!campaignSave) {
            *why = "no campaign save";
            return nullptr;
        }
        if (!campaignSave->RunInRange()) {
            *why = "campaign floor " + std::to_string(campaignSave->selectedFloorId) + " level " +
                   std::to_string(campaignSave->selectedLevelId) + " is not a level of the campaign";
            return nullptr;
        }
        Floor floor = FloorData::GetFloor(campaignSave->selectedFloorId);
        const auto idx = static_cast<size_t>(campaignSave->selectedLevelId - 1);
        if (idx >= floor.enemies.size() || !floor.enemies[idx]) {
            *why = "campaign floor " + std::to_string(campaignSave->selectedFloorId) + " has no enemy for level " +
                   std::to_string(campaignSave->selectedLevelId);
            return nullptr;
        }
        enemy = floor.enemies[idx];
    }
    if (enemy->hp <= 0) {
        *why = "the enemy \"" + enemy->name + "\" has no health (" + std::to_string(enemy->hp) + ")";
        return nullptr;
    }
    return enemy;
}

void InnerGame::ChangeToRunMenu() {
    leaving_ = true;
    if (IsDungeon() && platform::Engine::Get().HasScene("DungeonMenu"))
        CustomSceneManager::ChangeScene("DungeonMenu");
    else
        CustomSceneManager::ChangeScene("StoryMenu");
}

void InnerGame::RetireRun() {
    if (IsDungeon()) {
        if (dungeonSave) {
            dungeonSave->SetOngoingRunExist(false);
            dungeonSave->SetLastLevelState(LevelState::Retired);
        }
    } else if (campaignSave) {
        campaignSave->SetOngoingRunExist(false);
        campaignSave->SetLastLevelState(LevelState::Retired);
    }
}

void InnerGame::AbandonForBadData(const std::string& why) {
    platform::Log::Error("InnerGame: cannot start the duel: " + why + "; back to the run's menu, run retired");
    // Settled by the menu exactly like a given-up run: earnings kept, run over.
    RetireRun();
    duelOver_ = true;
    endingDone_ = true;
    for (NodeHandle* b : {&betBtn, &vengeanceBtn, &hitBtn, &standBtn, &doubleBtn, &giveUpBtn}) SetButton(*b, false);
    SetTextOf(combatLogTxt, "This run cannot be played");
    ChangeToRunMenu();
}

// ---- opening ----

void InnerGame::Start() {
    auto& prefs = platform::Preferences();

    // 1. Music.
    musicOn = prefs.GetInt(PrefKeys::InnerGameMusicOn, 1) != 0;
    if (Node* m = FindNode("MainMusic")) mainMusic = m->Handle();
    if (Node* b = FindNode("MusicToggleBtn")) musicToggleBtn = b->Handle();
    if (Node* m = mainMusic.Get())
        if (auto* player = m->GetComponent<platform::AudioPlayer>()) player->SetMute(!musicOn);
    if (Node* b = musicToggleBtn.Get()) {
        if (Node* on = b->FindDescendant("OnImage")) on->SetActive(musicOn);
        if (Node* off = b->FindDescendant("OffImage")) off->SetActive(!musicOn);
    }

    // 2. No buff is active.
    ConsumableLogic::ResetLogic();

    // 3. Saves.
    achiSave = AchievementSave::GetSave();
    if (IsDungeon())
        dungeonSave = DungeonSave::GetSave();
    else
        campaignSave = CampaignSave::GetSave();
    charEquipment = CharacterEquipment::GetSave();
    charInventory = CharacterInventory::GetSave();
    charConsInventory = CharacterConsInventory::GetSave();

    // Screen nodes (kept as handles; the tree owns them).
    auto handle = [this](const char* name) {
        Node* n = FindNode(name);
        return n ? n->Handle() : NodeHandle();
    };
    guiCanvas = handle("GUICanvas");
    mainCanvas = handle("MainCanvas");
    betBtn = handle("BetBtn");
    vengeanceBtn = handle("VengeanceBtn");
    hitBtn = handle("HitBtn");
    standBtn = handle("StandBtn");
    doubleBtn = handle("DoubleBtn");
    giveUpBtn = handle("GiveUpBtn");
    giveUpConfirmPanel = handle("GiveUpConfirmPanel");
    endGamePanel = handle("endGamePanel");
    betRow = handle("BetRow");
    playRow = handle("PlayRow");
    enemyCardsPanel = handle("EnemyCardsPanel");
    playerPointsTxt = handle("PlayerPointsTxt");
    enemyPointsTxt = handle("EnemyPointsTxt");
    combatLogContent = handle("CombatLogPanel");
    playerPointsBadge = handle("PlayerPointsBadge");
    backToMenuBtn = handle("BackToMenuBtn");
    nextLvlBtn = handle("NextLvlBtn");
    BindControls();

    // An impossible run (e.g. an imported save naming a floor that does not
    // exist) never reaches the table.
    std::string why;
    if (!FindLevelEnemy(&why)) {
        AbandonForBadData(why);
        started_ = true;
        return;
    }

    // 4. The story's first level always opens with the intro.
    if (!IsDungeon() && campaignSave->selectedFloorId == 1 && campaignSave->selectedLevelId == 1)
        OpenDialogScreen(DialogData::DialogType::Intro);

    // 5. A fresh deck; the texts, bars and buttons.
    deck.emplace();
    playerHpTxt = handle("PlayerHpTxt");
    playerToxicityTxt = handle("PlayerToxicityTxt");
    enemyHpTxt = handle("EnemyHpTxt");
    playerHpBarFill = handle("PlayerHpBarFill");
    playerToxicityBarFill = handle("PlayerToxicityBarFill");
    enemyHpBarFillLeft = handle("EnemyHpBarFillLeft");
    enemyHpBarFillRight = handle("EnemyHpBarFillRight");
    leftPanel = handle("LeftPanel");
    combatLogTxt = handle("CombatLogTxt");
    gameConsPanel = handle("GameConsPanel");
    if (Node* p = gameConsPanel.Get()) UIUpdater::AutoSetScrollerHeight(p);

    // 6. The enemy.
    LoadLevelSpecific();

    // 7. A boss first has its say.
    if (!IsDungeon() && currentEnemy && currentEnemy->type == EnemyType::Boss)
        OpenDialogScreen(DialogData::DialogType::PreBoss);

    // 8. The card template and the 52 faces are registered with the engine.

    // 9. The level is in progress.
    if (IsDungeon())
        dungeonSave->SetLastLevelState(LevelState::OnGoing);
    else
        campaignSave->SetLastLevelState(LevelState::OnGoing);

    // 10. Combat numbers from the equipment.
    calcdStats = CharacterStats::GetCalculatedStats(*charEquipment);
    auto stat = [this](CT t) {
        auto it = calcdStats.find(t);
        return it == calcdStats.end() ? 0.0f : it->second.value;
    };
    maxStamina = stamina = stat(CT::Stamina);
    mastery = stat(CT::Mastery);
    critDamage = stat(CT::CritDamage);
    hitChance = stat(CT::HitChance);
    reflectChance = stat(CT::ReflectChance);
    dodgeChance = stat(CT::DodgeChance);
    lifeSteal = stat(CT::LifeSteal);
    goldDrop = stat(CT::GoldDrop);
    itemDrop = stat(CT::ItemDrop);
    coldResist = stat(CT::ColdResist);
    fireResist = stat(CT::FireResist);
    lightningResist = stat(CT::LightningResist);
    poisonResist = stat(CT::PoisonResist);
    physicalResist = stat(CT::PhysicalResist);
    toxicity = 0;
    healingReservoir = 0;

    // 11. Health.
    SetTextOf(playerHpTxt, std::to_string(TruncToInt(stamina)) + "/" + std::to_string(TruncToInt(maxStamina)));

    // 12. The dealer-points glow.
    enemyPointsGlowEffect = handle("EnemyPointsGlowEffect");

    // 13. Consumables and legendary effects.
    FillGameConsItems();
    FillEquippedLegsEffects();
    LegendaryEffectController(Item::LegendaryName::HeroicResolve);
    LegendaryEffectController(Item::LegendaryName::BehemothsWeakness);
    LegendaryEffectController(Item::LegendaryName::ReservoirOfBlood);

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
    auto bind = [](const NodeHandle& node, std::function<void()> fn, std::initializer_list<platform::Key> keys) {
        Node* n = node.Get();
        Button* b = n ? n->GetComponent<Button>() : nullptr;
        if (!b) return;
        b->OnClick(std::move(fn));
        for (platform::Key k : keys) b->BindKey(k);
    };
    using platform::Key;
    // A story dialog or the give-up question covers the table: its keys wait.
    auto table = [this](std::function<void()> fn) {
        return [this, fn = std::move(fn)] {
            if (!ModalOpen()) fn();
        };
    };
    bind(betBtn, table([this] { BetBtnClick(false); }), {Key::B, Key::Return});
    bind(vengeanceBtn, table([this] { BetBtnClick(true); }), {Key::V});
    bind(hitBtn, table([this] { HitBtnClick(); }), {Key::H, Key::Space});
    bind(standBtn, table([this] { StandBtnClick(); }), {Key::S, Key::Return});
    bind(doubleBtn, table([this] { DoubleClick(); }), {Key::D});
    bind(giveUpBtn, table([this] { GiveUpBtnClick(); }), {Key::Escape, Key::Back});
    auto byName = [this](const char* name) {
        Node* n = FindNode(name);
        return n ? n->Handle() : NodeHandle();
    };
    bind(byName("GiveUpConfirmBtn"), [this] { GameSceneClose(); }, {Key::Return});
    bind(byName("GiveUpCancelBtn"), [this] { GiveUpCancelClick(); }, {Key::Escape, Key::Back});
    bind(byName("BackToMenuBtn"), [this] { BackToMenuBtn(); }, {Key::Escape, Key::Back});
    bind(byName("NextLvlBtn"), [this] { NextLevelBtn(); }, {Key::Return});
    bind(musicToggleBtn, [this] { ToggleMusic(); }, {Key::M});
    for (int id = 1; id <= 12; ++id) {
        const std::string name = "GameConsItem" + std::to_string(id) + "Panel";
        if (Node* n = platform::Engine::Get().Find(name))
            if (Button* b = n->GetComponent<Button>()) b->OnClick([this, id] { GameConsumableClick(id); });
    }
}

// ---- the enemy ----

void InnerGame::LoadLevelSpecific() {
    std::string why;
    currentEnemy = FindLevelEnemy(&why);
    if (!currentEnemy) {
        AbandonForBadData(why);
        return;
    }
    Node* canvas = guiCanvas.Get();
    if (!canvas) return;
    Node* obj = nullptr;
    if (!currentEnemy->charPrefab.empty() && platform::Templates::Has(currentEnemy->charPrefab))
        obj = platform::Instantiate(currentEnemy->charPrefab, *canvas);
    if (!obj) {
        // Without its template the enemy still needs a picture node to animate.
        platform::Log::Error("InnerGame: enemy \"" + currentEnemy->name + "\" has no template \"" +
                             currentEnemy->charPrefab + "\"; shown without a portrait");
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
            im->SetPicture(currentEnemy->Portrait());
            im->preserveAspect = true;
        }
    }
    // A red wash over the screen when the enemy's blow lands.
    Node& hurt = obj->AddChild("HurtFlash");
    hurt.Stretch();
    auto& hurtImg = hurt.AddComponent<Image>(platform::Color::Hex(0x8E1B1B, 0.55f));
    hurtImg.gradientBottom = platform::Color::Hex(0x8E1B1B, 0.0f);
    hurtImg.raycastTarget = false;
    hurt.alpha = 0;
    auto floating = [obj](const char* name, float x, platform::Color c) -> Node& {
        Node& t = platform::ui::Label(*obj, name, "", 96, platform::TextAlign::Center, c, true);
        t.SetAnchor(platform::Anchor::Top).SetPosition(x, -520).SetSize(520, 150);
        if (auto* tx = t.GetComponent<platform::Text>()) {
            tx->shadow = true;
            tx->bestFit = true;
            tx->wrap = false;
            tx->minFontSize = 40;
        }
        return t;
    };
    leftCombatTxt = floating("LeftCombatTxt", -60, platform::Color::Hex(0xFFE2A8)).Handle();
    rightCombatTxt = floating("RightCombatTxt", 330, platform::Color::Hex(0x9BE07A)).Handle();
    if (Node* r = rightCombatTxt.Get()) r->SetPosition(300, -660);
    obj->AddComponent<Animator>(duel_anim::EnemyController());
    currentEnemyObj = obj->Handle();

    enemyDmg = currentEnemy->damage;
    enemyHp = currentEnemy->hp;
    SetTextOf(enemyHpTxt, currentEnemy->name + " - " + std::to_string(enemyHp) + "/" + std::to_string(currentEnemy->hp));

    // Where the duel takes place, over the portrait.
    if (Node* lvl = platform::Engine::Get().Find("LevelTxt")) {
        std::string where;
        if (IsDungeon()) {
            auto key = DgKeyData::GetKey(dungeonSave->currentKeyId);
            where = (key ? key->dungeonName : std::string("Dungeon")) + "  ·  Level " +
                    std::to_string(dungeonSave->currentLevelId);
        } else {
            where = FloorData::GetFloor(campaignSave->selectedFloorId).name + "  ·  Level " +
                    std::to_string(campaignSave->selectedLevelId) + "/9";
        }
        platform::ui::SetText(lvl, where);
    }
}

void InnerGame::OpenDialogScreen(DialogData::DialogType currentStage) {
    DialogData::currentFloor = campaignSave ? campaignSave->selectedFloorId : 0;
    DialogData::currentStage = currentStage;
    Node* canvas = mainCanvas.Get();
    if (!canvas) return;
    if (Node* dialog = platform::Instantiate(kDialogScreenTemplate, *canvas)) dialog->SetScale(1);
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

void InnerGame::ToggleMusic() {
    musicOn = !musicOn;
    if (Node* m = mainMusic.Get())
        if (auto* player = m->GetComponent<platform::AudioPlayer>()) player->SetMute(!musicOn);
    if (Node* b = musicToggleBtn.Get()) {
        if (Node* on = b->FindDescendant("OnImage")) on->SetActive(musicOn);
        if (Node* off = b->FindDescendant("OffImage")) off->SetActive(!musicOn);
    }
    auto& prefs = platform::Preferences();
    prefs.SetInt(PrefKeys::InnerGameMusicOn, musicOn ? 1 : 0);
    prefs.Flush();
}

}  // namespace hellhand
