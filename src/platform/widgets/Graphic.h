#pragma once
// Base of the drawn widgets (Image, Text): a colour that tints them and
// whether they catch the pointer.
#include <cstdint>

#include "platform/geometry/Math.h"
#include "platform/scene/Node.h"

namespace hellhand::platform {

class Graphic : public Component {
  public:
    Graphic();
    Color color = Color::White();
    bool raycastTarget = true;
    // Convenience: the colour's alpha.
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // A process-unique id (caches key on it, never on addresses).
    std::uint64_t Id() const { return id_; }

    bool CatchesPointer() const override { return raycastTarget; }
    bool AnimateTint(Color c) override {
        color = c;
        return true;
    }

  private:
    std::uint64_t id_;
};

}  // namespace hellhand::platform
