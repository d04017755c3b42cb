// The bundle: what export builds, and how a node read back is parsed,
// checked and applied.
#include <gtest/gtest.h>

#include "CloudFixture.h"
#include "harness/ExpectError.h"

namespace hellhand::cloudtest {
namespace {

using platform::Json;

// MakeRichProfile finishes no runs, so the bundle has no RunRecords member here and the list ends
// at KeyInventory. The account record is not in the list either; the export flow sends it in a
// request of its own.
TEST_F(CloudTest, ExportBundleHoldsTheEightSavesInOrder) {
    MakeRichProfile(6, 12, 7);
    Json b = BuildExportBundle();
    std::vector<std::string> names;
    for (auto it = b.begin(); it != b.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"UserSave", "AchievementSave", "DungeonSave",
                                               "CampaignSave", "CharacterConsInventory",
                                               "CharacterEquipment", "CharacterInventory",
                                               "KeyInventory"}));
    // Each member is the save's own stored form, nested as an object.
    EXPECT_TRUE(b["UserSave"].is_object());
    // Dumping the nested object has to give back the stored text exactly, so nesting a save may
    // neither reorder its members nor write its numbers in another way.
    EXPECT_EQ(platform::Dump(b["CharacterInventory"]),
              platform::Preferences().GetString("CharacterInventory"));
    // CheckBody answers with the reason for a refusal, so the empty text means the body is
    // accepted.
    EXPECT_EQ(DatabaseHandler::CheckBody(platform::Dump(b), true), "");

    // The stored text and the object in memory both have to go, or the profile could still be
    // found in the other place. The member is then left out altogether; a null in its place would
    // still count as contained.
    platform::Preferences().DeleteKey("UserSave");
    UserSave::DeleteObj();
    EXPECT_FALSE(BuildExportBundle().contains("UserSave"));
}

// Whatever form the database gives back, the same saves come out.
TEST_F(CloudTest, ParseTakesEveryDatabaseFormAsTheSameSaves) {
    // One item in the form that is sent; itemDb below is the same item as it is read back, with
    // sorted members, the stats list turned into an object with the key "0", and 4.0 written as 4.
    const std::string item =
        R"({"name":"Ring of A","shardValue":3,"statWeight":1.5,"type":0,"stats":[{"type":2,"value":4.0,"minValue":1,"maxValue":9}],"x1":[0,0,5]})";
    const std::string itemDb =
        R"({"name":"Ring of A","shardValue":3,"statWeight":1.5,"stats":{"0":{"maxValue":9,"minValue":1,"type":2,"value":4}},"type":0,"x1":[0,0,5]})";
    struct Case {
        const char* what;
        std::string sent;
        std::string back;
    };
    // The sparse list is picked out again after the loop as cases[4], so a case added before it
    // moves that index.
    const Case cases[] = {
        {"members sorted", R"({"UserSave":{"userName":"Ann","userId":"0123456789","gold":5}})",
         R"({"UserSave":{"gold":5,"userId":"0123456789","userName":"Ann"}})"},
        {"an inventory of four empty lists is missing altogether",
         R"({"UserSave":{"userName":"A"},"CharacterInventory":{"rings":[],"necklaces":[],"bracelets":[],"charms":[]}})",
         R"({"UserSave":{"userName":"A"}})"},
        {"a list as an object with integer keys, numbers as 1 for 1.0",
         "{\"CharacterInventory\":{\"rings\":[" + item + "," + item + "]}}",
         "{\"CharacterInventory\":{\"rings\":{\"0\":" + itemDb + ",\"1\":" + itemDb + "}}}"},
        {"trailing nulls dropped",
         R"({"KeyInventory":{"keys":[{"id":0,"amount":2},{"id":1,"amount":0},null,null]}})",
         R"({"KeyInventory":{"keys":[{"amount":2,"id":0},{"amount":0,"id":1}]}})"},
        {"a sparse list keeps its places",
         R"({"DungeonSave":{"currentLevelId":3,"enemies":[{"name":"A","hp":5},null,null,null,null,{"name":"B","hp":6}]}})",
         R"({"DungeonSave":{"currentLevelId":3,"enemies":{"0":{"hp":5,"name":"A"},"5":{"hp":6,"name":"B"}}}})"},
        {"null members are absent ones", R"({"AccountSave":null,"UserSave":{"userName":"Ann"}})",
         R"({"UserSave":{"userName":"Ann"}})"},
    };
    // The cases' key lists and runs are short of what a game writes, and are read as such.
    hellhand::test::ExpectError keys("keys: stored inventory lacked 4 of the six key types", 2);
    // The message is given only up to the level, since the sparse run has four empty places,
    // levels that differ in number.
    hellhand::test::ExpectError enemies("DungeonSave: enemy of level ");
    // Both forms of a case are parsed and applied, and the resulting saves are compared instead of
    // the parsed bundles. That way the defaults filled in for absent members have to agree too.
    for (const auto& c : cases) {
        std::map<std::string, std::string> applied[2];
        for (int i = 0; i < 2; ++i) {
            // Each form starts from an empty store and no saves in memory. Without this the second
            // pass could match the first merely because its saves were still there.
            platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
            ResetAllSaves();
            std::string why;
            auto b = CloudBundle::Parse(i == 0 ? c.sent : c.back, &why);
            ASSERT_TRUE(b) << c.what << ": " << why;
            ASSERT_TRUE(b->Apply(CloudBundle::AbsentConsumables::Defaults));
            applied[i] = SnapshotSaves();
        }
        EXPECT_EQ(applied[0], applied[1]) << c.what;
    }
    // The sparse run really has six levels, the empty ones in their places.
    auto sparse = CloudBundle::Parse(cases[4].back);
    ASSERT_TRUE(sparse && sparse->dungeon);
    // The highest key is "5", so the list needs six places although it has two entries.
    ASSERT_EQ(sparse->dungeon->enemies.size(), 6u);
    // A missing enemy yields an empty name, which fails the comparison instead of reading through
    // a null pointer.
    EXPECT_EQ(sparse->dungeon->enemies[5] ? sparse->dungeon->enemies[5]->name : "", "B");
}

