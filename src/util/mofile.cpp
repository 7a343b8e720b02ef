// A gettext catalogue file (.mo) read whole and looked up: the browser build's C library can't.
#include "util/mofile.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "util/exception.hpp"

namespace util {

namespace {

// Loads a whole catalogue into content_ and indexes it for lookup by original text. The
// constructor checks the header and each string, then sorts entries_, which find() searches by
// halving. The entries point into content_, so it must not change once they are built.
constexpr std::uint32_t magic = 0x950412de;

}  // namespace

MoFile::MoFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    UTIL_ENFORCE_MSG(in.good(), "cannot read the catalogue " + path);
    content_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto bad = [&path]() { return "not a catalogue: " + path; };
    // The header words read below end at byte 20.
    UTIL_ENFORCE_MSG(content_.size() >= 20, bad());
    std::uint32_t first = 0;
    std::memcpy(&first, content_.data(), 4);
    // A catalogue written in the other byte order shows the magic reversed, and word() then swaps
    // each value it reads.
    const bool swapped = first != magic;
    UTIL_ENFORCE_MSG(!swapped || __builtin_bswap32(first) == magic, bad());
    const auto word = [&](std::size_t at) {
        UTIL_ENFORCE_MSG(at + 4 <= content_.size(), bad());
        std::uint32_t value = 0;
        std::memcpy(&value, content_.data() + at, 4);
        return swapped ? __builtin_bswap32(value) : value;
    };
    // The text at a table entry (length, offset), checked to lie in the file with its terminating NUL.
    const auto text = [&](std::size_t entry) {
        const std::size_t length = word(entry), offset = word(entry + 4);
        // Testing offset first keeps the subtraction from wrapping. In a file of 100 bytes, offset
        // 90 allows a length up to 9, leaving byte 99 for the NUL.
        UTIL_ENFORCE_MSG(offset < content_.size() && length < content_.size() - offset &&
                             content_[offset + length] == '\0', bad());
        return std::string_view(content_.data() + offset, length);
    };
    const std::size_t count = word(8), originals = word(12), translations = word(16);
    // Each entry needs 8 bytes in both tables, so a larger count is rejected before it sizes the
    // reservation.
    UTIL_ENFORCE_MSG(count <= content_.size() / 16, bad());
    entries_.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        entries_.emplace_back(text(originals + i * 8), text(translations + i * 8).data());
    // lower_bound in find() needs this same ordering.
    std::sort(entries_.begin(), entries_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

const char* MoFile::find(const std::string_view msgid) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), msgid,
                                     [](const auto& entry, std::string_view id) { return entry.first < id; });
    // lower_bound gives the first entry not below msgid, which may be a different one; an empty
    // translation counts as none.
    if (at == entries_.end() || at->first != msgid || *at->second == '\0') return nullptr;
    return at->second;
}

}  // namespace util
