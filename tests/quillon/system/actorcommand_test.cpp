// Actor commands: delay, equal steps, exact end values, moveBy turning into moveTo, fade and text.
#include <gtest/gtest.h>

#include <cmath>

#include "quillon/system/actorcommand.hpp"

namespace quillon::system {
namespace {

// Applies commands to an actor by hand, one call of apply per frame, and checks both the actor and
// the command's own progress. A command first counts down its delay, then changes its target field
// in equal steps, and on the last frame writes the end value and marks itself finished and no
// longer valid. Each test starts from a reset actor, so the steps are computed from known defaults
// such as scale 20 and alpha 1.
Actor freshActor() {
    Actor a;
    reset(a);
    return a;
}

TEST(ActorCommandMove, ReachesTheDestinationInEqualSteps) {
    Actor a = freshActor();
    // Four frames without delay, so x moves by 8 / 4 = 2 per call.
    ActorCommand c = ActorCommand::makeMoveTo(4, 0, 8, -4, 2);
    EXPECT_TRUE(c.valid);
    const double xs[] = {2, 4, 6, 8};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(c.finished);
        c.apply(a);
        EXPECT_DOUBLE_EQ(a.position.x, xs[i]) << "call " << i + 1;
    }
    // Exact here, while the steps on the way allow rounding: the last frame sets the destination
    // itself.
    EXPECT_EQ(a.position.x, 8);
    EXPECT_EQ(a.position.y, -4);
    EXPECT_EQ(a.position.z, 2);
    EXPECT_TRUE(c.finished);
    EXPECT_FALSE(c.valid);
    EXPECT_EQ(c.elapsed, 4);
}

TEST(ActorCommandMove, KeepsAChangeMadeMeanwhileUntilTheLastFrame) {
    Actor a = freshActor();
    ActorCommand c = ActorCommand::makeMoveTo(4, 0, 8, 0, 0);
    c.apply(a);
    // Steps are added to the current position, so an outside change survives, 2 + 100 + 2 = 104,
    // until the last frame overwrites it with 8.
    a.position.x += 100;
    c.apply(a);
    EXPECT_DOUBLE_EQ(a.position.x, 104);
    c.apply(a);
    c.apply(a);
    EXPECT_EQ(a.position.x, 8);
}

TEST(ActorCommandDelay, WaitsBeforeTheFirstStep) {
    Actor a = freshActor();
    // Two frames after a delay of three: calls 1 to 3 leave the scale at 20, call 4 adds (40 - 20)
    // / 2 and call 5 arrives at 40.
    ActorCommand c = ActorCommand::makeScaleTo(2, 3, 40, 40, 40);
    for (int i = 0; i < 3; ++i) {
        c.apply(a);
        EXPECT_EQ(a.scale.x, 20) << "call " << i + 1;
        EXPECT_FALSE(c.started);
    }
    c.apply(a);
    EXPECT_TRUE(c.started);
    EXPECT_DOUBLE_EQ(a.scale.x, 30);
    c.apply(a);
    EXPECT_EQ(a.scale.x, 40);
    EXPECT_TRUE(c.finished);
}

TEST(ActorCommandMoveBy, AddsTheOffsetAndBecomesMoveTo) {
    Actor a = freshActor();
    a.position.x = 5;
    ActorCommand c = ActorCommand::makeMoveBy(2, 0, 10, 0, 0);
    c.apply(a);
    // The offset is resolved once, on the first active call: 5 + 10 = 15 becomes a fixed
    // destination, reached by way of 10.
    EXPECT_EQ(c.target, ActorCommandTarget::moveTo);
    EXPECT_DOUBLE_EQ(a.position.x, 10);
    c.apply(a);
    EXPECT_EQ(a.position.x, 15);
    EXPECT_TRUE(c.finished);
}

TEST(ActorCommandFadeOut, HalvesThenReachesZero) {
    Actor a = freshActor();
    ActorCommand c = ActorCommand::makeFadeOut(2, 0);
    c.apply(a);
    EXPECT_DOUBLE_EQ(a.color.a, 0.5);
    EXPECT_FALSE(c.finished);
    c.apply(a);
    EXPECT_EQ(a.color.a, 0);
    EXPECT_TRUE(c.finished);
}

TEST(ActorCommandSetText, ReplacesTheWholeTextOnTheFirstActiveCall) {
    Actor a = freshActor();
    a.value = u"old text that is long";
    // The duration of 5 has no effect on a text: after one call of delay it is replaced whole, and
    // elapsed stays 0.
    ActorCommand c = ActorCommand::makeSetText(5, 1, u"新");
    c.apply(a);
    EXPECT_EQ(a.value, u"old text that is long");
    c.apply(a);
    EXPECT_EQ(a.value, u"新");
    EXPECT_TRUE(c.finished);
    EXPECT_FALSE(c.valid);
    EXPECT_EQ(c.elapsed, 0);
}

TEST(ActorCommandColor, MovesAllFourChannels) {
    Actor a = freshActor();
    ActorCommand c = ActorCommand::makeColorTo(1, 0, 0.25, 0.5, 0.75, 0);
    c.apply(a);
    EXPECT_EQ(a.color.r, 0.25);
    EXPECT_EQ(a.color.g, 0.5);
    EXPECT_EQ(a.color.b, 0.75);
    EXPECT_EQ(a.color.a, 0);
    EXPECT_TRUE(c.finished);
}

TEST(ActorCommandTargets, NoneNeverFinishesAndUnnamedTargetsFinishAtOnce) {
    Actor a = freshActor();
    ActorCommand none;
    for (int i = 0; i < 5; ++i) none.apply(a);
    EXPECT_FALSE(none.finished);
    // An empty command does not even count frames, so waiting for it to finish would never end.
    EXPECT_EQ(none.elapsed, 0);

    for (const int value : {3, 4, 10}) {
        ActorCommand c = ActorCommand::makeRollTo(3, 0, 90, 0, 0);
        // The cast gives the command a target that no step handles. It finishes in one call
        // despite its three frames, and the roll stays untouched.
        c.target = static_cast<ActorCommandTarget>(value);
        c.apply(a);
        EXPECT_TRUE(c.finished) << value;
        EXPECT_EQ(a.roll.x, 0) << value;
    }
}

TEST(ActorCommandClear, RestoresStartValuesButKeepsValid) {
    ActorCommand c = ActorCommand::makeSetText(4, 2, u"text");
    Actor a = freshActor();
    c.apply(a);
    c.clear();
    // clear leaves valid alone, so a caller that wants the command out of use has to reset that
    // flag itself.
    EXPECT_TRUE(c.valid);
    EXPECT_FALSE(c.finished);
    EXPECT_FALSE(c.started);
    EXPECT_EQ(c.target, ActorCommandTarget::none);
    EXPECT_EQ(c.fadeFrame, 1);
    EXPECT_EQ(c.elapsed, 0);
    EXPECT_EQ(c.delayFrame, 0);
    EXPECT_TRUE(c.newText.empty());
    EXPECT_EQ(c.destination[0], 0);
    EXPECT_EQ(c.destination[1], 0);
    EXPECT_TRUE(std::isnan(ActorCommand().origin[0]));
}

}  // namespace
}  // namespace quillon::system
