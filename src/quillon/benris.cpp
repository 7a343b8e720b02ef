// Seeded random ranges, the random cover, integer variable reads and one-call actor creation.
#include "quillon/benris.hpp"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>

#include "quillon/system/variables.hpp"
#include "util/exception.hpp"

namespace quillon {

namespace {

// The bounds arrive as text so that integer and real ranges share one message, such as
// "uniformInt: empty range [5, 5)".
[[noreturn]] void emptyRange(const char* what, const std::string& low, const std::string& high) {
    throw util::Exception(std::string(what) + ": empty range [" + low + ", " + high + ")", __FILE__, __LINE__);
}

// Bucket rejection over the generator's current output: every r in [0, n) is equally likely because
// the top remainder of the 32-bit range is drawn again.
std::uint32_t drawBelow(std::uint32_t n, Generator& generator) {
    if (n == 1) return 0;
    // Unsigned wrap makes 0u - n equal 2^32 - n, so no 64-bit arithmetic is needed. For n = 3 the
    // bucket is 1431655765, and only the output 4294967295 gives the quotient 3 and is drawn
    // again. n must not be 0, which the callers ensure by refusing empty ranges first.
    const std::uint32_t bucket = (0u - n) / n + 1u;  // floor((2^32 - n) / n) + 1
    std::uint32_t r;
    do {
        // The current output is used before advancing, so the generator is left holding a fresh
        // one. A rejected output is consumed too, so one call may advance it several times.
        r = generator.current() / bucket;
        generator.advance();
    } while (r >= n);
    return r;
}

}  // namespace

std::int32_t uniformInt(std::int32_t low, std::int32_t high, Generator& generator) {
    if (low >= high) emptyRange("uniformInt", std::to_string(low), std::to_string(high));
    // Taken unsigned because the width may not fit a signed integer: from -2147483648 to
    // 2147483647 it is 4294967295. Adding the draw to low wraps back into the signed range in the
    // same way.
    const std::uint32_t n = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(low) + drawBelow(n, generator));
}

std::uint32_t uniformUint(std::uint32_t low, std::uint32_t high, Generator& generator) {
    if (low >= high) emptyRange("uniformUint", std::to_string(low), std::to_string(high));
    return low + drawBelow(high - low, generator);
}

double uniformReal(double low, double high, Generator& generator) {
    const double below = std::nextafter(high, -std::numeric_limits<double>::infinity());
    // Written as a negated comparison so that a NaN bound is refused along with low >= high.
    if (!(low <= below)) emptyRange("uniformReal", std::to_string(low), std::to_string(high));
    const double u = generator.current();
    const double value = low + (below - low) * u / 4294967295.0;
    generator.advance();
    // At the top output the sum can round up to high itself (e.g. -0.2 + 0.39999999999999997);
    // the range stays half-open.
    return value < high ? value : below;
}

Generator& defaultGenerator() {
    static Generator generator = [] {
        const auto ticks = static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
        const auto thread = static_cast<std::uint64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
        // seed_seq keeps 32 bits of each value, so the 64-bit thread hash and clock count go in as
        // two halves; otherwise their upper bits would be lost.
        std::seed_seq mix{static_cast<std::uint32_t>(::getpid()),
                          static_cast<std::uint32_t>(thread), static_cast<std::uint32_t>(thread >> 32),
                          static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
        std::uint32_t seed = 0;
        mix.generate(&seed, &seed + 1);
        return Generator(seed);
    }();
    return generator;
}

// The caller's generator is not advanced, so two covers built from the same state with the same n
// give the same order. The first item is drawn here, which makes front() valid at once; with n = 0
// the cover is empty from the start.
RandomCover::RandomCover(int n, const Generator& generator) : copy_(generator), n_(n) {
    UTIL_ENFORCE_MSG(n >= 0 && n <= maxItems, "RandomCover: " + std::to_string(n) + " items");
    popFront();
}

void RandomCover::popFront() {
    // A count of n_ means that the last item is still at the front, so the end needs a value of
    // its own, n_ + 1. With n = 3 the constructor makes the count 1, two pops make it 3, and the
    // third makes it 4, which empty() reports.
    if (chosenCount_ >= n_) {
        chosenCount_ = n_ + 1;
        return;
    }
    int k = n_ - chosenCount_;
    // One pass picks evenly among the items left: with three, the first is taken with chance 1/3,
    // the second with 2/3 * 1/2 = 1/3, and the third otherwise.
    for (int i = 0; i < n_; ++i) {
        if (chosen_[i]) continue;
        // k counts the unchosen items from here on, so the last one is taken without a draw.
        if (uniformInt(0, k, copy_) == 0) {
            chosen_[i] = true;
            current_ = i;
            ++chosenCount_;
            return;
        }
        --k;
    }
}

system::Actor& createPicture(int slot, std::u16string_view textureName, bool onHUD, BasePoint basePoint,
                             double width, double height, int picX, int picY, int picNum, bool window) {
    system::Actor& actor = system::variables.actor[slot];
    // The slot may have held another actor, so it is reset before the new fields are written;
    // fields not set below keep what the reset gives them.
    system::reset(actor);
    actor.value.assign(textureName);
    actor.type = system::Actor::Type::picture;
    actor.onHUD = onHUD;
    actor.centerpoint = basePoint;
    actor.scale.x = width;
    actor.scale.y = height;
    actor.pic = {picX, picY, picNum};
    actor.window = window;
    return actor;
}

system::Actor& createText(int slot, std::u16string_view text) {
    system::Actor& actor = system::variables.actor[slot];
    system::reset(actor);
    actor.value.assign(text);
    actor.type = system::Actor::Type::text;
    actor.onHUD = true;
    actor.scale.x = 12;
    actor.scale.y = 12;
    actor.centerpoint = BasePoint::leftTop;
    return actor;
}

std::int32_t intVar(int slot) { return system::variables.common[slot].get<std::int32_t>(); }

}  // namespace quillon
