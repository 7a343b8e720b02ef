// The end screen's other ways back to the title: Enter, Space, a left click, the pad's A and Start
// press the Esc the game reads there, so that the game and its recordings know only Esc.
#pragma once

namespace app {

// Once a frame in the Esc routing, after the input sources wrote the state and before the recorder
// copies it. After half a second of the end screen on top, and once every one of those keys and
// buttons is up (a fire button held through the last life lost is no answer), a press of one of
// them presses Esc. The pad's Start never pauses there (the keyboard's P does, as it always has).
void pressEscapeOnEndScreen(bool endScreenOnTop);

}  // namespace app
