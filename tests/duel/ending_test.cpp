// The step after every round, the ending's rewards and writes, leaving and
// giving up, the opening's dialogs, adverts and music, and impossible runs.
#include "DuelFixture.h"
#include "items/CharmData.h"
#include "platform/audio/AudioPlayer.h"
#include "world/DialogData.h"
#include "screens/campaign/StoryMain.h"

namespace hellhand {
namespace {

using duel_test::Id;
using duel_test::ScriptDeck;
using duel_test::ScriptRolls;
using RT = RoundInfo::ResultType;

std::vector<RoundInfo> Log(std::initializer_list<RT> results) {
    std::vector<RoundInfo> log;
    int order = 0;
    for (RT r : results) {
        RoundInfo info;
        info.order = ++order;
        info.resultType = r;
        log.push_back(info);
    }
    return log;
}

class EndingTest : public DuelTest {
protected:
    // Ends the open duel as a victory with this rounds log.
    void WinWith(std::vector<RoundInfo> log, int gold = 150) {
        InnerGame& g = Game();
        InnerGameProbe::CurrentEnemy(g).gold = gold;
        InnerGameProbe::CurrentEnemy(g).itemDropChance = 0;  // no random drop unless forced
        InnerGameProbe::RoundsLog(g) = std::move(log);
        InnerGameProbe::EnemyHp(g) = 0;
        g.GameEnding();
    }
    std::shared_ptr<CampaignSave> StoredCampaign() {
        return CampaignSave::TryParse(platform::Preferences().GetString("CampaignSave", ""));
    }
    std::shared_ptr<DungeonSave> StoredDungeon() {
        return DungeonSave::TryParse(platform::Preferences().GetString("DungeonSave", ""));
    }
    static int Count(const std::vector<Item::Ptr>& items, Item::ItemType type) {
        int n = 0;
        for (const auto& i : items) n += i && i->type == type;
        return n;
    }
};

struct StreakCase {
    const char* what;
    std::vector<RT> results;
    std::string streakTxt, blackjackTxt;
    int bonus;
};

class Streaks : public EndingTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(Streaks, BonusGoldFromTheRoundsLog) {
    const StreakCase& c = GetParam();
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    std::vector<RoundInfo> log;
    for (size_t i = 0; i < c.results.size(); ++i) {
        RoundInfo r;
        r.order = static_cast<int>(c.results.size() - i);  // given out of order: the ending sorts
        r.resultType = c.results[c.results.size() - 1 - i];
        log.push_back(r);
    }
    WinWith(log);
    EXPECT_EQ(Text("MaxStreakBonusTxt"), c.streakTxt) << c.what;
    EXPECT_EQ(Text("BlackjackBonusTxt"), c.blackjackTxt) << c.what;
    EXPECT_EQ(Text("BaseGoldTxt"), "+150") << c.what;
    EXPECT_EQ(Text("EndGameTxt"), "You Won: Level 3");
    EXPECT_EQ(StoredCampaign()->earnedGold, 150 + c.bonus) << c.what;
    EXPECT_EQ(Text("GoldFloorTxt"), std::to_string(150 + c.bonus));
}

INSTANTIATE_TEST_SUITE_P(
    Duel, Streaks,
    ::testing::Values(
        StreakCase{"the worked example",
                   {RT::Hit, RT::Hit, RT::Blackjack, RT::GotHit, RT::Hit, RT::Hit, RT::Hit, RT::Hit},
                   "+14 (4x)", "+15 (1x)", 29},
        StreakCase{"a best streak of two pays nothing", {RT::Hit, RT::Hit, RT::GotHit, RT::Reflected}, "+0 (0x)",
                   "+0 (0x)", 0},
        StreakCase{"dodged and missed rounds neither break nor extend",
                   {RT::Hit, RT::Dodged, RT::Reflected, RT::Missed, RT::Hit, RT::Draw}, "+8 (3x)", "+0 (0x)", 8}));

TEST_F(EndingTest, VictoryMidFloorMovesToTheNextLevel) {
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::OnGoing);
    const int soul = InnerGameProbe::CurrentEnemy(Game()).soul;
    WinWith(Log({RT::Hit}), 100);
    auto c = StoredCampaign();
    EXPECT_EQ(c->lastLevelState, LevelState::Won);
    EXPECT_TRUE(c->ongoingRunExists);
    EXPECT_EQ(c->selectedLevelId, 4);
    EXPECT_EQ(c->earnedGold, 100);
    EXPECT_EQ(c->earnedSoul, soul);
    EXPECT_EQ(Text("BaseSoulTxt"), "+" + std::to_string(soul));
    EXPECT_TRUE(Run().IsVisible("NextLvlBtn"));
    EXPECT_FALSE(Run().IsVisible("GiveUpConfirmPanel"));

