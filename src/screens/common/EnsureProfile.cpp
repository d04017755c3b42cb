/*
 * Looks for the stored profile first and creates one only when none comes back.
 */
#include "screens/common/EnsureProfile.h"

#include "platform/services/Log.h"
#include "progress/UserSave.h"

namespace hellhand {

std::shared_ptr<UserSave> EnsureProfile() {
    if (auto profile = UserSave::GetSave()) return profile;
    platform::Log::Info("no profile stored on this device: creating one with the default name");
    // The temporary UserSave only supplies the default name.
    return UserSave::GetFreshSave(UserSave().userName);
}

}  // namespace hellhand
