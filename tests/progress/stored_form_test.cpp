// The stored forms that the cloud bundle carries as they are: member names
// and their order for an achievement record and for the sync metadata, and
// which fields each sync stamp touches.
#include <string>
#include <vector>

#include "achievement_fixture.h"
#include "progress/AccountSave.h"

namespace hh_test {
namespace {

// Gives the names in the order the parsed object yields them, so comparing two lists checks order
// as well as content. Text that is not a JSON object gives an empty list, which then fails the
// comparison.
std::vector<std::string> MemberNames(const std::string& text) {
    std::vector<std::string> names;
    auto j = ParseJson(text);
    if (!j || !j->is_object()) return names;
    for (auto it = j->begin(); it != j->end(); ++it) names.push_back(it.key());
    return names;
}

// Eight kinds with three parts each, then the two mass dates, make 26 names. The order matters
// beyond the name check: the stamp test finds a field's kind as index / 3 and its part as index %
// 3.
const std::vector<std::string>& SyncFieldNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const char* kind : {"user", "achievement", "dungeon", "campaign", "characterConsInv",
                                 "characterEquipment", "characterInventory", "keyInventory"})
            for (const char* part : {"LastSyncDate", "LastSyncVers", "LastSyncDevice"})
                out.push_back(std::string(kind) + part);
        out.push_back("lastMassImportDate");
        out.push_back("lastMassExportDate");
        return out;
    }();
    return names;
}

// The base SetUp runs first because it prepares the store that mem points to. The process-wide
// AccountSave is dropped before and after each test, so metadata held in memory cannot pass from
// one test to the next.
class StoredFormTest : public AchievementTest {
  protected:
    void SetUp() override {
        AchievementTest::SetUp();
        AccountSave::DeleteObj();
    }
    void TearDown() override {
        AccountSave::DeleteObj();
        AchievementTest::TearDown();
    }
    // Field name -> value of the stored metadata.
    std::map<std::string, std::string> StoredAccount() {
        // The map sorts by name, so it serves for looking up values and not for checking order. A
        // value that is not a string becomes a marker text that matches no expected stamp.
        std::map<std::string, std::string> out;
        auto j = ParseJson(mem->GetString(AccountSave::kKey));
        if (j && j->is_object())
            for (auto it = j->begin(); it != j->end(); ++it)
                out[it.key()] = it->is_string() ? it->get<std::string>() : "<not a text>";
        return out;
    }
};

TEST_F(StoredFormTest, AnAchievementIsStoredWithItsThirteenMembersInOrder) {
    auto save = Save();
    // Clearing floor 4 completes the achievement with id 2004, at index 56, and stores the list.
    // Index 82, the last of the 83, is untouched and shows the stored form of a record with no
    // progress.
    AchievementEventSystem::FloorCleared(save, 4);
    auto j = ParseJson(mem->GetString(AchievementSave::kKey));
    ASSERT_TRUE(j);
    const auto& list = (*j)["achievements"];
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 83u);
    EXPECT_EQ(Dump(list[56]),
              R"({"id":2004,"title":"Avaritia","description":"Clear floor 4","rewardGold":0,)"
              R"("rewardSoul":50,"rewardShard":0,"progress":1,"maxProgress":1,"category":2,)"
              R"("claimed":false,"completed":true,"prerequisiteOk":true,)"
              R"("completionDate":"2021/05/14 21:03:07 +3"})");
    EXPECT_EQ(Dump(list[82]),
              R"({"id":3012,"title":"Hoarder's Luck","description":"Collect bonus gold",)"
              R"("rewardGold":0,"rewardSoul":0,"rewardShard":0,"progress":0,"maxProgress":750,)"
              R"("category":3,"claimed":false,"completed":false,"prerequisiteOk":false,)"
              R"("completionDate":"01/01/2000 +3"})");
}

TEST_F(StoredFormTest, SyncMetadataKeepsItsTwentySixFieldsInOrder) {
    // The setter also stores the metadata, so there is text to read. Only the export date moves;
    // the import date keeps its initial text.
    AccountSave::GetSave()->SetLastMassExportDate();
    EXPECT_EQ(MemberNames(mem->GetString(AccountSave::kKey)), SyncFieldNames());
    EXPECT_EQ(StoredAccount()["lastMassExportDate"], kNowStamp);
    EXPECT_EQ(StoredAccount()["lastMassImportDate"], "Never");
}

TEST_F(StoredFormTest, EachSaveTypeStampsItsOwnTripleAndNothingElse) {
    const std::string device = AccountSave::CurrentDeviceText();
    const std::string vers = AccountSave::ApplicationVersion();
    for (int type = 0; type < 8; ++type) {
        SCOPED_TRACE(type);
        // Both the stored text and the object in memory must go, or the stamps of the previous
        // type would still be there.
        mem->values.clear();
        AccountSave::DeleteObj();
        AccountSave::GetSave()->SetSaveMeta(static_cast<SaveType>(type));
        auto stored = StoredAccount();
        ASSERT_EQ(stored.size(), 26u);
        // Stops at 24 because the last two names are the mass dates, checked below.
        for (int i = 0; i < 24; ++i) {
            const std::string& name = SyncFieldNames()[i];
            std::string expected;
            // For type 2, indexes 6, 7 and 8 expect the date, the version and the device of the
            // dungeon kind. The other 21 fields must still be empty.
            if (i / 3 == type) expected = i % 3 == 0 ? kNowStamp : i % 3 == 1 ? vers : device;
            EXPECT_EQ(stored[name], expected) << name;
        }
        EXPECT_EQ(stored["lastMassImportDate"], "Never");
        EXPECT_EQ(stored["lastMassExportDate"], "Never");
    }
}

}  // namespace
}  // namespace hh_test
