// The settings file read, judged line by line, reported in line order, and merged when written.
#include "quillon/shell/settings.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>

#include "quillon/language.hpp"
#include "util/decimal.hpp"
#include "util/exception.hpp"
#include "util/printable.hpp"
#include "util/safefile.hpp"
#include "util/saferead.hpp"

namespace quillon::shell {

std::string Settings::path = "settings.txt";
std::vector<Settings::Line> Settings::lines_;
std::vector<std::pair<std::string, std::string>> Settings::refused_;
std::vector<std::pair<int, std::function<std::string()>>> Settings::reports_;
bool Settings::holding_ = false;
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

FileLine parseLine(std::string_view text, FileLine line) {
    std::size_t from = line.begin, to = line.end;
    while (from < to && isSpace(text[from])) ++from;
    while (to > from && isSpace(text[to - 1])) --to;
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
    // The byte order mark some editors put first is no part of the first line (and stays in the file).
    constexpr std::string_view byteOrderMark = "\xef\xbb\xbf";
    const std::size_t first = text.substr(0, byteOrderMark.size()) == byteOrderMark ? byteOrderMark.size() : 0;
    for (std::size_t begin = first; begin < text.size();) {
        const std::size_t newline = text.find('\n', begin);
        FileLine line;
        line.begin = begin;
        line.end = newline == std::string_view::npos ? text.size() : newline;
        line.number = static_cast<int>(lines.size()) + 1;
        lines.push_back(parseLine(text, line));
        begin = line.end + 1;
    }
    return lines;
}

// A settings file is a screen of text; a few megabytes is already far more than a player writes.
constexpr util::FileKind settingsFile{std::size_t{4} << 20, "a settings file", "a settings file"};

// The whole file, or false when there is none; a file that can't be read raises util::UnreadableFile.
bool readFile(const std::string& path, std::string& text) {
    std::optional<std::string> read = util::readPlayerFile(path, settingsFile);
    text = read ? std::move(*read) : std::string();
    return read.has_value();
}

// The line ending the file uses, for a line that is added to it.
std::string_view lineEnding(std::string_view text) {
    const std::size_t newline = text.find('\n');
    return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace

void Settings::keep(std::string_view text) {
    lines_.clear();
    for (const FileLine& line : fileLines(text)) {
        if (line.key.empty()) continue;
        const std::string_view value = text.substr(line.valueBegin, line.valueEnd - line.valueBegin);
        lines_.push_back({std::string(line.key), std::string(value), line.number});
        const std::pair<std::string, std::string> setting(line.key, value);
        lines_.back().refused = std::find(refused_.begin(), refused_.end(), setting) != refused_.end();
    }
}

void Settings::remember(std::string_view key, std::string_view value) {
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        if (it->key == key) {
            it->value = value;
            return;
        }
    }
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
    path = file;
    lines_.clear();
    refused_.clear();
    writeWarned_ = false;
    std::string text;
    try {
        // Missing is the usual case of a first run.
        if (!readFile(path, text)) return;
    } catch (const util::UnreadableFile& e) {
        // Kept as it is: a choice made in this run is not written over it either, and that goes
        // without a second line about the same file. Said before the lines' own reports.
        note(0, [why = std::string(e.what())] {
            // TRANSLATORS: settings.txt refused (a folder, a FIFO, too large...): the file and why.
            return translateUtf8("%s（初期設定を使います）", {why});
        });
        writeWarned_ = true;
        return;
    }
    const bool held = holding_;
    holding_ = true;  // the load's own reports, sorted by line with each other at least
    for (const FileLine& line : fileLines(text)) {
        if (line.readable) continue;
        const std::string shown = util::printable(std::string_view(text).substr(line.begin, line.end - line.begin));
        // Told in the language of the run, which the settings may still change.
        note(line.number, [where = path, number = std::to_string(line.number), shown] {
            // TRANSLATORS: a line of settings.txt that is no setting: the file, its line number, the line.
            return translateUtf8("%s:%s: 「キー = 値」の行ではないので無視します: %s", {where, number, shown});
        });
    }
    keep(text);
    if (keys.known != nullptr) {
        for (const Line& line : lines_) {
            if (keys.known(line.key)) continue;
            note(line.number, [where = path, number = std::to_string(line.number), key = util::printable(line.key),
                               capital = hasCapital(line.key), list = std::string(keys.list)] {
                // TRANSLATORS: a key of settings.txt the game doesn't read: the file, the line's number, the
                // key, then the keys it reads.
                return capital ? translateUtf8("%s:%s: 知らないキー「%s」（キーは小文字です: %s）", {where, number, key, list})
                               : translateUtf8("%s:%s: 知らないキー「%s」（キーは次のとおりです: %s）", {where, number, key, list});
            });
        }
    }
    holding_ = held;
    if (!holding_) flushReports();
}

void Settings::holdReports() { holding_ = true; }

void Settings::reportHeld() {
    holding_ = false;
    flushReports();
}

void Settings::note(const int number, std::function<std::string()> text) {
    reports_.emplace_back(number, std::move(text));
    if (!holding_) flushReports();
}

void Settings::flushReports() {
    std::stable_sort(reports_.begin(), reports_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, text] : reports_) std::cerr << text() << std::endl;
    reports_.clear();
}

