#pragma once
// What the effect records show on the map when they play: a tactic's
// effect over a map object, the rising and sinking numbers of what an
// attack changed, the puffs that show an order given at a building, and the
// full-screen dynamic effect.

#include <array>

#include "map/anime/anime_data.h"

class CKeldMapData;
class MapDisplayTable;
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

// Tactic effect (16): the effect of its kind over the target, or for kind
// 16 over the actor; a tactic without an effect has kind -1 and shows
// nothing.
class CAnimeMapHeihouEffect : public CAnimeExecuteData {
public:
    CAnimeMapHeihouEffect() : CAnimeExecuteData(kAnimeHeihouEffect) {}
    ~CAnimeMapHeihouEffect() override = default;

    int Execute(MapDisplayTable* table, MapVOController* controller) override;
    void SetEffectKind(int kind) { effectKind_ = kind; }
    int GetEffectKind() const { return effectKind_; }

private:
    int effectKind_ = -1;
};

// Damage numbers (17): three values for the actor, then three for the
// target.
class CAnimeMapDamageData : public CAnimeExecuteData {
public:
    static constexpr int kValueCount = 6;

    CAnimeMapDamageData() : CAnimeExecuteData(kAnimeMapDamage) {}
    ~CAnimeMapDamageData() override = default;

    int Execute(MapDisplayTable* table, MapVOController* controller) override;
    // Values 0-2 the actor's, 3-5 the target's.
    void SetValues(const std::array<int, kValueCount>& values) { values_ = values; }
    const std::array<int, kValueCount>& GetValues() const { return values_; }

private:
    std::array<int, kValueCount> values_{};
};

// Order demonstration (17): the puffs of order 30 or 31 at the actor.
class CAnimeMeireiDemo : public CAnimeExecuteData {
public:
    CAnimeMeireiDemo() : CAnimeExecuteData(kAnimeMeireiDemo) {}
    ~CAnimeMeireiDemo() override = default;

    int Execute(MapDisplayTable* table, MapVOController* controller) override;
    void SetOrderKind(int kind) { orderKind_ = kind; }
    int GetOrderKind() const { return orderKind_; }

private:
    int orderKind_ = -1;
};

// Encounter (19): two units meet. The map shows nothing of it.
class CAnimeUnitEncounter : public CAnimeExecuteData {
public:
    CAnimeUnitEncounter() : CAnimeExecuteData(kAnimeUnitEncounter) {}
    ~CAnimeUnitEncounter() override = default;
};

// Dynamic effect (20): the full-screen effect of its number, when the
// target is in view.
class CAnimeDynamicEffect : public CAnimeExecuteData {
public:
    CAnimeDynamicEffect() : CAnimeExecuteData(kAnimeDynamicEffect) {}
    ~CAnimeDynamicEffect() override = default;

    int Execute(MapDisplayTable* table, MapVOController* controller) override;
    void SetEffectNumber(int effect) { effect_ = effect; }
    int GetEffectNumber() const { return effect_; }

private:
    int effect_ = -1;
};
