// The plain decimal form of numbers read from texts: what counts as one, and reading it in range.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace util {

// Sign, digits with at most one point (at least one digit), and an optional exponent: nothing else,
// so names such as "inf" or hexadecimal forms count as text.
bool isDecimalNumber(std::string_view s);

// An optional sign and digits only, within the range of int32; nothing otherwise.
std::optional<std::int32_t> parseDecimalInt32(std::string_view s);

// A decimal number in the form above whose value is finite; nothing otherwise (1e999 is no number).
std::optional<double> parseFiniteDecimal(std::string_view s);

}  // namespace util
