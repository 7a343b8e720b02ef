// Decimal numbers read from texts, strictly and in range.
#include "util/decimal.hpp"

#include <charconv>
#include <cmath>

namespace util {

// Takes a text as a number only when the whole of it is one. The check here walks the text with
// one index, which must finish at the end. parseFiniteDecimal runs it before from_chars, which
// would also accept "inf" and "nan"; parseDecimalInt32 needs no such check, as integer from_chars
// stops at a point or exponent.
bool isDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++digits;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++digits;
    }
    // Digits on both sides of the point count together: "5." and ".5" pass, "." fails.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == s.size();
}

namespace {

// from_chars takes no leading plus sign.
std::string_view withoutPlus(std::string_view s) {
    // The plus stays in "+-5", so that it is refused rather than read as -5.
    return !s.empty() && s[0] == '+' && (s.size() < 2 || s[1] != '-') ? s.substr(1) : s;
}

}  // namespace

std::optional<std::int32_t> parseDecimalInt32(std::string_view s) {
    const std::string_view digits = withoutPlus(s);
    if (digits.empty() || digits[0] == '+') return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "12a" stops short of the end; 2147483648 sets the error.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<double> parseFiniteDecimal(std::string_view s) {
    if (!isDecimalNumber(s)) return std::nullopt;
    const std::string_view number = withoutPlus(s);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace util
