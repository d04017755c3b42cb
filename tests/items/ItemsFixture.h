/*
 * Swaps the global preferences store for one in memory around each test and puts the earlier store
 * back afterwards, so that saves do not pass from one test to the next.
 */
#pragma once
// Shared set-up of the item tests: an empty in-memory store, fresh save
// instances, no scripted draws left behind.
#include <gtest/gtest.h>

#include <memory>

#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"

namespace hellhand::testing_items {

class ItemsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto m = std::make_unique<platform::MemoryPreferences>();
        // Taken before the move hands the store over; mem must not be used once TearDown has
        // swapped the stores back.
        mem = m.get();
        old = platform::SetPreferences(std::move(m));
        CharacterEquipment::DeleteObj();
        CharacterInventory::DeleteObj();
        platform::Rng().ClearScript();
        platform::Rng().Seed(1234);
    }
    void TearDown() override {
        platform::Rng().ClearScript();
        // Save instances built on the test's store are dropped before the earlier store returns.
        CharacterEquipment::DeleteObj();
        CharacterInventory::DeleteObj();
        platform::SetPreferences(std::move(old));
    }
    platform::MemoryPreferences* mem = nullptr;
    std::unique_ptr<platform::PreferencesStore> old;
};

}  // namespace hellhand::testing_items
