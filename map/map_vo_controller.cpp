/*
 * Looks up, changes and removes the visual objects that stand for map records in the view's object
 * list. Lookups go by a record's display kind and data pointer or by bits of userFlags_, and yield
 * a separate vector; objects that must go are collected there and leave through RemoveAndDelete,
 * so a walk never runs over a shrinking list. In a move, BeginUnitWalk marks a unit's figures as
 * walking, StepMovingVOs advances the stepped objects, and EndStep clears the marks. Additions
 * pass through AddVO, which sets the flags that later lookups rely on.
 */
#include "map/map_vo_controller.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/game_state.h"
#include "map/map_geometry.h"
#include "map/unit_tables.h"
#include "scenes/live_message_vo.h"
#include "scenes/map_motion_vo.h"
#include "scenes/map_spawners.h"
#include "scenes/map_unit_flag_motion_vo.h"
#include "scenes/map_unit_motion_vo.h"
#include "ui/motion_vo.h"
#include "ui/unit_sprite.h"

namespace {

// The layout list of a part: the first part stands by list 0, the others
// by list 1.
int LayoutListOf(int part) {
    return part == 0 ? 0 : 1;
}

CIntPoint ToIntPoint(platform::Point point) {
    return CIntPoint(point.x, point.y);
}

platform::Point ToPoint(const CIntPoint& point) {
    return {point.x, point.y};
}

// Left and top belong to the rectangle, right and bottom do not: 0..10 holds 0 and 9 but not 10,
// and an empty rectangle holds no point.
bool ContainsPoint(const DibRect& rect, platform::Point point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

const void* DataOf(const IMapObjectDisplay* record) {
    return static_cast<const void*>(record);
}

bool HasAll(const CVisualObject& object, std::uint32_t mask) {
    return (object.userFlags_ & mask) == mask;
}

// One step of a motion object in place: the step's pattern, position and
// layer are applied as the clock's tick applies them.
int StepInPlace(CMotionVO& object, int steps) {
    int pattern = object.GetFrame();
    int x = object.x_;
    int y = object.y_;
    int z = object.layer_;
    // The locals start at the current values, so whatever Advance leaves alone triggers no setter
    // below. An answer of 0 means the motion has ended: nothing is applied, and the callers
    // collect the object for removal.
    if (object.Advance(&pattern, &x, &y, &z, steps) == 0) {
        return 0;
    }
    // Only the pattern needs a sprite; position and layer are applied without one.
    if (pattern != object.GetFrame() && object.GetSprite() != nullptr) {
        object.SetFrame(pattern);
    }
    if (x != object.x_ || y != object.y_) {
        object.SetPosition(x, y);
    }
    if (z != object.layer_) {
        object.SetLayer(z);
    }
    return 1;
}

}  // namespace

// --- The view's side ---------------------------------------------------------

int MapVOController::GetDisplaySeason() {
    return GetGameState().GetSeason();
}

// UpdateObjectVOs ignores the answer, so the removal of a fallen unit does not depend on the sound
// being taken.
int MapVOController::QueueSound(int, platform::Point, int, int, int) {
    return 0;
}

void MapVOController::CancelSounds(int) {}

// --- The scenes' services ----------------------------------------------------

void MapVOController::AddVO(CMotionVO* object, std::uint32_t flags) {
    // The cast selects the CVisualObject overload; without it this method would call itself
    // without end.
    AddVO(static_cast<CVisualObject*>(object), flags);
}

int MapVOController::AddVisibleVO(CMotionVO* object, std::uint32_t flags) {
    return AddVOIfInView(object, flags);
}

int MapVOController::LandHeightAt(platform::Point mapPixel) {
    // The leading :: reaches the free function, as the bare name would find this method first.
    return ::LandHeightAt(ToIntPoint(mapPixel));
}

platform::Point MapVOController::ScreenToSquare(platform::Point mapPixel) {
    return ToPoint(::ScreenToSquare(ToIntPoint(mapPixel)));
}

// Answers with the centre of the square, so a pixel sent through ScreenToSquare and back usually
// does not return to where it began.
platform::Point MapVOController::MapPointToPixel(platform::Point square) {
    return ToPoint(SquareToScreenCenter(ToIntPoint(square)));
}

int MapVOController::GetFigureCount(int layout, int part, int kind, int firstKind) {
    return ::GetFigureCount(layout, LayoutListOf(part), kind, firstKind);
}

bool MapVOController::GetFigurePlace(platform::Point* offset, int layout, int kind, int part,
                                     int index, int firstKind) {
    // Filled separately so that the caller's offset stays untouched when there is no such place.
    CIntPoint place;
    if (!GetFigureOffset(place, layout, kind, LayoutListOf(part), index, firstKind)) {
        return false;
    }
    *offset = ToPoint(place);
    return true;
}

platform::Point MapVOController::GetFigureAnchor(int kind) {
    // A figure stands on the middle of its picture's bottom edge.
    const CIntPoint size = GetFigureSize(kind);
    // A picture of 33 x 40 gives (16, 40): an odd width rounds down.
    return {size.x / 2, size.y};
}

void MapVOController::DismissLiveMessagesOf(int mapNumber, const CMapLiveMessageVO* except) {
    DismissLiveMessagesOfIn(GetVisualObjectList(), mapNumber, except);
}

int MapVOController::LiveMessageCoverage(const DibRect& rect, const CMapLiveMessageVO* except) {
    return LiveMessageCoverageIn(GetVisualObjectList(), rect, except);
}

void MapVOController::DismissLiveMessagesIn(const DibRect& rect, const CMapLiveMessageVO* except) {
    DismissLiveMessagesInRect(GetVisualObjectList(), rect, except);
}

// --- Adding and looking at the view ------------------------------------------

DibRect MapVOController::GetViewRectWithMargin() {
    DibRect view{};
    GetViewRect(&view);
    return {view.left - kAddMarginX, view.top - kAddMarginY, view.right + kAddMarginX,
            view.bottom + kAddMarginY};
}

// Replaces the object's flags instead of merging them, and does so before the list receives the
// object.
void MapVOController::AddVO(CVisualObject* object, std::uint32_t flags) {
    object->userFlags_ = flags;
    GetVisualObjectList().Add(object);
}

// Takes the object over in either case: one that lies outside the widened view is deleted here, so
// after an answer of 0 the caller must not use the pointer again.
int MapVOController::AddVOIfInView(CVisualObject* object, std::uint32_t flags) {
    if (object == nullptr) {
        return 0;
    }
    DibRect rect{};
    object->GetRect(&rect);
    if (!RectsMeet(rect, GetViewRectWithMargin())) {
        delete object;
        return 0;
    }
    AddVO(object, flags);
    return 1;
}

// Tests against the bare view, without the margin AddVOIfInView allows, so an object that was just
// accepted there can still answer false here.
bool MapVOController::IntersectsView(const DibRect& rect) {
    DibRect view{};
    GetViewRect(&view);
    return RectsMeet(rect, view);
}

bool MapVOController::IsVOInView(const CVisualObject& object) {
    DibRect rect{};
    object.GetRect(&rect);
    return IntersectsView(rect);
}

// A point has no extent of its own, so the view is widened instead, by a margin that depends on
// whether a unit or a building stands there.
bool MapVOController::IsPointInView(platform::Point point, bool isUnit) {
    DibRect view{};
    GetViewRect(&view);
    const platform::Point margin = isUnit ? kUnitViewMargin : kBuildingViewMargin;
    const DibRect widened{view.left - margin.x, view.top - margin.y, view.right + margin.x,
                          view.bottom + margin.y};
    return ContainsPoint(widened, point);
}

// A null or unshown record answers false even when checkView is off; the flag only drops the
// position test.
bool MapVOController::IsObjectShown(const IMapObjectDisplay* record, bool checkView) {
    if (record == nullptr || !record->IsShown()) {
        return false;
    }
    return !checkView || IsPointInView(record->GetScreenPoint(), record->IsUnit());
}

// --- The figures of a map object ---------------------------------------------

std::vector<CVisualObject*> MapVOController::FindObjectVOs(const IMapObjectDisplay* record) {
    std::vector<CVisualObject*> found;
    if (record != nullptr) {
        GetVisualObjectList().FindByTag(&found, record->GetDisplayKind(), DataOf(record));
    }
    return found;
}

std::vector<CVisualObject*> MapVOController::FindFigures(const IMapObjectDisplay* record) {
    std::vector<CVisualObject*> found = FindObjectVOs(record);
    std::erase_if(found, [](const CVisualObject* object) {
        return (object->userFlags_ & kVOFigure) == 0;
    });
    return found;
}

// Runs over a copy of the matches, so the callback may add objects to the list, but it must not
// delete figures still to come. Answers 1 when the callback ran at least once.
int MapVOController::ForEachFigure(const IMapObjectDisplay* record,
                                   const std::function<void(CMapUnitMotionVO&)>& callback) {
    int any = 0;
    for (CVisualObject* object : FindFigures(record)) {
        if (auto* figure = dynamic_cast<CMapUnitMotionVO*>(object)) {
            callback(*figure);
            any = 1;
        }
    }
    return any;
}

void MapVOController::TurnFiguresTo(const IMapObjectDisplay* record, int facing) {
    ForEachFigure(record, [facing](CMapUnitMotionVO& figure) { figure.SetDirection(facing); });
}

// A negative part sets the pose of all the record's figures; otherwise only figures of that part
// change.
void MapVOController::SetFigureAction(const IMapObjectDisplay* record, int action, int part) {
    ForEachFigure(record, [action, part](CMapUnitMotionVO& figure) {
        if (part < 0 || figure.GetPart() == part) {
            figure.SetPose(action);
        }
    });
}

void MapVOController::StartFigureAction(const IMapObjectDisplay* record, int part,
                                        const IMapObjectDisplay* target, int mode, int action,
                                        int sound, int minWait, int maxWait) {
    ForEachFigure(record, [=](CMapUnitMotionVO& figure) {
        if (figure.GetPart() != part) {
            return;
        }
        // ReleaseFiguresAttachedTo later finds the figure by this target. With a mode of 0 or less
        // the target is all that changes.
        figure.SetTarget(target);
        if (mode > 0) {
            figure.StartIdleAction(mode, action, sound, minWait, maxWait);
        }
    });
}

void MapVOController::StartUnitMove(const IMapObjectDisplay* record,
                                    std::span<const FigureLook, 5> looks) {
    ForEachFigure(record, [looks](CMapUnitMotionVO& figure) {
        const int part = figure.GetPart();
        // The part indexes the five looks, so a figure with a part outside 0..4 is left as it is.
        if (part < 0 || part >= static_cast<int>(looks.size())) {
            return;
        }
        const FigureLook& look = looks[static_cast<std::size_t>(part)];
        figure.ApplyPartLook(look.kind, look.action, look.facing);
    });
}

// Gives the middle of the first matching figure's rectangle: 100..140 by 60..110 becomes (120,
// 85). When none matches, the answer is 0 and centre is not written.
int MapVOController::GetFigurePosition(platform::Point* centre, const IMapObjectDisplay* record,
                                       int part, int index) {
    for (CVisualObject* object : FindFigures(record)) {
        auto* figure = dynamic_cast<CMapUnitMotionVO*>(object);
        if (figure == nullptr || figure->GetPart() != part || figure->GetIndex() != index) {
            continue;
        }
        DibRect rect{};
        figure->GetRect(&rect);
        *centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        return 1;
    }
    return 0;
}

// --- Removing and refreshing -------------------------------------------------

void MapVOController::RemoveAndDelete(const std::vector<CVisualObject*>& objects) {
    GetVisualObjectList().RemoveObjects(objects, true);
}

void MapVOController::RemoveObjectVOsOfKind(const IMapObjectDisplay* record, int kind) {
    std::vector<CVisualObject*> found = FindObjectVOs(record);
    // The kind bits count only together with kVOHasKind; without that test an object that carries
    // no kind could pass as kind 0.
    std::erase_if(found, [kind](const CVisualObject* object) {
        return (object->userFlags_ & kVOHasKind) == 0 ||
               static_cast<int>(object->userFlags_ & kVOKindMask) != kind;
    });
    RemoveAndDelete(found);
}

void MapVOController::RefreshObjectVOsOfKind(const IMapObjectDisplay* record, int kind) {
    std::vector<CVisualObject*> ended;
    for (CVisualObject* object : FindObjectVOs(record)) {
        if ((object->userFlags_ & kVOHasKind) == 0 ||
            static_cast<int>(object->userFlags_ & kVOKindMask) != kind) {
            continue;
        }
        int kept = 1;
        // The first cast that succeeds decides, and a cast also succeeds for derived classes, so
        // the order matters. An object that fits none of the three keeps kept at 1 and stays.
        if (auto* flag = dynamic_cast<CMapUnitFlagMotionVO*>(object)) {
            kept = flag->FollowUnit();
        } else if (auto* mapObject = dynamic_cast<CMapMotionVO*>(object)) {
            kept = mapObject->FollowAnchor(1);
        } else if (auto* motion = dynamic_cast<CMotionVO*>(object)) {
            kept = StepInPlace(*motion, 1);
        }
        if (kept == 0) {
            ended.push_back(object);
        }
    }
    RemoveAndDelete(ended);
}

// Works across all records. Unlike RemoveObjectVOsOfKind it does not test kVOHasKind itself, so
// the caller puts that bit into the mask, as EndStep does.
void MapVOController::RemoveVOsByTag(std::uint32_t mask, int kind) {
    std::vector<CVisualObject*> found;
    GetVisualObjectList().FindByFlags(&found, mask, 2);
    std::erase_if(found, [kind](const CVisualObject* object) {
        return static_cast<int>(object->userFlags_ & kVOKindMask) != kind;
    });
    RemoveAndDelete(found);
}

// Without a cause the objects simply go: no figure falls, no sound is queued, and figures aiming
// at the record keep their mode.
void MapVOController::RemoveObjectVOs(const IMapObjectDisplay* record) {
    UpdateObjectVOs(record, nullptr);
}

void MapVOController::UpdateObjectVOs(const IMapObjectDisplay* record,
                                      const IMapObjectDisplay* cause) {
    std::vector<CVisualObject*> found = FindObjectVOs(record);
    // Also catches a null record, which is dereferenced further down.
    if (found.empty()) {
        return;
    }
    if (cause != nullptr) {
        ReleaseFiguresAttachedTo(record);
        if (record->IsUnit()) {
            // 2 when the unit is its own cause, 1 when another object is.
            const int fall = cause == record ? 2 : 1;
            // Erasing takes a figure out of the removal vector only, not out of the view's list,
            // which spares it from RemoveAndDelete below. The record's other objects remain in the
            // vector and go.
            std::erase_if(found, [fall](CVisualObject* object) {
                auto* figure = dynamic_cast<CMapUnitMotionVO*>(object);
                if (figure == nullptr || (object->userFlags_ & kVOFigure) == 0) {
                    return false;
                }
                // The fallen figure leaves its unit and stays on the map as a
                // loose effect until it has faded.
                figure->Fall(fall);
                return true;
            });
            // The figure kind of the first part chooses the sound for the whole unit; -1 means it
            // has none.
            const int sound = GetUnitSound(record->GetFigureKind(0), kUnitSoundFall);
            if (sound != -1) {
                QueueSound(sound, record->GetScreenPoint(), record->GetDisplayKey(), -1, 0);
            }
        }
    }
    RemoveAndDelete(found);
}

// --- Steps of a move ---------------------------------------------------------

int MapVOController::BeginUnitWalk(const IMapObjectDisplay* record) {
    const int any = ForEachFigure(record, [](CMapUnitMotionVO& figure) {
        // StepMovingVOs raises dust only for figures with this bit. EndStep clears it, so it has
        // to be set again for the next step.
        figure.userFlags_ |= kVOWalking;
        // The figure's sway factor is the weariness the morale gives it.
        const int weariness = figure.GetSwayFactor();
        // Each figure rolls for itself, so the figures of one unit can get different trails. A
        // weariness of 50 with a roll of 400 gives 20000 / 10000 = 2; the result is held to 8 at
        // most.
        figure.PrefillTrail(std::min(weariness * rnd(800) / 10000, 8));
    });
    if (any == 0) {
        return 0;
    }
    (void)record;
    return 1;
}

// Dispatches by class as RefreshObjectVOsOfKind does, but passes 0 where that passes 1, and tries
// the figures first because they may also raise dust.
void MapVOController::StepMovingVOs() {
    std::vector<CVisualObject*> moving;
    GetVisualObjectList().FindByFlags(&moving, kVOStepped, 2);
    std::vector<CVisualObject*> ended;
    for (CVisualObject* object : moving) {
        int kept = 1;
        if (auto* figure = dynamic_cast<CMapUnitMotionVO*>(object)) {
            kept = figure->FollowAnchor(0);
            // A figure about to be removed raises no dust. Kinds above 15 raise it on each such
            // step, the others only when the roll gives 0; the roll is not drawn for kinds above
            // 15, so a change of order here would shift the random sequence.
            if (kept != 0 && (figure->userFlags_ & kVOWalking) != 0 && figure->GetPose() == 0 &&
                (figure->GetKind() > 15 || rnd(16) == 0)) {
                // The loop runs over its own vector, so whatever this adds to the view is not
                // stepped in the same pass.
                SpawnWalkDust(*this, *figure);
            }
        } else if (auto* flag = dynamic_cast<CMapUnitFlagMotionVO*>(object)) {
            kept = flag->FollowUnit();
        } else if (auto* mapObject = dynamic_cast<CMapMotionVO*>(object)) {
            kept = mapObject->FollowAnchor(0);
        } else if (auto* motion = dynamic_cast<CMotionVO*>(object)) {
            kept = StepInPlace(*motion, 0);
        }
        if (kept == 0) {
            ended.push_back(object);
        }
    }
    RemoveAndDelete(ended);
}

void MapVOController::EndStep() {
    // Clears the bit on all objects of the view, whichever unit set it.
    for (CVisualObject* object : GetVisualObjectList().GetObjects()) {
        object->userFlags_ &= ~kVOWalking;
    }
    RemoveVOsByTag(kVOOfUnit | kVOHasKind, kUnitVisionVO);
}

// --- Plates, cover, highlight, messages --------------------------------------

void MapVOController::RecheckFigureCover(const IMapObjectDisplay* record) {
    // The record only decides whether the check runs at all; after that the unit figures of the
    // whole view are checked, not just its own.
    if (!IsObjectShown(record, true)) {
        return;
    }
    std::vector<CVisualObject*> figures;
    GetVisualObjectList().FindByFlags(&figures, kVOOfUnit | kVOFigure, 2);
    for (CVisualObject* object : figures) {
        if (auto* figure = dynamic_cast<CMapUnitMotionVO*>(object)) {
            figure->UpdateCovered();
        }
    }
}

void MapVOController::ReleaseFiguresAttachedTo(const IMapObjectDisplay* record) {
    std::vector<CVisualObject*> figures;
    GetVisualObjectList().FindByFlags(&figures, kVOOfUnit | kVOFigure, 2);
    for (CVisualObject* object : figures) {
        auto* figure = dynamic_cast<CMapUnitMotionVO*>(object);
        // Without the null test, a null record would match the figures that have no target.
        if (figure != nullptr && record != nullptr && figure->GetTarget() == record) {
            figure->DropMode();
        }
    }
}

// Live messages are removed, while unit figures stay on the map and only drop their mode.
void MapVOController::ClearAnimeVOs() {
    std::vector<CVisualObject*> messages;
    GetVisualObjectList().FindByFlags(&messages, kTagLiveMessage, 2);
    RemoveAndDelete(messages);
    std::vector<CVisualObject*> figures;
    GetVisualObjectList().FindByFlags(&figures, kVOOfUnit | kVOFigure, 2);
    for (CVisualObject* object : figures) {
        if (auto* figure = dynamic_cast<CMapUnitMotionVO*>(object)) {
            figure->DropMode();
        }
    }
}

void MapVOController::DismissLiveMessagesAt(platform::Point mapPixel) {
    std::vector<CVisualObject*> messages;
    GetVisualObjectList().FindByFlags(&messages, kTagLiveMessage, 2);
    std::erase_if(messages, [mapPixel](const CVisualObject* object) {
        DibRect rect{};
        object->GetRect(&rect);
        // Negated because the vector must end up holding the messages to remove, those under the
        // point.
        return !ContainsPoint(rect, mapPixel);
    });
    RemoveAndDelete(messages);
}

// Map y grows downwards, so height is subtracted: (200, 150) on land 12 high becomes (200, 138).
platform::Point MapVOController::LiftByLandHeight(platform::Point mapPixel) {
    return {mapPixel.x, mapPixel.y - LandHeightAt(mapPixel)};
}

// A hidden object has a negative layer, the complement of its real one: 5 becomes -6, and -6
// becomes 5 again. Layer 0 becomes -1, which a change of sign could not achieve. The early return
// keeps a repeated call from flipping the object back.
void MapVOController::SetVOShown(CVisualObject* object, bool shown) {
    if (object == nullptr || (object->layer_ >= 0) == shown) {
        return;
    }
    object->SetLayer(~object->layer_);
}
