/*
 * Brings queued building records onto the map: one carries a snapshot of a building's new state,
 * the other takes a building off. A shown building is compared with the snapshot and redrawn for
 * the differences, while a hidden one is rebuilt whole. Both records finish in one call, and
 * without a controller they still update the map's data.
 */
#include "map/view/anime_building_records.h"

#include "game/world/files/media_manager_service.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_vo_controller.h"
#include "map/view/keld_map_view.h"
#include "platform/service.h"

namespace {

// The collapse of a building whose damage stage fell.
constexpr int kCollapseSound = 24;
constexpr int kLargeCollapseSound = 25;
constexpr int kLastSmallBuildingKind = 9;
constexpr int kCityNumberEnd = 50;

}  // namespace

int CAnimeBuildingData::Execute(MapDisplayTable*, MapVOController* controller) {
    CKeldMapBuildingData* record = MapDisplayTable::GetBuildingData(snapshot_.number);
    if (record == nullptr) {
        return kAnimeDone;
    }
    if (record->IsShown()) {
        const int flags = BuildingChangeFlags(*record, snapshot_);
        if (flags == 0) {
            CopyBuildingSnapshot(*record, snapshot_);
            return kAnimeDone;
        }
        // The old stage is read before the copy overwrites it. A fall from 3 to 2 can sound a
        // collapse; a rise or an equal stage cannot.
        const int stage = record->DamageStage();
        CopyBuildingSnapshot(*record, snapshot_);
        if (controller != nullptr && controller->ApplyBuildingChanges(record, flags) != 0 &&
            record->DamageStage() < stage) {
            const int sound = record->GetBuildingKind() > kLastSmallBuildingKind
                                  ? kLargeCollapseSound
                                  : kCollapseSound;
            const platform::Point point = record->GetScreenPoint();
            platform::Service<IMediaManager>::Get().PlaySoundAt(sound, point.x, point.y, -1, 0);
        }
    } else {
        // The old display objects go before the snapshot replaces the state they were made from;
        // the building is shown from the new state afterwards.
        if (controller != nullptr) {
            controller->RemoveObjectVOs(record);
        }
        CopyBuildingSnapshot(*record, snapshot_);
        if (controller != nullptr) {
            controller->ShowBuilding(record, true);
            controller->RecheckFigureCover(record);
        }
    }
    if (snapshot_.number < kCityNumberEnd) {
        if (auto* view = dynamic_cast<CKeldMapView*>(controller)) {
            view->RedrawCityDot(snapshot_.number);
        }
    }
    return kAnimeDone;
}

int CAnimeHideBuildingData::Execute(MapDisplayTable* table, MapVOController* controller) {
    CKeldMapData* record = GetActorMapData(table);
    if (record == nullptr || !record->IsShown()) {
        return kAnimeDone;
    }
    // The controller works on the record while it still holds its key and state, so Reset has to
    // come last.
    if (controller != nullptr) {
        controller->CancelSounds(record->GetKey());
        controller->UpdateObjectVOs(record, GetTargetMapData(table));
        controller->RecheckFigureCover(record);
    }
    record->Reset();
    return kAnimeDone;
}
