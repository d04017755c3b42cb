// The duel screen after a round and at its end: the ending panel's texts,
// banners, drops and next-level button, the animations before it, giving up,
// leaving, the story dialogs, the advert rule at opening, the music switch,
// impossible runs, and the run's writes in order. The rewards themselves are
// rule tests (tests/duel/ending_test.cpp).
#include "DuelScene.h"
#include "duel/RunWrites.h"
#include "harness/ExpectError.h"
#include "items/CharmData.h"
#include "platform/audio/AudioPlayer.h"
#include "screens/campaign/StoryMain.h"
#include "screens/common/EnsureProfile.h"
#include "world/DialogData.h"

namespace hellhand {
namespace {

using namespace duel_test;
using RT = RoundInfo::ResultType;

// Fixture for the end of a duel. Most tests store a run, open it, end it through WinWith or by
// setting health to zero, and then compare the ending panel with the save read back from the
// preferences.
class EndingScreenTest : public DuelTest {
  protected:
    // Ends the open duel as a victory with this rounds log.
    void WinWith(std::vector<RoundInfo> log, int gold = 150) {
        State().currentEnemy->gold = gold;
        State().currentEnemy->itemDropChance = 0;  // no random drop unless forced
        State().roundsLog = std::move(log);
        // Zero enemy health is what makes GameEnding treat the duel as won. It is called directly,
        // so no round has to be played and the rewards follow from the log passed in.
        State().enemyHp = 0;
        Game().GameEnding();
    }
    // Parses the stored text, so a test sees what a restart would find and not the object still in
    // memory.
    std::shared_ptr<CampaignSave> StoredCampaign() {
        return CampaignSave::TryParse(platform::Preferences().GetString("CampaignSave", ""));
    }
    std::shared_ptr<DungeonSave> StoredDungeon() {
        return DungeonSave::TryParse(platform::Preferences().GetString("DungeonSave", ""));
    }
    // A stored dungeon run of two levels against imps of this name, at level 1.
    static void StoreDungeonRun(const std::string& enemyName, int rewardPercent = 100) {
        auto enemy = std::make_shared<Enemy>();
        enemy->name = enemyName;
        enemy->gold = 100;
        enemy->soul = 7;
        enemy->hp = 50;
        enemy->damage = 10;
        enemy->charPrefab = "Enemies/Imp";
        auto d = DungeonSave::Instance();
        d->currentKeyId = DgKey::Type::Normal;
        // The second enemy is a copy, not the same pointer twice, so a change to the first during
        // its duel does not reach the second. Levels count from 1: level 1 is enemies[0].
        d->enemies = {enemy, std::make_shared<Enemy>(*enemy)};
        d->currentLevelId = 1;
        d->currentRewardPercent = rewardPercent;
        d->ongoingRunExists = true;
        d->ApplySaveToStore();
        // Makes the duel screen open the dungeon run; a campaign run could otherwise be taken.
        CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Dungeon;
    }
};

// Checks the whole way of a win: the rewards on the panel, the next level in the save, and the
// button that opens it.
TEST_F(EndingScreenTest, AVictoryShowsItsRewardsAndLeadsToTheNextLevel) {
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    const int soul = State().currentEnemy->soul;
    // The blackjack counts towards a streak: the first one is 3 long and ends with GotHit, the
    // second is 4 long. The longest is paid, hence 4x, and the single blackjack is paid on its
    // own.
    WinWith(Log({RT::Hit, RT::Hit, RT::Blackjack, RT::GotHit, RT::Hit, RT::Hit, RT::Hit, RT::Hit}));
    EXPECT_EQ(Text("MaxStreakBonusTxt"), "+14 (4x)");
    EXPECT_EQ(Text("BlackjackBonusTxt"), "+15 (1x)");
    EXPECT_EQ(Text("BaseGoldTxt"), "+150");
    EXPECT_EQ(Text("BaseSoulTxt"), "+" + std::to_string(soul));
    EXPECT_EQ(Text("EndGameTxt"), "You Won: Level 3");
    // The sum of the parts above: 150 base, 14 for the streak and 15 for the blackjack make 179.
    EXPECT_EQ(Text("GoldFloorTxt"), "179");
    EXPECT_EQ(Text("SoulFloorTxt"), std::to_string(soul));
    EXPECT_TRUE(Run().IsVisible("VictoryBanner"));
    EXPECT_FALSE(Run().IsVisible("DefeatBanner"));
    EXPECT_TRUE(Run().IsVisible("RewardsPanel"));
    EXPECT_TRUE(Run().IsVisible("NoDropTxt"));
    EXPECT_TRUE(Run().IsVisible("NextLvlBtn"));
    EXPECT_FALSE(Run().IsVisible("GiveUpConfirmPanel"));
    EXPECT_EQ(StoredCampaign()->selectedLevelId, 4);

    // The next-level button starts the run's next duel.
    ASSERT_TRUE(Run().Press("NextLvlBtn"));
    Run().Frame();
    EXPECT_EQ(platform::Engine::Get().ActiveSceneName(), scenes::kGameScene);
    EXPECT_EQ(Text("LevelTxt").find("Level 4/9") != std::string::npos, true);
}

// A lost duel adds nothing, so the panel shows what the run had earned before it.
TEST_F(EndingScreenTest, ADefeatShowsTheRunsEarningsWithoutANextLevel) {
    CampaignRun(2, 3, 2);
    // Gold from earlier levels, saved before the duel opens; the same 77 has to appear in the
    // ending.
    CampaignSave::Instance()->earnedGold = 77;
    CampaignSave::Instance()->ApplySaveToStore();
    ASSERT_TRUE(Open());
    State().stamina = 0;
    Game().GameEnding();
    EXPECT_EQ(Text("EndGameTxt"), "You Lost: Level 3");
    EXPECT_EQ(Text("GoldFloorTxt"), "77");
    EXPECT_FALSE(Run().IsVisible("NextLvlBtn"));
    EXPECT_TRUE(Run().IsVisible("DefeatBanner"));
    EXPECT_TRUE(Run().IsVisible("DefeatNoteTxt"));
    EXPECT_FALSE(Run().IsVisible("RewardsPanel"));
    EXPECT_FALSE(Run().IsVisible("DropsRow"));
    EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::Lost);
}

// When the same blow brings both sides to zero, the win counts, although the hand itself was lost
// and the enemy plays its losing animation first.
TEST_F(EndingScreenTest, BothAtZeroShowsTheLoseAnimationThenAVictory) {
    CampaignRun(2, 3, 2);
    // The player gets K and 6 for 16, the dealer K and 9 for 19, so the hand is lost and the enemy
    // strikes.
    StackDeck({Id("kupa", "K"), Id("kupa", "6"), Id("maca", "K"), Id("maca", "9")});
    StackDeck({});
    ScriptRolls({0, 0});
    ASSERT_TRUE(Open());
    State().reflectChance = 100;
    // Half of 30 is 15 for each side, more than the 10 health that both have, so both end at zero.
    State().enemyDmg = 30;  // half of it each way
    State().stamina = 10;
    State().enemyHp = 10;
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    ASSERT_TRUE(Run().Press("StandBtn"));
    // The enemy's figure is found as the first child of GUICanvas, so another node placed before
    // it would break this lookup.
    auto* enemy = Run().Find("GUICanvas")->Child(0)->GetComponent<platform::Animator>();
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(Until([&] { return enemy->IsInState("CombatLose"); }));
    // During the animation neither a new bet nor giving up may be possible, as the duel is already
    // decided.
    EXPECT_FALSE(Enabled("BetBtn"));
    EXPECT_FALSE(Enabled("GiveUpBtn"));
    ASSERT_TRUE(UntilEnding());
    EXPECT_EQ(Text("EndGameTxt"), "You Won: Level 3");
    EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::Won);
}

