// settings.txt read into keys and values, and written back keeping the player's own lines.
#include "quillon/shell/settings.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "util/decimal.hpp"
#include "util/exception.hpp"
#include "util/printable.hpp"
#include "util/safefile.hpp"

namespace quillon::shell {

// Parses the settings text into lines_, which the typed getters search from the end, and merges a
// changed value back into the file. Parsing works on offsets into the text, so that set() can
// replace just the bytes of one value. load() fills the state all methods share: the path, the
// lines and whether a file problem was already told. set() reads the file anew, rebuilds lines_
// from the merged text and only then writes.
std::string Settings::path = "settings.txt";
std::vector<Settings::Line> Settings::lines_;
bool Settings::writeWarned_ = false;

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// One line of the file, as offsets into its text so that a change can keep every other byte.
struct FileLine {
    std::size_t begin = 0;
    std::size_t end = 0;  // before the "\n"; a "\r" before it counts as trailing space
    int number = 0;
    bool readable = true;
    std::string_view key;  // empty for comments, blank and unreadable lines
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

bool validKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Fills in key and value range without copying: for "  mute = on \r" the trimmed range is 2 to 11,
// the key "mute" and the value 9 to 11. The first "=" divides the line, so "a=b=c" gives a the
// value "b=c".
FileLine parseLine(std::string_view text, FileLine line) {
    std::size_t from = line.begin, to = line.end;
    while (from < to && isSpace(text[from])) ++from;
    while (to > from && isSpace(text[to - 1])) --to;
    // Only a "#" that starts the line makes a comment; in "mute = on # x" the value is "on # x".
    if (from == to || text[from] == '#') return line;
    const std::size_t equals = text.substr(from, to - from).find('=');
    if (equals == std::string_view::npos) {
        line.readable = false;
        return line;
    }
    std::size_t keyEnd = from + equals;
    while (keyEnd > from && isSpace(text[keyEnd - 1])) --keyEnd;
    line.key = text.substr(from, keyEnd - from);
    line.readable = validKey(line.key);
    if (!line.readable) {
        // Without a key, keep() and set() pass the line over, while readable being false makes
        // load() report it.
        line.key = {};
        return line;
    }
    line.valueBegin = from + equals + 1;
    while (line.valueBegin < to && isSpace(text[line.valueBegin])) ++line.valueBegin;
    line.valueEnd = to;
    return line;
}

std::vector<FileLine> fileLines(std::string_view text) {
    std::vector<FileLine> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t newline = text.find('\n', begin);
        FileLine line;
        line.begin = begin;
        line.end = newline == std::string_view::npos ? text.size() : newline;
        line.number = static_cast<int>(lines.size()) + 1;
        lines.push_back(parseLine(text, line));
        // A final "\n" opens no further line: "a=1\nb=2\n" has 8 characters and starts lines at 0
        // and 4, then stops at 8.
        begin = line.end + 1;
    }
    return lines;
}

// The whole file, or false with errno telling why.
bool readFile(const std::string& path, std::string& text) {
    text.clear();
    std::FILE* const file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
    const bool failed = std::ferror(file) != 0;
    // fclose may change errno, which the callers read to tell a missing file from one that fails.
    const int error = errno;
    std::fclose(file);
    errno = error;
    return !failed;
}

// The line ending the file uses, for a line that is added to it.
std::string_view lineEnding(std::string_view text) {
    const std::size_t newline = text.find('\n');
    // The first line decides for the whole file; an empty text gets "\n".
    return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace

void Settings::keep(std::string_view text) {
    lines_.clear();
    for (const FileLine& line : fileLines(text)) {
        if (line.key.empty()) continue;
        const std::string_view value = text.substr(line.valueBegin, line.valueEnd - line.valueBegin);
        // Strings are made here because the views point into the caller's text. Repeated keys all
        // stay, in file order, which is what lets a search from the end find the last.
        lines_.push_back({std::string(line.key), std::string(value), line.number});
    }
}

void Settings::remember(std::string_view key, std::string_view value) {
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        // Changes the line that lineFor() would give, so the getters see the new value at once.
        if (it->key == key) {
            it->value = value;
            return;
        }
    }
    // Number 0 marks a setting that has no line in the file.
    lines_.push_back({std::string(key), std::string(value), 0});
}

namespace {

bool hasCapital(std::string_view key) {
    for (const char c : key) {
        if (c >= 'A' && c <= 'Z') return true;
    }
    return false;
}

}  // namespace

void Settings::load(const std::string& file) { load(file, KnownKeys{}); }

void Settings::load(const std::string& file, const KnownKeys& keys) {
    // Set before reading, so that a later set() writes to this file even when it doesn't exist
    // yet.
    path = file;
    lines_.clear();
    writeWarned_ = false;
    std::string text;
    if (!readFile(path, text)) {
        // Missing is the usual case of a first run; anything else is worth a line.
        if (errno != ENOENT) std::cerr << path << ": " << std::strerror(errno) << " (using the defaults)" << std::endl;
        return;
    }
    for (const FileLine& line : fileLines(text)) {
        if (line.readable) continue;
        const std::string_view shown = std::string_view(text).substr(line.begin, line.end - line.begin);
        std::cerr << path << ':' << line.number << ": not a \"key = value\" line, ignored: " << util::printable(shown)
                  << std::endl;
    }
    keep(text);
    if (keys.known == nullptr) return;
    for (const Line& line : lines_) {
        // An unknown key is reported but stays in lines_, and a key on two lines is reported for
        // each.
        if (keys.known(line.key)) continue;
        std::cerr << path << ':' << line.number << ": unknown key \"" << line.key << "\" ("
                  << (hasCapital(line.key) ? "keys are lower case: " : "the keys are: ") << keys.list << ')'
                  << std::endl;
    }
}

Settings::Line* Settings::lineFor(std::string_view key) {
    // The last line wins, as when reading the file from top to bottom.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        // The pointer leads into lines_ and holds only until the next load() or set(), which
        // refill it; the same goes for what find() returns.
        if (it->key == key) return &*it;
    }
    return nullptr;
}