    // The next-level button starts the run's next duel.
    ASSERT_TRUE(Run().Press("NextLvlBtn"));
    Run().Frame();
    EXPECT_EQ(platform::Engine::Get().ActiveSceneName(), kGameSceneName);
    EXPECT_EQ(Text("LevelTxt").find("Level 4/9") != std::string::npos, true);
}

TEST_F(EndingTest, DefeatEndsTheRunWithoutRewards) {
    CampaignRun(2, 3, 2);
    CampaignSave::Instance()->earnedGold = 77;
    CampaignSave::Instance()->ApplySaveToStore();
    ASSERT_TRUE(Open());
    InnerGameProbe::Stamina(Game()) = 0;
    Game().GameEnding();
    auto c = StoredCampaign();
    EXPECT_EQ(c->lastLevelState, LevelState::Lost);
    EXPECT_FALSE(c->ongoingRunExists);
    EXPECT_EQ(c->earnedGold, 77);
    EXPECT_EQ(c->selectedLevelId, 3);
    EXPECT_EQ(Text("EndGameTxt"), "You Lost: Level 3");
    EXPECT_EQ(Text("GoldFloorTxt"), "77");
    EXPECT_FALSE(Run().IsVisible("NextLvlBtn"));
    EXPECT_TRUE(Run().IsVisible("DefeatBanner"));
}

TEST_F(EndingTest, BothAtZeroShowsTheLoseAnimationThenAVictory) {
    CampaignRun(2, 3, 2);
    ScriptDeck({Id("kupa", "K"), Id("kupa", "6"), Id("maca", "K"), Id("maca", "9")});
    ScriptDeck({});
    ScriptRolls({0, 0});
    ASSERT_TRUE(Open());
    InnerGame& g = Game();
    InnerGameProbe::ReflectChance(g) = 100;
    InnerGameProbe::EnemyDmg(g) = 30;  // half of it each way
    InnerGameProbe::Stamina(g) = 10;
    InnerGameProbe::EnemyHp(g) = 10;
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    ASSERT_TRUE(Run().Press("StandBtn"));
    auto* enemy = Run().Find("GUICanvas")->Child(0)->GetComponent<platform::Animator>();
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(Until([&] { return enemy->IsInState("CombatLose"); }));
    EXPECT_FALSE(Enabled("BetBtn"));
    EXPECT_FALSE(Enabled("GiveUpBtn"));
    ASSERT_TRUE(UntilEnding());
    EXPECT_EQ(Text("EndGameTxt"), "You Won: Level 3");
    EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::Won);
}

TEST_F(EndingTest, DungeonRewardsScaleWithTheRunsPercent) {
    auto enemy = std::make_shared<Enemy>();
    enemy->name = "Test Imp";
    enemy->gold = 100;
    enemy->soul = 7;
    enemy->hp = 50;
    enemy->damage = 10;
    enemy->charPrefab = "Enemies/Imp";
    auto d = DungeonSave::Instance();
    d->currentKeyId = DgKey::Type::Normal;
    d->enemies = {enemy, std::make_shared<Enemy>(*enemy)};
    d->currentLevelId = 1;
    d->currentRewardPercent = 150;
    d->ongoingRunExists = true;
    d->ApplySaveToStore();
    CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Dungeon;
    ASSERT_TRUE(Open());
    EXPECT_EQ(StoredDungeon()->lastLevelState, LevelState::OnGoing);
    WinWith(Log({RT::Hit}), 100);
    auto s = StoredDungeon();
    EXPECT_EQ(s->earnedGold, 150);
    EXPECT_EQ(s->earnedSoul, 10);  // 1.5 x 7, truncated
    EXPECT_EQ(Text("BaseGoldTxt"), "+100");
    EXPECT_EQ(Text("BaseSoulTxt"), "+7");
    EXPECT_EQ(Text("GoldFloorTxt"), "150");
    EXPECT_EQ(Text("SoulFloorTxt"), "10");
    EXPECT_EQ(Text("EndGameTxt"), "You Won: Level 1");
    EXPECT_EQ(s->lastLevelState, LevelState::Won);
    EXPECT_TRUE(s->ongoingRunExists);
    EXPECT_EQ(s->currentLevelId, 2);
    EXPECT_TRUE(Run().IsVisible("NextLvlBtn"));
}

