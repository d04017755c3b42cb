#include "platform/widgets/Text.h"

namespace hellhand::platform {

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++revision_;
}

}  // namespace hellhand::platform
