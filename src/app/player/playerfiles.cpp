// Where the player's files live: the working directory, or the XDG base folders of an installed build.
#include "app/player/playerfiles.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/player/previouslayout.hpp"
#include "quillon/language.hpp"
#include "quillon/shell/settings.hpp"
#include "quillon/sortie/savefile.hpp"
#include "util/exception.hpp"

namespace app::player {

namespace fs = std::filesystem;

namespace {

constexpr const char* folderName = "fukami";

fs::path baseFolder(const std::function<const char*(const char*)>& environment, const char* variable,
                    const char* underHome) {
    const char* const set = environment(variable);
    if (set != nullptr && set[0] == '/') return set;
    const char* const home = environment("HOME");
    // TRANSLATORS: a failed start; the variable of the XDG folder ("XDG_DATA_HOME").
    UTIL_ENFORCE_MSG(home != nullptr && home[0] == '/',
                     quillon::translateUtf8("%s も HOME も絶対パスではないので、プレイヤーのファイルのフォルダがありません",
                                            {variable}));
    return fs::path(home) / underHome;
}

// Each missing folder of the path below root made readable by its owner alone, as the XDG rules ask
// of the base folders. root itself must be there: a HOME that doesn't exist is not made up.
void makeFolders(const fs::path& folder, const fs::path& root) {
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        UTIL_THROW(util::Exception, "cannot make the folder " + folder.string() + ": " + root.string() +
                                        (fs::exists(root, error) ? " is not a folder" : " does not exist"));
    }
    fs::path made = root;
    for (const fs::path& part : folder.lexically_relative(root)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0) continue;
        const int error = errno;
        if (error == EEXIST && fs::is_directory(made)) continue;
        // TRANSLATORS: a failed start: a part of the player's folder's path that is a file.
        const std::string why = error == EEXIST ? quillon::translateUtf8("%s はフォルダではありません", {made.string()})
                                                : std::strerror(error);
        // TRANSLATORS: a failed start: the player's folder, then why.
        UTIL_THROW(util::Exception, quillon::translateUtf8("フォルダ %s を作れません: %s", {folder.string(), why}));
    }
}

// The folder that must already be there for the base folder of variable: HOME, or the parent of
// the folder the variable names.
fs::path rootOf(const std::function<const char*(const char*)>& environment, const char* variable) {
    const char* const set = environment(variable);
    if (set != nullptr && set[0] == '/') {
        fs::path named = fs::path(set).lexically_normal();
        if (!named.has_filename()) named = named.parent_path();  // "/c/" names /c
        return named.parent_path();
    }
    return fs::path(environment("HOME")).lexically_normal();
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
    makeFolders(fs::path(files.settings).parent_path().lexically_normal(), rootOf(environment, "XDG_CONFIG_HOME"));
    makeFolders(data.lexically_normal(), rootOf(environment, "XDG_DATA_HOME"));
    const std::string moved = movePreviousLayout(data, files);
    if (!moved.empty()) messages << "fukami: " << moved << std::endl;
    return files;
}

PlayerFiles setUpPlayerFiles() {
#ifdef FUKAMI_XDG_PLAYER_FILES
    PlayerFiles files;
    try {
        files = readyXdgFiles([](const char* name) { return std::getenv(name); }, std::cerr);
    } catch (const util::Exception& e) {
        // The game itself needs none of them.
        std::cerr << "fukami: " << e.what() << "; the game runs with the defaults and keeps nothing" << std::endl;
        files = PlayerFiles{};
    }
#else
    const PlayerFiles files = workingDirectoryFiles();
#endif
    quillon::shell::Settings::path = files.settings;
    quillon::sortie::saveFilePath = files.save;
    return files;
}

}  // namespace app::player
