/*
 * Exercises the two saved objects, KeyInventory and AccountSave, against a preference store held
 * in memory, so a test can act through GetSave, SetSave or a change and then look at the stored
 * text itself. GetSave reads the store and makes its result the current instance, while SetSave
 * takes a text and replaces both. The tests pin down which calls write, what happens to text that
 * cannot be used, and how changes survive a store that refuses writes. Store, clock and instances
 * are shared by the process, so the fixture replaces them before each test and puts store and
 * clock back afterwards.
 */
#include <gtest/gtest.h>

#include "harness/ExpectError.h"
#include "platform/services/Clock.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "progress/AccountSave.h"
#include "world/KeyInventory.h"

using namespace hellhand;
using namespace hellhand::platform;

namespace {
// Each test gets an empty in-memory store and fresh instances.
class SaveStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto m = std::make_unique<MemoryPreferences>();
        // Taken before the move below gives the store away, because the tests look into it
        // directly.
        mem = m.get();
        old = SetPreferences(std::move(m));
        // Instances outlive a test, so one left by an earlier test would still be current here
        // with that test's amounts.
        KeyInventory::DeleteObj();
        AccountSave::DeleteObj();
        // With the time fixed at offset 3, stamps are exact: "2021/05/14 21:03:07 +3" in the saves
        // and 20210514-210307 in the names of texts kept aside.
        oldClock =
            SetClock(std::make_unique<FixedClock>(DateTime::FromParts(2021, 5, 14, 21, 3, 7), 3));
    }
    // Putting the earlier store back ends the life of the in-memory one, so mem must not be used
    // after this.
    void TearDown() override {
        SetPreferences(std::move(old));
        SetClock(std::move(oldClock));
    }
    // Not owned: the installed store is held by the preferences service, and this is a view into
    // it.
    MemoryPreferences* mem = nullptr;
    std::unique_ptr<PreferencesStore> old;
    std::unique_ptr<Clock> oldClock;
};

// Ids run 0 to 5 in ascending order. The order matters, since the tests compare whole vectors.
std::vector<KeyInventory::KeyState> SixEmptyKeys() {
    std::vector<KeyInventory::KeyState> v;
    for (int i = 0; i < 6; ++i) v.push_back({i, 0});
    return v;
}
}  // namespace

TEST_F(SaveStoreTest, KeyInventoryWithNothingStoredGetsSixEmptyEntriesWithoutWriting) {
    auto inv = KeyInventory::GetSave();
    ASSERT_TRUE(inv);
    EXPECT_EQ(inv->keys, SixEmptyKeys());
    // Defaults are made up in memory. A mere read must not leave a key in the store.
    EXPECT_FALSE(mem->HasKey("KeyInventory"));
    EXPECT_EQ(inv, KeyInventory::Instance());
    // Reading again with nothing stored keeps one entry per key type.
    EXPECT_EQ(KeyInventory::GetSave()->keys, SixEmptyKeys());
}

TEST_F(SaveStoreTest, KeyInventoryChangesAreWrittenAndReloadEqual) {
    auto inv = KeyInventory::GetSave();
    inv->ChangeAmount(3, 2);
    inv->ChangeAmount(3, -1);
    inv->ChangeAmount(42, 5);  // no such key: nothing changes, still written
    // 0 + 2 - 1 leaves 1 under id 3. The whole text is compared, so the order of the fields and of
    // the entries is part of what is checked.
    EXPECT_EQ(mem->GetString("KeyInventory"),
              R"({"keys":[{"id":0,"amount":0},{"id":1,"amount":0},{"id":2,"amount":0},)"
              R"({"id":3,"amount":1},{"id":4,"amount":0},{"id":5,"amount":0}]})");
    // One write per ChangeAmount, the one for the unknown id 42 included. The GetSave before them
    // added none.
    EXPECT_EQ(mem->writeCount, 3);

    auto a = KeyInventory::GetSave();
    auto b = KeyInventory::GetSave();
    EXPECT_NE(a, b);  // a new object on every read
    EXPECT_EQ(a->keys, b->keys);
    // The latest read is the current one, so whoever holds an older pointer such as inv or a no
    // longer shares state with Instance().
    EXPECT_EQ(b, KeyInventory::Instance());
    EXPECT_EQ(b->GetAmount(3), 1);
    EXPECT_EQ(b->GetAmount(42), 0);
    EXPECT_EQ(inv->GetAmount(3), 1);  // the old object keeps what it had
}