TEST_F(EndingTest, FloorSevenBossForcesALegendaryOnlyAtTheFurthestFloor) {
    for (int lastFloor : {7, 8}) {
        SCOPED_TRACE(lastFloor);
        CampaignSave::DeleteObj();
        CampaignRun(7, 9, lastFloor);
        CampaignSave::Instance()->earnedItems.clear();
        CampaignSave::Instance()->ApplySaveToStore();
        ASSERT_TRUE(Open());
        WinWith(Log({RT::Hit}));
        auto c = StoredCampaign();
        int legendaries = 0;
        for (const auto& i : c->earnedItems) legendaries += i && i->tier == Item::TierType::Legendary && i->type != Item::ItemType::Charm;
        EXPECT_EQ(legendaries, lastFloor == 7 ? 1 : 0);
        EXPECT_EQ(Count(c->earnedItems, Item::ItemType::Charm), 1);
        EXPECT_FALSE(c->ongoingRunExists);
        EXPECT_EQ(c->lastLevelState, LevelState::Won);
        EXPECT_FALSE(Run().IsVisible("NextLvlBtn"));
        EXPECT_EQ(Run().IsVisible("DroppedItemImage"), lastFloor == 7);
        EXPECT_TRUE(Run().IsVisible("DroppedCharmImage"));
    }
}

TEST_F(EndingTest, NoSecondCharmWhenWornOrOwned) {
    for (bool worn : {true, false}) {
        SCOPED_TRACE(worn);
        CharacterEquipment::DeleteObj();
        CharacterInventory::DeleteObj();
        platform::Preferences().DeleteKey("CharacterEquipment");
        platform::Preferences().DeleteKey("CharacterInventory");
        if (worn)
            CharacterEquipment::Instance()->EquipItem(CharacterEquipment::Slot::Charm, CharmData::GetCharm(2));
        else
            CharacterInventory::Instance()->AddItem(Item::ItemType::Charm, CharmData::GetCharm(2));
        CampaignSave::DeleteObj();
        CampaignRun(2, 9, 2);
        ASSERT_TRUE(Open());
        WinWith(Log({RT::Hit}));
        EXPECT_EQ(Count(StoredCampaign()->earnedItems, Item::ItemType::Charm), 0);
        EXPECT_FALSE(Run().IsVisible("DroppedCharmImage"));
        EXPECT_FALSE(StoredCampaign()->ongoingRunExists);
    }
    // Another floor's charm does not count.
    CharacterInventory::DeleteObj();
    platform::Preferences().DeleteKey("CharacterInventory");
    CharacterEquipment::Instance()->EquipItem(CharacterEquipment::Slot::Charm, CharmData::GetCharm(1));
    CampaignSave::DeleteObj();
    CampaignRun(2, 9, 2);
    ASSERT_TRUE(Open());
    WinWith(Log({RT::Hit}));
    EXPECT_EQ(Count(StoredCampaign()->earnedItems, Item::ItemType::Charm), 1);
}

TEST_F(EndingTest, GivingUpAsksFirstThenRetiresTheRun) {
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Run().Press("GiveUpBtn"));
    EXPECT_TRUE(Run().IsVisible("GiveUpConfirmPanel"));
    EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::OnGoing);
    ASSERT_TRUE(Run().Press("GiveUpCancelBtn"));
    EXPECT_FALSE(Run().IsVisible("GiveUpConfirmPanel"));
    Run().KeyPress(platform::Key::Escape);  // back asks too
    Run().Frame();
    EXPECT_TRUE(Run().IsVisible("GiveUpConfirmPanel"));
    ASSERT_TRUE(Run().Press("GiveUpConfirmBtn"));
    auto c = StoredCampaign();
    EXPECT_EQ(c->lastLevelState, LevelState::Retired);
    EXPECT_FALSE(c->ongoingRunExists);
    Run().Frame();
    EXPECT_EQ(platform::Engine::Get().ActiveSceneName(), "StoryMenu");
}

