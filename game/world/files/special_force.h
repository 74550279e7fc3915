#pragma once
// The special force: the hidden force of state title 4 with city 45,
// regional building 184 and the persons of keys 675..677, in the game while
// game flag 6 is set.

inline constexpr int kSpecialForceTitle = 4;
inline constexpr int kSpecialForceCity = 45;
inline constexpr int kSpecialForceBuilding = 184;
inline constexpr int kFirstSpecialForcePersonKey = 675;
inline constexpr int kLastSpecialForcePersonKey = 677;
inline constexpr int kSpecialForceFlag = 6;

// The special force leaves the game: unless forced, nothing while option
// flag 0 ("FlagData" bit 2) is set. The garrisons of city 45 and building
// 184 lose their officers (who are left without a place) and force and go
// to state 0, the three persons leave their units and die, the force of
// city 45's garrison (else the top force of title 4) loses its leader and
// cities, and game flag 6 is cleared.
void DissolveSpecialForce(bool forced);
// The special force enters: city 45 and building 184 are emptied (their
// officers left without a place) and made its places, the person of key
// 675 its ruler and those of keys 676 and 677 his officers in city 45, and
// game flag 6 is set.
void ActivateSpecialForce();