TEST_F(SaveStoreTest, SetSaveWithEmptyTextResetsKeyInventoryButNotOtherKinds) {
    KeyInventory::GetSave()->ChangeAmount(1, 4);
    // For this kind an empty text means "start over". The GetSave below reads again, so the reset
    // must outlast the returned object.
    auto reset = KeyInventory::SetSave("");
    EXPECT_EQ(reset->keys, SixEmptyKeys());
    EXPECT_EQ(KeyInventory::GetSave()->keys, SixEmptyKeys());

    auto acc = AccountSave::GetSave();
    acc->SetLastMassExportDate();
    const std::string stored = mem->GetString("AccountSave");
    // For AccountSave the same empty text is ignored: both the stored text and the current
    // instance stay as they were.
    AccountSave::SetSave("");
    EXPECT_EQ(mem->GetString("AccountSave"), stored);
    EXPECT_EQ(AccountSave::Instance(), acc);
}

TEST_F(SaveStoreTest, SetSaveReplacesTheInstanceAndWrites) {
    const std::string full =
        R"({"keys":[{"id":0,"amount":0},{"id":1,"amount":0},{"id":2,"amount":9},)"
        R"({"id":3,"amount":0},{"id":4,"amount":0},{"id":5,"amount":1}]})";
    // All six ids are present, so nothing has to be filled in and the stored text can equal the
    // given one byte for byte.
    auto inv = KeyInventory::SetSave(full);
    EXPECT_EQ(inv, KeyInventory::Instance());
    EXPECT_EQ(inv->GetAmount(2), 9);
    EXPECT_EQ(mem->GetString("KeyInventory"), full);
    // A text that does not parse changes nothing.
    std::shared_ptr<KeyInventory> same;
    {
        test::ExpectError planted("text given for KeyInventory does not parse");
        // This is well-formed JSON of the wrong shape, a string where the list belongs, and it is
        // turned down like broken syntax.
        same = KeyInventory::SetSave(R"({"keys":"lots"})");
    }
    EXPECT_EQ(same, inv);
    EXPECT_EQ(mem->GetString("KeyInventory"), full);
}

TEST_F(SaveStoreTest, AStoredKeyListLackingTypesGetsThemBack) {
    // Otherwise a bought key would be paid for and find no entry to land in.
    std::shared_ptr<KeyInventory> inv;
    {
        // Only id 2 is given, so 0, 1, 3, 4 and 5 are the five lacking.
        test::ExpectError planted("lacked 5 of the six key types");
        inv = KeyInventory::SetSave(R"({"keys":[{"id":2,"amount":9}]})");
    }
    ASSERT_EQ(inv->keys.size(), 6u);
    // The given entry stays in front and the missing ones follow it, so a position in keys is not
    // an id: index 0 holds id 2 here. Look amounts up with GetAmount.
    EXPECT_EQ(inv->keys[0], (KeyInventory::KeyState{2, 9}));
    inv->ChangeAmount(4, 1);
    EXPECT_EQ(KeyInventory::GetSave()->GetAmount(4), 1);
}

TEST_F(SaveStoreTest, UnreadableStoredTextIsKeptAndDefaultsServe) {
    struct Case {
        const char* text;
    };
    // Three ways to be unreadable: broken syntax, an id of the wrong type deep inside, and a valid
    // document whose top level is not an object.
    for (auto c : {Case{"{not json"}, Case{R"({"keys":[{"id":"zero"}]})"}, Case{"[]"}}) {
        mem->SetString("KeyInventory", c.text);
        test::ExpectError planted("KeyInventory cannot be read");
        auto inv = KeyInventory::GetSave();
        ASSERT_TRUE(inv) << c.text;
        EXPECT_EQ(inv->keys, SixEmptyKeys()) << c.text;
        // Moved under a key of its own: each one kept, none read twice.
        EXPECT_EQ(mem->TextsUnder("KeyInventory.unreadable").back(), c.text);
        EXPECT_FALSE(mem->HasKey("KeyInventory"));
    }
    // Three in the same second: each under a name of its own.
    std::vector<std::string> keys;
    for (const auto& [k, v] : mem->values) keys.push_back(k);
    // The fixed clock gives all three the same stamp, so the second and third get -2 and -3
    // instead of overwriting the first. The full list also shows that no defaults were written in
    // their place.
    EXPECT_EQ(keys, (std::vector<std::string>{"KeyInventory.unreadable-20210514-210307",
                                              "KeyInventory.unreadable-20210514-210307-2",
                                              "KeyInventory.unreadable-20210514-210307-3"}));
}

// Reports a huge text without holding one, and notes whether anyone read it.
class HugeTextPreferences : public MemoryPreferences {
  public:
    // 17 * 1024 * 1024 is 17825792 bytes, just past the limit of 16 MB (16777216). The stored text
    // itself stays short.
    std::size_t TextSize(const std::string& key) override {
        return key == "KeyInventory" ? 17u * 1024 * 1024 : MemoryPreferences::TextSize(key);
    }
    std::string GetString(const std::string& key, const std::string& def) override {
        // Noted for this key alone, so reads of other keys do not count.
        if (key == "KeyInventory") read = true;
        return MemoryPreferences::GetString(key, def);
    }
    bool read = false;
};

