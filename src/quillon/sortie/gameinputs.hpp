// The keys and mouse buttons the game's update reads: what a recording holds besides the mouse.
#pragma once

#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mouse.h>

#include "quillon/input/inputrecord.hpp"

namespace quillon::sortie {

// The window's own keys (F5, the overlay's F1 to F3) stay out: a replay is watched with them.
inline constexpr replay::InputSource gameInputSources[] = {
    {replay::InputSource::Kind::key, SDLK_w},
    {replay::InputSource::Kind::key, SDLK_a},
    {replay::InputSource::Kind::key, SDLK_s},
    {replay::InputSource::Kind::key, SDLK_d},
    {replay::InputSource::Kind::key, SDLK_ESCAPE},
    {replay::InputSource::Kind::key, SDLK_F8},
    {replay::InputSource::Kind::key, SDLK_F9},
    {replay::InputSource::Kind::button, SDL_BUTTON_LEFT},
    {replay::InputSource::Kind::button, SDL_BUTTON_RIGHT},
};

inline constexpr replay::InputTable gameInputs = {
    gameInputSources, static_cast<int>(sizeof gameInputSources / sizeof gameInputSources[0])};

}  // namespace quillon::sortie
