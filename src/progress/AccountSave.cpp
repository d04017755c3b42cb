/*
 * Stamps sync details on the save kinds and stores the record. TripleFor maps a kind's number to
 * its three fields, the setters write date, version and device through those pointers, and each
 * setter ends with ApplySaveToStore so the stamp is kept.
 */
#include "progress/AccountSave.h"

#include "progress/DeviceInfo.h"

namespace hellhand {

// The pointers lead into this object, so they must not outlive it. The case numbers have to match
// the SaveType values, and callers must expect nulls from the default case.
AccountSave::Triple AccountSave::TripleFor(int t) {
    switch (t) {
        case 0:
            return {&userLastSyncDate, &userLastSyncVers, &userLastSyncDevice};
        case 1:
            return {&achievementLastSyncDate, &achievementLastSyncVers, &achievementLastSyncDevice};
        case 2:
            return {&dungeonLastSyncDate, &dungeonLastSyncVers, &dungeonLastSyncDevice};
        case 3:
            return {&campaignLastSyncDate, &campaignLastSyncVers, &campaignLastSyncDevice};
        case 4:
            return {&characterConsInvLastSyncDate, &characterConsInvLastSyncVers,
                    &characterConsInvLastSyncDevice};
        case 5:
            return {&characterEquipmentLastSyncDate, &characterEquipmentLastSyncVers,
                    &characterEquipmentLastSyncDevice};
        case 6:
            return {&characterInventoryLastSyncDate, &characterInventoryLastSyncVers,
                    &characterInventoryLastSyncDevice};
        case 7:
            return {&keyInventoryLastSyncDate, &keyInventoryLastSyncVers,
                    &keyInventoryLastSyncDevice};
        default:
            return {nullptr, nullptr, nullptr};
    }
}

void AccountSave::SetSaveMeta(SaveType saveType) {
    Triple t = TripleFor(static_cast<int>(saveType));
    // A kind without fields is skipped, but the record is still written below.
    if (t.date) {
        *t.date = FormatOffsetDate();
        *t.vers = ApplicationVersion();
        *t.device = CurrentDeviceText();
    }
    ApplySaveToStore();
}

void AccountSave::SetAllSaveMeta() {
    // Read once before the loop, so all eight kinds carry an identical stamp.
    const std::string date = FormatOffsetDate();
    const std::string vers = ApplicationVersion();
    const std::string device = CurrentDeviceText();
    // The fields are written without a null check, so this bound must stay within the cases of
    // TripleFor.
    for (int i = 0; i < 8; ++i) {
        Triple t = TripleFor(i);
        *t.date = date;
        *t.vers = vers;
        *t.device = device;
    }
    ApplySaveToStore();
}

void AccountSave::SetLastMassExportDate() {
    lastMassExportDate = FormatOffsetDate();
    ApplySaveToStore();
}

void AccountSave::SetLastMassImportDate() {
    lastMassImportDate = FormatOffsetDate();
    ApplySaveToStore();
}

// Joins kind and model, so Desktop with model "X1" gives "Desktop_X1". DeviceKind::Other falls to
// the default and loses the model.
std::string AccountSave::DeviceText(DeviceKind kind, const std::string& model) {
    switch (kind) {
        case DeviceKind::Console:
            return "Console_" + model;
        case DeviceKind::Desktop:
            return "Desktop_" + model;
        case DeviceKind::Handheld:
            return "Handheld_" + model;
        case DeviceKind::Unknown:
            return "Unknown_" + model;
        default:
            return "";
    }
}

std::string AccountSave::CurrentDeviceText() {
    DeviceInfo info = CurrentDeviceInfo();
    return DeviceText(info.kind, info.model);
}

std::string AccountSave::ApplicationVersion() {
    return CurrentDeviceInfo().version;
}

}  // namespace hellhand
