/*
 * Translates scene, figure and side kinds into tactic codes, sound numbers and screen places, and
 * works out how casualties are divided. The functions keep no state between calls, and only
 * SplitCasualties draws random numbers, so the others give the same answer for the same input and
 * tables. MakeZoomInSoundSet gathers the results of the single sound functions, so a changed
 * number there reaches the loaded set as well. ZoomInHitCount gives 2 to 8, a count that
 * SplitCasualties can take as it is.
 */
#include "scenes/zoom_in/zoom_in_scene_rules.h"

#include <Library/KelCalc/KelCalc.h>

#include <algorithm>
#include <utility>

#include "game/world/records/heihou_data.h"
#include "game/world/records/world_tables.h"

namespace {

// Scene kinds 0..11 show tactics 0..11, kinds 12..15 tactics 31..34.
constexpr int kOrdinarySceneKinds = 12;
constexpr int kFirstSpecialTactic = 31;

constexpr int kWoundedSound = 130;
constexpr int kFallSound = 92;
constexpr int kHitPartsSound = 119;
constexpr int kCounterStopSound = 118;
constexpr int kCounterRollSound = 120;
constexpr int kImpactSounds[] = {115, 116, 117};

// Ship kinds come in neighbouring pairs, named by their first: 13 and 15 for attackers, 19 and 21
// for defenders.
bool IsShipKind(int kind, int first) {
    return kind == first || kind == first + 1;
}

}  // namespace

int ZoomInSceneKindOf(int tactic) {
    if (tactic >= 0 && tactic < kOrdinarySceneKinds) {
        return tactic;
    }
    // Tactic 33 gives 2 and so scene kind 14. Tactic 20 gives -11, which the lower bound below
    // turns away.
    const int special = tactic - kFirstSpecialTactic;
    return special >= 0 && special < kZoomInSceneKindCount - kOrdinarySceneKinds
               ? kOrdinarySceneKinds + special
               : -1;
}

int ZoomInTacticCode(int sceneKind) {
    if (sceneKind < 0 || sceneKind >= kZoomInSceneKindCount) {
        return -1;
    }
    // Kind 14 goes back to 14 - 12 + 31 = 33.
    return sceneKind < kOrdinarySceneKinds ? sceneKind
                                           : sceneKind - kOrdinarySceneKinds + kFirstSpecialTactic;
}

std::string_view ZoomInTacticName(int sceneKind) {
    const int code = ZoomInTacticCode(sceneKind);
    // A kind out of range never reaches the table, and a record that is not found ends in the same
    // empty name, so callers have no null to check.
    const CHeihouData* tactic = code >= 0 ? GetHeihouData(code) : nullptr;
    return tactic != nullptr ? std::string_view(tactic->Name()) : std::string_view{};
}

int ZoomInOfficerFigureKind(int sceneKind, int attackerSideKind) {
    if (sceneKind >= 12 && sceneKind <= 15) {
        return -1;
    }
    return attackerSideKind == 1 || attackerSideKind == 2 ? 1 : 0;
}

int ZoomInAdvanceSound(int sceneKind, int attackerFigureKind) {
    // The scene kind is asked first and wins over the figure: figure kind 8 gives 53 in scene kind
    // 4 but 49 in scene kind 0. Only scene kind 15 looks at both.
    switch (sceneKind) {
        case 1:
        case 2:
            return 52;
        case 4:
        case 5:
            return 53;
        case 15:
            return IsShipKind(attackerFigureKind, 13) ? 54 : 55;
        default:
            break;
    }
    if (attackerFigureKind >= 7 && attackerFigureKind <= 9) {
        return 49;
    }
    if (IsShipKind(attackerFigureKind, 13)) {
        return 50;
    }
    if (IsShipKind(attackerFigureKind, 15)) {
        return 51;
    }
    return 48;
}

int ZoomInActionSound(int sceneKind, int attackerFigureKind) {
    // Same precedence as in ZoomInAdvanceSound, but the figure ranges below differ: kind 10 has
    // the default advance sound 48, yet the action sound 77.
    switch (sceneKind) {
        case 1:
        case 2:
        case 4:
        case 5:
            return 80;
        case 7:
        case 8:
            return 84;
        case 12:
            return 77;
        case 13:
            return 81;
        case 15:
            return IsShipKind(attackerFigureKind, 13) ? 82 : 83;
        default:
            break;
    }
    if (attackerFigureKind >= 9 && attackerFigureKind <= 12) {
        return 77;
    }
    if (IsShipKind(attackerFigureKind, 13)) {
        return 78;
    }
    if (IsShipKind(attackerFigureKind, 15)) {
        return 79;
    }
    return 76;
}

