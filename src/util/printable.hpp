// A piece of a file shown on the terminal: short, and without bytes that a terminal would act on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace util {

// At most limit characters of text, then "..." when there was more. Control characters (C0, DEL and
// the C1 range) and bytes that are not UTF-8 are shown as \xNN and count as the four characters they
// show; other UTF-8 characters pass whole.
std::string printable(std::string_view text, std::size_t limit = 80);

}  // namespace util
