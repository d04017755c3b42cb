// The profile: fresh profiles, cloud ids, currency setters that report gains
// before storing, round trips and unreadable stored texts.
#include <climits>
#include <set>

#include "achievement_fixture.h"
#include "harness/ExpectError.h"
#include "platform/services/Random.h"

namespace hh_test {
namespace {

// Remembers the order in which keys are written.
class OrderedPreferences : public MemoryPreferences {
  public:
    // The key is noted before the write is passed on, so order lists attempts in call order,
    // repeats included.
    bool SetString(const std::string& key, const std::string& value) override {
        order.push_back(key);
        return MemoryPreferences::SetString(key, value);
    }
    std::vector<std::string> order;
};

class UserSaveTest : public AchievementTest {
  protected:
    void SetUp() override {
        AchievementTest::SetUp();
        auto p = std::make_unique<OrderedPreferences>();
        store = p.get();
        // The inherited mem must follow the switch, since the store it pointed to is about to be
        // destroyed.
        mem = p.get();
        SetPreferences(
            std::move(p));  // the fixture's own store is dropped; TearDown puts back the one before
    }
    // Parses the text now in the store into a separate object, so a check through it proves that a
    // change was written and not just made in memory.
    std::shared_ptr<UserSave> StoredProfile() {
        return UserSave::TryParse(store->GetString(UserSave::kKey));
    }
    OrderedPreferences* store = nullptr;
};

bool IsUpperHexId(const std::string& id) {
    // The length check also rules out the empty text, in which the search finds no wrong character
    // either.
    return id.size() == 10 && id.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

TEST_F(UserSaveTest, NoStoredProfileMeansNoProfile) {
    EXPECT_EQ(UserSave::GetSave(), nullptr);
    UserSave::SetSave("");
    EXPECT_FALSE(store->HasKey(UserSave::kKey));
}

TEST_F(UserSaveTest, AFreshProfileHasTheDefaultsANameAndANewCloudIdAndIsStored) {
    auto profile = UserSave::GetFreshSave("Dante");
    ASSERT_TRUE(profile);
    // The fresh profile also becomes the process-wide instance.
    EXPECT_EQ(profile, UserSave::Instance());
    EXPECT_EQ(profile->userName, "Dante");
    EXPECT_EQ(profile->gold, 1000);
    EXPECT_EQ(profile->soul, 0);
    EXPECT_EQ(profile->shard, 0);
    EXPECT_EQ(profile->legendaryPityDropTimer, 0);
    EXPECT_TRUE(IsUpperHexId(profile->userId)) << profile->userId;
    EXPECT_EQ(store->GetString(UserSave::kKey),
              R"({"userName":"Dante","userId":")" + profile->userId +
                  R"(","gold":1000,"soul":0,"shard":0,"legendaryPityDropTimer":0})");
    EXPECT_EQ(store->order, std::vector<std::string>{UserSave::kKey});  // no currency was gained
}

TEST_F(UserSaveTest, CloudIdsAreTheFirstTenHexDigitsOfARandomIdentifierInUpperCase) {
    Rng().Seed(1234);
    std::string guid = Rng().NewGuid();
    // Seeding again with the same number makes NewCloudId draw the same identifier as the line
    // above, so the expected id can be worked out by hand: drop the dashes, raise to upper case,
    // keep ten characters.
    Rng().Seed(1234);
    const std::string id = UserSave::NewCloudId();
    guid.erase(std::remove(guid.begin(), guid.end(), '-'), guid.end());
    std::transform(guid.begin(), guid.end(), guid.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(id, guid.substr(0, 10));

    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string next = UserSave::NewCloudId();
        EXPECT_TRUE(IsUpperHexId(next)) << next;
        EXPECT_TRUE(UserSave::IsCloudId(next));
        seen.insert(next);
    }
    EXPECT_EQ(seen.size(), 200u);
    // The wrong texts have nine and eleven digits, lower case, and a G. The last is exactly ten
    // characters long, so only the check of the characters refuses it.
    for (const char* bad :
         {"", "ABCDEF012", "ABCDEF01234", "abcdef0123", "ABCDEF012G", "../../x/yz"})
        EXPECT_FALSE(UserSave::IsCloudId(bad)) << bad;
}

TEST_F(UserSaveTest, ResetIdClearsOrRenewsTheIdOfTheProcessWideProfile) {
    auto stale = UserSave::GetFreshSave("Dante");
    const std::string first = stale->userId;
    // GetSave builds a new object from the store and makes it the process-wide one, so stale is
    // now a separate copy. ResetId called through stale still clears the id of the new object and
    // stores it.
    auto profile = UserSave::GetSave();
    ASSERT_NE(profile, stale);

    EXPECT_EQ(stale->ResetId(true), "");  // acts on the instance, whichever object
    EXPECT_EQ(profile->userId, "");
    EXPECT_EQ(StoredProfile()->userId, "");

    const std::string renewed = profile->ResetId();
    EXPECT_TRUE(IsUpperHexId(renewed));
    EXPECT_NE(renewed, first);
    EXPECT_EQ(StoredProfile()->userId, renewed);
}

TEST_F(UserSaveTest, CurrencyGainsAreReportedBeforeStoringAndSpendingReportsNothing) {
    struct Case {
        const char* name;
        // Pointers to the setter and the field let one loop check the three currencies alike.
        void (UserSave::*set)(int);
        int UserSave::*field;
        int gainAchievement;
    };
    const Case cases[] = {
        {"gold", &UserSave::SetGold, &UserSave::gold, 2010},
        {"soul", &UserSave::SetSoul, &UserSave::soul, 2013},
        {"shard", &UserSave::SetShard, &UserSave::shard, 2016},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the store and dropping the achievements makes progress start from zero for each
        // currency.
        store->values.clear();
        AchievementSave::DeleteObj();
        auto profile = UserSave::GetFreshSave("Dante");
        const int start = profile.get()->*c.field;
        // Forgets the write made by the fresh profile, so that only the setter's own writes are
        // compared.
        store->order.clear();

        (profile.get()->*c.set)(start + 50);
        EXPECT_EQ(store->order, (std::vector<std::string>{AchievementSave::kKey, UserSave::kKey}));
        // Progress counts the gain and not the new total: gold goes from 1000 to 1050 and adds 50.
        EXPECT_EQ(AchievementSave::Instance()->GetAchievement(c.gainAchievement)->progress, 50);
        EXPECT_EQ(StoredProfile().get()->*c.field, start + 50);

        // Lowering the amount or setting it again still stores the profile each time, but writes
        // no achievements, and the progress stays at 50.
        store->order.clear();
        (profile.get()->*c.set)(start);  // spending 50
        (profile.get()->*c.set)(start);  // the same amount
        EXPECT_EQ(store->order, (std::vector<std::string>{UserSave::kKey, UserSave::kKey}));
        EXPECT_EQ(AchievementSave::GetSave()->GetAchievement(c.gainAchievement)->progress, 50);
        EXPECT_EQ(StoredProfile().get()->*c.field, start);
    }
}

TEST_F(UserSaveTest, AGainFromAnAbsurdStoredAmountSaturatesInsteadOfOverflowing) {
    // From -2147483648 to INT_MAX the gain is 4294967295, more than an int can hold. It must still
    // count as a large gain and not wrap to a negative one.
    store->SetString(UserSave::kKey, R"({"userName":"Dante","gold":-2147483648})");
    auto profile = UserSave::GetSave();
    ASSERT_TRUE(profile);
    profile->SetGold(INT_MAX);
    EXPECT_EQ(AchievementSave::Instance()->GetAchievement(2010)->progress, 10000);
    EXPECT_TRUE(AchievementSave::Instance()->GetAchievement(2012)->completed);
    EXPECT_EQ(StoredProfile()->gold, INT_MAX);
}

TEST_F(UserSaveTest, EveryFieldIsStoredAndReloadsEqual) {
    // The quotes in the name check that it is escaped on writing and restored on reading.
    auto profile = UserSave::GetFreshSave("Beatrice \"B\" Portinari");
    profile->SetGold(1234);
    profile->SetSoul(56);
    profile->SetShard(78);
    profile->SetLegendaryPityDropTimer(9);
    auto reloaded = UserSave::GetSave();
    ASSERT_TRUE(reloaded);
    // Two different objects, so the equal records below come from the stored text.
    EXPECT_NE(reloaded, profile);
    EXPECT_EQ(platform::WriteRecord(*reloaded), platform::WriteRecord(*profile));
    EXPECT_EQ(reloaded->userName, "Beatrice \"B\" Portinari");
    EXPECT_EQ(reloaded->legendaryPityDropTimer, 9);
    EXPECT_EQ(reloaded->shard, 78);
}

TEST_F(UserSaveTest, AnUnreadableStoredProfileIsKeptAsideAndLogged) {
    // Valid JSON, but gold is a text where a number belongs. That makes the whole profile
    // unreadable, and the original text must survive unchanged under the key with the suffix.
    const std::string bad = R"({"userName":"Dante","gold":"lots"})";
    store->SetString(UserSave::kKey, bad);
    hellhand::test::ExpectError planted("UserSave cannot be read");
    EXPECT_EQ(UserSave::GetSave(), nullptr);
    EXPECT_EQ(store->TextsUnder(std::string(UserSave::kKey) + kUnreadableSuffix),
              std::vector<std::string>{bad});
}

}  // namespace
}  // namespace hh_test
