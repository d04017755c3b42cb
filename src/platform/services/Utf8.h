#pragma once
// Walking UTF-8 text from outside, which may hold anything: whole sequences
// are kept together, a stray or cut-off byte stands alone.
#include <cstddef>
#include <string_view>

namespace hellhand::platform {

// The length of the whole UTF-8 sequence at `at` (1 to 4), or 0 when the byte
// there starts none (a stray continuation byte, a sequence cut short, a byte
// no sequence starts with).
inline std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    const std::size_t len = c < 0x80   ? 1
                            : c < 0xC0 ? 0
                            : c < 0xE0 ? 2
                            : c < 0xF0 ? 3
                            : c < 0xF8 ? 4
                                       : 0;
    if (len == 0 || at + len > text.size()) return 0;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    return len;
}

// Characters of the text: whole sequences, and each stray byte as one.
inline std::size_t Utf8Characters(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        const std::size_t len = Utf8SequenceAt(text, i);
        i += len == 0 ? 1 : len;
    }
    return n;
}

}  // namespace hellhand::platform
