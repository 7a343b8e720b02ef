// Reading scores.txt forgivingly and writing it whole.
#include "app/bestruns/scoresfile.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

#include "util/exception.hpp"
#include "util/safefile.hpp"

namespace app::bestruns {

namespace fs = std::filesystem;

namespace {

// A run of endless mode can go deep, but not this deep; larger numbers are a damaged line.
constexpr std::int64_t deepestFloor = 1'000'000;
// Frames are stored in 32 unsigned bits, so a larger number is refused here rather than wrapped by
// the cast at the end of entryOf.
constexpr std::int64_t mostFrames = 0xffffffff;

// The next word of line (split on single spaces), consumed.
std::string_view nextWord(std::string_view& line) {
    // Without a space left, find gives npos and the whole rest is the word, which leaves line
    // empty. From "1840 11" the word is "1840" and "11" remains. Two spaces in a row give an empty
    // word between them, which no field of an entry accepts.
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
    return word;
}

// The whole word has to be the number: "12x" stops from_chars before end, "+5" is not taken at
// all, and a value too large for 64 bits sets error. Zero and most itself are accepted.
std::optional<std::int64_t> number(const std::string_view word, const std::int64_t most) {
    std::int64_t value = 0;
    const char* const end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || at != end || value < 0 || value > most) return std::nullopt;
    return value;
}

// "dddd-dd-dd" against pattern "0000-00-00": digits where it has '0', the rest as written.
bool shaped(const std::string_view word, const std::string_view pattern) {
    // Equal lengths come first because the loop indexes both views with the same i. Only the shape
    // is checked, so "2026-99-99" passes as a date.
    if (word.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const bool digit = word[i] >= '0' && word[i] <= '9';
        if (pattern[i] == '0' ? !digit : word[i] != pattern[i]) return false;
    }
    return true;
}

// The mode travels beside the run because it only chooses the table; the run itself is what enters
// it.
struct Line {
    Mode mode = Mode::normal;
    BestRun run;
};

// Each nextWord call consumes from the same view, so these statements must stay in the order
// formatScores writes the fields. A short line needs no check of its own: the missing words come
// out empty and fail their tests below.
std::optional<Line> entryOf(std::string_view text) {
    Line line;
    const std::optional<Mode> mode = modeNamed(nextWord(text));
    const std::optional<std::int64_t> score = number(nextWord(text), std::numeric_limits<std::int32_t>::max());
    const std::optional<std::int64_t> floor = number(nextWord(text), deepestFloor);
    const std::string_view outcome = nextWord(text);
    const std::string_view date = nextWord(text);
    const std::string_view time = nextWord(text);
    const std::optional<std::int64_t> frames = number(nextWord(text), mostFrames);
    const std::string_view recording = nextWord(text);
    // Text left after the eighth word means an extra field, and the line is refused rather than
    // cut short.
    if (!mode || !score || !floor || !frames || !text.empty()) return std::nullopt;
    if (outcome != "cleared" && outcome != "lost") return std::nullopt;
    if (!shaped(date, "0000-00-00") || !shaped(time, "00:00:00")) return std::nullopt;
    // The name is later joined to the recordings folder, both to play the file and to remove it
    // when its run is pushed out, so it has to be a bare file name.
    if (recording != "-" && !bestRecordingName(recording)) return std::nullopt;
    line.mode = *mode;
    line.run.score = static_cast<std::int32_t>(*score);
    line.run.floor = static_cast<std::int32_t>(*floor);
    line.run.cleared = outcome == "cleared";
    line.run.when = std::string(date) + " " + std::string(time);
    line.run.frames = static_cast<std::uint32_t>(*frames);
    // "-" leaves the recording empty, which is how recordingPath and formatScores know a run
    // without one.
    if (recording != "-") line.run.recording = recording;
    return line;
}

}  // namespace