int ZoomInHitSound(int defenderFigureKind) {
    if (IsShipKind(defenderFigureKind, 19)) {
        return 95;
    }
    if (IsShipKind(defenderFigureKind, 21)) {
        return 96;
    }
    return 94;
}

int ZoomInBurstSound(bool success) {
    return success ? 113 : 114;
}

int ZoomInAmbientLoop(bool adjacent) {
    return adjacent ? 162 : 163;
}

// The set holds 9 sounds for a plain failure and 13 for a success with both an effect sound and a
// wounded officer. Duplicates are not removed.
std::vector<int> MakeZoomInSoundSet(const ZoomInSoundChoice& c) {
    std::vector<int> set{kFallSound, ZoomInAdvanceSound(c.sceneKind, c.attackerFigureKind),
                         ZoomInActionSound(c.sceneKind, c.attackerFigureKind)};
    if (c.success) {
        set.push_back(ZoomInHitSound(c.defenderFigureKind));
        set.push_back(kHitPartsSound);
    }
    set.push_back(ZoomInBurstSound(c.success));
    set.push_back(kCounterStopSound);
    set.push_back(kCounterRollSound);
    if (c.effectSound != -1) {
        set.push_back(c.effectSound);
    }
    if (c.wounded) {
        set.push_back(kWoundedSound);
    }
    set.insert(set.end(), std::begin(kImpactSounds), std::end(kImpactSounds));
    return set;
}

int ZoomInHitCount(int strength) {
    // Bounds are inclusive and must stay in ascending order, because the first match wins: 2500
    // gives 2, 2501 gives 3. Zero and negative strengths also give 2.
    constexpr std::pair<int, int> kBounds[] = {{2500, 2}, {4499, 3},  {6499, 4},
                                               {8999, 5}, {12499, 6}, {19999, 7}};
    for (const auto& [bound, hits] : kBounds) {
        if (strength <= bound) {
            return hits;
        }
    }
    return 8;
}

std::vector<int> SplitCasualties(int casualties, int hits) {
    // Guards the division below and parts.back(), which needs at least one element.
    hits = std::max(hits, 1);
    std::vector<int> parts(static_cast<std::size_t>(hits));
    const int base = casualties / hits;
    int rest = casualties;
    for (int i = 0; i + 1 < hits; ++i) {
        // With 1000 casualties in 4 hits, base is 250 and each part is rnd(50) + 225, so 225 to
        // 274. The last part then lies between 178 and 325.
        const int part = rnd(base / 5) + base - base / 10;
        parts[static_cast<std::size_t>(i)] = part;
        rest -= part;
    }
    // Taking the remainder here absorbs both the random drift and the rounding of the division,
    // which keeps the sum exact.
    parts.back() = rest;
    // Moves the odd remainder away from the end. Swaps keep the sum, and drawing the same index
    // twice merely does nothing.
    for (int i = 0; i < 2 * hits; ++i) {
        const int a = rnd(hits);
        const int b = rnd(hits);
        std::swap(parts[static_cast<std::size_t>(a)], parts[static_cast<std::size_t>(b)]);
    }
    return parts;
}

void ZoomInFixedBurstPlace(int defenderSideKind, int hitsLeft, int* x, int* y) {
    struct Place {
        int x;
        int y;
    };
    // By hits left 3, 2, 1.
    constexpr Place kWall[] = {{372, -57}, {544, 32}, {724, 121}};
    constexpr Place kCity[] = {{438, -148}, {548, -97}, {669, -39}};
    constexpr Place kField[] = {{413, 60}, {520, 113}, {627, 166}};
    const Place* places = defenderSideKind == 2 ? kWall : defenderSideKind == 1 ? kCity : kField;
    // Three hits left gives index 0 and one gives 2. The clamp keeps other counts inside the
    // table: 5 uses the first place, 0 the last.
    const int i = std::clamp(3 - hitsLeft, 0, 2);
    *x = places[i].x;
    *y = places[i].y;
}

void ZoomInCounterPlace(int defenderSideKind, int* x, int* y) {
    switch (defenderSideKind) {
        case 0:
            *x = 694;
            *y = 113;
            break;
        case 1:
            *x = 644;
            *y = 204;
            break;
        case 2:
            *x = 624;
            *y = 264;
            break;
        // Side kind 0 has a place of its own here, unlike in ZoomInFixedBurstPlace, where it
        // shares the last table with unknown kinds.
        default:
            *x = 733;
            *y = 144;
            break;
    }
}
