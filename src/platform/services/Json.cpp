/*
 * Turns text into JSON values and back for the record templates: ReadRecord parses through
 * ParseJson, and WriteValue sends finite floats through ShortestFloat.
 */
#include "platform/services/Json.h"

#include <cstdio>
#include <cstdlib>

namespace hellhand::platform {

namespace json_detail {
// Tries 6 to 9 significant digits and keeps the first text that reads back as the same float:
// 16777216 fails at 6 and 7 digits and passes at 8.
double ShortestFloat(float f) {
    char buf[32];
    for (int prec = 6; prec <= 9; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) return std::strtod(buf, nullptr);
    }
    return static_cast<double>(f);
}
}  // namespace json_detail

std::optional<Json> ParseJson(const std::string& text, std::string* error) {
    // Depth is bounded by the parser's recursion; refuse absurd nesting up
    // front so a hostile text cannot exhaust the stack.
    int depth = 0, maxDepth = 0;
    // Brackets inside strings must not count as nesting, and an escaped quote does not end a
    // string.
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            maxDepth = std::max(maxDepth, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }
    // 64 open levels pass, 65 are refused.
    if (maxDepth > 64) {
        if (error) *error = "JSON nested too deeply";
        return std::nullopt;
    }
    // With exceptions off, bad or empty text yields a discarded value.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return j;
}

std::string Dump(const Json& j) {
    // Invalid UTF-8 is replaced; the default handler would throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace hellhand::platform
