// The program's command line: its options read and checked, and the help text.
#include "app/commandline.hpp"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/player/language.hpp"
#include "app/startup.hpp"
#include "quillon/catalogues.hpp"
#include "quillon/replay/replayfile.hpp"

namespace app {

namespace {

#ifdef FUKAMI_XDG_PLAYER_FILES
// The ${NAME:-fallback} form is shell notation meant for the reader; it is printed as it stands
// and not expanded here. Both names must be string literals, because the compiler joins them to
// the neighbouring pieces of helpText.
#define FUKAMI_REPLAYS "${XDG_DATA_HOME:-~/.local/share}/fukami/replays/"
#define FUKAMI_SETTINGS "${XDG_CONFIG_HOME:-~/.config}/fukami/settings.txt"
#else
// Both branches have to define the same two names, or helpText would fail to compile in one of the
// builds.
#define FUKAMI_REPLAYS "replays/ of the folder the game runs in"
#define FUKAMI_SETTINGS "settings.txt"
#endif

// Adjacent literals joined at compile time, so printing the help builds no string. Nothing ties
// this text to the parsing loop: an option added or changed there has to be edited here as well.
constexpr std::string_view helpText =
    "usage: fukami [OPTION]\n"
    "A small arcade game: walk the haunted house floor by floor and shoot its monsters.\n"
    "Every game is recorded in " FUKAMI_REPLAYS " (last.rep and the 20 newest);\n"
    "the ten best runs of each mode keep theirs in best/ there.\n"
    "\n"
    "Options:\n"
    "  --replay FILE         play a recording back in the window (Esc stops it); FILE may be\n"
    "                        best:MODE:RANK, a best run's recording (best:normal:1, best:easy:3,\n"
    "                        best:endless:10)\n"
    "  --scores              print the ten best runs of each mode (normal, easy, endless) with\n"
    "                        their recordings, and exit\n"
    "  --exit-at-end         with --replay: end the program when the recording ends\n"
    "  --verify FILE         run a recording through the game logic without a window and print\n"
    "                        its frames, floor, score and final state hash\n"
    "  --screenshot N FILE   write the window's picture after frame N of the first game\n"
    "                        (recorded or played back) to FILE as a BMP picture\n"
    "  --lang LANGUAGE       the texts and pictures in LANGUAGE (ja, en) for this run, whatever\n"
    "                        settings.txt and the locale say\n"
    "  --help                this text\n"
    "  --version             the program's version\n"
    "\n"
    "Controls:\n"
    "  W A S D, arrow keys   walk\n"
    "  mouse                 aim\n"
    "  left click            shoot; on the stairs, while standing on them: go down\n"
    "  right click           special attack (10 shirataki)\n"
    "  F8, F9                on the title screen: easy mode, endless mode (once unlocked)\n"
    "  H                     on the title screen: the best runs (arrows choose, Enter watches)\n"
    "  P                     pause: P or Esc resumes, T back to the title, Q quits\n"
    "  Esc                   on the end screen: back to the title; in play: pause;\n"
    "                        in a replay: stop it\n"
    "  M                     sound off or on (kept in " FUKAMI_SETTINGS ")\n"
    "  F5                    window at double size or back\n"
    "  F11, Alt+Enter        fullscreen or back (kept in " FUKAMI_SETTINGS ", as F5's size)\n"
    "  O                     on the title and pause screens: options (volumes, window, keys,\n"
    "                        pad, assists; kept in " FUKAMI_SETTINGS ")\n"
    "  F1 (held), F2, F3     debug lists\n"
    "  gamepad               left stick walks, right stick aims, RB or RT shoots, LB special\n"
    "                        attack, A takes the stairs, Start pauses, Back is Esc, B is O\n";
#undef FUKAMI_REPLAYS
#undef FUKAMI_SETTINGS

// Callers return this at once, so a bad command line costs one line on stderr and never reaches
// startProgram. Its status 2 differs from the 1 given when the help or version text could not be
// written.
int usageError(const std::string& problem) {
    std::cerr << "fukami: " << problem << "; " << usageLine << std::endl;
    return 2;
}

}  // namespace

// Arguments are taken left to right and the first bad one ends the run. Rules about combinations
// wait until the loop is over, so the order of the options does not matter to them. What
// startProgram returns is passed on unchanged.
std::optional<int> runCommandLine(const int argc, const char* const argv[]) {
    StartOptions options;
    // These are references into options, so what the loop assigns through them is what
    // startProgram receives.
    std::string& replayFile = options.replayFile;
    std::string& verifyFile = options.verifyFile;
    std::string& language = options.language;
    bool& exitAtEnd = options.exitAtEnd;
    bool& scores = options.scores;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Answered on the spot: later arguments are not looked at, while an error in an earlier
        // one has already ended the run.
        if (arg == "--help" || arg == "-h") {
            std::cout << helpText;
            return outputWritten() ? 0 : 1;
        }
        if (arg == "--version") {
            // The version is joined to the text by the compiler, so FUKAMI_VERSION must be defined
            // as a string literal.
            std::cout << "fukami " FUKAMI_VERSION << std::endl;
            return outputWritten() ? 0 : 1;
        }
        if (arg == "--replay" || arg == "--verify") {
            // Tested before the ++i below, which steps onto the value and keeps the loop from
            // reading it as an option.
            if (i + 1 == argc) return usageError(std::string(arg) + " needs a FILE");
            // The two options share this test, so a second recording is refused whether it repeats
            // the same option or uses the other.
            if (!replayFile.empty() || !verifyFile.empty()) return usageError("one recording at a time");
            (arg == "--replay" ? replayFile : verifyFile) = argv[++i];
        } else if (arg == "--screenshot") {
            // Two values must follow: "fukami --screenshot 5 a.bmp" has argc 4 and i 1, and 3 < 4
            // passes; without the file argc is 3 and it fails.
            if (i + 2 >= argc) return usageError("--screenshot needs a frame number and a FILE");
            const std::string frame = argv[++i];
            char* end = nullptr;
            const unsigned long n = std::strtoul(frame.c_str(), &end, 10);
            // strtoul would turn "-1" into a huge number, hence the look at the sign. "12x" leaves
            // end on the x, and a number too large for the type comes back as its maximum, which
            // the upper limit is there to catch.
            if (frame.empty() || *end != '\0' || frame[0] == '-' || n == 0 || n > quillon::replay::maxFrames) {
                return usageError("--screenshot frame " + frame + " is not a number from 1 to " +
                                  std::to_string(quillon::replay::maxFrames));
            }
            options.screenshotFrame = static_cast<std::uint32_t>(n);
            options.screenshotFile = argv[++i];
        } else if (arg == "--lang") {
            if (i + 1 == argc) return usageError("--lang needs a LANGUAGE (" + player::languageList() + ")");
            language = argv[++i];
            // Checked here so that a mistyped language is answered with the list of choices before
            // the program starts.
            if (!quillon::languageAvailable(language)) {
                return usageError("--lang " + language + ": no such language (" + player::languageList() + ")");
            }
        } else if (arg == "--scores") {
            scores = true;
        } else if (arg == "--exit-at-end") {
            exitAtEnd = true;
        } else if (!arg.empty() && arg[0] == '-') {
            // Only the wording differs from the branch below: a leading '-' looks like a mistyped
            // option. The empty test guards arg[0], so an empty argument is reported as
            // unexpected.
            return usageError("unknown option " + std::string(arg));
        } else {
            return usageError("unexpected argument " + std::string(arg));
        }
    }
    // --verify does not satisfy this: only a recording played in the window can use --exit-at-end.
    if (exitAtEnd && replayFile.empty()) return usageError("--exit-at-end goes with --replay");
    // Printing the tables and running a recording are separate jobs, so asking for both is refused
    // instead of one being dropped silently.
    if (scores && (!replayFile.empty() || !verifyFile.empty())) return usageError("--scores goes alone");
    return startProgram(options);
}

}  // namespace app
