// The player's choices kept between runs: "settings.txt" beside "save.txt" (or where the program
// keeps the player's files), one `key = value` a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon::shell {

// Read once at start-up; a missing file means the defaults and is no error. Lines it can't read are
// reported once each on stderr (shortened, with their line number) and left in the file, like
// unknown keys and comments ('#'). Written only when a value changes, and then merged: the file as
// it is on the disk by then is read again and only that key's line changes, so an edit made while
// the game runs, the file's line endings and the way each line is written all stay.
class Settings {
public:
    // Reads file, which becomes path.
    static void load(const std::string& file = path);

    // The value of key, null when the file doesn't set it.
    static const std::string* find(std::string_view key);
    // The number of the line that sets key, 0 when none does.
    static int lineOf(std::string_view key);
    // A yes/no choice: on, yes, true, 1 or off, no, false, 0; the fallback (with a warning) otherwise.
    static bool flag(std::string_view key, bool fallback);
    // A whole number from lowest to highest, or a decimal one (7.5); the fallback (with a warning)
    // otherwise.
    static int wholeNumber(std::string_view key, int lowest, int highest, int fallback);
    static double number(std::string_view key, double lowest, double highest, double fallback);

    // Sets key to value and writes the file when that changes it (util::replaceFile: whole or not at
    // all, keeping a symbolic link, the permission bits, and a read-only file as it is). A file that
    // can't be read or written is reported once on stderr and the choice lasts for this run only.
    static void set(std::string_view key, std::string_view value);

    // The file read and written: "settings.txt" in the working directory, unless the program keeps
    // the player's files elsewhere.
    static std::string path;

private:
    // What a line of the file sets.
    struct Line {
        std::string key;
        std::string value;
        int number = 0;
    };
    // What the file's text sets, kept for find().
    static void keep(std::string_view text);
    // The choice for this run only, when the file can't be read.
    static void remember(std::string_view key, std::string_view value);
    static void warnOnce(const std::string& problem);
    static void warnOutOfRange(std::string_view key, const char* what, double lowest, double highest);

    static std::vector<Line> lines_;
    static bool writeWarned_;
};

}  // namespace quillon::shell