TEST_F(SaveStoreTest, ATextAboveTheSizeLimitIsKeptAsideWithoutBeingRead) {
    auto huge = std::make_unique<HugeTextPreferences>();
    HugeTextPreferences* store = huge.get();
    // fixture now owns the store that mem points into, and keeps it alive until it is put back at
    // the end.
    auto fixture = SetPreferences(std::move(huge));
    store->SetString("KeyInventory", "(seventeen megabytes)");
    std::shared_ptr<KeyInventory> inv;
    {
        test::ExpectError planted("KeyInventory cannot be read (it is larger than 16 MB)");
        inv = KeyInventory::GetSave();
    }
    EXPECT_FALSE(store->read);
    EXPECT_EQ(inv->keys, SixEmptyKeys());
    // The text arrives under its new key although read stayed false, so the move did not go
    // through GetString.
    EXPECT_EQ(store->TextsUnder("KeyInventory.unreadable"),
              std::vector<std::string>{"(seventeen megabytes)"});
    EXPECT_FALSE(store->HasKey("KeyInventory"));
    // This lets go of the huge store, so every check through store has to come before it.
    SetPreferences(std::move(fixture));
}

TEST_F(SaveStoreTest, ATextThatIsNotUtf8IsKeptAside) {
    // In the first text C3 opens a two-byte sequence but 28 cannot continue it; FF occurs nowhere
    // in UTF-8; ED A0 80 would encode the surrogate U+D800.
    for (const std::string& bad :
         {std::string("{\"keys\":[],\"x\":\"\xC3\x28\"}"), std::string("\xFF\xFE{}"),
          std::string("{\"x\":\"\xED\xA0\x80\"}") /* a lone surrogate */}) {
        // Without this the texts kept aside by earlier rounds would show up in the comparison
        // below.
        mem->values.clear();
        mem->SetString("KeyInventory", bad);
        test::ExpectError planted("it is not UTF-8 text");
        auto inv = KeyInventory::GetSave();
        EXPECT_EQ(inv->keys, SixEmptyKeys());
        EXPECT_EQ(mem->TextsUnder("KeyInventory.unreadable"), std::vector<std::string>{bad});
    }
    // Text beyond ASCII that is proper UTF-8 reads as it is.
    mem->SetString("AccountSave",
                   "{\"userLastSyncDevice\":\"Desktop_Caf\xC3\xA9 \xE2\x99\xA0\xF0\x9F\x83\x8F\"}");
    // The text holds sequences of two, three and four bytes, so each length beyond ASCII is
    // covered.
    EXPECT_EQ(AccountSave::GetSave()->userLastSyncDevice,
              "Desktop_Caf\xC3\xA9 \xE2\x99\xA0\xF0\x9F\x83\x8F");
}

TEST_F(SaveStoreTest, ARefusedWriteKeepsThePlayersStateTheAuthority) {
    auto inv = KeyInventory::GetSave();
    inv->ChangeAmount(2, 3);
    mem->failWrites = true;
    {
        // One refused write logs three different lines, and each needs its own expectation.
        test::ExpectError planted("writing KeyInventory failed");
        test::ExpectError refused("write of 'KeyInventory' failed (store not writable)");
        test::ExpectError kept("could not be written (the store cannot be written)");
        inv->ChangeAmount(2, 4);
    }
    // Read again, as every screen does when it opens: the refused change stands.
    EXPECT_EQ(KeyInventory::GetSave()->GetAmount(2), 7);
    EXPECT_EQ(SaveProblemNotice(), "Progress cannot be saved: the store cannot be written");
    mem->failWrites = false;
    AccountSave::GetSave()->SetLastMassExportDate();  // any write that gets through
    // The write of AccountSave carried the held-back KeyInventory with it, which is also why the
    // notice is gone.
    EXPECT_NE(mem->GetString("KeyInventory").find(R"({"id":2,"amount":7})"), std::string::npos);
    EXPECT_EQ(SaveProblemNotice(), "");
}

TEST_F(SaveStoreTest, AFailedWriteIsReportedKeepsStateAndRetriesNextTime) {
    auto inv = KeyInventory::GetSave();
    mem->failWrites = true;
    {
        // Two writes are tried, one by ChangeAmount and one by ApplySaveToStore, so this line is
        // expected twice.
        test::ExpectError planted("writing KeyInventory failed", 2);
        test::ExpectError refused("write of 'KeyInventory' failed (store not writable)");
        test::ExpectError kept("could not be written (the store cannot be written)");
        inv->ChangeAmount(1, 2);
        EXPECT_FALSE(inv->ApplySaveToStore());
    }
    EXPECT_EQ(inv->GetAmount(1), 2);
    EXPECT_FALSE(mem->HasKey("KeyInventory"));

    mem->failWrites = false;
    inv->ChangeAmount(1, 1);
    // 2 from the refused change plus 1 now: the later write stores the whole state, not just the
    // last step.
    EXPECT_EQ(KeyInventory::GetSave()->GetAmount(1), 3);
}