// The run pays 150 percent. The base lines show the enemy's own gold and soul, and the scaling
// appears in the totals alone.
TEST_F(EndingScreenTest, ADungeonVictoryShowsTheUnscaledBaseAndTheScaledTotals) {
    StoreDungeonRun("Test Imp", 150);
    ASSERT_TRUE(Open());
    // StoreDungeonRun does not set this state; opening the duel has written it.
    EXPECT_EQ(StoredDungeon()->lastLevelState, LevelState::OnGoing);
    WinWith(Log({RT::Hit}), 100);
    EXPECT_EQ(Text("BaseGoldTxt"), "+100");
    EXPECT_EQ(Text("BaseSoulTxt"), "+7");
    EXPECT_EQ(Text("GoldFloorTxt"), "150");
    // 7 at 150 percent is 10.5, and the fraction is dropped.
    EXPECT_EQ(Text("SoulFloorTxt"), "10");
    EXPECT_EQ(Text("EndGameTxt"), "You Won: Level 1");
    EXPECT_TRUE(Run().IsVisible("NextLvlBtn"));
    EXPECT_EQ(StoredDungeon()->currentLevelId, 2);
}

// A stored run's enemy name is one line over the portrait, however the save
// holds it (the save keeps it as it was).
TEST_F(EndingScreenTest, AStoredEnemyNameWithLineBreaksShowsOnOneLine) {
    struct Case {
        std::string stored, shown;
    };
    // Each control character becomes one space, so a return, a line feed and a tab give three. A
    // name of 80 letters is cut to 48, followed by an ellipsis character.
    const Case cases[] = {
        {"Test\nImp", "Test Imp"},
        {"Test\r\n\tImp", "Test   Imp"},
        {std::string(80, 'I'), std::string(48, 'I') + "\xE2\x80\xA6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        StoreDungeonRun(c.stored);
        ASSERT_TRUE(Open());
        EXPECT_EQ(Text("EnemyHpTxt"), c.shown + " - 50/50");
        // The shortening is for display; the save must keep the name unchanged, line breaks
        // included.
        EXPECT_EQ(StoredDungeon()->enemies[0]->name, c.stored);
    }
}

// Plays the boss of floor 7 twice, once with 7 as the furthest floor and once with 8, since the
// forced legendary depends on it. WinWith sets the random drop chance to 0, so an item seen here
// was forced.
TEST_F(EndingScreenTest, TheFloorBossShowsItsDropsAndEndsTheRun) {
    hellhand::test::ExpectError noProfile("loot: no profile stored", 1);  // the fixture stores none
    for (int lastFloor : {7, 8}) {
        SCOPED_TRACE(lastFloor);
        // The run in memory is dropped, and the earned items below are emptied and saved, so the
        // second pass does not start with the drops of the first.
        CampaignSave::DeleteObj();
        CampaignRun(7, 9, lastFloor);
        CampaignSave::Instance()->earnedItems.clear();
        CampaignSave::Instance()->ApplySaveToStore();
        ASSERT_TRUE(Open());
        WinWith(Log({RT::Hit}));
        EXPECT_FALSE(Run().IsVisible("NextLvlBtn"));
        // A legendary is forced only at the furthest floor; the charm drops either way.
        EXPECT_EQ(Run().IsVisible("DroppedItemImage"), lastFloor == 7);
        EXPECT_TRUE(Run().IsVisible("DroppedCharmImage"));
        EXPECT_FALSE(Run().IsVisible("NoDropTxt"));
        // The charm's id is the floor's number, so floor 7 drops charm 7.
        EXPECT_EQ(Text("DroppedCharmImage"), CharmData::GetCharm(7)->name);
    }
}

// Wears charm 2 and beats the boss of floor 2, whose drop would be the same charm.
TEST_F(EndingScreenTest, NoSecondCharmIsShownWhenOneIsWorn) {
    CharacterEquipment::Instance()->EquipItem(CharacterEquipment::Slot::Charm,
                                              CharmData::GetCharm(2));
    CampaignRun(2, 9, 2);
    ASSERT_TRUE(Open());
    WinWith(Log({RT::Hit}));
    EXPECT_FALSE(Run().IsVisible("DroppedCharmImage"));
    // Level 9 is the floor's last, so the win also ends the run.
    EXPECT_FALSE(StoredCampaign()->ongoingRunExists);
}

// Records the writes to the preferences and compares the changes in the run, in order, for a boss
// win, a defeat and leaving early. A process killed between two writes would leave the earlier
// one, so their order matters.
TEST_F(EndingScreenTest, TheScreenWritesTheRunOncePerAction) {
    // The installed store owns the recorder; the raw pointer is kept to read its list and stays
    // valid while that store is in place.
    auto* rec = new RecordingPreferences;
    auto fixtureStore = platform::SetPreferences(std::unique_ptr<platform::PreferencesStore>(rec));
    CampaignRun(2, 9, 2);  // also the baseline write
    ASSERT_TRUE(Open());
    WinWith(Log({RT::Hit}));
    // The enemies are counted from 0, so index 8 is the boss of level 9.
    EXPECT_EQ(Changes(rec->writes), BossVictoryWrites(FloorData::GetFloor(2).enemies[8]->soul));

    rec->writes.clear();
    CampaignSave::DeleteObj();
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    State().stamina = 0;
    Game().GameEnding();
    // The opening writes state 1. The defeat then writes its state and the end of the run
    // together, so the save does not hold a lost duel in a run that still goes on.
    EXPECT_EQ(Changes(rec->writes), (std::vector<std::string>{"state1", "state2 norun"}));

    rec->writes.clear();
    CampaignSave::DeleteObj();
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    // Closing the screen in an unfinished duel ends the run too, again with state and end in one
    // change.
    Game().GameSceneClose();
    EXPECT_EQ(Changes(rec->writes), (std::vector<std::string>{"state1", "state4 norun"}));
}

// Giving up takes two steps, and the save may change at the second one alone.
TEST_F(EndingScreenTest, GivingUpAsksFirstThenRetiresTheRun) {
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Run().Press("GiveUpBtn"));
    EXPECT_TRUE(Run().IsVisible("GiveUpConfirmPanel"));
    // Asking has stored nothing yet: the duel is still going on, so cancelling has nothing to
    // undo.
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

// Closing the screen retires an unfinished duel. After a win it has to leave both the result and
// the run alone, or the player would lose the levels still ahead.
TEST_F(EndingScreenTest, LeavingAWonDuelNeverRetiresIt) {
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    WinWith(Log({RT::Hit}));
    Game().GameSceneClose();
    EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::Won);
    EXPECT_TRUE(StoredCampaign()->ongoingRunExists);
}

