// Conversions between the program's UTF-16 texts and the UTF-8 that file paths and libraries take.
#pragma once

#include <string>
#include <string_view>

namespace util {

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

// Appends the decimal digits of value to out without allocating when out has room.
void appendDecimal(std::u16string& out, long long value);

}  // namespace util
