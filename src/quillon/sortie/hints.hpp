// The texts of the end screens: labels, congratulations and the hints after a lost game.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillon::sortie {

// Followed by the floor reached and the score in decimal.
extern const std::u16string_view reachedFloorLabel;
extern const std::u16string_view scoreLabel;

// A cleared game's message, then one of the two hints (easy mode, normal mode).
extern const std::u16string_view clearedMessage;
extern const std::u16string_view easyClearHint;
extern const std::u16string_view normalClearHint;

// Ends every end-screen message.
extern const std::u16string_view backToTitle;

// The hint about the monsters of the floor where the game was lost; empty in endless mode.
std::u16string_view lostGameHint(std::int32_t floor, bool endless);

}  // namespace quillon::sortie
