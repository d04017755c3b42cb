#pragma once
// When, with which version and from which device each save kind was last
// copied to the cloud, and when the whole bundle was last imported/exported.
#include <string>

#include "save/SaveStore.h"

namespace hellhand {

class AccountSave : public SaveKind<AccountSave> {
  public:
    std::string userLastSyncDate, userLastSyncVers, userLastSyncDevice;
    std::string achievementLastSyncDate, achievementLastSyncVers, achievementLastSyncDevice;
    std::string dungeonLastSyncDate, dungeonLastSyncVers, dungeonLastSyncDevice;
    std::string campaignLastSyncDate, campaignLastSyncVers, campaignLastSyncDevice;
    std::string characterConsInvLastSyncDate, characterConsInvLastSyncVers,
        characterConsInvLastSyncDevice;
    std::string characterEquipmentLastSyncDate, characterEquipmentLastSyncVers,
        characterEquipmentLastSyncDevice;
    std::string characterInventoryLastSyncDate, characterInventoryLastSyncVers,
        characterInventoryLastSyncDevice;
    std::string keyInventoryLastSyncDate, keyInventoryLastSyncVers, keyInventoryLastSyncDevice;
    std::string lastMassImportDate = "Never";
    std::string lastMassExportDate = "Never";

    template <class V>
    void Reflect(V& v) {
        v("userLastSyncDate", userLastSyncDate);
        v("userLastSyncVers", userLastSyncVers);
        v("userLastSyncDevice", userLastSyncDevice);
        v("achievementLastSyncDate", achievementLastSyncDate);
        v("achievementLastSyncVers", achievementLastSyncVers);
        v("achievementLastSyncDevice", achievementLastSyncDevice);
        v("dungeonLastSyncDate", dungeonLastSyncDate);
        v("dungeonLastSyncVers", dungeonLastSyncVers);
        v("dungeonLastSyncDevice", dungeonLastSyncDevice);
        v("campaignLastSyncDate", campaignLastSyncDate);
        v("campaignLastSyncVers", campaignLastSyncVers);
        v("campaignLastSyncDevice", campaignLastSyncDevice);
        v("characterConsInvLastSyncDate", characterConsInvLastSyncDate);
        v("characterConsInvLastSyncVers", characterConsInvLastSyncVers);
        v("characterConsInvLastSyncDevice", characterConsInvLastSyncDevice);
        v("characterEquipmentLastSyncDate", characterEquipmentLastSyncDate);
        v("characterEquipmentLastSyncVers", characterEquipmentLastSyncVers);
        v("characterEquipmentLastSyncDevice", characterEquipmentLastSyncDevice);
        v("characterInventoryLastSyncDate", characterInventoryLastSyncDate);
        v("characterInventoryLastSyncVers", characterInventoryLastSyncVers);
        v("characterInventoryLastSyncDevice", characterInventoryLastSyncDevice);
        v("keyInventoryLastSyncDate", keyInventoryLastSyncDate);
        v("keyInventoryLastSyncVers", keyInventoryLastSyncVers);
        v("keyInventoryLastSyncDevice", keyInventoryLastSyncDevice);
        v("lastMassImportDate", lastMassImportDate);
        v("lastMassExportDate", lastMassExportDate);
    }

    static constexpr const char* kKey = "AccountSave";

    // Stamps one kind (by SaveType value; outside 0..7 changes nothing) and writes.
    void SetSaveMeta(SaveType saveType);
    // Stamps all eight kinds with one date, version and device text; writes.
    void SetAllSaveMeta();
    void SetLastMassExportDate();
    void SetLastMassImportDate();

    // "Console_", "Desktop_", "Handheld_" or "Unknown_" + model; anything else "".
    enum class DeviceKind { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3, Other = 4 };
    static std::string DeviceText(DeviceKind kind, const std::string& model);
    // The device text of the machine we run on.
    static std::string CurrentDeviceText();
    static std::string ApplicationVersion();

  private:
    // The three fields of one kind, or nulls for a value outside the range.
    struct Triple {
        std::string* date;
        std::string* vers;
        std::string* device;
    };
    Triple TripleFor(int saveType);
};

}  // namespace hellhand