// A node is taken whole or not at all. Several cases put a good UserSave beside one bad member, so
// a parser that kept the good part would be noticed.
TEST_F(CloudTest, ParseRefusesANodeWithAnyBadMember) {
    struct Case {
        const char* what;
        const char* text;
        // A piece of text the reason has to contain, mostly the name of the bad member. The empty
        // text is found in any string, so the "not JSON" case leaves the wording open.
        const char* says;
    };
    // 99999999999 is past 2147483647, the largest 32-bit int, and has to be refused instead of
    // wrapping round. Likewise 0.5 may not be rounded or converted into a flag.
    const Case cases[] = {
        {"not JSON", R"({"UserSave":{"userName":"Ann")", ""},
        {"not an object", R"([{"userName":"Ann"}])", "not an object of saves"},
        {"a text", R"("UserSave")", "not an object of saves"},
        {"no save at all", R"({"userName":"Someone","userId":"0000000000"})", "none of the saves"},
        {"an empty node", R"({})", "none of the saves"},
        {"a member of the wrong type",
         R"({"UserSave":{"userName":"Ann"},"KeyInventory":{"keys":"many"}})", "KeyInventory"},
        {"a member that is no object", R"({"UserSave":{"userName":"Ann"},"CampaignSave":7})",
         "CampaignSave"},
        {"a number too large", R"({"UserSave":{"gold":99999999999}})", "UserSave"},
        {"a fraction where a flag goes", R"({"DungeonSave":{"ongoingRunExists":0.5}})",
         "DungeonSave"},
        {"run records of the wrong shape",
         R"({"UserSave":{"userName":"Ann"},"RunRecords":{"runs":"many"}})", "RunRecords"},
        {"a run whose figure is a text",
         R"({"UserSave":{"userName":"Ann"},"RunRecords":{"runs":[{"number":1,"figures":{"hands":"ten"}}]}})",
         "RunRecords"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(CloudBundle::Parse(c.text, &why)) << c.what;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
    }
}

// The run records ride along as the bundle's last member once there are any;
// read back, they are the same history.
TEST_F(CloudTest, ExportCarriesTheRunRecordsAsItsLastMember) {
    // The 40 runs are finished ones; MakeRunHistory then starts one more campaign run and leaves
    // it open, which is the single run under way expected below.
    MakeRichProfile(6, 12, 7);
    MakeRunHistory(40);
    Json b = BuildExportBundle();
    ASSERT_TRUE(b.contains("RunRecords"));
    // This also shows that the Json type keeps members in the order they were added: sorted by
    // name, UserSave would come last.
    EXPECT_EQ(std::prev(b.end()).key(), "RunRecords");
    EXPECT_EQ(DatabaseHandler::CheckBody(platform::Dump(b), true), "");
    // The bundle goes through its text form on the way back, so the comparison covers writing and
    // reading and not just the object in memory.
    auto back = CloudBundle::Parse(platform::Dump(b));
    ASSERT_TRUE(back && back->records);
    const CloudRunRecords& r = *back->records;
    EXPECT_EQ(r.lifetime, *LifetimeRecords::GetSave());
    ASSERT_EQ(r.runs.size(), 40u);
    EXPECT_EQ(r.runs.front().number, 1);  // oldest first
    // The bundle lists runs from oldest to newest while Newest starts with the latest, so the back
    // of one is the front of the other.
    EXPECT_EQ(r.runs.back(), RunHistory::Newest(1).at(0));
    ASSERT_EQ(r.runsUnderWay.size(), 1u);
    // The comparison looks at the RunUnderWay part of the campaign log, which is the part the
    // bundle carries.
    EXPECT_EQ(r.runsUnderWay[0], static_cast<const RunUnderWay&>(*CampaignRunLog::GetSave()));
}

// A full history travels whole, and the node stays inside what the game
// sends; with less room the copy carries the newest runs that fit.
TEST_F(CloudTest, AFullHistoryTravelsAsItsNewestRunsWithinTheBodyLimit) {
    MakeRichProfile(60, 120, 9);
    // Thirty runs more than the history keeps. Numbers start at 1, so runs 1 to 30 fall out and 31
    // is the oldest left.
    MakeRunHistory(RunHistory::kHistoryRuns + 30);
    ASSERT_EQ(RunHistory::Count(), RunHistory::kHistoryRuns);
    Json b = BuildExportBundle();
    const std::string text = platform::Dump(b);
    EXPECT_LT(text.size(), DatabaseHandler::kMaxBodyBytes);
    EXPECT_EQ(DatabaseHandler::CheckBody(text, true), "");
    const Json& runs = b["RunRecords"]["runs"];
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(RunHistory::kHistoryRuns));
    EXPECT_EQ(runs.front()["number"], 31);
    // An export with room for 100,000 bytes. Between 20 and 100 runs are expected to fit, which
    // allows for an average of roughly 1,000 to 5,000 bytes a run.
    const CloudRunRecords little = RunHistory::Export(100'000);
    ASSERT_GT(little.runs.size(), 20u);
    ASSERT_LT(little.runs.size(), 100u);
    EXPECT_EQ(little.runs.back().number, RunHistory::kHistoryRuns + 30);
    std::size_t bytes = 0;
    // The extra byte for each run stands for the comma between list entries, so the sum is what
    // the runs take up inside the list.
    for (const RunRecord& r : little.runs) bytes += platform::WriteRecord(r).size() + 1;
    EXPECT_LE(bytes, 100'000u);
    EXPECT_EQ(runs.back()["number"], RunHistory::kHistoryRuns + 30);
    // Neighbouring numbers differ by exactly one, so no run is skipped, doubled or out of order
    // between 31 and the newest.
    for (std::size_t i = 1; i < runs.size(); ++i)
        ASSERT_EQ(runs[i]["number"].get<int>(), runs[i - 1]["number"].get<int>() + 1) << i;

    // Imported, the runs keep their numbers and order; the lifetime is whole.
    auto back = CloudBundle::Parse(text);
    ASSERT_TRUE(back && back->records);
    // A copy by value, taken before the store is replaced; a pointer to the current save would not
    // hold the old figures to compare with.
    const LifetimeRecords life = *LifetimeRecords::GetSave();
    platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
    ResetAllSaves();
    ASSERT_TRUE(back->Apply(CloudBundle::AbsentConsumables::Defaults));
    EXPECT_EQ(*LifetimeRecords::GetSave(), life);
    EXPECT_EQ(RunHistory::Count(), RunHistory::kHistoryRuns);  // counted, as the lifetime says
    const auto newest = RunHistory::Newest(RunHistory::kHistoryRuns);
    ASSERT_EQ(newest.size(), runs.size());
    EXPECT_EQ(newest.front().number, RunHistory::kHistoryRuns + 30);
    EXPECT_EQ(platform::ToJson(newest.front()), runs.back());
}

TEST_F(CloudTest, HostileShapesNeitherExplodeNorRecurseWithoutEnd) {
    // An index far past the entries is not grown into a list of a billion.
    Json far = Json::parse(R"({"l":{"999999999":1,"0":2}})");
    // Normalizing succeeds but leaves this member an object: as a list it would need a billion
    // places for two entries.
    ASSERT_TRUE(NormalizeDatabaseForm(far));
    EXPECT_TRUE(far["l"].is_object());
    hellhand::test::ExpectError keys("keys: stored inventory lacked 5 of the six key types");
    auto b = CloudBundle::Parse(R"({"KeyInventory":{"keys":{"999999999":{"id":1,"amount":3}}}})");
    ASSERT_TRUE(b && b->keys);
    EXPECT_EQ(b->keys->keys.size(), 6u);  // the one entry, then the missing key types

    // Both depths have to end in a refusal with a reason. At 100,000 levels, code that calls
    // itself once for each level could run out of stack before it got to refuse anything.
    for (int depth : {40, 100000}) {
        const std::string deep = std::string(depth, '[') + std::string(depth, ']');
        std::string why;
        EXPECT_FALSE(CloudBundle::Parse("{\"UserSave\":" + deep + "}", &why)) << depth;
        EXPECT_FALSE(why.empty()) << depth;
    }
}

TEST_F(CloudTest, ApplyingANodeWithOnlyTheProfileAndAccountRecord) {
    // A player who never exported: both screens replace the profile and the
    // account record; empty text for five kinds, default keys; the consumables
    // differ by screen. The old player's saves do not linger in memory.
    const std::string node =
        R"({"AccountSave":{"lastMassExportDate":"Never","lastMassImportDate":"Never","userLastSyncDevice":"Desktop_X"},"UserSave":{"userName":"Bo","userId":"ABCDEF0123","gold":12}})";
    for (auto mode :
         {CloudBundle::AbsentConsumables::EmptyText, CloudBundle::AbsentConsumables::Defaults}) {
        // Each mode begins with the rich player's saves in a new store, so whatever the import
        // fails to replace shows up as a leftover below.
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        ResetAllSaves();
        MakeRichProfile(5, 10, 3);
        auto b = CloudBundle::Parse(node);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->Apply(mode));
        auto& store = platform::Preferences();
        for (const char* k : {"AchievementSave", "DungeonSave", "CampaignSave",
                              "CharacterEquipment", "CharacterInventory"}) {
            // HasKey tells a stored empty text from a missing key. The fallback "x" does the same
            // for GetString, which would otherwise give "" in both cases.
            EXPECT_TRUE(store.HasKey(k)) << k;
            EXPECT_EQ(store.GetString(k, "x"), "") << k;
        }
        EXPECT_EQ(UserSave::GetSave()->userName, "Bo");
        EXPECT_EQ(AccountSave::GetSave()->userLastSyncDevice, "Desktop_X");
        EXPECT_EQ(KeyInventory::GetSave()->keys.size(), 6u);
        EXPECT_NE(store.GetString("KeyInventory"), "");
        // The rich profile was given two keys of type 5, so a zero for every type shows that the
        // old amounts were replaced and not merged.
        for (const auto& k : KeyInventory::GetSave()->keys) EXPECT_EQ(k.amount, 0);
        if (mode == CloudBundle::AbsentConsumables::EmptyText) {
            EXPECT_EQ(store.GetString("CharacterConsInventory", "x"), "");
        } else {
            // Parses the stored text itself instead of asking GetSave, to show that the twelve
            // default entries were really written.
            auto stored =
                CharacterConsInventory::TryParse(store.GetString("CharacterConsInventory"));
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->consumables.size(), 12u);
        }
        // The rich player's items and run are gone, also from memory.
        EXPECT_TRUE(CharacterInventory::GetSave()->rings.empty());
        EXPECT_TRUE(CharacterInventory::Instance()->charms.empty());
        EXPECT_TRUE(DungeonSave::GetSave()->enemies.empty());
        EXPECT_FALSE(CharacterEquipment::GetSave()->leftRing);
        // 1 is the value of a fresh campaign; the rich profile had reached floor 4.
        EXPECT_EQ(CampaignSave::GetSave()->lastFloorId, 1);
    }
}

