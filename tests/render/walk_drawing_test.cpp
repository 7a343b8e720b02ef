// The frame loop keeps the texturing state from one picture to the next: the picture is the same as
// drawing the actors one by one with drawActor, in ordinary play and with every table full.
//
// Drawing text sets the wrap mode of whichever texture is bound when it starts and ends, so a glyph
// drawn with linear filtering may look a shade different depending on what was drawn before. Each
// way is therefore drawn twice and its second picture kept: both then start from the state their
// own way leaves behind, which is the same when the ways make the same GL calls that matter.
// Beyond that, Mesa's software renderer is not bit-for-bit repeatable: two drawings of one scene
// the same way now and then differ by one step of a colour channel, along the edge of one of its
// 64-pixel tiles. The ways may differ by that much and no more: a sprite a pixel out of place, a
// wrong cell, colour or texture differs by far more.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "quillon/gamemain.hpp"
#include "quillon/sortie/state.hpp"
#include "quillon/system/actordraw.hpp"
#include "support/game_frame.hpp"
#include "support/scenarios.hpp"

namespace {

using namespace quillon;

std::vector<std::uint8_t> drawnFrame() {
    GameMain::draw();
    glFinish();
    std::vector<std::uint8_t> pixels(640 * 480 * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The largest difference of a colour channel, and how many pixels differ at all.
struct Difference {
    int largest = 0;
    int pixels = 0;
};

Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    Difference d;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int pixel = 0;
        for (std::size_t c = i; c < i + 3; ++c) pixel = std::max(pixel, std::abs(a[c] - b[c]));
        d.largest = std::max(d.largest, pixel);
        d.pixels += pixel > 0 ? 1 : 0;
    }
    return d;
}

// Each frame is updated once and drawn both ways.
void compareFrames(bool worstCase, int frames) {
    testsupport::startGameWindow();
    sortie::GameState& game = sortie::gameState();
    testsupport::ScriptedInput input;
    testsupport::startFloorOne(game, input);
    if (worstCase) testsupport::fillWorstCase(game);
    testsupport::RandomPlayer player(99);
    const auto inWalk = gameHooks.drawActor;
    const auto overlay = gameHooks.drawOverlay;
    // The overlay's frame-rate line reads the clock: it would differ between any two drawings.
    gameHooks.drawOverlay = nullptr;
    drawnFrame();  // loads the pictures and glyphs
    for (int frame = 0; frame < frames; ++frame) {
        player.chooseInput(game, input);
        input.nextFrame();
        GameMain::update();
        drawnFrame();
        const std::vector<std::uint8_t> inTheWalk = drawnFrame();
        gameHooks.drawActor = [](system::Actor& actor) { system::drawActor(actor); };
        drawnFrame();
        const std::vector<std::uint8_t> oneByOne = drawnFrame();
        gameHooks.drawActor = inWalk;
        const Difference d = compare(inTheWalk, oneByOne);
        EXPECT_LE(d.largest, 1) << "frame " << frame << ", " << d.pixels << " pixels";
    }
    gameHooks.drawOverlay = overlay;
}

TEST(WalkDrawing, SamePictureInPlay) { compareFrames(false, 300); }

TEST(WalkDrawing, SamePictureWithFullTables) { compareFrames(true, 60); }

}  // namespace
