#pragma once
// Sends one envoy of each diplomacy mission across the full-size world
// (tests/fixtures/full_world.h), for the determinism test: realm 13 sends a
// gift of gold to realm 14, realm 17 asks realm 18 for an alliance against
// realm 19's city, realm 21 asks realm 22 to hand back one of its officers
// (made realm 22's captive here), and realm 25 urges realm 26 to surrender.
// The envoys and the prisoner are the officers who led field units 113,
// 117, 121, 125 and 221 (units without orders after
// SendFieldUnitsAcrossTheMap with a stride of 4, and none that the travel
// missions or the stratagems take); each is moved into his realm's city
// first, and the unit he led is cleared. Computer realms only: no talk is
// shown. Call it after the world is built (and after the other helpers);
// it returns how many missions were issued, 4.

namespace flowtest {

int SendEnvoysAcrossTheMap();

}  // namespace flowtest
