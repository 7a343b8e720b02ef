// A gettext catalogue file (.mo) read whole and looked up: the browser build's C library can't.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace util {

class MoFile {
public:
    MoFile() = default;
    // The catalogue in path; throws where the file can't be read or isn't a catalogue.
    explicit MoFile(const std::string& path);
    // msgid's translation, or nullptr where the catalogue has none.
    const char* find(std::string_view msgid) const;

private:
    std::string content_;
    // Each entry's original and its translation, in the file's order (msgfmt sorts the originals).
    std::vector<std::pair<std::string_view, const char*>> entries_;
};

}  // namespace util
