// The player's choices kept between runs: "settings.txt" beside "save.txt" (or where the program
// keeps the player's files), one `key = value` a line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quillon/input/settingsource.hpp"

namespace quillon::shell {

// Read once at start-up; a missing file means the defaults and is no error. Lines it can't read are
// reported once each on stderr (shortened, with their line number) and left in the file, like
// unknown keys and comments ('#'). Of the lines that set a key, the last one the program takes wins;
// each it refuses is reported, saying what is used instead. Reports held back from holdReports() to
// reportHeld() come out in the order of the file's lines. Written only when a value changes, and then
// merged: the file as it is on the disk by then is read again and only that key's line changes, so an
// edit made while the game runs, the file's line endings and the way each line is written all stay.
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

    // What is wrong with a value of a key, empty when the program takes it: "is out of range (0 to 10)".
    using Check = input::SettingCheck;
    // The value of key's last line that check takes, null when none does (or no line sets key).
    // Every line of key that check refuses is reported once, with what is used instead: an earlier
    // line's value, a later one's, or otherwise ("the default (10) is kept"). Later find()s skip them.
    static const std::string* take(std::string_view key, const Check& check, std::string_view otherwise);

    // The value take() would give with a check that takes what takes() does, without judging a line.
    static const std::string* peek(std::string_view key, const std::function<bool(std::string_view)>& takes);

    // take(), reportValue() and defaultKept() for the input layer's keys.
    static input::SettingSource source() { return {take, reportValue, defaultKept}; }

    // The value of key's last line that hasn't been refused, null when there is none.
    static const std::string* find(std::string_view key);
    // Whether a line sets key, refused or not.
    static bool has(std::string_view key);
    // A yes/no choice: on or off; otherwise the fallback, and the line reported.
    static bool flag(std::string_view key, bool fallback);
    // A whole number from lowest to highest, or a decimal one (7.5); otherwise the fallback, and the
    // line reported.
    static int wholeNumber(std::string_view key, int lowest, int highest, int fallback);
    static double number(std::string_view key, double lowest, double highest, double fallback);
    // Reports the line find() gives of key as one the program can't use after all, once, and refuses
    // it: "settings.txt:3: key.walk_up = d is already the key of walk_right; the default (w) is kept".
    static void reportValue(std::string_view key, std::string_view problem, std::string_view instead);
    // "the default (10) is kept", in the player's language.
    static std::string defaultKept(std::string_view value);

    // From holdReports() until reportHeld(), reports wait, and then come out in line order; outside,
    // each comes out at once (those of one load() in line order too). A start that fails before
    // reportHeld() drops them: its own line stands alone.
    static void holdReports();
    static void reportHeld();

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
        bool refused = false;
    };
    static Line* lineFor(std::string_view key);
    // line: "<path>:<number>: <key> = <value> <problem>; <instead>", the key and value shown short.
    static void report(const Line& line, std::string problem, std::string instead);
    // A report of the file's line number, now or when the held ones come out; made then, so that it
    // is in the language of the run even when the settings choose it after the report.
    static void note(int number, std::function<std::string()> text);
    static void flushReports();
    // What the file's text sets, kept for find().
    static void keep(std::string_view text);
    // The choice for this run only, when the file can't be read.
    static void remember(std::string_view key, std::string_view value);
    static void warnOnce(const std::string& problem);

    static std::vector<Line> lines_;
    // The (key, value) pairs refused so far: still refused after the file is read again.
    static std::vector<std::pair<std::string, std::string>> refused_;
    static std::vector<std::pair<int, std::function<std::string()>>> reports_;
    static bool holding_;
    static bool writeWarned_;
};

}  // namespace quillon::shell
