#pragma once
// The key catalogue: six keys, from the free practice pit to the endless one.
#include <memory>
#include <optional>
#include <vector>

#include "world/DgKey.h"

namespace hellhand {

class DgKeyData {
  public:
    // A new key for a type 0 to 5; nothing for any other value.
    static std::shared_ptr<DgKey> GetKey(DgKey::Type type);

  private:
    // The "Keys" pictures, looked up once on first use.
    static const std::vector<platform::Picture>& Icons();
};

}  // namespace hellhand
