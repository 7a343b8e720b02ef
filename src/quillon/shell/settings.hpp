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
    // What the program reads: whether it reads a key, and the list of its keys that the report of a
    // key it doesn't read ends with.
    struct KnownKeys {
        bool (*known)(std::string_view key) = nullptr;
        std::string_view list;
    };

    // Reads file, which becomes path. With known keys, a key the program doesn't read is reported
    // once, with its line (and left in the file).
    static void load(const std::string& file = path);
    static void load(const std::string& file, const KnownKeys& keys);

    // The value of key, null when the file doesn't set it.
    static const std::string* find(std::string_view key);
    // The number of the line that sets key, 0 when none does.
    static int lineOf(std::string_view key);
    // A yes/no choice: on or off; the fallback, reported once, for any other value.
    static bool flag(std::string_view key, bool fallback);
    // A whole number from lowest to highest, or a decimal one (7.5); the fallback, reported once,
    // otherwise.
    static int wholeNumber(std::string_view key, int lowest, int highest, int fallback);
    static double number(std::string_view key, double lowest, double highest, double fallback);
    // Reports key's value as one the program doesn't take, once for the line that sets it:
    // "settings.txt:3: window = 3x is none of 1x, 2x, fullscreen; <consequence>".
    static void reportValue(std::string_view key, std::string_view problem);

    // Sets key to value and writes the file when that changes it (util::replaceFile: whole or not at
    // all, keeping a symbolic link, the permission bits, and a read-only file as it is). A file that
    // can't be read or written is reported once on stderr and the choice lasts for this run only.
    static void set(std::string_view key, std::string_view value);

    // The file read and written: "settings.txt" in the working directory, unless the program keeps
    // the player's files elsewhere; empty when it keeps none, and then nothing is read or written.
    static std::string path;

private:
    // What a line of the file sets.
    struct Line {
        std::string key;
        std::string value;
        int number = 0;
        bool reported = false;
    };
    static Line* lineFor(std::string_view key);
    // What the file's text sets, kept for find().
    static void keep(std::string_view text);
    // The choice for this run only, when the file can't be read.
    static void remember(std::string_view key, std::string_view value);
    static void warnOnce(const std::string& problem);

    static std::vector<Line> lines_;
    static bool writeWarned_;
};

}  // namespace quillon::shell
