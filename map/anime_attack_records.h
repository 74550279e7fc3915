#pragma once
// What the attack, works, destruction and rock-attack records show on the
// map when they play: a unit's figures strike or take a hit, their missiles
// fly and the clash sounds are queued; a building's archers shoot from its
// sides; a working unit turns to its site with the site's works loop; rocks
// roll from a building onto its target. The cosmetic draws (actions,
// scatter, which sounds) come from the game's random stream.

#include <cstdint>
#include <span>

class CKeldMapData;
class MapVOController;

// The attack styles of the attack and destruction records.
inline constexpr int kAttackStrike = 0;
inline constexpr int kAttackHit = 1;

// An action drawn from the kind's row of the strike or the hit table; -1
// for a row without actions or a kind outside 0..19.
int PickStrikeAction(int figureKind);
int PickHitAction(int figureKind);

// The actor's attack on the target in |style|. A unit's figures of its
// first part's kind act on the target and their missiles follow 200 ms
// apart; a building shoots from up to eight points of its sides.
void PlayAttack(MapVOController& controller, CKeldMapData& actor, CKeldMapData& target,
                int style);

// The actor works on the target (|success| 0: the work failed, the
// actor's loops stop and the failure sounds at the target). |controller|
// may be null: the sounds still change.
void PlayWorks(MapVOController* controller, CKeldMapData& actor, const CKeldMapData& target,
               int success);

// Rocks from the actor onto the target over the route's square indexes
// (-1 entries skipped; an empty route rolls them straight), when the actor
// is shown in view.
void PlayRockAttack(MapVOController& controller, const CKeldMapData& actor,
                    const CKeldMapData& target, std::span<const std::int32_t> squares);
