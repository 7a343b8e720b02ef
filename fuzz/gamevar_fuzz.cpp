// Fuzz target: += and -= on a game variable holding a text, which must read as a decimal number or fail cleanly.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "quillon/system/variables.hpp"
#include "util/exception.hpp"

using quillon::system::GameString;
using quillon::system::GameVar;

namespace {

enum class Reading { text, number, edge };

// What the text should give: strtod over the same characters when every one of them is a digit, a
// sign, a point or an e (strtod alone would also take spaces, "inf", "nan" and hexadecimal forms).
// Results out of double's range, or in its subnormal range, may go either way.
Reading expectedNumber(const std::u16string& text, double& value) {
    std::string narrow;
    for (const char16_t c : text) {
        const bool allowed = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' ||
                             c == u'e' || c == u'E';
        if (!allowed) return Reading::text;
        narrow += static_cast<char>(c);
    }
    if (narrow.empty()) return Reading::text;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(narrow.c_str(), &end);
    if (end != narrow.c_str() + narrow.size()) return Reading::text;
    return errno == 0 ? Reading::number : Reading::edge;
}

void check(const std::u16string& text, std::int32_t delta, bool subtract) {
    GameVar v;
    v = std::u16string_view(text);
    const GameVar copy = v;
    bool threw = false;
    try {
        if (subtract) v -= delta; else v += delta;
    } catch (const util::Exception&) {
        threw = true;
    }
    double expected = 0;
    const Reading reading = expectedNumber(text, expected);
    if (threw) {
        // A failed addition leaves the text as it was.
        if (v.type() != GameVar::Type::string || v.get<GameString>().view() != text) std::abort();
        if (copy.get<GameString>().view() != text) std::abort();
        if (reading == Reading::number) std::abort();  // rejected a decimal number
        return;
    }
    if (reading == Reading::text) std::abort();  // accepted something that is no decimal number
    if (reading == Reading::edge) return;
    if (v.type() != GameVar::Type::floating) std::abort();
    const double want = expected + (subtract ? -static_cast<double>(delta) : static_cast<double>(delta));
    if (!(v.get<double>() == want)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::int32_t delta = 0;
    std::memcpy(&delta, data, sizeof delta);
    std::u16string text((size - 4) / 2, u'\0');
    std::memcpy(text.data(), data + 4, text.size() * sizeof(char16_t));
    check(text, delta, false);
    check(text, delta, true);
    return 0;
}
