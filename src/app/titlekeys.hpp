// The title's line of the keys the player moved: the instructions are a picture of the default keys,
// so once a key is bound elsewhere the title says which keys play. With the defaults it shows nothing
// and the title is as it always was.
#pragma once

namespace app {

// Over the title screen, above its instructions; in screen space, allocating nothing.
void drawMovedKeys();

}  // namespace app
