// One number for the whole game state: the replay check prints it, tests pin whole floors with it.
#include "quillon/sortie/statehash.hpp"

#include <cstddef>
#include <type_traits>

#include "quillon/benris.hpp"

namespace quillon::sortie {

namespace {

class Fnv {
public:
    // A value's bytes as they lie in memory, read where they lie: the tests hash every frame of many
    // games, and under the sanitizer a copy of each number into a buffer of its own took an eighth of
    // their time.
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        std::uint64_t hash = hash_;
        for (std::size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
        hash_ = hash;
    }
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(const Unit& unit) {
        add(static_cast<std::int32_t>(unit.type));
        add(unit.alive);
        add(unit.pos);
        add(unit.vel);
        add(unit.z);
        add(unit.vz);
        add(unit.age);
        add(unit.facingRight);
        for (const double p : unit.param) add(p);
    }
    void add(const Attack& attack) {
        add(attack.alive);
        add(static_cast<std::int32_t>(attack.type));
        add(attack.age);
        add(attack.pos);
        add(attack.vel);
        for (const double p : attack.param) add(p);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace

std::uint64_t hashState(const GameState& game) {
    Fnv fnv;
    for (const Unit& unit : game.units) fnv.add(unit);
    for (const Unit& corpse : game.corpses) fnv.add(corpse);
    for (const Attack& attack : game.attacks) fnv.add(attack);
    fnv.add(game.frame);
    fnv.add(game.floor);
    fnv.add(game.rng.current());
    fnv.add(game.stairs);
    fnv.add(game.cursor);
    fnv.add(game.easyMode);
    fnv.add(game.cleared);
    fnv.add(game.endless);
    fnv.add(game.endlessRng.current());
    for (int slot = 0; slot < 8; ++slot) fnv.add(quillon::intVar(slot));
    return fnv.value();
}

}  // namespace quillon::sortie
