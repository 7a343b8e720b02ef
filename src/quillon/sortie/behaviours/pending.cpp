// Kind behaviours not written yet: they do nothing, so that the game links and every unit still gets
// the common steps. Whoever writes a family's behaviour deletes its functions from this file in the
// same change.
#include "quillon/sortie/behaviours/dispatch.hpp"

namespace quillon::sortie {

void updateTakoshirataki(UnitStep&) {}
void updateShirataki(UnitStep&) {}
void updateMoonbeast(UnitStep&) {}
void updateGhoul(UnitStep&) {}
void updateLengSpider(UnitStep&) {}
void updateShantak(UnitStep&) {}

}  // namespace quillon::sortie
