// The player's choices kept between runs: "settings.txt" beside "save.txt" (or where the program
// keeps the player's files), one `key = value` a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon::shell {

// Read once at start-up; a missing file means the defaults and is no error. Lines it can't read are
// reported once each on stderr and kept as they are, like unknown keys and comments ('#'), so that
// writing the file back loses nothing of it. Written only when a value changes: a new file beside
// it, renamed over the old one, so an interrupted write never leaves half a file.
class Settings {
public:
    // The file the shell reads at start-up: "settings.txt" in the working directory, unless the
    // program keeps the player's files elsewhere.
    static std::string file;
    static void load(const std::string& path = file);

    // The value of key, null when the file doesn't set it.
    static const std::string* find(std::string_view key);
    // A yes/no choice: on, yes, true, 1 or off, no, false, 0; the fallback (with a warning) otherwise.
    static bool flag(std::string_view key, bool fallback);

    // Sets key to value and writes the file when that changes it. A file that can't be written is
    // reported once on stderr and the choice lasts for this run only.
    static void set(std::string_view key, std::string_view value);

    static std::string path;

private:
    struct Line {
        std::string text;   // the line as read, for lines without a key
        std::string key;    // empty for comments, blank and unreadable lines
        std::string value;
    };
    static void write();

    static std::vector<Line> lines_;
    static bool writeWarned_;
};

}  // namespace quillon::shell
