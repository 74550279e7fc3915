#pragma once
// What the effect records show on the map when they play: a tactic's
// effect over a map object, the rising and sinking numbers of what an
// attack changed, the puffs that show an order given at a building, and the
// full-screen dynamic effect.

#include <array>

class CKeldMapData;
class MapVOController;

// The tactic effect kind shown over the actor rather than the target.
inline constexpr int kActorTacticEffect = 16;
// The orders shown at their building: fire attack and seizure.
inline constexpr int kOrderDemoFireAttack = 30;
inline constexpr int kOrderDemoSeize = 31;
// The layer of the damage numbers and the wait between the numbers of one
// object.
inline constexpr int kDamageNumberLayer = 100000;
inline constexpr int kDamageNumberSpacingMs = 1000;

// The tactic effect of |kind| (0..16; any other shows nothing) over
// |object|, when it is shown in view.
void PlayTacticEffect(MapVOController& controller, const CKeldMapData& object, int kind);

// Each value that is not 0 rises (above 0) or sinks (below 0) over the
// record's box, formatted "%+d" in colour row 0, 1 or 2 by its place, the
// first at once and each further one 1000 ms after the one before; a
// number that falls outside the widened view is dropped.
void ShowDamageNumbers(MapVOController& controller, const CKeldMapData& record,
                       const std::array<int, 3>& values);

// Orders 30 and 31 each show their own puffs at the actor, when it is
// shown in view; other orders nothing.
void PlayOrderDemo(MapVOController& controller, const CKeldMapData& actor, int orderKind);

// The full-screen dynamic effect |effect|, when |target| is shown in view;
// the show runs modally.
void PlayDynamicEffectAt(MapVOController& controller, const CKeldMapData& target, int effect);
