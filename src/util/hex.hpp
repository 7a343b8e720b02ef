// Hexadecimal digits of colour mark-up turned into numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/exception.hpp"

namespace util {

class HexException : public Exception {
public:
    using Exception::Exception;
};

// Up to 8 digits 0-9, a-f, A-F, most significant first; anything else raises HexException.
std::uint32_t parseHex(std::u16string_view text);

}  // namespace util
