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

// A loaded music stream; play() repeats it without end, stop() halts whatever music plays.
struct Music {
    Mix_Music* music = nullptr;
    void play() const;
    void stop() const;
};

Mix_Chunk* loadSound(const std::string& path);  // raises "loadsound" + SDL's error
Mix_Music* loadMusic(const std::string& path);  // raises "loadsound" + SDL's error

// One row of the font list.
struct FontStatus {
    std::u16string name;
    std::u16string file;        // "../res/" + the stored path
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

extern std::unordered_map<std::u16string, FontStatus> fontList;
extern bool fontListLoaded;

// Reads "SELECT * FROM fontlist" of "../res/resourcelist.db" once.
void loadFontList();

}  // namespace quillon
