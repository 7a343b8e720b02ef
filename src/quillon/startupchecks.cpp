// The checks before SDL starts (the resource folder, the display) and the lines they fail with.
#include "quillon/startupchecks.hpp"

#include <SDL/SDL.h>

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "quillon/resourcefolder.hpp"
#include "util/exception.hpp"

namespace quillon {

namespace {

// Start-up problems are turned into one readable message each, before or right after SDL meets
// them. The two checks raise an error for an unreadable folder or a missing display, and
// checkDisplay may pick the driver through the environment, so it has to run before SDL reads
// that. The failure functions only build text from SDL's state at the moment of the call.
// HeldStderr points the stderr descriptor at a temporary file, then either replays that file or
// discards it.
bool unset(const char* name) {
    const char* const value = std::getenv(name);
    return value == nullptr || *value == '\0';
}

}  // namespace

void checkResourceFolder() {
    const std::string& folder = resourceFolder();
    // Opening the folder tests in one go that it exists, is a directory and can be read.
    DIR* const listing = opendir(folder.c_str());
    if (listing != nullptr) {
        closedir(listing);
        return;
    }
    // Saved at once, because the path and string work below may overwrite errno.
    const int error = errno;
    std::error_code unknown;
    // The error_code form reports failure without throwing, and the normalising works on the text
    // alone, so a missing folder can still be named: bin/../res becomes res.
    const std::string where = std::filesystem::absolute(folder, unknown).lexically_normal().string();
    const std::string what = error == ENOENT ? "the resource folder is missing: " + where
                                             : "the resource folder can't be read: " + where + " (" + std::strerror(error) + ")";
    UTIL_THROW(util::Exception, what + "; start the game from its bin/ folder, where ../res is beside it, or with the "
                                       "installed launcher");
}

void checkDisplay() {
    // A driver chosen by the user is left alone and needs no DISPLAY.
    if (!unset("SDL_VIDEODRIVER")) return;
    UTIL_ENFORCE_MSG(!unset("DISPLAY"),
                     "Enforcement failed: no display to open (DISPLAY is not set; start the game in a graphical session)");
    setenv("SDL_VIDEODRIVER", "x11", 0);
}

std::string videoFailure(const char* message) {
    std::string text = std::string(message) + ": " + SDL_GetError();
    const char* const display = std::getenv("DISPLAY");
    // The display is blamed only while SDL's video part is not running; once it is, the display
    // did open and the window itself failed.
    if (display != nullptr && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        text += std::string(" (the X display \"") + display + "\" could not be opened)";
    }
    return text;
}

std::string audioFailure(const std::string& message, const char* error) {
    std::string cause = error != nullptr ? error : "";
    // SDL starts without a sound device and says so only then; by now its error may be cleared.
    char driver[32];
    if (cause.empty()) cause = SDL_AudioDriverName(driver, sizeof driver) == nullptr ? "No available audio device" : "unknown cause";
    return message + ": " + cause + " (SDL_AUDIODRIVER=dummy plays without sound)";
}

HeldStderr::HeldStderr() {
    // Text already buffered belongs to the real stderr, so it goes out before the descriptor is
    // redirected.
    std::fflush(stderr);
    held_ = std::tmpfile();
    saved_ = held_ != nullptr ? dup(STDERR_FILENO) : -1;
    if (saved_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) restore();  // nothing held: all goes through
}

HeldStderr::~HeldStderr() { restore(); }

void HeldStderr::passOn() {
    // Taking the file out of held_ first lets restore() put stderr back without closing it. The
    // copy then reaches the real stderr instead of the file being read. A second call finds null
    // and writes nothing.
    std::FILE* const held = held_;
    held_ = nullptr;  // kept from restore(), which gives stderr back
    restore();
    if (held == nullptr) return;
    // The redirected writes left the shared file position at the end.
    std::rewind(held);
    char chunk[512];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, held)) > 0;) std::fwrite(chunk, 1, n, stderr);
    std::fflush(stderr);
    std::fclose(held);
}

// Can run repeatedly: -1 and null mark what has already been given back, so the destructor does no
// harm after passOn(). The flush comes first so that buffered text still lands in the held file,
// not on the real stderr.
void HeldStderr::restore() {
    std::fflush(stderr);
    if (saved_ >= 0) {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    if (held_ != nullptr) {
        std::fclose(held_);
        held_ = nullptr;
    }
}

}  // namespace quillon
