// The program's start: what each option of the command line runs, and the game readied.
#include "app/startup.hpp"

#include <iostream>
#include <string>

#include "app/bestruns/attract.hpp"
#include "app/bestruns/bestruncommands.hpp"
#include "app/bestruns/bestrunscreen.hpp"
#include "app/bestruns/keepbest.hpp"
#include "app/bestruns/scoresfile.hpp"
#include "app/names.hpp"
#include "app/player/assistsettings.hpp"
#include "app/player/language.hpp"
#include "app/player/playerfiles.hpp"
#include "app/replays/replaygame.hpp"
#include "app/replays/replaysession.hpp"
#include "app/replays/screenshotframe.hpp"
#include "app/replays/verify.hpp"
#include "quillon/language.hpp"
#include "quillon/replay/replayfile.hpp"
#include "quillon/shell/settings.hpp"
#include "quillon/shell/windowsetting.hpp"
#include "quillon/sortie/controls.hpp"
#include "util/exception.hpp"

namespace app {

using namespace quillon;
using namespace quillon::sortie;

namespace {

int failed(const std::exception& e) {
    // What is wrong with a recording is the file's fault, not a place in the program.
    const bool aboutTheFile = dynamic_cast<const replay::ReplayFileError*>(&e) != nullptr;
    std::cerr << "fukami: " << (aboutTheFile ? e.what() : util::describe(e)) << std::endl;
    return 1;
}

void reportTruncated(const std::string& path, const replay::Recording& recording) {
    std::cerr << "fukami: " << path << ": truncated: " << recording.wholeFrames << " of "
              << recording.header.frameCount << " frames are whole and are played" << std::endl;
}

bool watchedTruncatedToEnd = false;

// The recording at path, read and checked, its game logic version too: every refusal names the file.
replay::Recording recordingAt(const std::string& path) {
    replay::Recording recording = replay::readReplay(path, controls::recorded);
    try {
        replays::checkLogicVersion(recording.header);
    } catch (const replay::ReplayFileError& e) {
        throw replay::ReplayFileError(path + ": " + e.what(), e.file(), e.line());
    }
    return recording;
}

int verify(const std::string& path) {
    const replay::Recording recording = recordingAt(path);
    const replays::VerifyResult result = replays::verifyRecording(recording);
    std::cout << replays::describe(result) << std::endl;
    if (!outputWritten()) return 1;
    if (recording.truncated) {
        reportTruncated(path, recording);
        return 1;
    }
    if ((recording.header.flags & replay::ReplayHeader::incomplete) != 0) {
        std::cerr << "fukami: " << path << ": the game went on after the recording was full" << std::endl;
    }
    return 0;
}

int printScores(const bestruns::BestRunFiles& files) {
    bestruns::printBestRuns(files, bestruns::loadScores(files.scores, std::cerr).runs);
    return outputWritten() ? 0 : 1;
}

void watch(const std::string& path, const bool exitAtEnd, const std::string& folder) {
    const replay::Recording recording = recordingAt(path);
    if (recording.truncated) reportTruncated(path, recording);
    watchedTruncatedToEnd = recording.truncated && exitAtEnd;
    replays::playRecording(recording, exitAtEnd, folder);
}

}  // namespace

bool outputWritten() {
    if (std::cout.flush()) return true;
    std::cerr << "fukami: the output could not be written" << std::endl;
    return false;
}

std::optional<int> startProgram(const StartOptions& options) {
    try {
        if (!options.verifyFile.empty()) {
            // The texts are cosmetic: a recording checks the same in every language.
            if (!options.language.empty()) setLanguage(options.language);
            return verify(options.verifyFile);
        }
        // Where the player's files are, then the choices kept there.
        const player::PlayerFiles files = player::setUpPlayerFiles();
        const bestruns::BestRunFiles best = bestruns::bestRunFiles(files.scores, files.replays);
        if (options.scores) return printScores(best);
        player::loadChoices(options.language, shell::Settings::path);
        player::loadAssists();
        shell::loadWindowMode();
        if (options.screenshotFrame > 0) replays::screenshotAt(options.screenshotFrame, options.screenshotFile);
        bestruns::enableBestRuns(best);
        bestruns::offerBestRuns(best, files.replays);
        if (shell::Settings::flag("attract", true)) bestruns::offerAttract(best);
        if (!options.replayFile.empty()) {
            watch(bestruns::recordingNamed(options.replayFile, best), options.exitAtEnd, files.replays);
        } else {
            replays::recordGames(files.replays);
        }
    } catch (const std::exception& e) {
        // A bad recording, or anything else that stops a check: reported like the game's failures.
        return failed(e);
    }
    return std::nullopt;
}


int statusAfterGame() { return watchedTruncatedToEnd ? 1 : 0; }

}  // namespace app