// The three dialogs in one go: the intro at floor 1, level 1, the pre-boss talk at level 9, and
// the outro when leaving after the boss is beaten. Level 4 serves as the case without one.
TEST_F(EndingScreenTest, StoryDialogsAtIntroBossAndOutro) {
    hellhand::test::ExpectError noProfile(
        "loot: no profile stored",
        hellhand::test::ExpectError::MayCome);  // the fixture stores none
    CampaignRun(1, 1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(DialogData::currentStage, DialogData::DialogType::Intro);
    EXPECT_EQ(DialogData::currentFloor, 1);
    ASSERT_NE(Run().Find("MainCanvas"), nullptr);
    // An open dialog is a child of MainCanvas, so the number of children tells how many were
    // opened.
    EXPECT_EQ(Run().Find("MainCanvas")->ChildCount(), 1);

    CampaignSave::DeleteObj();
    CampaignRun(3, 9, 3);
    ASSERT_TRUE(Open());
    EXPECT_EQ(DialogData::currentStage, DialogData::DialogType::PreBoss);
    EXPECT_EQ(DialogData::currentFloor, 3);
    // The pre-boss dialog is already counted here, so the outro has to raise the number by exactly
    // one.
    const int before = Run().Find("MainCanvas")->ChildCount();
    WinWith(Log({RT::Hit}));
    // The pre-boss dialog still covers the table here, so no press reaches the
    // button under it: the operation itself.
    Game().BackToMenuBtn();
    Run().Frames(2);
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

// Follows the stored AdCountdown through five openings. An advert is due when the counter is
// missing or 0; showing it sets 1, and the next opening just counts down to 0.
TEST_F(EndingScreenTest, InterstitialEverySecondDuelStartOnAPhone) {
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
    // The second opening used up the 1, so the third is due again.
    EXPECT_EQ(prefs.GetInt("AdCountdown", -1), 0);

    // Not ready: the counter is re-armed for the next start.
    ads.SetReady(kNonRewardedPlacementId, false);
    platform::Log::StartCapture();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(platform::Log::CapturedContains(
        "Interstitial ad not ready at the moment! Please try again later!"));
    platform::Log::StopCapture();
    EXPECT_EQ(prefs.GetInt("AdCountdown", -1), 0);

    // An ad-free period that has not ended: nothing is counted.
    ads.SetReady(kNonRewardedPlacementId, true);
    // The counter is at 0 and an advert is ready, so the end time an hour ahead is the one thing
    // holding it back.
    prefs.SetString("AdBuffer",
                    platform::FormatDateTime(platform::GetClock().LocalNow().AddSeconds(3600)));
    ASSERT_TRUE(Open());
    EXPECT_EQ(ads.ShownPlacements().size(), 1u);
    EXPECT_EQ(prefs.GetInt("AdCountdown", -1), 0);
    // Once it has ended the count goes on.
    prefs.SetString("AdBuffer",
                    platform::FormatDateTime(platform::GetClock().LocalNow().AddSeconds(-3600)));
    ASSERT_TRUE(Open());
    EXPECT_EQ(ads.ShownPlacements().size(), 2u);
    // The simulated adverts live on this function's stack, so the global pointer is cleared before
    // they are destroyed.
    platform::SetAds(nullptr);
}

// An advert is ready but no phone is pretended, so the platform alone decides. Not even the
// counter may be created.
TEST_F(EndingScreenTest, NoAdvertOnTheDesktop) {
    platform::SimulatedAdvertising ads;
    platform::SetAds(&ads);
    ads.SetReady(kNonRewardedPlacementId, true);
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(ads.ShownPlacements().empty());
    EXPECT_FALSE(platform::Preferences().HasKey("AdCountdown"));
    platform::SetAds(nullptr);
}

// The switch is stored at once, 0 for off and 1 for on; the default of -1 in the reads tells a
// missing value from a stored one.
TEST_F(EndingScreenTest, MusicSwitchIsRemembered) {
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Run().IsVisible("OnImage"));
    ASSERT_TRUE(Run().Press("MusicToggleBtn"));
    EXPECT_EQ(platform::Preferences().GetInt("InnerGameMusicOn", -1), 0);
    EXPECT_TRUE(Run().IsVisible("OffImage"));
    EXPECT_FALSE(Run().IsVisible("OnImage"));
    ASSERT_TRUE(Open());  // the next duel opens muted
    EXPECT_TRUE(Run().IsVisible("OffImage"));
    // The picture could show off while the music still plays, so the player component itself is
    // asked as well.
    EXPECT_TRUE(Run().Find("MainMusic")->GetComponent<platform::AudioPlayer>()->Mute());
    ASSERT_TRUE(Run().Press("MusicToggleBtn"));
    EXPECT_EQ(platform::Preferences().GetInt("InnerGameMusicOn", -1), 1);
}

// A stored run that cannot be played. The setup is a function because it has to write the save
// inside the test, after the fixture is ready, and not when the cases are registered.
struct BadRun {
    const char* what;
    bool dungeon;
    std::function<void()> setup;
    const char* saveSays;  // what reading the run's save logs, if anything
};

class ImpossibleRun : public EndingScreenTest, public ::testing::WithParamInterface<BadRun> {};

// One body for campaign and dungeon: store the broken run, load the duel, and expect an error, a
// retired run and the way back to a menu.
TEST_P(ImpossibleRun, LogsAnErrorAndGoesBackRetired) {
    const BadRun& c = GetParam();
    c.setup();
    CustomSceneManager::ongoingGameType = c.dungeon ? CustomSceneManager::OngoingGameType::Dungeon
                                                    : CustomSceneManager::OngoingGameType::Story;
    // Both expectations exist before the scene loads, since the errors are logged during the load.
    hellhand::test::ExpectError planted("cannot start the duel");
    hellhand::test::ExpectError read(c.saveSays);
    // The opening step already sends the screen back: the table never deals.
    ASSERT_TRUE(Run().Load(scenes::kGameScene));
    if (c.dungeon) {
        EXPECT_EQ(StoredDungeon()->lastLevelState, LevelState::Retired);
        EXPECT_FALSE(StoredDungeon()->ongoingRunExists);
    } else {
        EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::Retired);
        EXPECT_FALSE(StoredCampaign()->ongoingRunExists);
        EXPECT_EQ(StoredCampaign()->earnedGold, 55);  // earnings stay for the settlement
    }
    // A dungeon run goes back to the dungeon menu if the engine has that scene, otherwise to the
    // campaign's.
    const std::string menu =
        c.dungeon && platform::Engine::Get().HasScene("DungeonMenu") ? "DungeonMenu" : "StoryMenu";
    EXPECT_EQ(platform::Engine::Get().ActiveSceneName(), menu) << c.what;
}

