#pragma once
// Sends officers of the full-size world (tests/fixtures/full_world.h) out on
// the travel missions, for the determinism test: a summon, a move, a search
// and a recruit, each issued as a computer force issues it. The officers
// come home from their field units first (those units hold no orders after
// SendFieldUnitsAcrossTheMap with a stride of 4), which frees the unit
// records their parties take. Recalls follow as the missions end.

namespace flowtest {

// The number of mission parties formed (4 when every mission started).
int SendOfficersOnMissions();

}  // namespace flowtest
