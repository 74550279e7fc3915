/*
 * Keeps the map view's visual objects in step with the display table's records, draws them, and
 * plays queued anime records with their sounds. OnFrame drives playback: it lets idle animation
 * through, runs delayed sounds and ambience, then ends, starts or advances a step. StartAnime must
 * come first, since OnFrame advances nothing while playing_ is 0; step_ is copied to the
 * MapDisplayTable step counter each time it moves on. The "Now" methods change one display record
 * and its objects between BeginUpdate and EndUpdate. Sounds are tied to records by a key with the
 * display kind in the high 16 bits and the index in the low 16.
 */
#include "map/view/keld_map_view.h"

#include <algorithm>
#include <optional>

#include "Library/KelCalc/KelCalc.h"
#include "framework/back_buffer.h"
#include "framework/mem_dib.h"
#include "game/world/files/game_options.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "map/anime/anime_arena.h"
#include "map/anime/anime_data.h"
#include "map/land/map_picture_tables.h"
#include "map/objects/delayed_sounds.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_geometry.h"
#include "map/objects/map_shared.h"
#include "map/objects/map_snapshots.h"
#include "map/objects/region_vo_controller.h"
#include "map/objects/unit_tables.h"
#include "map/view/anime_queue.h"
#include "map/view/anime_scene_records.h"
#include "map/view/keld_main_dlg.h"
#include "platform/clock.h"
#include "ui/pictures/picture_archives.h"
#include "ui/pictures/unit_sprite.h"

namespace {

// Bit 0x100 of "FlagData": the force borders are shown.
constexpr std::int32_t kBordersShownFlag = 0x100;
// The sound library's stop argument for the owned sounds and the ambient
// loop when playback ends.
constexpr int kAmbienceStopSteps = 6;
// The lift of a point on the map above its land.
constexpr int kPointLift = 20;
// Figure kind 10 cries out now and then while it fights.
constexpr int kCryingFigureKind = 10;
constexpr int kCryChance = 15;
// A tall preview rectangle reaches this far below the figure.
constexpr int kPreviewBelowFigure = 64;
constexpr std::uint32_t kRegionShade = 0;

// The zoom-in group is gathered in blocks of this many records.
constexpr std::size_t kZoomInGroupBlock = 10;

// The panel's day gauge counts to 100 over a turn.
constexpr int kGaugeFull = 100;

// One flag for all map views. It holds back only the steps: OnFrame has already run idle
// animation, delayed sounds and ambience when it tests this.
int g_animePaused = 0;

// Moves by at most one ambience step and stops on the target, so a level cannot overshoot. A level
// already at its target comes back unchanged through the second return.
int StepToward(int level, int target) {
    if (level < target) {
        return std::min(level + CKeldMapView::kAmbienceLevelStep, target);
    }
    return std::max(level - CKeldMapView::kAmbienceLevelStep, target);
}

// The media manager's names come from its sound groups: its voice percent
// scales the sounds moving units march to (30-47), its march percent the
// loops of units at work (21-22).
void SetMarchSoundPercent(int percent) {
    Media().SetVoiceVolume(percent);
}
int GetMarchSoundPercent() {
    return Media().GetVoiceVolume();
}
void SetLoopSoundPercent(int percent) {
    Media().SetMarchVolume(percent);
}

// Splits the keys that HideUnitNow and HideBuildingNow compose as kind << 16 | index: for index 37
// the low half gives back 37. A key of another kind has no record.
const CKeldMapData* DisplayRecordOfKey(int key) {
    const int index = key & 0xFFFF;
    switch (key >> 16) {
        case IMapObjectDisplay::kBuildingDisplay:
            return MapDisplayTable::GetBuildingData(index);
        case IMapObjectDisplay::kUnitDisplay:
            return MapDisplayTable::GetUnitData(index);
        default:
            return nullptr;
    }
}

// The display record of a world unit or regional building; null for
// anything else.
CKeldMapData* DisplayRecordOf(const CGameData* record) {
    if (record == nullptr) {
        return nullptr;
    }
    if (dynamic_cast<const CUnitData*>(record) != nullptr) {
        return MapDisplayTable::GetUnitData(record->GetIndex());
    }
    // Building display records go by map number: cities 0-49, the other
    // regional buildings from 50.
    if (dynamic_cast<const CChiikiBuildingData*>(record) != nullptr) {
        return MapDisplayTable::GetBuildingData(record->GetNumber());
    }
    return nullptr;
}

// The land height of the square that holds a point in fifths of a square,
// 10 px a level above ground level; nullopt when a square coordinate is
// negative. A square past the map's right or bottom edge has no land: it
// must not be read as a square of the next row.
std::optional<int> LandLiftOfPoint(const CIntPoint& point) {
    // Five sub-grid units make a square, so point (12, 7) lies in square (2, 1).
    const CIntPoint square(point.x / 5, point.y / 5);
    if (square.x < 0 || square.y < 0) {
        return std::nullopt;
    }
    if (!square.IsOnMap()) {
        return 0;
    }
    const CSquareData* land = GetSquareAtXY(square.x, square.y);
    // Height 1 is ground level: 10 * 1 - 10 gives 0, and height 3 gives 20. A square without valid
    // land counts as flat.
    return IsValidData(land) ? 10 * land->GetHeight() - 10 : 0;
}

}  // namespace

