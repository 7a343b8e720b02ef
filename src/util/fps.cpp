// Frame pacer: the schedule, the backlog rule and the two measured rates.
#include "util/fps.hpp"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "util/exception.hpp"

namespace util {

namespace {

std::uint32_t sdlTicks() { return SDL_GetTicks(); }
void sdlDelay(const std::uint32_t ms) { SDL_Delay(ms); }

}  // namespace

FPS::TicksFunction FPS::getTicks = &sdlTicks;
FPS::DelayFunction FPS::delay = &sdlDelay;
int FPS::targetFps = 60;
double FPS::frameInterval = 1000.0 / 60;
double FPS::startTicks = 0;
double FPS::nextFrameTime = 0;
double FPS::measuredFps = 0;
double FPS::smoothedFps = 0;
RingBuffer FPS::frameTimes;
bool FPS::unpaced = false;

void FPS::setUp(const TicksFunction ticks, const DelayFunction sleep) {
    getTicks = ticks != nullptr ? ticks : &sdlTicks;
    delay = sleep != nullptr ? sleep : &sdlDelay;
    targetFps = 60;
    measuredFps = 0;
    smoothedFps = 0;
    startTicks = getTicks();
    nextFrameTime = 0;
    frameInterval = 1000.0 / targetFps;
    frameTimes = RingBuffer{};
    unpaced = false;
    const char* const pace = std::getenv("QUILLON_UNPACED");
    if (pace != nullptr && std::string(pace) != "0") {
        if (std::string(pace) != "1") {
            UTIL_THROW(Exception, "QUILLON_UNPACED is \"" + std::string(pace) + "\", not 1 or 0");
        }
        unpaced = true;
    }
}

std::uint32_t FPS::elapsed() {
    const double since = static_cast<double>(getTicks()) - startTicks;
    return since < 0 ? 0 : static_cast<std::uint32_t>(since);
}

void FPS::step() {
    const std::uint32_t t1 = elapsed();
    smoothedFps = smoothedFps * 29 / 30 + (1000 / std::max(t1 - nextFrameTime, 1.0)) / 30;

    const double target = nextFrameTime + frameInterval;
    // This reading skips the unsigned conversion: being late must give a negative wait.
    const int wait = static_cast<int>(target - (static_cast<double>(getTicks()) - startTicks));
    if (wait > 0 && !unpaced) delay(static_cast<std::uint32_t>(wait));

    const std::uint32_t t3 = elapsed();
    // Unsigned difference: while fewer than targetFps frames are recorded the entry is 0; equal
    // entries give an infinite rate, which is only ever displayed.
    const std::uint32_t span = t3 - frameTimes.newest(static_cast<std::size_t>(targetFps));
    measuredFps = targetFps * 1000.0 / static_cast<double>(span);
    frameTimes.push(t3);

    // More than 200 ms behind: give up the backlog instead of running a burst of catch-up frames.
    if (wait < -200 || unpaced) {
        nextFrameTime = t3;
    } else {
        nextFrameTime += frameInterval;
    }
}

void FPS::restartSchedule() { nextFrameTime = elapsed(); }

}  // namespace util
