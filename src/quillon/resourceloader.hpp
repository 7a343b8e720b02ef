// Sound effects and music by file, and the font list read from the resource database.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace quillon {

// A loaded sound effect; play() plays it once on any free channel.
struct Sound {
    Mix_Chunk* chunk = nullptr;
    void play() const;
};

// A loaded music stream; play() repeats it without end, stop() halts whatever music plays. The
// stream is null (and silent) only when there is no audio device.
struct Music {
    Mix_Music* music = nullptr;
    void play() const;
    void stop() const;
};

// Folders of the sound effects and the music in the resource folder.
std::string soundFolder();  // "../res/se/"
std::string musicFolder();  // "../res/bgm/"

// True once the mixer has opened an audio device.
bool audioOpen();

// By file name in their folders; a failure raises "loadsound" + SDL's error text.
Mix_Chunk* loadSound(std::u16string_view name);
Mix_Music* loadMusic(std::u16string_view name);
// By UTF-8 path, same failure.
Mix_Chunk* loadSound(const std::string& path);
Mix_Music* loadMusic(const std::string& path);

// One row of the font list.
struct FontStatus {
    std::u16string name;
    std::u16string file;        // the resource folder + "/" + the stored path
    std::u16string renderMode;  // "solid", "shaded" or "blended"
    int size = 0;
    int outline = 0;
    std::u16string style;       // letters b, i, u, s
    SDL_Color color{0, 0, 0, 0};
    SDL_Color backgroundColor{0, 0, 0, 0};
    SDL_Color outlineColor{0, 0, 0, 0};
    int magFilter = 0;
    int minFilter = 0;
    int offsetX = 0;
    int offsetY = 0;
};

// A colour text of the font list, "r,g,b": split at every comma, each piece a whole 32-bit decimal
// number with an optional sign; red, green and blue are the low 8 bits of the first three, later
// pieces are checked but unused. Fewer than three pieces, or a bad piece, raises a message that
// starts with `where`.
SDL_Color parseColor(std::string_view text, const std::string& where);

extern std::unordered_map<std::u16string, FontStatus> fontList;
extern bool fontListLoaded;

// Reads "SELECT * FROM fontlist" of "resourcelist.db" in the resource folder into fontList; after a success
// every later call returns at once, after a failure the next call reads the database again.
void loadFontList();

}  // namespace quillon