void Settings::report(const Line& line, std::string problem, std::string instead) {
    note(line.number, [where = path, number = std::to_string(line.number),
                       shown = util::printable(line.key + " = " + line.value), problem = std::move(problem),
                       instead = std::move(instead)] {
        // TRANSLATORS: a setting the game doesn't take: the file, the line's number, "key = value", what is
        // wrong with it (a text of its own) and what the game uses instead (another).
        return translateUtf8("%s:%s: 「%s」は%s。%s", {where, number, shown, problem, instead});
    });
}

Settings::Line* Settings::lineFor(std::string_view key) {
    // The last line wins, as when reading the file from top to bottom; a refused one doesn't count.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        if (it->key == key && !it->refused) return &*it;
    }
    return nullptr;
}

const std::string* Settings::take(std::string_view key, const Check& check, std::string_view otherwise) {
    std::vector<std::pair<Line*, std::string>> refusals;
    Line* taken = nullptr;
    for (Line& line : lines_) {
        if (line.key != key || line.refused) continue;
        std::string problem = check(line.value);
        if (problem.empty()) {
            taken = &line;
        } else {
            line.refused = true;
            refused_.emplace_back(line.key, line.value);
            refusals.emplace_back(&line, std::move(problem));
        }
    }
    for (auto& [line, problem] : refusals) {
        std::string instead(otherwise);
        if (taken != nullptr) {
            const std::string number = std::to_string(taken->number), value = util::printable(taken->value);
            // TRANSLATORS: what the game uses instead of a refused line: another line's (its number, its value).
            instead = taken->number < line->number ? translateUtf8("%s 行目の値（%s）のままです", {number, value})
                                                   : translateUtf8("%s 行目の値（%s）を使います", {number, value});
        }
        report(*line, std::move(problem), std::move(instead));
    }
    return taken != nullptr ? &taken->value : nullptr;
}

const std::string* Settings::peek(std::string_view key, const std::function<bool(std::string_view)>& takes) {
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        if (it->key == key && !it->refused && takes(it->value)) return &it->value;
    }
    return nullptr;
}

const std::string* Settings::find(std::string_view key) {
    const Line* const line = lineFor(key);
    return line != nullptr ? &line->value : nullptr;
}

bool Settings::has(std::string_view key) {
    return std::any_of(lines_.begin(), lines_.end(), [key](const Line& line) { return line.key == key; });
}

