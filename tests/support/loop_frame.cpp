// One frame of the program's loop from a given key state.
#include "support/loop_frame.hpp"

#include <GL/gl.h>

#include "quillon/gamemain.hpp"
#include "quillon/loophooks.hpp"
#include "util/keyboard.hpp"
#include "util/mouse.hpp"

namespace testsupport {

using quillon::GameMain;
using util::Keyboard;

// A false from pollEvents does not cut the frame short: the steps up to end still run, and the
// caller decides whether to stop.
bool loopFrame(const std::uint8_t* const keys, const FrameEnd end) {
    const bool running = GameMain::pollEvents();
    Keyboard::sample(keys, Keyboard::keyCount);
    util::Mouse::advanceFrame();
    GameMain::completeInput();
    if (end == FrameEnd::input) return running;
    GameMain::update();
    if (end == FrameEnd::update) return running;
    GameMain::draw();
    if (quillon::loopHooks.afterDraw != nullptr) quillon::loopHooks.afterDraw();
    glFinish();
    return running;
}

bool loopFrame(const std::initializer_list<int> down, const FrameEnd end) {
    // Starts with every key up; each key in down is used as an index and must lie below
    // Keyboard::keyCount.
    std::uint8_t keys[Keyboard::keyCount] = {};
    for (const int key : down) keys[key] = 1;
    return loopFrame(keys, end);
}

}  // namespace testsupport
