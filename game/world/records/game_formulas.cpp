/*
 * Pure integer arithmetic for rolls, abilities, damage and formations, apart from the random draw
 * and the current day read from the game state. RandomKeyOfRecords feeds RandomKeyOf, whose key
 * can go to RollPercent; Damage builds on DamageCap, and the formation values except
 * FormationValueF first pass through one fallback helper.
 */
#include "game/world/records/game_formulas.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/game_state.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kDefaultFormation = 27;
constexpr int kDefaultWaterFormation = 20;

// Null comes back when the fallback is invalid too, so callers must test the result before reading
// a parameter.
const CJinkeiData* FormationOrDefault(const CJinkeiData* formation, int fallback) {
    if (IsValidData(formation)) {
        return formation;
    }
    const CJinkeiData* standard = GetJinkeiData(fallback);
    return IsValidData(standard) ? standard : nullptr;
}

}  // namespace

bool RollPercent(int percent, int kind, int key) {
    return rnd(100, static_cast<RANDOM_KIND>(kind), key) < percent;
}

int RandomKeyOf(int useDay, int i1, int i2, int i3) {
    int sum = (i1 > 0 ? i1 : 1) + max(i2, 0) + max(i3, 0);
    int key = sum % 0x7FFF;
    int dayFactor = useDay ? max(1, GetGameState().currentDay) : 1;
    // Multiplies unsigned, so a large day count wraps instead of overflowing a signed int. Indexes
    // 5, 0 and 7 give 12, and on day 100 with useDay 1200, so the key of the same records changes
    // from day to day.
    return static_cast<int>(static_cast<uint32_t>(key) * static_cast<uint32_t>(dayFactor));
}

int RandomKeyOfRecords(int useDay, const CGameData* r1, const CGameData* r2, const CGameData* r3) {
    // A null r1 becomes -1, which RandomKeyOf counts as 1, while a missing r2 or r3 adds nothing.
    int i1 = r1 != nullptr ? r1->GetIndex() : -1;
    int i2 = IsValidData(r2) ? r2->GetIndex() : 0;
    int i3 = IsValidData(r3) ? r3->GetIndex() : 0;
    return RandomKeyOf(useDay, i1, i2, i3);
}

int AbilityCurve90(int a) {
    // Half a point per point up to 60, then one, two from 80 and three from 90: 85 gives 30 + 20 +
    // 10 = 60.
    return max(1, min(a, 60) / 2) + max(0, min(a, 80) - 60) +
           max(0, 3 * max(0, a - 90) + 2 * min(a, 90) - 160);
}

int AbilityCurve80(int a) {
    // Divides before doubling, so the low part climbs in steps of 2 for every 3 points: 50 gives
    // 32.
    return max(1, 2 * (min(a, 60) / 3)) + max(0, min(a, 80) - 60) + max(0, 2 * a - 160);
}

int DamageCap(int b, int a) {
    int m = muldiv(a, 5, 2);
    return min(b, m * m);
}

int Damage(int a, int b, int c, int d, int e) {
    // Mode and number of foes start at 1; a 0 would divide by zero.
    e = max(e, 1);
    int v = sqr(DamageCap(b, a) / e) / 6 + 2 * a + 30;
    // State factor 10, one foe and morale 100 leave v unchanged; morale 0 halves it. The divisions
    // truncate in turn, so reordering them changes results.
    v = v * c / 10 * 5 / (e + 4);
    return v * (d + 100) / 200;
}

int FormationValueA(int a, const CJinkeiData* formation) {
    const CJinkeiData* f = FormationOrDefault(formation, kDefaultFormation);
    return f ? muldiv(a, 2 * f->GetParam(3), 25) : 0;
}

int FormationValueB(int a, const CJinkeiData* formation) {
    const CJinkeiData* f = FormationOrDefault(formation, kDefaultFormation);
    return f ? muldiv(a, 2 * f->GetParam(4), 25) : 0;
}

int FormationValueC(const CJinkeiData* formation, int a, int b) {
    const CJinkeiData* f = FormationOrDefault(formation, kDefaultFormation);
    if (f == nullptr) {
        return 0;
    }
    // The last part rises in threes: parameter 5 at 19 adds 4, at 20 it adds 7.
    return muldiv(sqr(a), sqr(AbilityCurve80(b) * 100), 3000) +
           (limsub(f->GetParam(5), 2) / 9) * 3 + 1;
}

int FormationValueD(int a, const CJinkeiData* formation) {
    const CJinkeiData* f = FormationOrDefault(formation, kDefaultFormation);
    return f ? muldiv(a, 2 * f->GetParam(6), 15) : 0;
}

int FormationValueE(const CJinkeiData* formation) {
    const CJinkeiData* f = FormationOrDefault(formation, kDefaultFormation);
    return f ? f->GetParam(7) : 0;
}

int FormationValueF(const CJinkeiData* formation, int a, int b) {
    if (!IsValidData(formation)) {
        return 0;
    }
    // Both parts truncate separately: a 10, parameter 10 and b 9 give 13 + 3 = 16.
    return (2 * a * formation->GetParam(6)) / 15 + (2 * b) / 5;
}

int FormationPairValue(const CJinkeiData* land, const CJinkeiData* water) {
    const CJinkeiData* l = FormationOrDefault(land, kDefaultFormation);
    const CJinkeiData* w = FormationOrDefault(water, kDefaultWaterFormation);
    return (l ? l->GetParam(15) : 0) + (w ? w->GetParam(15) : 0);
}