// The option bit says "shown" while the member says "hidden", hence the inversion.
// SetBordersHidden writes the option again, with the value just read.
CKeldMapView::CKeldMapView() : queue_(std::make_unique<AnimeQueue>()) {
    const std::int32_t flags = platform::Service<IGameOptions>::Get().Get(GameOption::kFlagData);
    SetBordersHidden((flags & kBordersShownFlag) == 0 ? 1 : 0);
}

CKeldMapView::~CKeldMapView() {
    queue_->DeleteAll();
    mainMapUse_.reset();
}

// --- The view ----------------------------------------------------------------

void CKeldMapView::AddAllObjects(MapVOController& controller) {
    // The controller is either this view (Redraw) or a region's controller (RenderRegion), so
    // screen and region pictures are built from the same records, buildings before units.
    for (int n = 0; n < MapDisplayTable::kBuildingRecordCount; ++n) {
        controller.ShowObject(MapDisplayTable::GetBuildingData(n), true);
    }
    for (int i = 0; i < MapDisplayTable::kUnitRecordCount; ++i) {
        controller.ShowObject(MapDisplayTable::GetUnitData(i), true);
    }
}

// ClearVOs(0) spares kept objects and loose effects, so those survive a redraw while the rest are
// rebuilt from the records. Sounds are updated last, with -1 in place of a record's key.
int CKeldMapView::Redraw() {
    ClearVOs(0);
    AddAllObjects(*this);
    UpdateOwnedSounds(-1);
    return 1;
}

void CKeldMapView::Draw(int x, int y, const DibRect& clip) {
    const std::uint32_t start = platform::timeGetTime();
    CKeldView::Draw(x, y, clip);
    // PaceIdleAnimation asks for a measurement after each idle tick. Clearing the request here
    // times one paint per request, and that duration later decides how many frames are skipped.
    if (measureNextPaint_ != 0) {
        measureNextPaint_ = 0;
        lastPaintDuration_ = static_cast<int>(platform::timeGetTime() - start);
    }
}

// Puts the silhouette pass just before the first object at kSilhouetteLayer or above, so those
// objects cover the silhouettes. This counts on the list running from low layers to high.
void CKeldMapView::DrawObjects(int x, int y, const DibRect& clip, const DibRect& origin) {
    CMotionVOList* list = GetMotionList();
    bool silhouettesDrawn = false;
    for (CVisualObject* object : list->GetObjects()) {
        if (!silhouettesDrawn && object->layer_ >= kSilhouetteLayer) {
            DrawSilhouettes(x, y, clip, origin);
            silhouettesDrawn = true;
        }
        object->Draw(x, y, clip, origin);
    }
    // With an empty list, or no object in the higher layers, the pass is still due.
    if (!silhouettesDrawn) {
        DrawSilhouettes(x, y, clip, origin);
    }
}

// Draws the unit figures a second time with the sprite code switched to its overlay pass. The
// switch is not tied to one object, so it must be off again before ordinary drawing goes on.
void CKeldMapView::DrawSilhouettes(int x, int y, const DibRect& clip, const DibRect& origin) {
    SetUnitSpriteOverlayPass(true);
    for (CVisualObject* object : GetMotionList()->GetObjects()) {
        if (object->tag_ == IMapObjectDisplay::kUnitDisplay &&
            (object->userFlags_ & kVOFigure) != 0) {
            object->Draw(x, y, clip, origin);
        }
    }
    SetUnitSpriteOverlayPass(false);
}

int CKeldMapView::RegisterPictureSlots() {
    // The leading :: picks the free function; without it the method would be looked up instead.
    return ::RegisterPictureSlots(MapViewPictureTable(), false) ? 1 : 0;
}

