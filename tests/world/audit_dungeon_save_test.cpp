#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "items/Item.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "world/DungeonSave.h"

using namespace hellhand;
using namespace hellhand::platform;

namespace {
class AuditDungeonSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto m = std::make_unique<MemoryPreferences>();
        mem = m.get();
        old = SetPreferences(std::move(m));
        DungeonSave::DeleteObj();
    }
    void TearDown() override {
        Log::StopCapture();
        DungeonSave::DeleteObj();
        SetPreferences(std::move(old));
    }
    MemoryPreferences* mem = nullptr;
    std::unique_ptr<PreferencesStore> old;
};
}  // namespace

// Settlement hands every earned item to the inventory by its type: a null slot
// from a hand-edited or imported save must not survive the read.
TEST_F(AuditDungeonSaveTest, EmptyEarnedItemSlotsInAStoredRunAreDroppedWithAnErrorLine) {
    mem->SetString("DungeonSave", R"({"earnedGold":7,"earnedItems":[null,{"name":"kept"},null]})");
    Log::StartCapture();
    auto save = DungeonSave::GetSave();
    EXPECT_TRUE(Log::CapturedContains("2 empty earned item slot(s)", true));
    Log::StopCapture();
    ASSERT_TRUE(save);
    ASSERT_EQ(save->earnedItems.size(), 1u);
    ASSERT_TRUE(save->earnedItems[0]);
    EXPECT_EQ(save->earnedItems[0]->name, "kept");
    EXPECT_EQ(save->earnedGold, 7);
    EXPECT_FALSE(mem->HasKey("DungeonSave.unreadable"));

    // The same through SetSave (the cloud import path), and the stored text is the cleaned one.
    Log::StartCapture();
    auto set = DungeonSave::SetSave(R"({"earnedItems":[null]})");
    EXPECT_TRUE(Log::CapturedContains("1 empty earned item slot(s)", true));
    Log::StopCapture();
    EXPECT_TRUE(set->earnedItems.empty());
    EXPECT_NE(mem->GetString("DungeonSave").find(R"("earnedItems":[])"), std::string::npos);
}
