// Fuzz target: parseHex on any UTF-16 text, checked against a plain reading of the digits.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "util/hex.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
    // Eight digits fill 32 bits, so a ninth must be refused even when it is a leading zero. Empty
    // text stays valid and must give 0.
    bool valid = text.size() <= 8;
    std::uint32_t expected = 0;
    for (const char16_t c : text) {
        int digit = -1;
        // Without the range test the cast would fold U+0141 to 0x41 and take it for the digit A.
        if (c < 0x80 && std::isxdigit(static_cast<unsigned char>(c)))
            digit = static_cast<int>(std::strtol(std::string(1, static_cast<char>(c)).c_str(), nullptr, 16));
        if (digit < 0) valid = false;
        else expected = expected * 16 + static_cast<std::uint32_t>(digit);
    }
    try {
        // Text with a bad digit must raise, so any value returned for it aborts too.
        if (util::parseHex(text) != expected || !valid) std::abort();
    } catch (const util::HexException&) {
        if (valid) std::abort();
    }
    return 0;
}
