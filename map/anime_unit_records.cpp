/*
 * Applies recorded unit changes to the live map records and to their objects on the map: a move, a
 * whole snapshot or a hide. Each Execute looks its record up again and does nothing when there is
 * none. Without a controller only the record changes. The work is done in one call that returns
 * kAnimeDone, and any walk is left to the controller.
 */
#include "map/anime_unit_records.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/world/media_manager_service.h"
#include "map/map_display_table.h"
#include "map/map_shared.h"
#include "map/map_vo_controller.h"
#include "platform/service.h"

namespace {

// The fade of a map object's sounds when its state changes.
constexpr int kOwnedSoundFadeSteps = 6;

}  // namespace

void CAnimeIdouData::Set(int unitIndex, CIntPoint destination,
                         const std::array<int, kSnapshotPartCount>& figureKinds, int countClass) {
    unitIndex_ = unitIndex;
    destination_ = destination;
    figureKinds_ = figureKinds;
    countClass_ = countClass;
}

int CAnimeIdouData::Execute(MapDisplayTable*, MapVOController* controller) {
    CKeldMapUnitData* record = MapDisplayTable::GetUnitData(unitIndex_);
    if (record == nullptr) {
        return kAnimeDone;
    }
    record->SetSettledPosition(destination_);
    const bool kindsChanged = record->SetFigureKinds(figureKinds_.data(), countClass_) != 0;
    // An engaged unit keeps its facing. The turn comes before the looks are built below, because
    // each look carries the facing.
    if (!record->IsEngaged()) {
        record->FaceToward(destination_);
    }
    record->SetPartAction(0, -1);
    if (controller == nullptr) {
        return kAnimeDone;
    }
    const bool fromInView = controller->IsPointInView(ToPoint(record->GetStoredPosition()), true);
    const bool toInView = controller->IsPointInView(ToPoint(destination_), true);
    controller->UpdateVisibility(record, fromInView, toInView);
    if (fromInView && toInView) {
        // Unchanged figures can move as they are, each part with its own kind and the common
        // facing. With changed kinds no move is started: the objects are updated, the unit is
        // shown and its sounds fade out.
        if (!kindsChanged) {
            FigureLook looks[kSnapshotPartCount];
            for (int part = 0; part < kSnapshotPartCount; ++part) {
                looks[part] = {record->GetFigureKind(part), 0, record->GetFacing()};
            }
            controller->StartUnitMove(record, looks);
        } else {
            controller->UpdateObjectVOs(record, nullptr);
            controller->ShowUnit(record, false);
            Media().StopSoundsOfOwner(record->GetKey(), kOwnedSoundFadeSteps);
        }
    }
    controller->BeginUnitWalk(record);
    return kAnimeDone;
}

int CAnimeUnitData::Execute(MapDisplayTable*, MapVOController* controller) {
    CKeldMapUnitData* record = MapDisplayTable::GetUnitData(snapshot_.index);
    if (record == nullptr) {
        return kAnimeDone;
    }
    // A hidden record has no earlier state on the map to compare with, so its objects are removed,
    // the snapshot is taken whole and the unit is shown.
    if (!record->IsShown()) {
        if (controller != nullptr) {
            controller->RemoveObjectVOs(record);
        }
        CopyUnitSnapshot(*record, snapshot_);
        if (controller != nullptr) {
            controller->ShowUnit(record, true);
        }
        return kAnimeDone;
    }
    // The comparison has to come before the copy, which would leave no difference to find.
    int flags = UnitChangeFlags(*record, snapshot_);
    if (flags == 0) {
        CopyUnitSnapshot(*record, snapshot_);
        return kAnimeDone;
    }
    // The old sound, place and visibility are read now because the copy overwrites the state they
    // come from.
    const int oldSound = record->WorksSound();
    const CIntPoint oldPosition = record->GetStoredPosition();
    const bool wasInView = controller != nullptr && controller->IsObjectShown(record, true);
    CopyUnitSnapshot(*record, snapshot_);
    if (controller == nullptr) {
        return kAnimeDone;
    }
    const int key = record->GetKey();
    // This asks about the new state. A unit that ends out of view loses its objects and sounds,
    // while its record keeps the snapshot.
    if (!controller->IsObjectShown(record, true)) {
        controller->RemoveObjectVOs(record);
        Media().StopSoundsOfOwner(key, kOwnedSoundFadeSteps);
        return kAnimeDone;
    }
    if (MapPixelDistance(oldPosition, record->GetStoredPosition()) >= kRebuildDistance) {
        flags |= kUnitChangeRebuild;
    } else {
        // The figures walk to the new place in the next step.
        record->SetPosition(oldPosition);
    }
    const bool rebuilt = controller->ApplyChanges(record, flags, wasInView) != 0;
    const int newSound = record->WorksSound();
    const bool soundChanged = newSound != oldSound;
    // The stop comes before the new sound starts: both use the same owner key, so a later stop
    // would also end the new one.
    if (rebuilt || ((flags & kUnitChangeEngaged) != 0 && record->IsEngaged()) || soundChanged) {
        Media().StopSoundsOfOwner(key, kOwnedSoundFadeSteps);
    }
    if (soundChanged && newSound != -1) {
        const platform::Point point = record->GetScreenPoint();
        Media().PlaySoundAt(newSound, point.x, point.y, key, 1);
    }
    return kAnimeDone;
}

// Sounds and objects are dealt with first, while the record still holds its state; Reset comes
// last.
int CAnimeHideUnitData::Execute(MapDisplayTable* table, MapVOController* controller) {
    CKeldMapData* record = GetActorMapData(table);
    if (record == nullptr || !record->IsShown()) {
        return kAnimeDone;
    }
    if (controller != nullptr) {
        controller->CancelSounds(record->GetKey());
        controller->UpdateObjectVOs(record, GetTargetMapData(table));
    }
    record->Reset();
    return kAnimeDone;
}

// Straight-line distance rounded down, at most INT32_MAX. The floating-point root is only a first
// guess that the two loops correct in whole numbers: for (0,0) and (2,3) the square is 13 and the
// result 3, as 9 <= 13 < 16.
int MapPixelDistance(CIntPoint a, CIntPoint b) {
    // Widened to 64 bits before subtracting, since two far-apart ints can differ by more than an
    // int holds.
    const std::uint64_t dx =
        static_cast<std::uint64_t>(std::llabs(static_cast<std::int64_t>(a.x) - b.x));
    const std::uint64_t dy =
        static_cast<std::uint64_t>(std::llabs(static_cast<std::int64_t>(a.y) - b.y));
    if (dx >= INT32_MAX || dy >= INT32_MAX) {
        return INT32_MAX;
    }
    // Below 2^31 each, so the sum of the squares fits.
    const std::uint64_t square = dx * dx + dy * dy;
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(square)));
    while (root * root > square) {
        --root;
    }
    while ((root + 1) * (root + 1) <= square) {
        ++root;
    }
    return root > static_cast<std::uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(root);
}
