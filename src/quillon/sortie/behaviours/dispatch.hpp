// What every unit does each update before and after its kind's behaviour, and the actions behaviours share.
#pragma once

#include "quillon/sortie/field.hpp"
#include "quillon/sortie/state.hpp"

namespace quillon::sortie {

// What updateUnit hands to a kind's behaviour.
struct UnitStep {
    GameState& game;
    Unit& unit;
    int index;      // slot of unit in game.units (1..999)
    int hitAttack;  // lowest live attack touching the unit's 16 x 16 body, or -1
    bool bounced;   // the unit was put back inside the field this update
};

// The first free slot (0 included) becomes a fresh unit of that type at (x, y); -1 when none is free.
int spawnUnit(GameState& game, Unit::Type type, double x, double y);

// amount >= 0 hurts the player by that many lives, amount < 0 heals.
void changeLife(GameState& game, int amount);

// The unit falls to the attack: corpse thrown, shot used up, points scored, one monster fewer.
void defeatUnit(GameState& game, Unit& unit, Attack& attack, int index, int points);

// damageCooldown < 1 and the special attack's protection is over.
bool playerVulnerable(const GameState& game);

// Touching the player (2 x 2) with a touchSize box hurts it and knocks both apart (push x vel).
void contactStep(GameState& game, Unit& unit, double touchSize = 12, double push = 6);

// The common steps, then the kind's behaviour, then facing.
void updateUnit(GameState& game, Unit& unit, int index);

// Kind behaviours, one family per file.
void updateTakoshirataki(UnitStep& step);
void updateShirataki(UnitStep& step);
void updateMoonbeast(UnitStep& step);
void updateGhoul(UnitStep& step);
void updateLengSpider(UnitStep& step);
void updateShantak(UnitStep& step);
void updateGug(UnitStep& step);
void updateShoggoth(UnitStep& step);
void updateBlob(UnitStep& step);
void updateNightgaunt(UnitStep& step);
void updateFork(UnitStep& step);
void updateLifeUp(UnitStep& step);

}  // namespace quillon::sortie