// Stores the floor and level as given, without a range check, so that impossible pairs reach the
// save. The 55 gold is what the test later looks for.
void Campaign(int floor, int level) {
    auto s = CampaignSave::Instance();
    s->selectedFloorId = floor;
    s->selectedLevelId = level;
    s->ongoingRunExists = true;
    s->lastLevelState = LevelState::OnGoing;
    s->earnedGold = 55;
    s->ApplySaveToStore();
}

// Builds a run with the given number of enemies, all with the same health. The level is not tied
// to that number, so Dungeon(5, 2, 50) stores level 5 of a run with two enemies.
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

// Levels 0 and 10 lie just outside the valid 1 to 9. In the last case level and enemies fit
// together, so reading the save reports nothing and the duel itself has to refuse an enemy with 0
// health.
INSTANTIATE_TEST_SUITE_P(
    Duel, ImpossibleRun,
    ::testing::Values(
        BadRun{"floor 42", false, [] { Campaign(42, 3); }, "floor 42, level 3 is outside"},
        BadRun{"level 0", false, [] { Campaign(2, 0); }, "floor 2, level 0 is outside"},
        BadRun{"level 10", false, [] { Campaign(2, 10); }, "floor 2, level 10 is outside"},
        BadRun{"dungeon level past the enemies", true, [] { Dungeon(5, 2, 50); },
               "stored level 5 lies outside the run's 2 enemies"},
        BadRun{"dungeon without enemies", true, [] { Dungeon(1, 0, 50); },
               "stored level 1 lies outside the run's 0 enemies"},
        BadRun{"dungeon enemy without health", true, [] { Dungeon(1, 2, 0); }, nullptr}));

