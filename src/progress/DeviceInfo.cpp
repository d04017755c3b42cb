/*
 * Gathers the device's kind, model and application version into one record, translating the
 * platform's device type into the account save's own enum.
 */
#include "progress/DeviceInfo.h"

#include "platform/services/Device.h"

namespace hellhand {

DeviceInfo CurrentDeviceInfo() {
    using platform::Device;
    using platform::DeviceType;
    DeviceInfo info;
    switch (Device::GetDeviceType()) {
        case DeviceType::Unknown:
            info.kind = AccountSave::DeviceKind::Unknown;
            break;
        case DeviceType::Handheld:
            info.kind = AccountSave::DeviceKind::Handheld;
            break;
        case DeviceType::Console:
            info.kind = AccountSave::DeviceKind::Console;
            break;
        case DeviceType::Desktop:
            info.kind = AccountSave::DeviceKind::Desktop;
            break;
        // A type outside the four above becomes Other, so every path sets the kind and the
        // struct's Desktop default is always replaced.
        default:
            info.kind = AccountSave::DeviceKind::Other;
            break;
    }
    info.model = Device::DeviceModel();
    info.version = Device::ApplicationVersion();
    return info;
}

}  // namespace hellhand
