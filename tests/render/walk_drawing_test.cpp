// The frame loop's walk (the sprites batched, as the game draws) gives the same picture as drawing
// the actors one by one with drawActor, in ordinary play and with every table full.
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

#include "quillon/loophooks.hpp"
#include "quillon/sortie/state.hpp"
#include "quillon/system/actordraw.hpp"
#include "support/frame_readback.hpp"
#include "support/game_frame.hpp"
#include "support/scenarios.hpp"

namespace {

using namespace quillon;

using testsupport::drawFrame;

// Each frame is updated once and drawn both ways.
void compareFrames(bool worstCase, int frames) {
    testsupport::startGameWindow();
    sortie::GameState& game = sortie::gameState();
    testsupport::ScriptedInput input;
    testsupport::startFloorOne(game, input);
    if (worstCase) testsupport::fillWorstCase(game);
    testsupport::RandomPlayer player(99);
    const auto inWalk = loopHooks.drawActor;
    const auto overlay = loopHooks.drawOverlay;
    // The overlay's frame-rate line reads the clock: it would differ between any two drawings.
    loopHooks.drawOverlay = nullptr;
    testsupport::Frame inTheWalk, oneByOne;
    drawFrame(inTheWalk);  // loads the pictures and glyphs
    for (int frame = 0; frame < frames; ++frame) {
        player.chooseInput(game, input);
        input.nextFrame(testsupport::FrameEnd::update);
        drawFrame(inTheWalk);
        drawFrame(inTheWalk);
        loopHooks.drawActor = [](system::Actor& actor) { system::drawActor(actor); };
        drawFrame(oneByOne);
        drawFrame(oneByOne);
        loopHooks.drawActor = inWalk;
        const testsupport::FrameDifference d = testsupport::difference(inTheWalk, oneByOne);
        EXPECT_LE(d.largest, 1) << "frame " << frame << ", " << d.pixels << " pixels";
    }
    loopHooks.drawOverlay = overlay;
}

TEST(WalkDrawing, SamePictureInPlay) { compareFrames(false, 300); }

TEST(WalkDrawing, SamePictureWithFullTables) { compareFrames(true, 60); }

}  // namespace
