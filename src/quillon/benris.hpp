// Game helpers: seeded random ranges over MT19937, a random order without repetition, actor creation.
#pragma once

#include <cstdint>
#include <random>
#include <string_view>

#include "quillon/basepoint.hpp"
#include "quillon/system/actor.hpp"

namespace quillon {

// The reference MT19937 that holds its current output: seeding produces the first output at once.
class Generator {
public:
    Generator() = default;
    explicit Generator(std::uint32_t seed) { this->seed(seed); }
    // Continues from a given engine state: its next output becomes the current one.
    explicit Generator(const std::mt19937& engine) : engine_(engine), current_(engine_()) {}

    void seed(std::uint32_t s) { engine_.seed(s); current_ = engine_(); }
    std::uint32_t current() const { return current_; }
    void advance() { current_ = engine_(); }

    bool operator==(const Generator& other) const {
        return current_ == other.current_ && engine_ == other.engine_;
    }

private:
    std::mt19937 engine_;
    std::uint32_t current_ = 0;
};

// Uniform in [low, high) by bucket rejection; n = 1 returns low without touching the generator.
std::int32_t uniformInt(std::int32_t low, std::int32_t high, Generator& generator);
std::uint32_t uniformUint(std::uint32_t low, std::uint32_t high, Generator& generator);
// Uniform in [low, high): low + (largest double below high - low) * u / (2^32 - 1), never high itself.
double uniformReal(double low, double high, Generator& generator);

// The program-wide generator seeded once from the process id, the thread and the clock.
Generator& defaultGenerator();

// Visits n items in a random order, each once, drawing from its own copy of the generator.
class RandomCover {
public:
    static constexpr int maxItems = 16;
    RandomCover(int n, const Generator& generator);
    bool empty() const { return chosenCount_ > n_; }
    int front() const { return current_; }  // index 0..n-1 of the current item
    void popFront();

private:
    Generator copy_;
    int n_;
    int chosenCount_ = 0;
    int current_ = -1;
    bool chosen_[maxItems] = {};
};

// Makes actor slot `slot` a live picture and returns it.
system::Actor& createPicture(int slot, std::u16string_view textureName, bool onHUD, BasePoint basePoint,
                             double width, double height, int picX, int picY, int picNum, bool window);
// Makes actor slot `slot` a live HUD text (anchor leftTop, scale 12) and returns it.
system::Actor& createText(int slot, std::u16string_view text);

// Integer read of a common variable ("get failed" when it holds another type).
std::int32_t intVar(int slot);

}  // namespace quillon
