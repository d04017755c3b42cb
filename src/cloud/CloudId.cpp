/*
 * Checks the form of a cloud id and masks ids in text without changing its length.
 */
#include "cloud/CloudId.h"

#include <algorithm>

namespace hellhand {

bool IsCloudIdForm(std::string_view id) {
    return id.size() == 10 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

std::string MaskCloudId(std::string_view id) {
    if (id.size() <= 2) return std::string(id.size(), '*');
    return std::string(id.size() - 2, '*') + std::string(id.substr(id.size() - 2));
}

std::string MaskCloudIdIn(std::string text, std::string_view id) {
    if (id.empty()) return text;
    const std::string mask = MaskCloudId(id);
    // The mask is as long as the id, so the search resumes just behind the replaced part and never
    // rescans the two characters left readable there.
    for (std::size_t at = text.find(id); at != std::string::npos;
         at = text.find(id, at + mask.size()))
        text.replace(at, id.size(), mask);
    return text;
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace hellhand
