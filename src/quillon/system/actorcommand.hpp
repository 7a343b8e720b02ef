// A timed change of one actor (fade, text, move, scale, turn, recolour) that its owner applies once a frame.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "quillon/system/actor.hpp"

namespace quillon::system {

// Values 3, 4 and 10 name no change: such a command finishes on its first active frame.
enum class ActorCommandTarget : std::int32_t {
    none = 0,  // never finishes
    fadeOut = 1,
    setText = 2,
    moveTo = 5,
    moveBy = 6,
    scaleTo = 7,
    rollTo = 8,
    colorTo = 9,
};

class ActorCommand {
public:
    virtual ~ActorCommand() = default;

    // Back to the start values, except valid and the last two destination and all origin values.
    virtual void clear();
    // One frame: waits out the delay, then moves the actor's field one equal step towards the
    // destination; the fadeFrame-th active frame sets the exact end value and finishes. A finished
    // command repeats its last step, so the owner stops calling it once finished is true.
    virtual void apply(Actor& actor);

    // Every factory returns a valid command; a fadeFrame of 1 or less jumps on the first active frame.
    static ActorCommand makeFadeOut(std::int32_t fadeFrame, std::int32_t delayFrame);
    static ActorCommand makeSetText(std::int32_t fadeFrame, std::int32_t delayFrame, std::u16string_view text);
    static ActorCommand makeMoveTo(std::int32_t fadeFrame, std::int32_t delayFrame, double x, double y, double z);
    // The offset is added to the actor's position on the first active frame; the command then reads moveTo.
    static ActorCommand makeMoveBy(std::int32_t fadeFrame, std::int32_t delayFrame, double x, double y, double z);
    static ActorCommand makeScaleTo(std::int32_t fadeFrame, std::int32_t delayFrame, double x, double y, double z);
    static ActorCommand makeRollTo(std::int32_t fadeFrame, std::int32_t delayFrame, double x, double y, double z);
    static ActorCommand makeColorTo(std::int32_t fadeFrame, std::int32_t delayFrame,
                                    double r, double g, double b, double a);

    static constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

    bool valid = false;
    bool finished = false;
    bool started = false;  // the first active frame (after the delay) has run
    ActorCommandTarget target = ActorCommandTarget::none;
    std::int32_t fadeFrame = 1;   // active frames the change takes
    std::int32_t elapsed = 0;     // active frames run so far
    std::int32_t delayFrame = 0;  // frames still to wait
    std::u16string newText;
    double destination[4] = {0, 0, notANumber, notANumber};  // x, y, z or r, g, b, a; moveBy: the offset
    double origin[4] = {notANumber, notANumber, notANumber, notANumber};  // the field when the change began

private:
    static ActorCommand make(ActorCommandTarget target, std::int32_t fadeFrame, std::int32_t delayFrame,
                             double a, double b, double c, double d);
    // The equal-step change of the fields in f (three or four of them).
    void step(double* const* f, int components, bool first);
    void finish();
};

}  // namespace quillon::system
