// The texts of the end screens: labels, congratulations and the hints after a lost game.
#pragma once

#include <cstdint>
#include <string_view>

#include "quillon/language.hpp"

namespace quillon::sortie {

// Followed by the floor reached and the score in decimal.
extern const Translated reachedFloorLabel;
extern const Translated scoreLabel;

// A cleared game's message, then one of the two hints (easy mode, normal mode).
extern const Translated clearedMessage;
extern const Translated easyClearHint;
extern const Translated normalClearHint;

// Ends every end-screen message.
extern const Translated backToTitle;

// The hint about the monsters of the floor where the game was lost; empty in endless mode.
std::u16string_view lostGameHint(std::int32_t floor, bool endless);

}  // namespace quillon::sortie