// Goes on after a failure so that each archive gets its try. The result is 0 even when only an
// optional archive failed; unreadableArchive_ and goneWithout_ tell the two cases apart.
int CKeldMapView::LoadGraphics() {
    unreadableArchive_ = nullptr;
    goneWithout_.clear();
    int result = 1;
    for (const MapPictureArchive& archive : kMapViewArchives) {
        if (!LoadViewArchive(archive)) {
            result = 0;
        }
    }
    return result;
}

bool CKeldMapView::LoadViewArchive(const MapPictureArchive& archive) {
    if (LoadPackArchive(archive.name, archive.firstPalette, archive.firstPicture)) {
        return true;
    }
    // The refusal is on the diagnostics channel already.
    if (!archive.required) {
        // Optional archives are all listed, but of the required ones only the first failure is
        // kept.
        goneWithout_.push_back(archive.name);
    } else if (unreadableArchive_ == nullptr) {
        unreadableArchive_ = archive.name;
    }
    return false;
}

// Both directions empty the object list, so activation leaves the records refreshed but nothing on
// the map until a redraw.
void CKeldMapView::OnActivate(int flag) {
    if (flag != 0) {
        ResetDisplay();
        // emplace on a filled optional would first destroy the held use, so a second activation in
        // a row leaves it as it is.
        if (!mainMapUse_.has_value()) {
            mainMapUse_.emplace(GetMainMapService());
        }
    } else {
        mainMapUse_.reset();
    }
    GetMotionList()->RemoveAll(true);
    // The highlighted record's objects have just been removed, so the pointer is dropped without
    // switching a highlight off.
    highlighted_ = nullptr;
}

void CKeldMapView::RenderRegion(CMotionVOList& list, const DibRect& rect) {
    CRegionVOController region(list, rect);
    AddAllObjects(region);
}

// --- The object controller ------------------------------------------------------

void CKeldMapView::GetViewRect(DibRect* rect) {
    *rect = CVOWindow::GetViewRect();
}

const IMapObjectDisplay* CKeldMapView::GetHighlightedObject() {
    return highlighted_;
}

// A delay of 0 or less plays at once under owner -1, and the keys go unused. Only a delayed sound
// enters the table, so only that kind can still be stopped by CancelSounds.
int CKeldMapView::QueueSound(int sound, platform::Point point, int key1, int key2, int delayMs) {
    if (delayMs <= 0) {
        Media().PlaySoundAt(sound, point.x, point.y, -1, 0);
        return 1;
    }
    return GetDelayedSoundTable().Add(sound, CIntPoint(point.x, point.y), key1, key2, delayMs);
}

void CKeldMapView::CancelSounds(int key) {
    GetDelayedSoundTable().Cancel(key);
}

// --- Playback -----------------------------------------------------------------------

void CKeldMapView::SetAnimePaused(int flag) {
    g_animePaused = flag;
}

int CKeldMapView::IsAnimePaused() {
    return g_animePaused;
}

void CKeldMapView::StartAnime() {
    playing_ = 1;
    // Step 0 means "between steps": the next OnFrame that isn't held back takes records from the
    // queue.
    step_ = 0;
    MapDisplayTable::SetStepCounter(0);
    g_animePaused = 0;
    if (CKeldMainDlg* panel = GetMainDlg()) {
        panel->SetTurnProgress(0, 1);
    }
    ResetAmbience();
    // Must agree with the loop level of 0 set by ResetAmbience, because UpdateAmbience sends a
    // percent only when its level changes. The work loops started below therefore begin silent and
    // fade in.
    SetLoopSoundPercent(0);
    for (int i = 0; i < MapDisplayTable::kUnitRecordCount; ++i) {
        const CKeldMapUnitData* record = MapDisplayTable::GetUnitData(i);
        const int sound = record->WorksSound();
        if (sound != -1) {
            const platform::Point at = record->GetScreenPoint();
            Media().PlaySoundAt(sound, at.x, at.y, record->GetKey(), 1);
        }
    }
}

// Thins out idle frames when painting is slow. Playback and a force's turn get every frame.
// Otherwise a frame passes after kIdleTickMs or after framesToSkip_ skipped ones: with 3 to skip,
// three calls are only counted and the fourth passes, unless the time runs out sooner.
void CKeldMapView::PaceIdleAnimation(std::uint32_t missed) {
    const std::uint32_t now = platform::timeGetTime();
    if (playing_ != 0 || forceTurnActive_ != 0) {
        CKeldView::OnFrame(missed);
        return;
    }
    // The unsigned difference stays right when the millisecond clock wraps round to 0.
    if (now - lastIdleTick_ >= kIdleTickMs || framesSinceIdleTick_ >= framesToSkip_) {
        CKeldView::OnFrame(missed);
        // Integer division: a paint shorter than kPaintMsPerSkippedFrame skips nothing. The
        // duration used is from an earlier paint, as the next one is only requested below.
        framesToSkip_ = static_cast<int>(static_cast<std::uint32_t>(lastPaintDuration_) /
                                         kPaintMsPerSkippedFrame);
        measureNextPaint_ = 1;
        lastIdleTick_ = now;
        framesSinceIdleTick_ = 0;
    } else {
        ++framesSinceIdleTick_;
    }
}

