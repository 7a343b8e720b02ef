// The reset that turns an actor slot into a fresh, live scene object.
#include "quillon/system/actor.hpp"

#include <utility>

namespace quillon::system {

void reset(Actor& actor) {
    const std::int32_t id = actor.id;
    // The text buffer survives the reset so that reusing a slot does not allocate again.
    std::u16string value = std::move(actor.value);
    value.clear();
    if (value.capacity() < 16) value.reserve(16);
    actor = Actor{};
    actor.id = id;
    actor.value = std::move(value);
    actor.died = false;
}

}  // namespace quillon::system
