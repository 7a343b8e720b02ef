// One scene object of the actor table: a picture (sheet cell or nine-cell frame) or a marked-up text.
#pragma once

#include <cstdint>
#include <string>

#include "quillon/basepoint.hpp"

namespace quillon::system {

struct Actor {
    enum class Type : std::int32_t { picture = 0, text = 1, map = 2, maparea = 3 };
    struct Cell { std::int32_t x, y, num; };
    struct Vec3 { double x, y, z; };
    struct Color { double r, g, b, a; };

    std::int32_t id = 0;
    Type type = Type::picture;
    std::int32_t frame = 0;             // frames since the last reset; updateActor counts first
    bool died = false;                  // true: the slot is free, neither updated nor drawn
    std::u16string value;               // picture: texture name; text: marked-up text
    Cell pic{1, 1, 0};                  // sheet columns, rows and the cell drawn
    std::int32_t twitch[4] = {0, 1, 0, 0};  // cells, frames per cell, current step, mode (1 ping-pong)
    Vec3 position{0, 0, 0};
    Vec3 scale{20, 20, 20};
    Vec3 roll{0, 0, 0};                 // degrees about x, y and z
    Color color{1, 1, 1, 1};
    bool visible = true;
    BasePoint centerpoint = BasePoint::leftBottom;
    bool onHUD = false;
    bool window = false;
    std::int32_t mousepicked = 0;
};

// Every field but id to its default; the slot becomes live. The text keeps room for 16 code units.
void reset(Actor& actor);

}  // namespace quillon::system