// Does the work of one frame. Steps are shown as 1 to kStepFrames; the frame after the last one
// settles the units and can start the next step at once, so no frame is lost between steps.
void CKeldMapView::OnFrame(std::uint32_t missed) {
    PaceIdleAnimation(missed);
    GetDelayedSoundTable().Tick(static_cast<int>(GetFramePeriod()));
    if (playing_ != 0) {
        UpdateAmbience();
    }
    // An object flagged kVOHoldsQueue freezes the step count until it is gone or loses the flag.
    if (g_animePaused != 0 || playing_ == 0 || HasVOWithFlags(kVOHoldsQueue) != 0) {
        return;
    }
    if (step_ >= MapDisplayTable::kStepFrames) {
        EndStep();
        MapDisplayTable::SettleAllUnits();
        step_ = 0;
        // The records that run next place their units from a step not yet
        // begun.
        MapDisplayTable::SetStepCounter(0);
    }
    if (step_ == 0) {
        if (queue_->IsEmpty()) {
            // An empty queue does not end playback while objects still move or effects are
            // unfinished. The step stays 0 and the test is made again next frame.
            if (HasVOWithFlags(kVOMoving | kVOUnfinishedEffect) != 0) {
                return;
            }
            playing_ = 0;
            g_animePaused = 0;
            ClearAnimeVOs();
            StopAmbience();
            // The arena is reset last, once the queue is empty and the anime objects have been
            // cleared.
            AnimeArenaReset();
            return;
        }
        // Only a result of 1 begins a step. After another result the step stays 0 and the queue is
        // tried again next frame.
        if (PlayAnimeQueue() == 1) {
            step_ = 1;
        }
    } else {
        ++step_;
    }
    // Published before the objects move, so the table and the view agree on the step during
    // StepMovingVOs.
    MapDisplayTable::SetStepCounter(step_);
    if (step_ > 0) {
        BeginUpdate();
        ShowDayGauge();
        StepMovingVOs();
        StepUnitSounds();
        EndUpdate();
    }
}

void CKeldMapView::ShowDayGauge() {
    CKeldMainDlg* panel = GetMainDlg();
    if (panel == nullptr) {
        return;
    }
    // The ten days of a turn fill the gauge in a hundred frames.
    const int day = static_cast<int>(panel->GetDateWord() & 0xFF);
    // The second modulo keeps the value from going negative: day 0 gives -1, then 9. Day 14 gives
    // 3, so step 5 of that day shows 5 + 3 * 10 = 35.
    const int dayInTurn = ((day - 1) % kDaysPerTurn + kDaysPerTurn) % kDaysPerTurn;
    panel->SetTurnProgress(step_ + dayInTurn * MapDisplayTable::kStepFrames, kGaugeFull);
}

// Gives moving units their sound: step 1 starts it under the unit's key, and later steps only let
// it follow the unit. Hidden or engaged units, and those whose stored and settled positions are
// equal, are passed over.
void CKeldMapView::StepUnitSounds() {
    for (int i = 0; i < MapDisplayTable::kUnitRecordCount; ++i) {
        const CKeldMapUnitData* record = MapDisplayTable::GetUnitData(i);
        const int flags = record->GetDisplayFlags();
        if ((flags & kDisplayShown) == 0 || (flags & kDisplayEngaged) != 0 ||
            record->GetStoredPosition() == record->GetSettledPosition()) {
            continue;
        }
        if (step_ == 1) {
            const int sound = GetUnitSound(record->GetFigureKind(0), 0);
            if (sound != -1) {
                PlayOwnedSound(sound, record->GetScreenPoint(), record->GetKey());
            }
        } else {
            UpdateOwnedSounds(record->GetKey());
        }
    }
}