// Importing replaces and does not merge: a copy without a profile removes the one on the device,
// while the campaign it does carry is applied.
TEST_F(CloudTest, ANodeWithoutAProfileLeavesNone) {
    MakeRichProfile(2, 10, 4);
    auto b = CloudBundle::Parse(R"({"CampaignSave":{"lastFloorId":3}})");
    ASSERT_TRUE(b);
    b->Apply(CloudBundle::AbsentConsumables::Defaults);
    EXPECT_FALSE(UserSave::GetSave());
    EXPECT_EQ(CampaignSave::GetSave()->lastFloorId, 3);
}

TEST_F(CloudTest, SummaryTellsWhatTheCopyHolds) {
    auto b = CloudBundle::Parse(
        R"({"UserSave":{"userName":"Bo","gold":1234},"CampaignSave":{"lastFloorId":5},"AccountSave":{"lastMassExportDate":"2024/01/02 03:04:05 +1","lastMassImportDate":"Never","userLastSyncDevice":"Handheld_Pixel 7"}})");
    ASSERT_TRUE(b);
    // Floors cleared is one less than lastFloorId, so 5 gives 4. A copy without a campaign, as
    // below, gives 0.
    EXPECT_EQ(ImportConfirmationText(b->Summarize()),
              "Replace the saves on this device with the cloud copy?\nName: Bo\nGold: 1234\nFloors "
              "cleared: 4\n"
              "Last exported: 2024/01/02 03:04:05 +1 from Handheld_Pixel 7");
    hellhand::test::ExpectError keys("keys: stored inventory lacked 6 of the six key types");
    // An empty key list still counts as a save, so this node is accepted where {} is refused. It
    // has no account record either, hence "Never" for the export date.
    auto bare = CloudBundle::Parse(R"({"KeyInventory":{"keys":[]}})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(
        ImportConfirmationText(bare->Summarize()),
        "Replace the saves on this device with the cloud copy?\nThe cloud copy holds no profile.\n"
        "Floors cleared: 0\nLast exported: Never");
}

TEST_F(CloudTest, IdsAreMaskedAndChecked) {
    // The last two characters stay readable and the rest become stars, one for one. A text of two
    // characters is masked whole, since showing its last two would show all of it.
    EXPECT_EQ(MaskCloudId("0123456789"), "********89");
    EXPECT_EQ(MaskCloudId("AB"), "**");
    EXPECT_EQ(MaskCloudId(""), "");
    EXPECT_EQ(MaskCloudIdIn("a 0123456789 b 0123456789", "0123456789"),
              "a ********89 b ********89");
    for (const char* good : {"0123456789", "ABCDEF0000"}) EXPECT_TRUE(IsCloudIdForm(good)) << good;
    // An id is exactly ten characters from 0-9 and A-F. The cases miss by length, by lowercase, by
    // a letter past F, by a space and by a line break after ten good characters.
    for (const char* bad :
         {"", "012345678", "01234567890", "abcdef0123", "ABCDEFG000", "01234 6789", "0123456789\n"})
        EXPECT_FALSE(IsCloudIdForm(bad)) << bad;
}

}  // namespace
}  // namespace hellhand::cloudtest
