// State of one key or mouse button: whether it is down and for how many frames it has been so.
#pragma once

namespace util {

struct ButtonState {
    bool pressed = false;
    int frames = 0;  // frames in the present state, counting the current one

    bool pressedThisFrame() const { return pressed && frames == 1; }
    bool releasedThisFrame() const { return !pressed && frames == 1; }
};

}  // namespace util
