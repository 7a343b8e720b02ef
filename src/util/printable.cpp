// Bytes of a file made safe and short for a terminal line.
#include "util/printable.hpp"

namespace util {

namespace {

// The length of the UTF-8 sequence of a printable character at the start of text, 0 for a byte to
// escape. Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
std::size_t printableLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : 0;
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        value = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        value = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        value = value << 6 | (byte(i) & 0x3f);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = value >= least[length] && value <= 0x10ffff && (value < 0xd800 || value > 0xdfff);
    return valid && (value < 0x80 || value > 0x9f) ? length : 0;
}

}  // namespace

std::string printable(std::string_view text, const std::size_t limit) {
    std::string shown;
    std::size_t characters = 0;
    while (!text.empty()) {
        const std::size_t length = printableLength(text);
        const std::size_t width = length > 0 ? 1 : 4;
        if (characters + width > limit) return shown + "...";
        if (length > 0) {
            shown.append(text.substr(0, length));
        } else {
            static const char digits[] = "0123456789abcdef";
            const auto b = static_cast<unsigned char>(text[0]);
            shown += "\\x";
            shown += digits[b >> 4];
            shown += digits[b & 15];
        }
        characters += width;
        text.remove_prefix(length > 0 ? length : 1);
    }
    return shown;
}

}  // namespace util
