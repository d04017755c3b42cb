/*
 * Checks the story dialog line by line: who speaks, how the line is shown, where a sequence ends,
 * and which stages have none. A table of speaker letters gives the expected order and length of
 * each sequence, and two tests walk it through GetDialog and SequenceLength. The fixture stores a
 * player profile in an in-memory preferences store, because the player's lines take their speaker
 * name from there. One test rewrites that profile between calls to show that the name is read
 * afresh.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "harness/ExpectError.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "progress/UserSave.h"
#include "world/DialogData.h"
#include "world/EnemyData.h"

using namespace hellhand;
using namespace hellhand::platform;
using DT = DialogData::DialogType;
using Owner = Dialog::Owner;

namespace {

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto m = std::make_unique<MemoryPreferences>();
        mem = m.get();
        old = SetPreferences(std::move(m));
        // Has to follow the swap above, so that the profile lands in the memory store and not in
        // the one set aside.
        mem->SetString("UserSave", R"({"userName":"Dante","gold":1000})");
    }
    void TearDown() override {
        SetPreferences(std::move(old));
        // Drops the profile object a test may have loaded, so the next user of UserSave does not
        // see it.
        UserSave::DeleteObj();
    }
    MemoryPreferences* mem = nullptr;
    std::unique_ptr<PreferencesStore> old;
};

// Speakers of every sequence in index order: N narrator, V Virgil, L Lucifer, Y the player.
struct Sequence {
    // The position of a letter is the index of the line, and the length of the string is the
    // length of the sequence.
    int floor;
    DT stage;
    const char* speakers;
};
// Floor 1 alone has an intro; every floor has one line before the boss and an outro, which makes
// 19 sequences.
const Sequence kSequences[] = {
    {1, DT::Intro, "NNNVYVYVVN"}, {1, DT::PreBoss, "V"},   {1, DT::Outro, "NVYN"},
    {2, DT::PreBoss, "V"},        {2, DT::Outro, "NNVN"},  {3, DT::PreBoss, "V"},
    {3, DT::Outro, "NNYN"},       {4, DT::PreBoss, "V"},   {4, DT::Outro, "NNNVN"},
    {5, DT::PreBoss, "V"},        {5, DT::Outro, "NNNN"},  {6, DT::PreBoss, "V"},
    {6, DT::Outro, "NNYVN"},      {7, DT::PreBoss, "V"},   {7, DT::Outro, "NNYVYN"},
    {8, DT::PreBoss, "V"},        {8, DT::Outro, "NNVYN"}, {9, DT::PreBoss, "L"},
    {9, DT::Outro, "NLLNNNN"},
};

// N has no case of its own: it and any letter not listed give the narrator.
Owner OwnerOf(char c) {
    switch (c) {
        case 'V':
            return Owner::Virgil;
        case 'L':
            return Owner::Lucifer;
        case 'Y':
            return Owner::You;
        default:
            return Owner::Narrator;
    }
}

}  // namespace

TEST_F(DialogTest, EverySequenceHasItsSpeakersInOrderAndEndsAfterTheLastLine) {
    for (const auto& s : kSequences) {
        const std::string speakers = s.speakers;
        SCOPED_TRACE("floor " + std::to_string(s.floor) + " stage " +
                     std::to_string(static_cast<int>(s.stage)));
        EXPECT_EQ(DialogData::SequenceLength(s.floor, s.stage), static_cast<int>(speakers.size()));
        for (size_t i = 0; i < speakers.size(); ++i) {
            auto d = DialogData::GetDialog(s.floor, s.stage, static_cast<int>(i));
            // GetDialog gives null where there is no line, so the test must stop here before d is
            // dereferenced.
            ASSERT_TRUE(d) << "line " << i;
            EXPECT_EQ(d->owner, OwnerOf(speakers[i])) << "line " << i;
            EXPECT_EQ(d->backgroundObject, "GameBg/1");
            EXPECT_GT(d->text.size(), 3u) << "line " << i;
        }
        // The first index past the end and -1 both yield nothing, so a caller can step through a
        // sequence until it gets null.
        EXPECT_FALSE(DialogData::GetDialog(s.floor, s.stage, static_cast<int>(speakers.size())));
        EXPECT_FALSE(DialogData::GetDialog(s.floor, s.stage, -1));
    }
}

TEST_F(DialogTest, StagesWithoutASequenceYieldNothingAtOnce) {
    for (int floor = 2; floor <= 9; ++floor)
        EXPECT_FALSE(DialogData::GetDialog(floor, DT::Intro)) << floor;
    for (int floor : {0, 10, -1, 1000})
        for (DT stage : {DT::Intro, DT::PreBoss, DT::Outro}) {
            EXPECT_FALSE(DialogData::GetDialog(floor, stage)) << floor;
            EXPECT_EQ(DialogData::SequenceLength(floor, stage), 0);
        }
    // Floor 1 has all three stages, so only the stage value can be what leaves this lookup empty.
    EXPECT_FALSE(DialogData::GetDialog(1, static_cast<DT>(3)));
}

TEST_F(DialogTest, EachSpeakerHasItsStyleNamePortraitAndHighlight) {
    struct Case {
        int floor;
        DT stage;
        int index;
        Dialog::DialogStyle style;
        const char* name;
        const char* portrait;
        bool highlighted;
    };
    // Indices refer to the speaker table: the floor 1 intro is NNNVYVYVVN, so index 3 is Virgil
    // and index 4 the player. While the player speaks, the other speaker's portrait stays on
    // screen without the highlight.
    const Case cases[] = {
        {1, DT::Intro, 0, Dialog::DialogStyle::Drifting, "", "", false},  // narrator
        {1, DT::Intro, 3, Dialog::DialogStyle::TextBox, "Virgil", "Portraits/Virgil", true},
        {1, DT::Intro, 4, Dialog::DialogStyle::TextBox, "Dante", "Portraits/Virgil",
         false},  // the player
        {9, DT::Outro, 1, Dialog::DialogStyle::TextBox, "Lucifer", "Portraits/Lucifer", true},
        {9, DT::Outro, 2, Dialog::DialogStyle::TextBox, "Lucifer", "Portraits/Lucifer", true},
        // Before the last fight Lucifer shows as the boss the player faces.
        {9, DT::PreBoss, 0, Dialog::DialogStyle::TextBox, "Lucifer", "Enemies/Boss9", true},
    };
    for (const auto& c : cases) {
        auto d = DialogData::GetDialog(c.floor, c.stage, c.index);
        ASSERT_TRUE(d);
        SCOPED_TRACE(d->text);
        EXPECT_EQ(d->dialogStyle, c.style);
        EXPECT_EQ(d->ownerName, c.name);
        EXPECT_EQ(d->ownerObject, c.portrait);
        EXPECT_EQ(d->ownerObjectHighlighted, c.highlighted);
    }
    // The final boss's picture is whatever the enemy catalogue names for boss 9.
    EXPECT_EQ(DialogData::GetDialog(9, DT::PreBoss)->ownerObject,
              EnemyData::GetEnemy(9, EnemyType::Boss, true)->charPrefab);
}

TEST_F(DialogTest, PlayerLinesReadTheStoredNameOnEveryCallWithoutSwappingTheProfile) {
    // Loads the live profile and keeps a pointer to it, to be compared after the stored text has
    // changed.
    auto profile = UserSave::GetSave();
    ASSERT_TRUE(profile);
    // Index 4 of the floor 7 outro, NNYVYN, is a line of the player.
    EXPECT_EQ(DialogData::GetDialog(7, DT::Outro, 4)->ownerName, "Dante");

    mem->SetString("UserSave", R"({"userName":"Beatrice"})");
    // The live object was loaded with "Dante", so "Beatrice" can only come from the store.
    EXPECT_EQ(DialogData::GetDialog(7, DT::Outro, 4)->ownerName, "Beatrice");
    EXPECT_EQ(UserSave::Instance(), profile);  // the screen's profile object stays the live one

    // No profile at all, or one that cannot be read: a nameless line, never a crash.
    mem->DeleteKey("UserSave");
    EXPECT_EQ(DialogData::GetDialog(7, DT::Outro, 4)->ownerName, "");
    mem->SetString("UserSave", R"({"userName":5})");
    // Declared only now because a missing profile, checked above, is an ordinary case without an
    // error line, while an unreadable one is reported.
    hellhand::test::ExpectError planted("dialog: the stored profile cannot be read");
    auto d = DialogData::GetDialog(7, DT::Outro, 4);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ownerName, "");
    EXPECT_EQ(d->owner, Owner::You);
}

TEST_F(DialogTest, OnlyTheLastOutroRepeatsALineAndEveryOtherLineIsItsOwn) {
    // The set keeps one copy of equal texts, so comparing its size with the line count reveals
    // repeats.
    std::set<std::string> texts;
    int lines = 0;
    for (const auto& s : kSequences) {
        for (int i = 0; i < DialogData::SequenceLength(s.floor, s.stage); ++i) {
            texts.insert(DialogData::GetDialog(s.floor, s.stage, i)->text);
            ++lines;
        }
    }
    // 10 intro lines, 9 lines before bosses and 44 outro lines.
    EXPECT_EQ(lines, 63);
    EXPECT_EQ(texts.size(), 62u);  // the one repeat is the narration shown twice
    // The counts show that there is one repeat; this pins it to two neighbouring narrator lines in
    // NLLNNNN.
    EXPECT_EQ(DialogData::GetDialog(9, DT::Outro, 3)->text,
              DialogData::GetDialog(9, DT::Outro, 4)->text);
}