// Runs records one after another as long as each reports kAnimeDone; another result ends the run.
// A record taken from the queue belongs to this method, which deletes it whatever its result. An
// empty queue returns kAnimeDone.
int CKeldMapView::PlayAnimeQueue() {
    int result = kAnimeDone;
    while (result == kAnimeDone) {
        CAnimeData* record = queue_->RemoveHead();
        if (record == nullptr) {
            break;
        }
        result = record->Execute(&displayTable_, this);
        if (result == kAnimeZoomInGo) {
            // The records up to the end of the zoom-in group play in the
            // scene, not here.
            std::vector<CAnimeData*> group;
            group.reserve(kZoomInGroupBlock);
            queue_->MoveUntil(group, IsZoomInGroupEnd);
            if (auto* zoomIn = dynamic_cast<CAnimeZoomInData*>(record)) {
                zoomIn->RunScene(group);
            }
            // The group has left the queue, so nothing else here would delete its records, whether
            // or not the scene ran.
            for (CAnimeData* member : group) {
                member->Delete();
            }
            // Lets the loop go on with the records behind the group in the same call.
            result = kAnimeDone;
        }
        record->Delete();
    }
    return result;
}

// Works on two clocks: the slower-changing targets come from counting engaged units, then the
// levels move towards them one step at a time. One shown, engaged unit is enough to send battle to
// 100 and the work loops to 0. ambienceForced_ makes the first call after a reset do both at once.
void CKeldMapView::UpdateAmbience() {
    const std::uint32_t now = platform::timeGetTime();
    if (ambienceForced_ != 0 || now - lastAmbienceCount_ >= kAmbienceCountMs) {
        lastAmbienceCount_ = now;
        int engaged = 0;
        for (int i = 0; i < MapDisplayTable::kUnitRecordCount; ++i) {
            const CKeldMapUnitData* record = MapDisplayTable::GetUnitData(i);
            if (!IsObjectShown(record, true) || !record->IsEngaged()) {
                continue;
            }
            ++engaged;
            if (record->GetFigureKind(0) == kCryingFigureKind && rnd(kCryChance) == 0) {
                const platform::Point at = record->GetScreenPoint();
                Media().PlaySoundAt(kBattleCrySound + rnd(2), at.x, at.y, -1, 0);
            }
        }
        battleLevelTarget_ = engaged > 0 ? 100 : 0;
        loopSoundLevelTarget_ = engaged > 0 ? 0 : 100;
    }
    if (ambienceForced_ != 0 || now - lastAmbienceStep_ >= kAmbienceStepMs) {
        lastAmbienceStep_ = now;
        const int battle = StepToward(battleLevel_, battleLevelTarget_);
        if (battle != battleLevel_) {
            Media().SetAmbientVolume(battle);
            if (battle == 0) {
                Media().StopAmbientLoop(kAmbienceStopSteps);
            }
            // battleLevel_ still holds the old level here, so the loop starts only when the level
            // leaves 0, with its volume already set.
            if (battleLevel_ == 0) {
                Media().PlayAmbientLoop(kBattleLoopFirstSound + rnd(kBattleLoopSoundCount), 1);
            }
            battleLevel_ = battle;
        }
        const int loop = StepToward(loopSoundLevel_, loopSoundLevelTarget_);
        if (loop != loopSoundLevel_) {
            loopSoundLevel_ = loop;
            SetLoopSoundPercent(loop);
        }
        const int march = GetMarchSoundPercent();
        // The march percent rises in all steps but the last and falls in the last one and between
        // steps, so marching fades as units arrive. It is read back from the media manager, not
        // kept in a member.
        const bool stepping = step_ >= 1 && step_ <= MapDisplayTable::kStepFrames - 1;
        const int next = stepping ? std::min(march + kAmbienceLevelStep, 100)
                                  : std::max(march - kAmbienceLevelStep, 0);
        if (next != march) {
            SetMarchSoundPercent(next);
        }
    }
    ambienceForced_ = 0;
}

// Resets only the view's own levels and sends no volume. Callers that need the sounds to match
// must set them, as StartAnime does.
void CKeldMapView::ResetAmbience() {
    ambienceForced_ = 1;
    battleLevel_ = 0;
    battleLevelTarget_ = 0;
    loopSoundLevel_ = 0;
    loopSoundLevelTarget_ = 0;
}

void CKeldMapView::StopAmbience() {
    Media().StopSoundsOfOwner(-1, kAmbienceStopSteps);
    Media().StopAmbientLoop(kAmbienceStopSteps);
}

// --- Display records and objects now ----------------------------------------------------

void CKeldMapView::ResetDisplay() {
    MapDisplayTable::RefreshAll();
    Media().StopAllSounds();
    ResetAmbience();
}

