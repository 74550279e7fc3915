/*
 * Plays the effect records on the map. Each Execute here finds its objects by map number, passes
 * over null ones and leaves the showing to a free function above. Those functions test whether the
 * object is shown, except for the damage numbers, which are tested one by one as they are added.
 * Every Execute answers kAnimeDone, so the player takes the next record in the same frame.
 */
#include "map/anime/anime_effect_records.h"

#include <cstdint>
#include <string>

#include "game/world/records/geometry.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_vo_controller.h"
#include "scenes/effects/dynamic_effect_show.h"
#include "scenes/effects/heihou_motion_vo.h"
#include "scenes/effects/map_up_down_number_vo.h"
#include "scenes/figures/map_motion_vo.h"
#include "scenes/figures/map_spawners.h"

void PlayTacticEffect(MapVOController& controller, const CKeldMapData& object, int kind) {
    if (kind < 0 || kind >= kTacticEffectCount || !controller.IsObjectShown(&object, true)) {
        return;
    }
    static_cast<void>(SpawnTacticEffect(controller, kind, object));
}

void ShowDamageNumbers(MapVOController& controller, const CKeldMapData& record,
                       const std::array<int, 3>& values) {
    const CIntPoint centre = record.GetBoxCentre();
    int delay = 0;
    // The row is the value's place in the array, while only values other than 0 use up a time
    // slot: {-50, 0, 20} shows -50 in row 0 at once and +20 in row 2 after 1000 ms.
    for (std::size_t row = 0; row < values.size(); ++row) {
        const int value = values[row];
        if (value == 0) {
            continue;
        }
        // Appended: a prefix put in front of the number makes GCC's
        // optimised build warn of a write past the string.
        std::string text(value > 0 ? "+" : "");
        // to_string writes the minus sign itself, so only the plus has to be added.
        text.append(std::to_string(value));
        auto* number = new CMapUpDownNumberVO;
        if (number == nullptr) {
            return;
        }
        if (!number->Init(static_cast<int>(row), text, {centre.x, centre.y}, kDamageNumberLayer,
                          value > 0 ? 1 : -1, delay)) {
            // The controller has not been given the number yet, so it is released here.
            delete number;
        } else {
            // The waiting number keeps the view playing until it has shown.
            static_cast<void>(controller.AddVOIfInView(
                number, kTagEffect | (number->userFlags_ & kMapDelayFlag)));
        }
        // The wait grows even when Init failed or the number was out of view, so the later ones
        // keep their times.
        delay += kDamageNumberSpacingMs;
    }
}

void PlayOrderDemo(MapVOController& controller, const CKeldMapData& actor, int orderKind) {
    if (!controller.IsObjectShown(&actor, true)) {
        return;
    }
    if (orderKind == kOrderDemoFireAttack) {
        static_cast<void>(SpawnSmokeBurst(controller, actor));
    } else if (orderKind == kOrderDemoSeize) {
        static_cast<void>(SpawnBuildingPuff(controller, actor));
    }
}

void PlayDynamicEffectAt(MapVOController& controller, const CKeldMapData& target, int effect) {
    if (controller.IsObjectShown(&target, true)) {
        PlayDynamicEffect(effect);
    }
}

// --- The records ----------------------------------------------------------------

int CAnimeMapHeihouEffect::Execute(MapDisplayTable* table, MapVOController* controller) {
    // Kind -1 takes the target's branch and is then dropped by the range test in PlayTacticEffect.
    const CKeldMapData* object =
        effectKind_ == kActorTacticEffect ? GetActorMapData(table) : GetTargetMapData(table);
    if (controller != nullptr && object != nullptr) {
        PlayTacticEffect(*controller, *object, effectKind_);
    }
    return kAnimeDone;
}

int CAnimeMapDamageData::Execute(MapDisplayTable* table, MapVOController* controller) {
    if (controller == nullptr) {
        return kAnimeDone;
    }
    // A missing actor does not hold back the target's numbers. Each call starts its own delay at
    // 0, so the numbers of both objects run side by side.
    for (int which = 0; which < 2; ++which) {
        const CKeldMapData* record = GetMapDataOf(table, which);
        if (record == nullptr) {
            continue;
        }
        // The actor (0) starts at value 0 and the target (1) at value 3, so the target takes
        // values 3, 4 and 5.
        const auto first = static_cast<std::size_t>(3 * which);
        ShowDamageNumbers(*controller, *record,
                          {values_[first], values_[first + 1], values_[first + 2]});
    }
    return kAnimeDone;
}

int CAnimeMeireiDemo::Execute(MapDisplayTable* table, MapVOController* controller) {
    const CKeldMapData* actor = GetActorMapData(table);
    if (controller != nullptr && actor != nullptr) {
        PlayOrderDemo(*controller, *actor, orderKind_);
    }
    return kAnimeDone;
}

int CAnimeDynamicEffect::Execute(MapDisplayTable* table, MapVOController* controller) {
    const CKeldMapData* target = GetTargetMapData(table);
    if (controller != nullptr && target != nullptr) {
        PlayDynamicEffectAt(*controller, *target, effect_);
    }
    return kAnimeDone;
}
