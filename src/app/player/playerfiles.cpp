// Where the player's files live: the working directory, or the XDG base folders of an installed build.
#include "app/player/playerfiles.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/player/previouslayout.hpp"
#include "quillon/shell/settings.hpp"
#include "quillon/sortie/savefile.hpp"
#include "util/exception.hpp"

namespace app::player {

namespace fs = std::filesystem;

namespace {

// Chooses the paths of the four player files and points the settings and the save record at them.
// setUpPlayerFiles is the way in: with FUKAMI_XDG_PLAYER_FILES defined it goes through
// readyXdgFiles, otherwise it takes names relative to the working directory and makes no folder.
// The two paths it sets are program-wide, so it has to run before the settings or the record are
// used.
constexpr const char* folderName = "fukami";

// An empty or relative value counts as unset: XDG_DATA_HOME=data with HOME=/home/u gives
// /home/u/.local/share. HOME is asked for only then, so it may be missing while the variable is
// absolute.
fs::path baseFolder(const std::function<const char*(const char*)>& environment, const char* variable,
                    const char* underHome) {
    const char* const set = environment(variable);
    if (set != nullptr && set[0] == '/') return set;
    const char* const home = environment("HOME");
    UTIL_ENFORCE_MSG(home != nullptr && home[0] == '/',
                     std::string("neither ") + variable + " nor HOME is an absolute path: no folder for the player's files");
    return fs::path(home) / underHome;
}

// Each missing folder of the path made readable by its owner alone, as the XDG rules ask of the
// base folders.
void makeFolders(const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        // Made without looking first, so a folder that another process makes meanwhile is met as
        // EEXIST and accepted below. The mode applies only to folders made here; existing ones
        // keep theirs.
        if (::mkdir(made.c_str(), 0700) == 0) continue;
        // Copied at once, since the calls below may change errno before the message is built.
        const int error = errno;
        if (error == EEXIST && fs::is_directory(made)) continue;
        UTIL_THROW(util::Exception, "cannot make the folder " + folder.string() + ": " +
                                        (error == EEXIST ? made.string() + " is not a folder" : std::strerror(error)));
    }
}

}  // namespace

PlayerFiles workingDirectoryFiles() { return {"settings.txt", "save.txt", "replays", "scores.txt"}; }

PlayerFiles xdgFiles(const std::function<const char*(const char*)>& environment) {
    const fs::path config = baseFolder(environment, "XDG_CONFIG_HOME", ".config") / folderName;
    const fs::path data = baseFolder(environment, "XDG_DATA_HOME", ".local/share") / folderName;
    return {(config / "settings.txt").string(), (data / "save.txt").string(), (data / "replays").string(),
            (data / "scores.txt").string()};
}

PlayerFiles readyXdgFiles(const std::function<const char*(const char*)>& environment, std::ostream& messages) {
    const PlayerFiles files = xdgFiles(environment);
    const fs::path data = fs::path(files.save).parent_path();
    // Both folders must exist before the move, which renames files straight into them.
    makeFolders(fs::path(files.settings).parent_path());
    makeFolders(data);
    const std::string moved = movePreviousLayout(data, files);
    if (!moved.empty()) messages << "fukami: " << moved << std::endl;
    return files;
}

PlayerFiles setUpPlayerFiles() {
#ifdef FUKAMI_XDG_PLAYER_FILES
    const PlayerFiles files = readyXdgFiles([](const char* name) { return std::getenv(name); }, std::cerr);
#else
    const PlayerFiles files = workingDirectoryFiles();
#endif
    quillon::shell::Settings::path = files.settings;
    quillon::sortie::saveFilePath = files.save;
    return files;
}

}  // namespace app::player
