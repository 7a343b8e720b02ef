// Hexadecimal digits read from colour mark-up.
#include "util/hex.hpp"

#include "util/utf.hpp"

namespace util {

std::uint32_t parseHex(std::u16string_view text) {
    if (text.size() > 8) {
        UTIL_THROW(HexException, "渡された 文字列" + toUtf8(text) + "が 8文字以内ではありません");
    }
    std::uint32_t value = 0;
    for (const char16_t c : text) {
        std::uint32_t digit;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        } else {
            // The offending character is reported as the single byte of its low 8 bits.
            UTIL_THROW(HexException, std::string("渡された 文字'") + static_cast<char>(c & 0xFF) +
                                         "'は Hex文字([0-9a-fA-F]) ではありません");
        }
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace util