// A process killed in the middle of a duel: the campaign screen, opened
// again by the next start, settles the run as retired with its earnings.
TEST_F(EndingScreenTest, ADuelCutOffIsSettledAsRetiredByTheCampaignScreen) {
    CampaignRun(2, 3, 2);
    CampaignSave::Instance()->earnedGold = 40;
    CampaignSave::Instance()->ApplySaveToStore();
    // Taken after the run is stored and before the duel, so the difference at the end is the
    // settlement alone.
    const int goldBefore = EnsureProfile()->gold;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Run().Press("BetBtn"));
    Run().Frames(3);  // mid-deal

    // The next start: nothing in memory, only what was stored.
    runner_.reset();
    // The runner goes first and then the four saves in memory, so what follows can come from the
    // preferences alone. The plus turns each lambda into a plain function pointer, which gives the
    // list one common type.
    for (auto reset :
         {+[] { CampaignSave::DeleteObj(); }, +[] { UserSave::DeleteObj(); },
          +[] { CharacterInventory::DeleteObj(); }, +[] { AchievementSave::DeleteObj(); }})
        reset();
    // The cut-off itself stored no result: the save still says what the opening wrote.
    EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::OnGoing);
    runner_ = std::make_unique<platform::HeadlessRunner>();
    ASSERT_TRUE(Run().Load("StoryMenu"));
    Run().Wait(0.2f);
    EXPECT_EQ(Text("ResultTitleLbl"), "Retired at Level 3 of " + FloorData::GetFloor(2).name);
    EXPECT_FALSE(StoredCampaign()->ongoingRunExists);
    // The 40 gold earned earlier in the run is paid into the profile, and the run no longer
    // exists, so it cannot be settled a second time.
    EXPECT_EQ(UserSave::GetSave()->gold, goldBefore + 40);
}

}  // namespace
}  // namespace hellhand
