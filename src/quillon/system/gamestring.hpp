// The owned UTF-16 text of a string game variable: exactly length code units on the C heap.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillon::system {

struct GameString {
    std::uint32_t length;
    char16_t* units;  // no terminator

    std::u16string_view view() const { return {units, length}; }
};

// A new buffer holding a copy of text; raises std::bad_alloc when memory runs out.
GameString makeGameString(std::u16string_view text);
void releaseGameString(GameString& s);

}  // namespace quillon::system
