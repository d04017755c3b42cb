#pragma once
// The cloud id: 10 characters of 0-9 and A-F. It is the only key to a
// player's cloud copy, so it never reaches the log in the clear.
#include <string>
#include <string_view>

namespace hellhand {

// True for exactly 10 characters of 0-9 and A-F (upper case only).
bool IsCloudIdForm(std::string_view id);
// All but the last two characters as '*': "********3F". Empty stays empty.
std::string MaskCloudId(std::string_view id);
// `text` with every occurrence of `id` masked (for log lines that echo an answer).
std::string MaskCloudIdIn(std::string text, std::string_view id);
// Upper case of ASCII letters.
std::string ToUpperAscii(std::string_view text);

}  // namespace hellhand
