/*
 * Numbers default-constructed graphics from an atomic counter that starts at 1.
 */
#include "platform/widgets/Graphic.h"

#include <atomic>

namespace hellhand::platform {

namespace {
std::atomic<std::uint64_t> nextGraphicId{1};
}

Graphic::Graphic() : id_(nextGraphicId++) {}

}  // namespace hellhand::platform
