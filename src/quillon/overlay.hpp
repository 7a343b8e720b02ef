// The diagnostic layer drawn over every frame: frame rates, and on demand the variables and live actors.
#pragma once

namespace quillon {

// F1 held: the non-zero common variables. F2/F3: open the actor list and scroll it up/down by 15
// per frame; Escape closes it. Always: the frame-rate line at the bottom-left corner.
void drawOverlay();


// The actor list's state, kept from frame to frame.
extern bool actorListShown;
extern int actorListScroll;

}  // namespace quillon