TEST_F(EndingTest, LeavingAWonDuelNeverRetiresIt) {
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    WinWith(Log({RT::Hit}));
    Game().GameSceneClose();
    EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::Won);
    EXPECT_TRUE(StoredCampaign()->ongoingRunExists);
}

TEST_F(EndingTest, StoryDialogsAtIntroBossAndOutro) {
    CampaignRun(1, 1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(DialogData::currentStage, DialogData::DialogType::Intro);
    EXPECT_EQ(DialogData::currentFloor, 1);
    ASSERT_NE(Run().Find("MainCanvas"), nullptr);
    EXPECT_EQ(Run().Find("MainCanvas")->ChildCount(), 1);

    CampaignSave::DeleteObj();
    CampaignRun(3, 9, 3);
    ASSERT_TRUE(Open());
    EXPECT_EQ(DialogData::currentStage, DialogData::DialogType::PreBoss);
    EXPECT_EQ(DialogData::currentFloor, 3);
    const int before = Run().Find("MainCanvas")->ChildCount();
    WinWith(Log({RT::Hit}));
    ASSERT_TRUE(Run().Press("BackToMenuBtn"));
    EXPECT_EQ(DialogData::currentStage, DialogData::DialogType::Outro);
    EXPECT_EQ(Run().Find("MainCanvas")->ChildCount(), before + 1);

    // An ordinary level opens no dialog and leaves for the campaign screen.
    CampaignSave::DeleteObj();
    CampaignRun(3, 4, 3);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Run().Find("MainCanvas")->ChildCount(), 0);
    WinWith(Log({RT::Hit}));
    ASSERT_TRUE(Run().Press("BackToMenuBtn"));
    Run().Frame();
    EXPECT_EQ(platform::Engine::Get().ActiveSceneName(), "StoryMenu");
}

TEST_F(EndingTest, InterstitialEverySecondDuelStartOnAPhone) {
    platform::SimulatedAdvertising ads;
    platform::SetAds(&ads);
    ads.Initialize("test", false);
    ads.SetReady(kNonRewardedPlacementId, true);
    platform::Device::PretendPhone();
    CampaignRun(2, 3, 2);
    auto& prefs = platform::Preferences();

    ASSERT_TRUE(Open());
    EXPECT_EQ(ads.ShownPlacements(), std::vector<std::string>{kNonRewardedPlacementId});
    EXPECT_EQ(prefs.GetInt("AdCountdown", -1), 1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(ads.ShownPlacements().size(), 1u);
    EXPECT_EQ(prefs.GetInt("AdCountdown", -1), 0);

    // Not ready: the counter is re-armed for the next start.
    ads.SetReady(kNonRewardedPlacementId, false);
    platform::Log::StartCapture();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(platform::Log::CapturedContains("Interstitial ad not ready at the moment! Please try again later!"));
    platform::Log::StopCapture();
    EXPECT_EQ(prefs.GetInt("AdCountdown", -1), 0);

    // An ad-free period that has not ended: nothing is counted.
    ads.SetReady(kNonRewardedPlacementId, true);
    prefs.SetString("AdBuffer", platform::FormatDateTime(platform::GetClock().LocalNow().AddSeconds(3600)));
    ASSERT_TRUE(Open());
    EXPECT_EQ(ads.ShownPlacements().size(), 1u);
    EXPECT_EQ(prefs.GetInt("AdCountdown", -1), 0);
    // Once it has ended the count goes on.
    prefs.SetString("AdBuffer", platform::FormatDateTime(platform::GetClock().LocalNow().AddSeconds(-3600)));
    ASSERT_TRUE(Open());
    EXPECT_EQ(ads.ShownPlacements().size(), 2u);
    platform::SetAds(nullptr);
}

TEST_F(EndingTest, NoAdvertOnTheDesktop) {
    platform::SimulatedAdvertising ads;
    platform::SetAds(&ads);
    ads.SetReady(kNonRewardedPlacementId, true);
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(ads.ShownPlacements().empty());
    EXPECT_FALSE(platform::Preferences().HasKey("AdCountdown"));
    platform::SetAds(nullptr);
}

TEST_F(EndingTest, MusicSwitchIsRemembered) {
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Run().IsVisible("OnImage"));
    ASSERT_TRUE(Run().Press("MusicToggleBtn"));
    EXPECT_EQ(platform::Preferences().GetInt("InnerGameMusicOn", -1), 0);
    EXPECT_TRUE(Run().IsVisible("OffImage"));
    EXPECT_FALSE(Run().IsVisible("OnImage"));
    ASSERT_TRUE(Open());  // the next duel opens muted
    EXPECT_TRUE(Run().IsVisible("OffImage"));
    EXPECT_TRUE(Run().Find("MainMusic")->GetComponent<platform::AudioPlayer>()->Mute());
    ASSERT_TRUE(Run().Press("MusicToggleBtn"));
    EXPECT_EQ(platform::Preferences().GetInt("InnerGameMusicOn", -1), 1);
}

