// The batched drawing against the old one, actor by actor, in one window: each state is updated once
// and drawn both ways, and the read-back frames are compared. Floor-1 play, the full tables, every
// sprite turned by an odd angle and pushed across the edges of the view, sprites tinted and
// see-through, the end screen and the debug lists over it, at 640 x 480 and at the doubled window.
//
// Each way draws twice and keeps its second picture (text leaves wrap modes behind it, see
// walk_drawing_test.cpp), and the ways may differ by one step of a colour channel. Two things do:
// Mesa's renderer itself now and then, between two drawings of one scene, and the edges of the
// linearly filtered glyphs of the main font, whose texture coordinates in the atlas round a little
// differently from those in their own texture (some 180 pixels a frame with the HUD's texts). A
// corner a pixel off, a triangle split the other way, a wrong cell, texel or colour differ by more.
#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>

#include <functional>
#include <random>
#include <string>

#include "quillon/window.hpp"
#include "quillon/overlay.hpp"
#include "quillon/sortie/flow.hpp"
#include "quillon/sortie/state.hpp"
#include "util/quadbatch.hpp"
#include "quillon/system/variables.hpp"
#include "support/frame_readback.hpp"
#include "support/game_frame.hpp"
#include "support/scenarios.hpp"

namespace {

using namespace quillon;

// The second of two drawings, into frame.
void drawWith(bool batched, testsupport::Frame& frame) {
    util::QuadBatch::enabled = batched;
    testsupport::drawFrame(frame);
    testsupport::drawFrame(frame);
    util::QuadBatch::enabled = true;
}

void setWindowScale(int scale) {
    screenWidth = 640 * scale;
    screenHeight = 480 * scale;
    ASSERT_NE(quillon::openVideoMode(screenWidth, screenHeight, {32, 24, 16}), nullptr);
}

class BatchDrawing : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        testsupport::startGameWindow();
        setWindowScale(GetParam());
    }
    void TearDown() override {
        actorListShown = false;
        setWindowScale(1);
    }

    // Runs `frames` updates from the current state, `turn` (if any) changing the actors after each,
    // and compares both ways' frames.
    void compareFrames(int frames, std::uint32_t seed, const std::function<void()>& afterUpdate = nullptr) {
        testsupport::RandomPlayer player(seed);
        testsupport::Frame oneByOne, batched;
        drawWith(true, batched);  // pictures and glyphs loaded
        int differing = 0;
        for (int frame = 0; frame < frames; ++frame) {
            player.chooseInput(game, input);
            input.nextFrame(testsupport::FrameEnd::update);
            if (afterUpdate) afterUpdate();
            // The batched way first, as this test has always drawn them: the other way round, a HUD
            // text of the first frames after the floor's start differs by 9 steps, which the second
            // drawing of a way does not wash out.
            drawWith(true, batched);
            drawWith(false, oneByOne);
            const testsupport::FrameDifference d = testsupport::difference(oneByOne, batched);
            EXPECT_LE(d.largest, 1) << "frame " << frame << ": " << d.pixels << " pixels differ, by "
                                    << d.largest << " at (" << d.x << ", " << d.y << ")";
            differing += d.pixels;
        }
        RecordProperty("pixels_differing_by_one_step", std::to_string(differing));
    }

    sortie::GameState& game = sortie::gameState();
    testsupport::ScriptedInput input;
};

TEST_P(BatchDrawing, FloorOnePlay) {
    testsupport::startFloorOne(game, input);
    compareFrames(GetParam() == 1 ? 300 : 60, 7);
}

TEST_P(BatchDrawing, FullTables) {
    testsupport::startFloorOne(game, input);
    testsupport::fillWorstCase(game);
    compareFrames(GetParam() == 1 ? 60 : 20, 8);
}

// Corpses turn in steps of 30 degrees and forks along their way; here every sprite gets an odd angle,
// and a quarter of them are moved onto the edges of the view, where GL splits a quad the other way.
TEST_P(BatchDrawing, TurnedSpritesAcrossTheEdges) {
    testsupport::startFloorOne(game, input);
    testsupport::fillWorstCase(game, 3);
    std::mt19937 random(11);
    compareFrames(20, 9, [&random] {
        std::uniform_real_distribution<double> angle(-360, 360), edge(-20, 20);
        system::variables.actor.forEach([&](system::Actor& a, int slot) {
            if (a.died || a.type != system::Actor::Type::picture || slot == 0) return 0;
            a.roll.z = angle(random);
            switch (slot % 8) {
            case 0: a.position.x = (a.onHUD ? 640 : 320) + edge(random); break;
            case 1: a.position.y = (a.onHUD ? 0 : -240) + edge(random); break;
            default: break;
            }
            return 0;
        });
    });
}

// Every picture in white, in an opaque tint or see-through, chosen anew each frame: hard cells go
// unblended only when opaque, white ones skip the colour's multiply, and runs split where either changes.
TEST_P(BatchDrawing, TintedAndSeeThroughSprites) {
    testsupport::startFloorOne(game, input);
    testsupport::fillWorstCase(game, 3);
    std::mt19937 random(13);
    compareFrames(20, 14, [&random] {
        std::uniform_real_distribution<double> channel(0, 1);
        system::variables.actor.forEach([&](system::Actor& a, int) {
            if (a.died || a.type != system::Actor::Type::picture) return 0;
            switch (random() % 3) {
            case 0: a.color = {1, 1, 1, 1}; break;
            case 1: a.color = {channel(random), channel(random), channel(random), 1}; break;
            default: a.color = {1, 1, 1, channel(random)}; break;
            }
            return 0;
        });
    });
}

// Text over pictures: the end screen's texts with the variable list (F1 held) over them.
TEST_P(BatchDrawing, EndScreenWithTheVariableList) {
    testsupport::startFloorOne(game, input);
    game.units[0].alive = false;
    input.holdKey(SDLK_F1);
    compareFrames(30, 10);
}

// The title screen under the actor list (F2), its longest text.
TEST_P(BatchDrawing, TitleWithTheActorList) {
    sortie::resetGame(game);
    actorListShown = true;
    compareFrames(30, 12);
}

INSTANTIATE_TEST_SUITE_P(WindowScale, BatchDrawing, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& scale) {
                             return scale.param == 1 ? std::string("Single") : std::string("Doubled");
                         });

}  // namespace
