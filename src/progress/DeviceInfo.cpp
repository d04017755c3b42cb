#include "progress/DeviceInfo.h"

namespace hellhand {

DeviceInfo CurrentDeviceInfo() {
    DeviceInfo info;
    info.kind = AccountSave::DeviceKind::Desktop;
    info.model = "PC";
    info.version = HELLHAND_VERSION_TEXT;
    return info;
}

}  // namespace hellhand
