#pragma once
// The profile of this device, for the screens that pay into it or take from
// it (the campaign and the dungeons): the stored one, or a new one with the
// default name when none is stored.
#include <memory>

namespace hellhand {

class UserSave;

std::shared_ptr<UserSave> EnsureProfile();

}  // namespace hellhand
