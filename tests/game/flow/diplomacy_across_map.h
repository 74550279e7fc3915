#pragma once
// Sends one envoy of each diplomacy mission across the full-size world
// (tests/fixtures/full_world.h), for the determinism test: realm 1 sends a
// gift of gold to realm 2, realm 2 asks realm 3 for an alliance against
// realm 4's city, realm 3 asks realm 4 to hand back one of its officers
// (made realm 4's captive here), and realm 4 urges realm 5 to surrender.
// Each envoy is the officer who led his realm's field unit 100 + realm; he
// is moved into his realm's city first, and the unit he led is cleared.
// Computer realms only: no talk is shown. Returns how many missions were
// issued (4 unless the world is not the full-size one).

namespace flowtest {

int SendEnvoysAcrossTheMap();

}  // namespace flowtest