namespace {

// 7.5 as "7.5", 12 as "12".
std::string shown(const double number) {
    std::ostringstream text;
    text << number;
    return text.str();
}

// "is not a whole number" (notOne) or "is out of range (0 to 10)" for a number read or not, empty
// within range.
template <class Number>
std::string rangeProblem(const std::optional<Number>& read, const Number lowest, const Number highest,
                         const char* notOne) {
    if (!read) return translateUtf8(notOne);
    // TRANSLATORS: a number in settings.txt out of its range, from the first to the second.
    if (*read < lowest || *read > highest) return translateUtf8("範囲外です（%s から %s）", {shown(lowest), shown(highest)});
    return {};
}

}  // namespace

bool Settings::flag(std::string_view key, bool fallback) {
    const std::string* const value = take(
        key,
        [](std::string_view v) {
            // TRANSLATORS: what is wrong with a setting, after "key = value".
            return v == "on" || v == "off" ? std::string() : translateUtf8("on でも off でもありません");
        },
        defaultKept(fallback ? "on" : "off"));
    return value != nullptr ? *value == "on" : fallback;
}

int Settings::wholeNumber(std::string_view key, const int lowest, const int highest, const int fallback) {
    const std::string* const value = take(
        key,
        [=](std::string_view v) {
            return rangeProblem<std::int32_t>(util::parseDecimalInt32(v), lowest, highest, N_("整数ではありません"));
        },
        defaultKept(std::to_string(fallback)));
    return value != nullptr ? *util::parseDecimalInt32(*value) : fallback;
}

double Settings::number(std::string_view key, const double lowest, const double highest, const double fallback) {
    const std::string* const value = take(
        key,
        [=](std::string_view v) {
            return rangeProblem<double>(util::parseFiniteDecimal(v), lowest, highest, N_("数ではありません"));
        },
        defaultKept(shown(fallback)));
    return value != nullptr ? *util::parseFiniteDecimal(*value) : fallback;
}

void Settings::reportValue(std::string_view key, std::string_view problem, std::string_view instead) {
    Line* const line = lineFor(key);
    if (line == nullptr) return;
    line->refused = true;
    refused_.emplace_back(line->key, line->value);
    report(*line, std::string(problem), std::string(instead));
}

std::string Settings::defaultKept(std::string_view value) {
    // TRANSLATORS: what the game uses instead of a refused setting: the default, shown as in the file.
    return translateUtf8("初期設定（%s）のままです", {value});
}

void Settings::set(std::string_view key, std::string_view value) {
    // No file at all: the program keeps none of the player's files in this run.
    if (path.empty()) {
        remember(key, value);
        return;
    }
    // The file as it is now, which may have changed since the start.
    std::string text;
    try {
        readFile(path, text);
    } catch (const util::UnreadableFile& e) {
        warnOnce(e.what());
        remember(key, value);
        return;
    }
    const FileLine* setting = nullptr;
    const std::vector<FileLine> lines = fileLines(text);
    for (const FileLine& line : lines) {
        if (line.key == key) setting = &line;
    }
    if (setting != nullptr) {
        if (text.compare(setting->valueBegin, setting->valueEnd - setting->valueBegin, value) == 0) {
            keep(text);
            return;
        }
        // "mute =" gets "mute = on", "mute=" gets "mute=on".
        const bool spaced = setting->valueBegin == setting->valueEnd && setting->valueBegin >= 2 &&
                            isSpace(text[setting->valueBegin - 2]) && text[setting->valueBegin - 1] == '=';
        text.replace(setting->valueBegin, setting->valueEnd - setting->valueBegin,
                     (spaced ? " " : "") + std::string(value));
    } else {
        const std::string_view ending = lineEnding(text);
        if (!text.empty() && text.back() != '\n') text += ending;
        text.append(key).append(" = ").append(value).append(ending);
    }
    keep(text);
    try {
        util::replaceFile(path, text);
    } catch (const util::Exception& e) {
        warnOnce(e.what());
    }
}

void Settings::warnOnce(const std::string& problem) {
    if (writeWarned_) return;
    std::cerr << problem << "; the choice lasts for this run" << std::endl;
    writeWarned_ = true;
}

}  // namespace quillon::shell
