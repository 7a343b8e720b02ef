// The start-up's checks and its failures told in the player's language, the sound device included.
#include "quillon/startupchecks.hpp"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "quillon/language.hpp"
#include "quillon/resourcefolder.hpp"
#include "util/exception.hpp"

namespace quillon {

namespace {

bool unset(const char* name) {
    const char* const value = std::getenv(name);
    return value == nullptr || *value == '\0';
}

}  // namespace

void checkResourceFolder() {
    const std::string& folder = resourceFolder();
    DIR* const listing = opendir(folder.c_str());
    if (listing != nullptr) {
        closedir(listing);
        return;
    }
    const int error = errno;
    std::error_code unknown;
    const std::string where = std::filesystem::absolute(folder, unknown).lexically_normal().string();
    // TRANSLATORS: a failed start; %s is the folder's absolute path.
    if (error == ENOENT) {
        UTIL_THROW(util::Exception, translateUtf8("リソースのフォルダがありません: %s（ゲームは横に ../res がある "
                                                  "bin/ フォルダから、またはインストールされた起動コマンドで始めてください）",
                                                  {where}));
    }
    // TRANSLATORS: a failed start; the folder's absolute path, then the system's reason.
    UTIL_THROW(util::Exception, translateUtf8("リソースのフォルダを読めません: %s（%s）。ゲームは横に ../res がある "
                                              "bin/ フォルダから、またはインストールされた起動コマンドで始めてください",
                                              {where, std::strerror(error)}));
}

void checkDisplay() {
    if (!unset("SDL_VIDEODRIVER")) return;
    // TRANSLATORS: a failed start.
    UTIL_ENFORCE_MSG(!unset("DISPLAY"), translateUtf8("開く画面がありません（DISPLAY が設定されていません）。"
                                                      "グラフィカルな環境でゲームを始めてください"));
    setenv("SDL_VIDEODRIVER", "x11", 0);
}

std::string videoFailure() {
    const char* const display = std::getenv("DISPLAY");
    if (display != nullptr && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // TRANSLATORS: a failed start; the display's name, then SDL's reason.
        return translateUtf8("X の画面「%s」を開けません（%s）。DISPLAY が動いている X サーバーを指しているか"
                             "確かめてください",
                             {display, SDL_GetError()});
    }
    // TRANSLATORS: a failed start; SDL's reason.
    return translateUtf8("ウィンドウを開けません（%s）。この画面で OpenGL が使えるか確かめてください",
                         {SDL_GetError()});
}

void openSound() {
    // TRANSLATORS: a failed start; SDL_mixer's reason.
    UTIL_ENFORCE_MSG((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0,
                     translateUtf8("音楽の Ogg Vorbis を再生できません（%s）。SDL_mixer を Ogg Vorbis が使えるように"
                                   "入れ直してください",
                                   {Mix_GetError()}));
    // What ALSA or PulseAudio say while looking for a device that isn't there is theirs, not the player's.
    HeldStderr deviceMessages;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == 0) {
        deviceMessages.passOn();
        return;
    }
    deviceMessages.drop();
    // TRANSLATORS: the game starts anyway, without sound.
    std::cerr << translateUtf8("音を出す装置がありません: 音なしで遊びます") << std::endl;
}

HeldStderr::HeldStderr() {
    std::fflush(stderr);
    held_ = std::tmpfile();
    saved_ = held_ != nullptr ? dup(STDERR_FILENO) : -1;
    if (saved_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) restore();  // nothing held: all goes through
}

HeldStderr::~HeldStderr() { restore(); }

void HeldStderr::passOn() {
    std::FILE* const held = held_;
    held_ = nullptr;  // kept from restore(), which gives stderr back
    restore();
    if (held == nullptr) return;
    std::rewind(held);
    char chunk[512];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, held)) > 0;) std::fwrite(chunk, 1, n, stderr);
    std::fflush(stderr);
    std::fclose(held);
}

void HeldStderr::drop() { restore(); }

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