struct BadRun {
    const char* what;
    bool dungeon;
    std::function<void()> setup;
};

class ImpossibleRun : public EndingTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(ImpossibleRun, LogsAnErrorAndGoesBackRetired) {
    const BadRun& c = GetParam();
    c.setup();
    CustomSceneManager::ongoingGameType =
        c.dungeon ? CustomSceneManager::OngoingGameType::Dungeon : CustomSceneManager::OngoingGameType::Story;
    platform::Log::StartCapture();
    // The opening step already sends the screen back: the table never deals.
    ASSERT_TRUE(Run().Load(kGameSceneName));
    EXPECT_TRUE(platform::Log::CapturedContains("cannot start the duel", true)) << c.what;
    platform::Log::StopCapture();
    if (c.dungeon) {
        EXPECT_EQ(StoredDungeon()->lastLevelState, LevelState::Retired);
        EXPECT_FALSE(StoredDungeon()->ongoingRunExists);
    } else {
        EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::Retired);
        EXPECT_FALSE(StoredCampaign()->ongoingRunExists);
        EXPECT_EQ(StoredCampaign()->earnedGold, 55);  // earnings stay for the settlement
    }
    const std::string menu = c.dungeon && platform::Engine::Get().HasScene("DungeonMenu") ? "DungeonMenu" : "StoryMenu";
    EXPECT_EQ(platform::Engine::Get().ActiveSceneName(), menu) << c.what;
}

void Campaign(int floor, int level) {
    auto s = CampaignSave::Instance();
    s->selectedFloorId = floor;
    s->selectedLevelId = level;
    s->ongoingRunExists = true;
    s->lastLevelState = LevelState::OnGoing;
    s->earnedGold = 55;
    s->ApplySaveToStore();
}

void Dungeon(int level, int enemies, int hp) {
    auto d = DungeonSave::Instance();
    d->enemies.clear();
    for (int i = 0; i < enemies; ++i) {
        auto e = std::make_shared<Enemy>();
        e->name = "Test Imp";
        e->hp = hp;
        e->damage = 5;
        e->charPrefab = "Enemies/Imp";
        d->enemies.push_back(e);
    }
    d->currentLevelId = level;
    d->ongoingRunExists = true;
    d->ApplySaveToStore();
}

INSTANTIATE_TEST_SUITE_P(
    Duel, ImpossibleRun,
    ::testing::Values(BadRun{"floor 42", false, [] { Campaign(42, 3); }},
                      BadRun{"level 0", false, [] { Campaign(2, 0); }},
                      BadRun{"level 10", false, [] { Campaign(2, 10); }},
                      BadRun{"dungeon level past the enemies", true, [] { Dungeon(5, 2, 50); }},
                      BadRun{"dungeon without enemies", true, [] { Dungeon(1, 0, 50); }},
                      BadRun{"dungeon enemy without health", true, [] { Dungeon(1, 2, 0); }}));

}  // namespace
}  // namespace hellhand

