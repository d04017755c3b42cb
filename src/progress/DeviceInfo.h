#pragma once
// What the cloud metadata records about the device: its kind, model and the
// application's version.
#include <string>

#include "progress/AccountSave.h"

namespace hellhand {

struct DeviceInfo {
    AccountSave::DeviceKind kind = AccountSave::DeviceKind::Desktop;
    std::string model;
    std::string version;
};

DeviceInfo CurrentDeviceInfo();

}  // namespace hellhand
