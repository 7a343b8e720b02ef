// Attract mode: after half a minute without input on the title screen, the best recorded run of
// the title's mode plays with the REPLAY mark; any key, click or pad button (or the run's end) gives
// the title back exactly as it was, its recording going on as if nothing had played.
#pragma once

#include <SDL/SDL_events.h>

#include <optional>

#include "app/bestruns/keepbest.hpp"
#include "app/names.hpp"

namespace app::bestruns {

// Frames without input on the title screen before the best run plays: 30 seconds.
inline constexpr int attractIdleFrames = 30 * 60;

// From now on an idle title screen plays the best runs in files (attract = on in settings.txt);
// nothing: it stays idle. The title waits attractIdleFrames, or QUILLON_ATTRACT_DELAY seconds when
// that is set (a whole number from 1 to 3600), so that a test of the real program need not wait
// half a minute; any other value of it is an error.
void offerAttract(const std::optional<BestRunFiles>& files);

// Every event of the frame: a key, a mouse button or a pad button stops the run playing; those,
// the mouse's motion and the pad's sticks and hat keep the title from being idle.
void attractEvent(const SDL_Event& event);

// Before the shell's controls step: counts the idle frames and starts the run, or stops it on input.
// True for the frame whose input stopped it: held, so that neither the title's game nor its
// recording sees that key.
bool attractStep(GameState& game);
bool attractPlaying();

}  // namespace app::bestruns