bool bestRecordingName(const std::string_view name) {
    constexpr std::string_view extension = ".rep";
    // The name needs at least one character before the extension: ".rep" alone has four characters
    // and fails the first test.
    if (name.size() <= extension.size() || name.size() > 200 || name[0] == '.') return false;
    if (name.substr(name.size() - extension.size()) != extension) return false;
    for (const char c : name) {
        // The ranges are spelled out so that the locale has no say. A slash falls outside them, as
        // do the bytes of non-ASCII letters.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

ScoresRead parseScores(std::string_view text) {
    ScoresRead read;
    const std::size_t firstEnd = text.find('\n');
    std::string_view first = text.substr(0, firstEnd);
    // A file saved with Windows line ends still matches: the '\r' before the '\n' is dropped here
    // and again for each entry.
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    if (first != scoresVersionLine) {
        // An empty file counts as having no runs, not as another version, so it brings no warning
        // and is not set aside on the next save.
        read.otherVersion = !text.empty();
        return read;
    }
    text.remove_prefix(firstEnd == std::string_view::npos ? text.size() : firstEnd + 1);
    int number = 1;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        const std::optional<Line> entry = entryOf(line);
        if (!entry) {
            if (read.unreadableLines++ == 0) read.firstUnreadable = number;
            continue;
        }
        // A hand-edited file may hold more than ten, or in any order: the table keeps the best.
        BestRunTable& table = read.runs.of(entry->mode);
        // Either way one run drops out: the new one when it has no place, or the one it displaces.
        // Twelve good lines of one mode thus count two. The arrow on enter's result relies on
        // placeOf having just found a place.
        if (!placeOf(table, entry->run)) {
            ++read.beyondTable;
        } else if (enter(table, entry->run)->pushedOut) {
            ++read.beyondTable;
        }
    }
    return read;
}

std::string formatScores(const BestRuns& runs) {
    std::ostringstream out;
    out << scoresVersionLine << '\n';
    for (int m = 0; m < modeCount; ++m) {
        for (const BestRun& run : runs.tables[m]) {
            // The date and time in run.when are already parted by a space, so this one field
            // supplies two of the eight words entryOf reads. A change to the layout has to be made
            // in both functions.
            out << modeName(static_cast<Mode>(m)) << ' ' << run.score << ' ' << run.floor << ' '
                << (run.cleared ? "cleared" : "lost") << ' ' << run.when << ' ' << run.frames << ' '
                << (run.recording.empty() ? "-" : run.recording) << '\n';
        }
    }
    return out.str();
}

ScoresRead loadScores(const std::string& path, std::ostream& warnings) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::error_code error;
        // A missing file is the ordinary first start and stays quiet; only one that exists but
        // can't be opened is reported. The error_code overload keeps the check itself from
        // throwing.
        if (fs::exists(path, error)) warnings << "fukami: warning: " << path << " can't be read; no best runs shown" << std::endl;
        return {};
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const ScoresRead read = parseScores(text);
    if (read.otherVersion) {
        warnings << "fukami: warning: " << path << " does not begin with \"" << scoresVersionLine
                 << "\"; it is not read, and is kept as " << path << ".unread when a new best run is written"
                 << std::endl;
    } else if (read.unreadableLines > 0) {
        warnings << "fukami: warning: " << path << ": " << read.unreadableLines
                 << (read.unreadableLines == 1 ? " line" : " lines") << " can't be read (the first is line "
                 << read.firstUnreadable << ") and " << (read.unreadableLines == 1 ? "is" : "are") << " left out"
                 << std::endl;
    }
    // Apart from the chain above, since a file can have both unreadable lines and too many good
    // ones.
    if (read.beyondTable > 0) {
        warnings << "fukami: warning: " << path << ": " << read.beyondTable
                 << " entries rank below the ten best of their mode and are left out" << std::endl;
    }
    return read;
}

void saveScores(const std::string& path, const BestRuns& runs, const bool otherVersionThere) {
    // The flag comes from the loadScores call that supplied runs. A failed rename throws before
    // anything is written, so the old file is still in its place.
    if (otherVersionThere) {
        std::error_code error;
        fs::rename(path, path + ".unread", error);
        if (error) UTIL_THROW(util::Exception, "cannot keep " + path + " as " + path + ".unread: " + error.message());
    }
    util::replaceFile(path, formatScores(runs));
}

}  // namespace app::bestruns