const std::string* Settings::find(std::string_view key) {
    const Line* const line = lineFor(key);
    return line != nullptr ? &line->value : nullptr;
}

int Settings::lineOf(std::string_view key) {
    const Line* const line = lineFor(key);
    return line != nullptr ? line->number : 0;
}

bool Settings::flag(std::string_view key, bool fallback) {
    const std::string* const value = find(key);
    if (value == nullptr) return fallback;
    // The match is exact: "On" or "yes" is reported and gives the fallback.
    if (*value == "on") return true;
    if (*value == "off") return false;
    reportValue(key, fallback ? "is neither on nor off, taken as on" : "is neither on nor off, taken as off");
    return fallback;
}

namespace {

// 7.5 as "7.5", 12 as "12".
std::string shown(const double number) {
    // A stream drops trailing zeros, where std::to_string would write 7.5 as "7.500000".
    std::ostringstream text;
    text << number;
    return text.str();
}

}  // namespace

int Settings::wholeNumber(std::string_view key, const int lowest, const int highest, const int fallback) {
    const std::string* const value = find(key);
    if (value == nullptr) return fallback;
    const std::optional<std::int32_t> read = util::parseDecimalInt32(*value);
    // Both bounds are allowed. From 0 to 10, "10" is taken and "11" reported; the fallback itself
    // is not checked against the range.
    if (read && *read >= lowest && *read <= highest) return *read;
    reportValue(key, "is not a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                         "; the default is kept");
    return fallback;
}

double Settings::number(std::string_view key, const double lowest, const double highest, const double fallback) {
    const std::string* const value = find(key);
    if (value == nullptr) return fallback;
    const std::optional<double> read = util::parseFiniteDecimal(*value);
    if (read && *read >= lowest && *read <= highest) return *read;
    reportValue(key, "is not a number from " + shown(lowest) + " to " + shown(highest) +
                         "; the default is kept");
    return fallback;
}

void Settings::reportValue(std::string_view key, std::string_view problem) {
    Line* const line = lineFor(key);
    // A value read every frame would otherwise fill stderr with the same report.
    if (line == nullptr || line->reported) return;
    line->reported = true;
    std::cerr << path << ':' << line->number << ": " << key << " = " << util::printable(line->value) << ' ' << problem
              << std::endl;
}

void Settings::set(std::string_view key, std::string_view value) {
    // The file as it is now, which may have changed since the start.
    std::string text;
    // A missing file goes on with an empty text and ends up holding just the new line. Any other
    // failure stops here, since writing would replace content that could not be read.
    if (!readFile(path, text) && errno != ENOENT) {
        warnOnce(path + ": could not be read (" + std::strerror(errno) + ")");
        remember(key, value);
        return;
    }
    const FileLine* setting = nullptr;
    const std::vector<FileLine> lines = fileLines(text);
    for (const FileLine& line : lines) {
        // No break: the last line with the key is the one changed, as it is the one the getters
        // read.
        if (line.key == key) setting = &line;
    }
    if (setting != nullptr) {
        if (text.compare(setting->valueBegin, setting->valueEnd - setting->valueBegin, value) == 0) {
            // Nothing to write, but other edits found on the disk are still taken over.
            keep(text);
            return;
        }
        // "mute =" gets "mute = on", "mute=" gets "mute=on".
        const bool spaced = setting->valueBegin == setting->valueEnd && setting->valueBegin >= 2 &&
                            isSpace(text[setting->valueBegin - 2]) && text[setting->valueBegin - 1] == '=';
        // Trailing spaces and a "\r" lie beyond valueEnd and stay. The key views in lines may
        // dangle after this, so keep() parses the text again.
        text.replace(setting->valueBegin, setting->valueEnd - setting->valueBegin,
                     (spaced ? " " : "") + std::string(value));
    } else {
        const std::string_view ending = lineEnding(text);
        // Without this, the new setting would run on from an unfinished last line: "a = 1" would
        // become "a = 1mute = on".
        if (!text.empty() && text.back() != '\n') text += ending;
        text.append(key).append(" = ").append(value).append(ending);
    }
    // Before the write, so that the choice holds for this run even if the write fails.
    keep(text);
    try {
        util::replaceFile(path, text);
    } catch (const util::Exception& e) {
        warnOnce(e.what());
    }
}

void Settings::warnOnce(const std::string& problem) {
    // Reading and writing problems share this mark, so only the first of either is told until
    // load() clears it.
    if (writeWarned_) return;
    std::cerr << problem << "; the choice lasts for this run" << std::endl;
    writeWarned_ = true;
}

}  // namespace quillon::shell
