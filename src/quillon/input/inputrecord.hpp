// The frame's input as one record: the keys and buttons a game reads and the cursor in logical pixels.
#pragma once

#include <cstdint>

#include "util/buttonstate.hpp"

namespace quillon::input {

// One key (by SDL key symbol) or mouse button (by SDL button number) that a game reads.
struct InputSource {
    enum class Kind : std::uint8_t { key, button };
    Kind kind;
    int code;

    bool operator==(const InputSource& other) const { return kind == other.kind && code == other.code; }
};

// The state util::Keyboard or util::Mouse holds for source now.
util::ButtonState& stateOf(const InputSource& source);
// Whether source went down in this frame.
inline bool pressedThisFrame(const InputSource& source) { return stateOf(source).pressedThisFrame(); }

// How a key or button reads in one frame: the game asks "held" or "pressed this frame", and a
// button clicked again while it was down is pressed this frame without having been up.
enum class ButtonValue : std::uint8_t { up = 0, held = 1, pressedNow = 2 };

// The table of sources a game reads, in a fixed order that the records follow.
struct InputTable {
    static constexpr int capacity = 16;
    const InputSource* sources;
    int count;
};

struct InputRecord {
    ButtonValue value[InputTable::capacity] = {};  // by table position
    // The Cursor: the 640 x 480 logical window, origin top-left, y down, the same at either window
    // scale, so a replay can be watched at another size than it was played.
    std::int16_t x = 0;
    std::int16_t y = 0;

    bool operator==(const InputRecord& other) const;
    bool operator!=(const InputRecord& other) const { return !(*this == other); }
};

// What util::Keyboard and util::Mouse hold for the table's sources now, and the Cursor.
InputRecord captureInput(const InputTable& table);

// Writes the record into util::Keyboard and util::Mouse for the table's sources, leaving every other
// key alone, and places the Cursor. Frame counts continue the present state where the value allows,
// so "pressed this frame" reads exactly as recorded.
void applyInput(const InputTable& table, const InputRecord& record);

}  // namespace quillon::input
