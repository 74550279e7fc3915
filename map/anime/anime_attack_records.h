#pragma once
// What the attack, works, destruction and rock-attack records show on the
// map when they play: a unit's figures strike or take a hit, their missiles
// fly and the clash sounds are queued; a building's archers shoot from its
// sides; a working unit turns to its site with the site's works loop; rocks
// roll from a building onto its target. The cosmetic draws (actions,
// scatter, which sounds) come from the game's random stream.

#include <cstdint>
#include <span>

#include "map/anime/anime_data.h"

class CKeldMapData;
class MapDisplayTable;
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
void PlayAttack(MapVOController& controller, CKeldMapData& actor, CKeldMapData& target, int style);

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

// Attack (3): the actor strikes (style 0) or is hit (style 1) at the
// target.
class CAnimeKougekiData : public CAnimeExecuteData {
public:
    CAnimeKougekiData() : CAnimeExecuteData(kAnimeKougeki) {}
    ~CAnimeKougekiData() override = default;

    int Execute(MapDisplayTable* table, MapVOController* controller) override;
    void SetStyle(int style) { style_ = style; }
    int GetStyle() const { return style_; }

private:
    int style_ = -1;
};

// Works (4): the actor works on the target, or its work failed.
class CAnimeKousakuData : public CAnimeExecuteData {
public:
    CAnimeKousakuData() : CAnimeExecuteData(kAnimeKousaku) {}
    ~CAnimeKousakuData() override = default;

    int Execute(MapDisplayTable* table, MapVOController* controller) override;
    void SetSuccess(int success) { success_ = success; }
    int GetSuccess() const { return success_; }

private:
    int success_ = 1;
};

// Destruction (5): played as an attack in its style.
class CAnimeHakaiData : public CAnimeExecuteData {
public:
    CAnimeHakaiData() : CAnimeExecuteData(kAnimeHakai) {}
    ~CAnimeHakaiData() override = default;

    int Execute(MapDisplayTable* table, MapVOController* controller) override;
    void SetStyle(int style) { style_ = style; }
    int GetStyle() const { return style_; }

private:
    int style_ = -1;
};

// Rock attack (22): rocks from a building onto the target along the
// squares of its route. The square array (square indexes, -1 for an empty
// slot) is the builder's, taken from the anime arena; it lives until the
// arena is reset.
class CAnimeRakusekiKougekiData : public CAnimeExecuteData {
public:
    CAnimeRakusekiKougekiData() : CAnimeExecuteData(kAnimeRakusekiKougeki) {}
    ~CAnimeRakusekiKougekiData() override = default;

    int Execute(MapDisplayTable* table, MapVOController* controller) override;
    // |count| squares; a null array with a count rolls the rocks straight.
    void SetSquares(std::int32_t* squares, int count) {
        squares_ = squares;
        squareCount_ = count;
    }
    int GetSquareCount() const { return squareCount_; }
    const std::int32_t* GetSquares() const { return squares_; }

private:
    std::int32_t squareCount_ = 0;
    std::int32_t* squares_ = nullptr;
};