TEST_F(SaveStoreTest, KeyAmountsSaturateInsteadOfOverflowing) {
    std::shared_ptr<KeyInventory> inv;
    {
        test::ExpectError planted("lacked 5 of the six key types");
        inv = KeyInventory::SetSave(R"({"keys":[{"id":0,"amount":2147483647}]})");
    }
    // 2147483647 is the largest 32-bit int, so adding 10 has to stop there; wrapping would turn
    // the amount negative.
    inv->ChangeAmount(0, 10);
    EXPECT_EQ(inv->GetAmount(0), 2147483647);
}

TEST_F(SaveStoreTest, FreshAccountSaveHasNeverAndEmptyTexts) {
    auto acc = AccountSave::GetSave();
    acc->ApplySaveToStore();
    auto j = *ParseJson(mem->GetString("AccountSave"));
    ASSERT_EQ(j.size(), 26u);
    int empty = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ASSERT_TRUE(it->is_string()) << it.key();
        if (it->get<std::string>().empty()) ++empty;
    }
    // 26 texts less the two mass dates, which start as "Never", leave 24.
    EXPECT_EQ(empty, 24);
    EXPECT_EQ(j["lastMassImportDate"], "Never");
    EXPECT_EQ(j["lastMassExportDate"], "Never");
    // Sorted keys would put the achievement entries first, so this shows that the object keeps the
    // order in which it was filled.
    EXPECT_EQ(j.begin().key(), "userLastSyncDate");
}

TEST_F(SaveStoreTest, SaveMetaStampsOneKindOrAllAlike) {
    auto acc = AccountSave::GetSave();
    acc->SetSaveMeta(SaveType::User);
    EXPECT_EQ(acc->userLastSyncDate, "2021/05/14 21:03:07 +3");
    EXPECT_EQ(acc->userLastSyncVers, AccountSave::ApplicationVersion());
    EXPECT_FALSE(acc->userLastSyncVers.empty());
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(acc->userLastSyncDevice.rfind("Desktop_", 0), 0u);
    EXPECT_TRUE(acc->achievementLastSyncDate.empty());
    EXPECT_TRUE(acc->keyInventoryLastSyncDate.empty());

    const std::string before = mem->GetString("AccountSave");
    acc->SetSaveMeta(static_cast<SaveType>(8));  // outside the range: nothing changes
    EXPECT_EQ(mem->GetString("AccountSave"), before);

    acc->SetAllSaveMeta();
    // Read back from the store, so the stamps must have been written and not just set on acc.
    auto back = AccountSave::GetSave();
    for (const std::string* d :
         {&back->userLastSyncDate, &back->achievementLastSyncDate, &back->dungeonLastSyncDate,
          &back->campaignLastSyncDate, &back->characterConsInvLastSyncDate,
          &back->characterEquipmentLastSyncDate, &back->characterInventoryLastSyncDate,
          &back->keyInventoryLastSyncDate})
        EXPECT_EQ(*d, "2021/05/14 21:03:07 +3");
    EXPECT_EQ(back->lastMassExportDate, "Never");
    back->SetLastMassImportDate();
    EXPECT_EQ(AccountSave::GetSave()->lastMassImportDate, "2021/05/14 21:03:07 +3");
}

TEST(AccountSaveDevice, DeviceTextByKind) {
    using K = AccountSave::DeviceKind;
    EXPECT_EQ(AccountSave::DeviceText(K::Console, "PS"), "Console_PS");
    EXPECT_EQ(AccountSave::DeviceText(K::Desktop, "PC"), "Desktop_PC");
    EXPECT_EQ(AccountSave::DeviceText(K::Handheld, "Pixel 7"), "Handheld_Pixel 7");
    EXPECT_EQ(AccountSave::DeviceText(K::Unknown, "x"), "Unknown_x");
    // A value outside the enum gives an empty text, unlike Unknown, which still gets its prefix.
    EXPECT_EQ(AccountSave::DeviceText(static_cast<K>(17), "x"), "");
}

TEST_F(SaveStoreTest, SaveMetaRecordsAPhoneAsHandheld) {
    platform::Device::PretendPhone();
    auto acc = AccountSave::GetSave();
    acc->SetSaveMeta(SaveType::KeyInventory);
    // Undone before the check, so the pretended phone does not reach later tests.
    platform::Device::ResetOverride();
    EXPECT_EQ(acc->keyInventoryLastSyncDevice.rfind("Handheld_", 0), 0u)
        << acc->keyInventoryLastSyncDevice;
}
