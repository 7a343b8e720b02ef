// Owned text buffers of string game variables, taken from and given back to the C heap.
#include "quillon/system/gamestring.hpp"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "util/exception.hpp"

namespace quillon::system {

GameString makeGameString(std::u16string_view text) {
    UTIL_ENFORCE_MSG(text.size() <= std::numeric_limits<std::uint32_t>::max(),
                     "text too long for a game variable");
    GameString s{static_cast<std::uint32_t>(text.size()), nullptr};
    // An empty text owns no buffer: malloc(0) may give null or a pointer, neither worth keeping.
    if (s.length == 0) return s;
    s.units = static_cast<char16_t*>(std::malloc(s.length * sizeof(char16_t)));
    if (s.units == nullptr) throw std::bad_alloc();
    std::memcpy(s.units, text.data(), s.length * sizeof(char16_t));
    return s;
}

void releaseGameString(GameString& s) {
    std::free(s.units);
    s.units = nullptr;
    s.length = 0;
}

}  // namespace quillon::system