// Rebuilds records and objects but keeps the anime queue, the highlight and the objects
// ClearVOs(0) spares. ReloadView drops all of these.
void CKeldMapView::RefreshView() {
    BeginUpdate();
    ResetDisplay();
    Redraw();
    EndUpdate();
}

void CKeldMapView::ReloadView() {
    BeginUpdate();
    queue_->DeleteAll();
    ResetDisplay();
    ClearVOs(1);
    // Without this, SetHighlightedObject would take the same record as already highlighted and
    // return early.
    highlighted_ = nullptr;
    Redraw();
    EndUpdate();
}

void CKeldMapView::SetHighlightedObject(const CKeldMapData* record) {
    if (record == highlighted_) {
        return;
    }
    if (highlighted_ != nullptr) {
        SetObjectHighlight(highlighted_, false);
    }
    if (record != nullptr) {
        SetObjectHighlight(record, true);
    }
    highlighted_ = record;
}

void CKeldMapView::SetCurrentForce(CForceData* force) {
    // With all three at 0 the next idle frame passes at once, since 0 skipped frames already meet
    // a quota of 0.
    lastIdleTick_ = 0;
    framesToSkip_ = 0;
    framesSinceIdleTick_ = 0;
    forceTurnActive_ = force != nullptr ? 1 : 0;
    if (CKeldMainDlg* panel = GetMainDlg()) {
        panel->SetCurrentForce(force);
    }
    RebuildInfoVOs();
}

void CKeldMapView::ShowUnitNow(CUnitData* unit) {
    CKeldMapUnitData* record =
        MapDisplayTable::GetUnitData(unit != nullptr ? unit->GetIndex() : -1);
    if (record == nullptr) {
        return;
    }
    BeginUpdate();
    LoadFromUnit(*record, unit);
    ShowUnit(record, true);
    EndUpdate();
}

// Old objects go first, then the record is loaded again. A unit that is invalid or in garrison is
// not shown on the map, so its record is reset instead.
void CKeldMapView::RefreshUnitNow(CUnitData* unit) {
    CKeldMapUnitData* record =
        MapDisplayTable::GetUnitData(unit != nullptr ? unit->GetIndex() : -1);
    if (record == nullptr) {
        return;
    }
    BeginUpdate();
    RemoveObjectVOs(record);
    if (IsValidData(unit) && !unit->IsGarrison()) {
        LoadFromUnit(*record, unit);
        ShowUnit(record, true);
    } else {
        record->Reset();
    }
    EndUpdate();
}

void CKeldMapView::HideUnitNow(CUnitData* unit, const CGameData* other) {
    CKeldMapUnitData* record =
        MapDisplayTable::GetUnitData(unit != nullptr ? unit->GetIndex() : -1);
    if (record == nullptr) {
        return;
    }
    // Reading the unit here counts on the table having returned null for index -1, which stands
    // for a null unit above.
    HideNow(record, other, IMapObjectDisplay::kUnitDisplay << 16 | unit->GetIndex());
}

void CKeldMapView::RefreshBuildingNow(CChiikiBuildingData* building) {
    CKeldMapBuildingData* record =
        MapDisplayTable::GetBuildingData(building != nullptr ? building->GetNumber() : -1);
    if (record == nullptr) {
        return;
    }
    BeginUpdate();
    RemoveObjectVOs(record);
    // A building without a fixed type is treated like an invalid one: its objects are gone and its
    // record is emptied.
    if (IsValidData(building) && building->GetFixedBuildingType() != nullptr) {
        LoadFromBuilding(*record, building);
        ShowBuilding(record, true);
    } else {
        record->Reset();
    }
    EndUpdate();
}

void CKeldMapView::HideBuildingNow(CChiikiBuildingData* building, const CGameData* other) {
    CKeldMapBuildingData* record =
        MapDisplayTable::GetBuildingData(building != nullptr ? building->GetNumber() : -1);
    if (record == nullptr) {
        return;
    }
    HideNow(record, other, IMapObjectDisplay::kBuildingDisplay << 16 | building->GetNumber());
}

// The key is the world record's: a reset display record no longer knows its
// index, so its own key would miss the pending sounds.
void CKeldMapView::HideNow(CKeldMapData* record, const CGameData* other, int soundKey) {
    BeginUpdate();
    RemoveObjectVOs(record);
    CKeldMapData* second = DisplayRecordOf(other);
    // The other object is rebuilt so that it shows its present state. If it is the record being
    // hidden, rebuilding would put back what was just removed.
    if (second != nullptr && second != record) {
        RemoveObjectVOs(second);
        ShowObject(second, true);
    }
    record->Reset();
    CancelSounds(soundKey);
    EndUpdate();
}

