#include "quillon/sortie/controls.hpp"

#include "quillon/cursor.hpp"
#include "quillon/sortie/field.hpp"

namespace quillon::sortie::controls {

// TRANSLATORS: the pause screen's keys, about 56 half-width characters at most; "\>" at the start
// shows the line at once and stays.
const Translated pauseScreenKeys(N_("\\>P・Esc：つづける　T：タイトルへ　Q：おわる"));

namespace {

void toLogical(Vec2 world, double& x, double& y) {
    x = world.x + 320;
    y = 240 - world.y;
}

}  // namespace

Vec2 cursorInWorld() { return {static_cast<double>(Cursor::x - 320), static_cast<double>(240 - Cursor::y)}; }

bool padAimOrigin(const GameState& game, double& x, double& y) {
    const Unit& player = game.units[0];
    toLogical(player.pos, x, y);
    return player.alive;
}

bool padTarget(const GameState& game, const int action, double& x, double& y) {
    if (action != pad::stairs || !playerOnStairs(game)) return false;
    toLogical(game.stairs, x, y);
    return true;
}

}  // namespace quillon::sortie::controls
