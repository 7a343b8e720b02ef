// Frame pacer: keeps the loop on a 1000/60 ms grid and measures two frame rates for the overlay.
#pragma once

#include <cstdint>

#include "util/ringbuffer.hpp"

namespace util {

class FPS {
public:
    using TicksFunction = std::uint32_t (*)();
    using DelayFunction = void (*)(std::uint32_t);

    // Installs the clock and the sleep (SDL's unless a test passes a fake clock) and starts the
    // schedule at the current tick count. QUILLON_UNPACED=1 in the environment runs the frames back
    // to back, never sleeping, so that a test of the real program plays a recording's frames as fast
    // as they are drawn ("0" or unset: paced; anything else is an error).
    static void setUp(TicksFunction ticks = nullptr, DelayFunction sleep = nullptr);

    // Called once per frame right after the buffer swap; sleeps until the next scheduled start.
    static void step();
    // Starts the schedule afresh from now, as after a pause: the frames that were not run while the
    // loop stood still are not owed, so no burst of catch-up frames follows.
    static void restartSchedule();

    static TicksFunction getTicks;
    static DelayFunction delay;
    static int targetFps;
    static double frameInterval;  // ms between scheduled frame starts, kept fractional
    static double startTicks;     // ms, origin of every time below
    static double nextFrameTime;  // ms since startTicks: scheduled start of the frame being finished
    static double measuredFps;    // over the last targetFps frames
    static double smoothedFps;    // rate the frame work alone would allow, running average
    static RingBuffer frameTimes;  // frame end times, ms since startTicks
    static bool unpaced;

private:
    // getTicks() - startTicks as unsigned 32-bit ms; a clock reading before the start gives 0.
    static std::uint32_t elapsed();
};

}  // namespace util
