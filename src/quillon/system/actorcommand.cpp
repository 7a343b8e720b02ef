// Timed actor changes: delay, equal steps towards the destination, exact end value on the last frame.
#include "quillon/system/actorcommand.hpp"

namespace quillon::system {

// A command changes one property of an actor over a number of frames. A factory fills in target,
// timing and destination; the owner then calls apply once a frame, which counts down the delay and
// hands numeric changes to step, while text and fade-out are handled in place. The start values
// are read on the first active frame, not at creation, so whatever happens to the actor during the
// delay is respected. The last frame ends in finish, which tells the owner to stop.
void ActorCommand::clear() {
    finished = false;
    started = false;
    target = ActorCommandTarget::none;
    fadeFrame = 1;
    elapsed = 0;
    delayFrame = 0;
    newText.clear();
    destination[0] = 0;
    destination[1] = 0;
}

// Components a target doesn't use are passed as NaN; step reads only as many as apply asks for, so
// they never reach the actor.
ActorCommand ActorCommand::make(ActorCommandTarget target, std::int32_t fadeFrame, std::int32_t delayFrame,
                                double a, double b, double c, double d) {
    ActorCommand command;
    command.valid = true;
    command.target = target;
    command.fadeFrame = fadeFrame;
    command.delayFrame = delayFrame;
    command.destination[0] = a;
    command.destination[1] = b;
    command.destination[2] = c;
    command.destination[3] = d;
    return command;
}

ActorCommand ActorCommand::makeFadeOut(std::int32_t fadeFrame, std::int32_t delayFrame) {
    // The zeros are placeholders: apply fades towards a fixed alpha of 0 and doesn't read the
    // destination.
    return make(ActorCommandTarget::fadeOut, fadeFrame, delayFrame, 0, 0, notANumber, notANumber);
}

ActorCommand ActorCommand::makeSetText(std::int32_t fadeFrame, std::int32_t delayFrame, std::u16string_view text) {
    // The fadeFrame is stored but has no effect on text, which is replaced whole on the first
    // active frame.
    ActorCommand command = make(ActorCommandTarget::setText, fadeFrame, delayFrame, 0, 0, notANumber, notANumber);
    command.newText = text;
    return command;
}

ActorCommand ActorCommand::makeMoveTo(std::int32_t fadeFrame, std::int32_t delayFrame, double x, double y, double z) {
    return make(ActorCommandTarget::moveTo, fadeFrame, delayFrame, x, y, z, notANumber);
}

ActorCommand ActorCommand::makeMoveBy(std::int32_t fadeFrame, std::int32_t delayFrame, double x, double y, double z) {
    return make(ActorCommandTarget::moveBy, fadeFrame, delayFrame, x, y, z, notANumber);
}

ActorCommand ActorCommand::makeScaleTo(std::int32_t fadeFrame, std::int32_t delayFrame, double x, double y, double z) {
    return make(ActorCommandTarget::scaleTo, fadeFrame, delayFrame, x, y, z, notANumber);
}

ActorCommand ActorCommand::makeRollTo(std::int32_t fadeFrame, std::int32_t delayFrame, double x, double y, double z) {
    return make(ActorCommandTarget::rollTo, fadeFrame, delayFrame, x, y, z, notANumber);
}

ActorCommand ActorCommand::makeColorTo(std::int32_t fadeFrame, std::int32_t delayFrame,
                                       double r, double g, double b, double a) {
    return make(ActorCommandTarget::colorTo, fadeFrame, delayFrame, r, g, b, a);
}

void ActorCommand::finish() {
    finished = true;
    valid = false;
}

void ActorCommand::step(double* const* f, int components, bool first) {
    if (first) {
        // The origin stays fixed for the whole change, which keeps every step the same size
        // although the fields themselves move.
        for (int i = 0; i < components; ++i) origin[i] = *f[i];
    }
    // From 0 to 100 with a fadeFrame of 4, the frames give 25, 50, 75 and then exactly 100. A
    // fadeFrame of 1 or less ends here at once, so the division below never meets zero.
    if (elapsed + 1 >= fadeFrame) {
        // Assigned, not added, which removes rounding errors and also any offset the game added on
        // the way: 7 added early shows as 82 on the third frame, then snaps to 100.
        for (int i = 0; i < components; ++i) *f[i] = destination[i];
        finish();
    } else {
        // Added to the current value, so a change the game makes meanwhile is kept and carried along.
        for (int i = 0; i < components; ++i) *f[i] += (destination[i] - origin[i]) / fadeFrame;
    }
    ++elapsed;
}

void ActorCommand::apply(Actor& actor) {
    // A delay of 2 lets two calls pass without effect; the third is the first active frame.
    if (delayFrame > 0) {
        --delayFrame;
        return;
    }
    // Must be read before started is set, or step would never record the origin.
    const bool first = !started;
    started = true;
    switch (target) {
    case ActorCommandTarget::none:
        return;
    case ActorCommandTarget::setText:
        // Emptied and appended to, so the actor's text buffer can be reused.
        actor.value.clear();
        actor.value += newText;
        finish();
        return;
    case ActorCommandTarget::moveBy:
        // Turns the offset into an absolute destination: position 10 with offset 5 becomes 15.
        destination[0] += actor.position.x;
        destination[1] += actor.position.y;
        destination[2] += actor.position.z;
        // Without this switch the position would be added again on every later frame.
        target = ActorCommandTarget::moveTo;
        [[fallthrough]];
    case ActorCommandTarget::moveTo: {
        double* const f[] = {&actor.position.x, &actor.position.y, &actor.position.z};
        step(f, 3, first);
        return;
    }
    case ActorCommandTarget::scaleTo: {
        double* const f[] = {&actor.scale.x, &actor.scale.y, &actor.scale.z};
        step(f, 3, first);
        return;
    }
    case ActorCommandTarget::rollTo: {
        double* const f[] = {&actor.roll.x, &actor.roll.y, &actor.roll.z};
        step(f, 3, first);
        return;
    }
    case ActorCommandTarget::colorTo: {
        double* const f[] = {&actor.color.r, &actor.color.g, &actor.color.b, &actor.color.a};
        step(f, 4, first);
        return;
    }
    case ActorCommandTarget::fadeOut: {
        // Only the alpha is recorded, as colour and the other origin entries play no part in a
        // fade-out.
        if (first) origin[3] = actor.color.a;
        if (elapsed + 1 >= fadeFrame) {
            actor.color.a = 0;
            finish();
        } else {
            // Takes away an equal share of the starting alpha: 0.8 over 4 frames gives 0.6, 0.4,
            // 0.2 and then the exact 0 above.
            actor.color.a -= origin[3] / fadeFrame;
        }
        ++elapsed;
        return;
    }
    }
    // 3, 4, 10 and any other value name no change.
    finish();
}

}  // namespace quillon::system
