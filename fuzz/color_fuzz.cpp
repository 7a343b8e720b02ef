// Fuzz target: the colour texts of the font list ("r,g,b"), checked against a plain reading of the rule.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "quillon/resourceloader.hpp"
#include "util/exception.hpp"

namespace {

// Split at every comma; every piece an optional sign and at least one digit, within 32 bits.
bool expectedColor(const std::string& text, int (&rgb)[3]) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == ',') pieces.emplace_back(); else pieces.back() += c;
    }
    if (pieces.size() < 3) return false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& p = pieces[i];
        const std::size_t digits = p.size() - ((!p.empty() && (p[0] == '+' || p[0] == '-')) ? 1 : 0);
        if (digits == 0 || p.find_first_not_of("0123456789", p.size() - digits) != std::string::npos)
            return false;
        errno = 0;
        const long long v = std::strtoll(p.c_str(), nullptr, 10);
        if (errno != 0 || v < INT_MIN || v > INT_MAX) return false;
        if (i < 3) rgb[i] = static_cast<int>(v) & 0xFF;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int rgb[3] = {0, 0, 0};
    const bool valid = expectedColor(text, rgb);
    try {
        const SDL_Color c = quillon::parseColor(text, "row");
        if (!valid || c.r != rgb[0] || c.g != rgb[1] || c.b != rgb[2] || c.unused != 0) std::abort();
    } catch (const util::Exception& e) {
        if (valid || std::string_view(e.what()).substr(0, 5) != "row: ") std::abort();
    }
    return 0;
}
