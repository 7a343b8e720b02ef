// The frame's input record: copied from and written to the keyboard and mouse state.
#include "quillon/input/inputrecord.hpp"

#include <algorithm>
#include <iterator>

#include "quillon/cursor.hpp"
#include "util/keyboard.hpp"
#include "util/mouse.hpp"

namespace quillon::input {

// A reference to the live state, so applyInput writes through it. SDL numbers mouse buttons from 1
// and the array starts at 0: button 1 is buttons[0].
util::ButtonState& stateOf(const InputSource& source) {
    return source.kind == InputSource::Kind::key ? util::Keyboard::keys[source.code]
                                                 : util::Mouse::buttons[source.code - 1];
}

bool InputRecord::operator==(const InputRecord& other) const {
    // Compares the whole capacity; entries past the table's count match because captureInput
    // leaves them at up.
    return std::equal(std::begin(value), std::end(value), std::begin(other.value)) && x == other.x &&
           y == other.y;
}

InputRecord captureInput(const InputTable& table) {
    InputRecord record;
    for (int i = 0; i < table.count; ++i) {
        const util::ButtonState& state = stateOf(table.sources[i]);
        // The pressed flag is tested first because frames counts on while a button is up too.
        record.value[i] = !state.pressed           ? ButtonValue::up
                          : state.frames == 1      ? ButtonValue::pressedNow
                                                   : ButtonValue::held;
    }
    record.x = static_cast<std::int16_t>(Cursor::x);
    record.y = static_cast<std::int16_t>(Cursor::y);
    return record;
}

void applyInput(const InputTable& table, const InputRecord& record) {
    for (int i = 0; i < table.count; ++i) {
        util::ButtonState& state = stateOf(table.sources[i]);
        switch (record.value[i]) {
        case ButtonValue::up:
            // A release starts the count at 1; a button already up goes on, 4 becoming 5.
            state = {false, state.pressed ? 1 : state.frames + 1};
            break;
        // At least 2, since a count of 1 would read as a new press.
        case ButtonValue::held:
            // Down since before this frame, whatever the live state said.
            state = {true, state.pressed ? std::max(state.frames + 1, 2) : 2};
            break;
        case ButtonValue::pressedNow:
            // Restarts the count even if the button was down, which reproduces a second click
            // without a release between.
            state = {true, 1};
            break;
        }
    }
    Cursor::place(record.x, record.y);
}

}  // namespace quillon::input
