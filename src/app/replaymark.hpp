// The REPLAY mark at the bottom right while a recording is watched.
#pragma once

namespace app {

// A text actor in its own slot, made when shown and given back when hidden.
void showReplayMark(bool shown);

}  // namespace app
