#pragma once
// Text formatting in the invariant culture: numbered placeholders with the
// format codes the game uses, and the number forms it shows.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace hellhand::platform {

// One argument of a composite format.
class FormatArg {
  public:
    FormatArg(int v) : v_(static_cast<long long>(v)) {}
    FormatArg(long v) : v_(static_cast<long long>(v)) {}
    FormatArg(long long v) : v_(v) {}
    FormatArg(unsigned v) : v_(static_cast<long long>(v)) {}
    FormatArg(float v) : v_(static_cast<double>(v)), isFloat_(true) {}
    FormatArg(double v) : v_(v) {}
    FormatArg(const char* v) : v_(std::string(v)) {}
    FormatArg(std::string v) : v_(std::move(v)) {}
    FormatArg(std::string_view v) : v_(std::string(v)) {}

    // The text for a format code ("" for the general form, "D2", "n2", "F1", ...).
    std::string Render(std::string_view code) const;

  private:
    std::variant<long long, double, std::string> v_;
    bool isFloat_ = false;  // single precision prints with 7 significant digits
};

// Composite format: "{0} took {1:n2} damage" with numbered placeholders and the
// optional codes Dn (zero-padded integer), Nn/nn (grouped, n decimals), Fn
// (n decimals) and G. "{{" and "}}" are literal braces. A placeholder whose
// index has no argument is left as written, so a bad pattern never crashes.
std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... A>
std::string Fmt(std::string_view pattern, const A&... args) {
    return Format(pattern, {FormatArg(args)...});
}

// Whole number zero-padded to two digits: 7 → "07", -7 → "-07", 123 → "123".
std::string D2(long long value);
// Two decimals with invariant group separators: 1234.567 → "1,234.57".
std::string N2(double value);
// n decimals with group separators.
std::string Nn(double value, int decimals);
// General form of a single-precision value: up to seven significant digits,
// no trailing zeros, whole numbers without a point (4.4f → "4.4", 3f → "3").
std::string General(float value);
// General form of a double: up to fifteen significant digits.
std::string General(double value);
std::string General(int value);
// Conversion toward zero; NaN gives 0 and out-of-range values clamp.
int TruncToInt(double value);

}  // namespace hellhand::platform