void CKeldMapView::MarkObjectChanged(int n, int bit) {
    if (CKeldMapData* record = MapDisplayTable::GetData(n)) {
        // Adds the bit to the marks already there; they stay until cleared.
        record->SetDisplayFlags(record->GetDisplayFlags() | bit);
    }
}

void CKeldMapView::ClearDisplayMarks() {
    MapDisplayTable::ClearMarks();
}

CIntPoint CKeldMapView::InterpolateStep(const CIntPoint& from, const CIntPoint& to) const {
    return InterpolateStepPoint(from, to, step_);
}

void CKeldMapView::RedrawCityDot(int n) {
    if (CKeldMainDlg* panel = GetMainDlg()) {
        panel->DrawCityDot(n);
    }
}

int CKeldMapView::GetDisplaySeason() {
    CKeldMainDlg* panel = GetMainDlg();
    // The date word holds the day in its low byte and the month in the next: 0x050E is month 5,
    // day 14. Without a panel the month is 0 and the game state's season is used.
    const int month = panel != nullptr ? static_cast<int>(panel->GetDateWord() >> 8 & 0xFF) : 0;
    if (month < 1 || month > 12) {
        return GetGameState().GetSeason();
    }
    return CGameState::SeasonOfMonth(month);
}

// --- Geometry and pictures -------------------------------------------------------------------

DibRect CKeldMapView::GetObjectRect(const CUnitData* unit, platform::Point size) {
    const int halfWidth = size.x / 2;
    const int halfHeight = size.y / 2;
    const CKeldMapUnitData* record =
        MapDisplayTable::GetUnitData(unit != nullptr ? unit->GetIndex() : -1);
    // A shown unit is placed by its display record, which may differ from the world position
    // during playback. The world position is only the fallback.
    if (record != nullptr && (record->GetDisplayFlags() & kDisplayShown) != 0) {
        const platform::Point at = record->GetScreenPoint();
        if (halfHeight <= kPreviewBelowFigure) {
            return {at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight};
        }
        // A tall rectangle keeps its bottom 64 px below the figure and grows upwards: 200 px high
        // at y 300, it runs from 164 to 364.
        return {at.x - halfWidth, at.y + kPreviewBelowFigure - size.y, at.x + halfWidth,
                at.y + kPreviewBelowFigure};
    }
    const CIntPoint point = unit != nullptr ? unit->CenterPoint() : CIntPoint();
    CIntPoint centre = point;
    SubGridToScreen(centre);
    centre.y -= LandLiftOfPoint(point).value_or(0);
    return {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth,
            centre.y + halfHeight};
}

platform::Point CKeldMapView::SubGridPointToScreen(const CIntPoint& point) {
    CIntPoint pixel = point;
    SubGridToScreen(pixel);
    // A point with a negative square gets no lift at all, not even kPointLift. On land of height 3
    // the point rises by 20 + 20 = 40 px.
    if (const std::optional<int> lift = LandLiftOfPoint(point)) {
        pixel.y -= *lift + kPointLift;
    }
    return {pixel.x, pixel.y};
}

// Draws a map rectangle into a new 16-bit picture. The caller receives the reference taken here
// and must release it; an empty rectangle or a failed Create gives null. With n at -1 everything
// is drawn; otherwise the region is shaded and object n is drawn again on top, unshaded.
CMemDIB* CKeldMapView::RenderRegionToDIB(const DibRect& rect, int n) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto* dib = new CMemDIB();
    dib->AddRef();
    if (!dib->Create(16, width, height, nullptr, true)) {
        dib->Release();
        return nullptr;
    }
    CMotionVOList list;
    RenderRegion(list, rect);
    dib->Fill(0);
    CMemDIB* previous = GetBackBuffer();
    // Objects draw into the shared back buffer, so it is swapped for the new picture and must be
    // put back before returning.
    SetBackBuffer(dib);
    const DibRect clip{0, 0, width, height};
    if (n == -1) {
        for (CVisualObject* object : list.GetObjects()) {
            object->Draw(0, 0, clip, rect);
        }
    } else {
        for (CVisualObject* object : list.GetObjects()) {
            const std::uint32_t flags = object->userFlags_;
            const bool ofObject = (flags & (kVOOfBuilding | kVOOfUnit)) != 0;
            // Under the shade, loose effects are left out, and buildings and units show only their
            // figures.
            if ((flags & kVOLooseEffect) == 0 && (!ofObject || (flags & kVOFigure) != 0)) {
                object->Draw(0, 0, clip, rect);
            }
        }
        dib->AlphaFillRect(0, 0, width, height, kRegionShade, kRegionShadeAlpha);
        const int key = MapDisplayTable::DisplayKeyOf(n);
        for (CVisualObject* object : list.GetObjects()) {
            // The cast pointer is used only after the tag has shown that the object belongs to a
            // building or unit.
            const auto* record = static_cast<const IMapObjectDisplay*>(object->userData_);
            if ((object->tag_ == IMapObjectDisplay::kBuildingDisplay ||
                 object->tag_ == IMapObjectDisplay::kUnitDisplay) &&
                record != nullptr && record->GetDisplayKey() == key) {
                object->Draw(0, 0, clip, rect);
            }
        }
    }
    SetBackBuffer(previous);
    list.RemoveAll(true);
    return dib;
}

