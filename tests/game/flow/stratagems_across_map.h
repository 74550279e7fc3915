#pragma once
// Sends officers of the full-size world (tests/fixtures/full_world.h) out on
// the eight stratagems, for the determinism test: a false report, a
// disturbance, an encouragement, a relief, a sowing of discord, a fire
// attack, a seizure and a rumour, each issued as a computer force issues
// it. Each officer comes home from his field unit first (those units hold
// no orders after SendFieldUnitsAcrossTheMap with a stride of 4), which
// frees the unit record his party takes; the fire attack and the seizure
// aim at a regional building beside the officer's city that passes to the
// realm two places on. Recalls follow as the stratagems end.

namespace flowtest {

// The number of stratagem parties formed (8 when every stratagem started).
int SendOfficersOnStratagems();

}  // namespace flowtest