namespace hellhand {
namespace {

// A process killed in the middle of a duel: the campaign screen, opened
// again by the next start, settles the run as retired with its earnings.
TEST_F(EndingTest, ADuelCutOffIsSettledAsRetiredByTheCampaignScreen) {
    CampaignRun(2, 3, 2);
    CampaignSave::Instance()->earnedGold = 40;
    CampaignSave::Instance()->ApplySaveToStore();
    const int goldBefore = EnsureProfile()->gold;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Run().Press("BetBtn"));
    Run().Frames(3);  // mid-deal

    // The next start: nothing in memory, only what was stored.
    runner_.reset();
    for (auto reset : {+[] { CampaignSave::DeleteObj(); }, +[] { UserSave::DeleteObj(); },
                       +[] { CharacterInventory::DeleteObj(); }, +[] { AchievementSave::DeleteObj(); }})
        reset();
    EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::OnGoing);
    runner_ = std::make_unique<platform::HeadlessRunner>();
    ASSERT_TRUE(Run().Load("StoryMenu"));
    Run().Wait(0.2f);
    EXPECT_EQ(Text("ResultTitleLbl"), "Retired at Level 3 of " + FloorData::GetFloor(2).name);
    EXPECT_FALSE(StoredCampaign()->ongoingRunExists);
    EXPECT_EQ(UserSave::GetSave()->gold, goldBefore + 40);
}

}  // namespace
}  // namespace hellhand

namespace hellhand {
namespace {

// Keeps every text written under the campaign key, in order.
class RecordingPreferences : public platform::MemoryPreferences {
public:
    bool SetString(const std::string& key, const std::string& value) override {
        if (key == "CampaignSave") writes.push_back(value);
        return MemoryPreferences::SetString(key, value);
    }
    std::vector<std::string> writes;
};

// What each write changed, from one stored text to the next.
std::vector<std::string> Changes(const std::vector<std::string>& writes) {
    std::vector<std::string> out;
    std::shared_ptr<CampaignSave> prev;
    for (const std::string& w : writes) {
        auto cur = CampaignSave::TryParse(w);
        if (!cur) continue;
        if (prev) {
            std::string what;
            if (cur->earnedGold != prev->earnedGold) what += "gold ";
            if (cur->earnedSoul != prev->earnedSoul) what += "soul ";
            if (cur->earnedItems.size() != prev->earnedItems.size()) what += "item ";
            if (cur->lastLevelState != prev->lastLevelState)
                what += "state" + std::to_string(static_cast<int>(cur->lastLevelState)) + " ";
            if (cur->ongoingRunExists != prev->ongoingRunExists) what += cur->ongoingRunExists ? "run " : "norun ";
            if (cur->selectedLevelId != prev->selectedLevelId) what += "level ";
            if (what.empty()) what = "same ";
            what.pop_back();
            out.push_back(what);
        }
        prev = cur;
    }
    return out;
}

TEST_F(EndingTest, RunSaveWritesComeInTheirOrder) {
    auto* rec = new RecordingPreferences;
    auto fixtureStore = platform::SetPreferences(std::unique_ptr<platform::PreferencesStore>(rec));
    // Level 9 of floor 2, the charm not yet owned: rewards, charm, Won, run over.
    CampaignRun(2, 9, 2);  // also the baseline write
    ASSERT_TRUE(Open());
    WinWith(Log({RT::Hit}));
    const int soul = FloorData::GetFloor(2).enemies[8]->soul;
    std::vector<std::string> want = {"state1", "gold"};
    if (soul != 0) want.push_back("soul");
    else want.push_back("same");
    for (const char* w : {"item", "state3", "norun"}) want.push_back(w);
    EXPECT_EQ(Changes(rec->writes), want);

    // Defeat: run over, then Lost. Giving up: run over, then Retired.
    rec->writes.clear();
    CampaignSave::DeleteObj();
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    InnerGameProbe::Stamina(Game()) = 0;
    Game().GameEnding();
    EXPECT_EQ(Changes(rec->writes), (std::vector<std::string>{"state1", "norun", "state2"}));

    rec->writes.clear();
    CampaignSave::DeleteObj();
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    Game().GameSceneClose();
    EXPECT_EQ(Changes(rec->writes), (std::vector<std::string>{"state1", "norun", "state4"}));
}

}  // namespace
}  // namespace hellhand