// --- Sounds ------------------------------------------------------------------------------

int CKeldMapView::GetSoundOwnerPoint(platform::Point* point, int key) {
    const CKeldMapData* record = DisplayRecordOfKey(key);
    if (record != nullptr && (record->GetDisplayFlags() & kDisplayShown) != 0) {
        *point = record->GetScreenPoint();
        return 1;
    }
    // For an unknown or hidden owner the middle of the view stands in, and the 0 returned tells
    // the caller so.
    const DibRect& view = CVOWindow::GetViewRect();
    *point = {(view.left + view.right) / 2, (view.top + view.bottom) / 2};
    return 0;
}

int CKeldMapView::PlayOwnedSound(int sound, platform::Point point, int key) {
    Media().PlaySoundAt(sound, point.x, point.y, key, 1);
    return 1;
}

void CKeldMapView::UpdateOwnedSounds(int key) {
    Media().UpdatePositionalSounds(key);
}

platform::Rect CKeldMapView::OwnerPositions::GetVisibleRect() {
    const DibRect& view = view_.CVOWindow::GetViewRect();
    return {view.left, view.top, view.right, view.bottom};
}

bool CKeldMapView::OwnerPositions::GetOwnerPosition(int owner, platform::Point* position) {
    return view_.GetSoundOwnerPoint(position, owner) != 0;
}

// --- Overlay and objects ------------------------------------------------------------------

void CKeldMapView::SetBordersHidden(int flag) {
    bordersHidden_ = flag;
    platform::Service<IGameOptions>::Get().SetFlagBits(kBordersShownFlag, flag == 0);
}

void CKeldMapView::ClearVOs(int all) {
    CMotionVOList* list = GetMotionList();
    if (all != 0) {
        list->RemoveAll(true);
        return;
    }
    // Collected first and removed together, so the list does not change while it is being walked.
    std::vector<CVisualObject*> doomed;
    for (CVisualObject* object : list->GetObjects()) {
        if ((object->userFlags_ & (kVOKeptOnRedraw | kVOLooseEffect)) == 0) {
            doomed.push_back(object);
        }
    }
    list->RemoveObjects(doomed, true);
}

int CKeldMapView::HasVOWithFlags(std::uint32_t mask) {
    for (const CVisualObject* object : GetMotionList()->GetObjects()) {
        if ((object->userFlags_ & mask) != 0) {
            return 1;
        }
    }
    return 0;
}

// --- Messages ----------------------------------------------------------------------------

platform::LRESULT CKeldMapView::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                          platform::LPARAM lParam) {
    // The bit is read for each message but counts only for a mouse move, so dragging with the left
    // button dismisses messages just as a click does.
    const bool leftHeld = (wParam & platform::MK_LBUTTON) != 0;
    if (message == platform::WM_LBUTTONDOWN || (message == platform::WM_MOUSEMOVE && leftHeld)) {
        const DibRect& view = CVOWindow::GetViewRect();
        // The 16-bit cast keeps the sign: 0xFFF6 becomes -10, as happens when a drag leaves the
        // window to the left or top.
        const int x = static_cast<std::int16_t>(lParam & 0xFFFF);
        const int y = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
        // Adding the view's corner turns window coordinates into map pixels. The message still
        // goes on to the base class afterwards.
        DismissLiveMessagesAt({x + view.left, y + view.top});
    }
    return CKeldView::OnMessage(message, wParam, lParam);
}

void CKeldMapView::OnDestroy() {
    // Objects and highlight are dropped before the base class tears the window down.
    GetMotionList()->RemoveAll(true);
    highlighted_ = nullptr;
    mainMapUse_.reset();
    CKeldView::OnDestroy();
}
