/*
 * Turns map records into the visual objects that stand for them, and keeps those objects in step
 * with the records. ShowObject makes the figures or building parts first and then the extras, kind
 * by kind, into one shared list. Objects are found again there by record, flags or kind, so the
 * methods need no pointers of their own. Change flags decide whether a record's objects are
 * rebuilt as a whole, replaced by kind or refreshed in place. During a move, BeginUnitWalk,
 * StepMovingVOs and EndStep belong together in that order. Objects due for deletion are gathered
 * first and removed after the loop.
 */
#include "map/objects/map_vo_controller.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "Library/KelCalc/KelCalc.h"
#include "framework/dib_rect.h"
#include "game/world/records/game_state.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_tables.h"
#include "map/objects/building_shapes.h"
#include "map/objects/building_sprite.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_geometry.h"
#include "map/objects/map_info_vo.h"
#include "map/objects/map_shared.h"
#include "map/objects/map_snapshots.h"
#include "map/objects/unit_tables.h"
#include "scenes/effects/jinkei_shikai_vo.h"
#include "scenes/effects/live_message_vo.h"
#include "scenes/effects/status_marker.h"
#include "scenes/figures/flag_motion_vo.h"
#include "scenes/figures/map_motion_vo.h"
#include "scenes/figures/map_spawners.h"
#include "scenes/figures/map_unit_flag_motion_vo.h"
#include "scenes/figures/map_unit_motion_vo.h"
#include "scenes/figures/taiki_nami_vo.h"
#include "ui/pictures/flag_phased_sprite.h"
#include "ui/pictures/motion_vo.h"
#include "ui/pictures/unit_sprite.h"

namespace {

// The layout list of a part: the first part stands by list 0, the others
// by list 1.
int LayoutListOf(int part) {
    return part == 0 ? 0 : 1;
}

CIntPoint ToIntPoint(platform::Point point) {
    return CIntPoint(point.x, point.y);
}

// The territory marker of a unit by its count class 0-6: its picture and
// its offset from the unit's screen point.
struct TerritoryLook {
    std::int32_t picture;
    platform::Point offset;
};
// Indexed by count class, so the order of the rows matters. Class 3, for example, gives picture
// 5648 placed 56 left of and 70 above the screen point; classes 1-2, 3-4 and 5-6 share a look.
constexpr TerritoryLook kTerritoryLooks[kFigureSizeClassCount] = {
    {5646, {-39, -51}}, {5647, {-44, -57}}, {5647, {-44, -57}}, {5648, {-56, -70}},
    {5648, {-56, -70}}, {5649, {-64, -78}}, {5649, {-64, -78}}};
constexpr int kTerritoryPatterns = 8;
constexpr int kTerritoryInterval = 125;
// Additive at level 72.
constexpr std::uint32_t kTerritoryDrawMode = 18436;

// Building parts: a part drawn over the body is translucent.
constexpr std::uint32_t kOverlayDrawMode = 64;
constexpr int kOverlayLowLayer = 10000;
constexpr int kFlatLayer = 1;
// A body part with a variant picture stands just below the others.
constexpr int kVariantBodyStep = 10;
// The tints of a building's parts: marks A and B.
constexpr int kMarkATint = 1;
constexpr int kMarkBTint = 2;
// The flag rows of the warm and the cold seasons.
constexpr int kSummerFlagRow = 1;
constexpr int kWinterFlagRow = 5;
// A figure kind whose unit carries a second flag.
constexpr int kTwoFlagKind = 19;
// Figure kinds from here on are ships.
constexpr int kFirstShipKind = 16;
// Ships trail a wake on every frame; the others raise dust one frame in
// this many.
constexpr int kDustChance = 16;
// Beyond the first figure of a part, one in this many raises battle dust.
constexpr int kBattleDustChance = 3;
// The most frames a walking figure trails behind.
constexpr int kMaxStraggle = 8;
constexpr int kStraggleDraw = 800;

// The left and top edges belong to the rectangle, the right and bottom ones do not: a rectangle
// from 0 to 10 holds 0 and 9 but not 10. Touching rectangles therefore do not both claim a point.
bool ContainsPoint(const DibRect& rect, platform::Point point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

// Taking the record through its interface pointer gives one and the same address whatever derived
// type the caller holds. Lookup compares addresses, so a record stored and searched through
// different base pointers could otherwise fail to match.
const void* DataOf(const IMapObjectDisplay* record) {
    return static_cast<const void*>(record);
}

// One step of a motion object in place: the step's pattern, position and
// layer are applied as the clock's tick applies them.
int StepInPlace(CMotionVO& object, int steps) {
    int pattern = object.GetFrame();
    int x = object.x_;
    int y = object.y_;
    int z = object.layer_;
    if (object.Advance(&pattern, &x, &y, &z, steps) == 0) {
        return 0;
    }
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

int MapVOController::QueueSound(int, platform::Point, int, int, int) {
    return 0;
}

void MapVOController::CancelSounds(int) {}

// --- The scenes' services ----------------------------------------------------

void MapVOController::AddVO(CMotionVO* object, std::uint32_t flags) {
    // The cast picks the overload for CVisualObject. Without it the call would resolve to this
    // very method and recurse without end.
    AddVO(static_cast<CVisualObject*>(object), flags);
}

int MapVOController::AddVisibleVO(CMotionVO* object, std::uint32_t flags) {
    return AddVOIfInView(object, flags);
}

int MapVOController::LandHeightAt(platform::Point mapPixel) {
    // The leading :: reaches the free function that takes a CIntPoint; plain lookup would stop at
    // the member of the same name.
    return ::LandHeightAt(ToIntPoint(mapPixel));
}

platform::Point MapVOController::ScreenToSquare(platform::Point mapPixel) {
    return ToPoint(::ScreenToSquare(ToIntPoint(mapPixel)));
}

const IMapObjectDisplay* MapVOController::GetBuildingAt(platform::Point square) {
    // The bounds are checked before the square is fetched, so a point off the map answers null. So
    // does a square without the work site flag, whose building number is not looked at.
    if (square.x < 0 || square.x >= GetMapWidth() || square.y < 0 || square.y >= GetMapHeight()) {
        return nullptr;
    }
    const CSquareData* data = GetSquareAtXY(square.x, square.y);
    if (data == nullptr || (data->GetFlags() & CSquareData::kFlagWorkSite) == 0) {
        return nullptr;
    }
    return MapDisplayTable::GetBuildingData(data->GetBuildingNumber());
}

platform::Point MapVOController::MapPointToPixel(platform::Point square) {
    return ToPoint(SquareToScreenCenter(ToIntPoint(square)));
}

int MapVOController::GetFigureCount(int layout, int part, int kind, int firstKind) {
    return ::GetFigureCount(layout, LayoutListOf(part), kind, firstKind);
}

bool MapVOController::GetFigurePlace(platform::Point* offset, int layout, int kind, int part,
                                     int index, int firstKind) {
    // The caller's offset is written only on success; when the layout has no such place it keeps
    // its old value.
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
    return {size.x / 2, size.y};
}

void MapVOController::DismissLiveMessagesOf(int mapNumber, const CMapLiveMessageVO* except) {
    DismissLiveMessagesOfIn(GetVisualObjectList(), mapNumber, except);
}

int MapVOController::LiveMessageCoverage(const DibRect& rect, const CMapLiveMessageVO* except) {
    // A plate's part past the view's edges cannot be read either: it counts
    // as covered, so that a place on the screen wins over one off it.
    DibRect view{};
    GetViewRect(&view);
    const DibRect seen = IntersectRect(rect, view);
    const auto area = [](const DibRect& r) {
        return static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    };
    // Example: a plate of 100 by 40 with 30 columns past the right edge has an area of 4000 and a
    // seen area of 2800, so 1200 is added to what other messages cover. An empty rectangle adds
    // nothing.
    const long long off = IsEmptyRect(rect) ? 0 : area(rect) - area(seen);
    const long long covered = LiveMessageCoverageIn(GetVisualObjectList(), rect, except) + off;
    // The sum is kept in long long and cut to INT_MAX, so a huge rectangle cannot wrap round to a
    // small or negative coverage and win the comparison.
    return static_cast<int>(std::min<long long>(covered, INT_MAX));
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

void MapVOController::AddVO(CVisualObject* object, std::uint32_t flags) {
    // The flags replace whatever userFlags_ held, they are not merged in. A caller that needs a
    // bit set earlier must pass it again, as AddBattleDust does with the delay bit.
    object->userFlags_ = flags;
    GetVisualObjectList().Add(object);
}

// Takes over the object in either case: it goes into the list, or is deleted when its rectangle
// misses the widened view. After a 0 the caller must not touch the pointer again. Position and
// picture have to be set beforehand, because the test reads the object's rectangle.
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

bool MapVOController::IntersectsView(const DibRect& rect) {
    DibRect view{};
    GetViewRect(&view);
    return RectsMeet(rect, view);
}

// Units and buildings have margins of their own, since the test looks at the anchor point alone
// and a picture can reach into the view while its anchor lies outside.
bool MapVOController::IsPointInView(platform::Point point, bool isUnit) {
    DibRect view{};
    GetViewRect(&view);
    const platform::Point margin = isUnit ? kUnitViewMargin : kBuildingViewMargin;
    const DibRect widened{view.left - margin.x, view.top - margin.y, view.right + margin.x,
                          view.bottom + margin.y};
    return ContainsPoint(widened, point);
}

bool MapVOController::IsObjectShown(const IMapObjectDisplay* record, bool checkView) {
    if (record == nullptr || !record->IsShown()) {
        return false;
    }
    // Without checkView the record's own IsShown is enough, which lets a caller that has already
    // settled the view question skip the test.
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
    std::erase_if(
        found, [](const CVisualObject* object) { return (object->userFlags_ & kVOFigure) == 0; });
    return found;
}

// The callback may change a figure or detach it from its unit, because the walk runs over a copy
// of the list. It must not delete figures that are still to come. The result is 1 when at least
// one figure was visited.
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

void MapVOController::SetFigureAction(const IMapObjectDisplay* record, int action, int part) {
    ForEachFigure(record, [action, part](CMapUnitMotionVO& figure) {
        // A negative part stands for the whole unit; otherwise figures of other parts keep their
        // pose.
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
        // The target is stored before the action starts, and it is stored for a mode of 0 or less
        // as well. ReleaseFiguresAttachedTo later finds the figures by this target.
        figure.SetTarget(target);
        // A mode of 0 or less stores the action without starting it, and
        // so ends one that was running.
        figure.StartIdleAction(mode, action, sound, minWait, maxWait);
    });
}

void MapVOController::StartUnitMove(const IMapObjectDisplay* record,
                                    std::span<const FigureLook, 5> looks) {
    ForEachFigure(record, [looks](CMapUnitMotionVO& figure) {
        const int part = figure.GetPart();
        // The part indexes a span of five looks, so a figure whose part lies outside 0-4 is left
        // as it is.
        if (part < 0 || part >= static_cast<int>(looks.size())) {
            return;
        }
        const FigureLook& look = looks[static_cast<std::size_t>(part)];
        figure.ApplyPartLook(look.kind, look.action, look.facing);
    });
}

int MapVOController::GetFigurePosition(platform::Point* centre, const IMapObjectDisplay* record,
                                       int part, int index) {
    for (CVisualObject* object : FindFigures(record)) {
        auto* figure = dynamic_cast<CMapUnitMotionVO*>(object);
        if (figure == nullptr || figure->GetPart() != part || figure->GetIndex() != index) {
            continue;
        }
        // The answer is the middle of the drawn rectangle, not the point the figure stands on. A
        // rectangle from (100, 200) to (140, 260) gives (120, 230). When no figure matches, centre
        // stays unwritten and the result is 0.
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
    // Both tests are needed: an object without kVOHasKind carries no kind, and must not be taken
    // for a match by whatever its kind bits hold.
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
        // The order of the casts matters. A CMapMotionVO is also a CMotionVO, so testing the base
        // first would step it in place and it would not follow its record.
        if (auto* flag = dynamic_cast<CMapUnitFlagMotionVO*>(object)) {
            kept = flag->FollowUnit();
        } else if (auto* mapObject = dynamic_cast<CMapMotionVO*>(object)) {
            // The 1 asks for a rebuild: an info plate is made anew from the record here, while
            // StepMovingVOs passes 0 and merely moves it.
            kept = mapObject->FollowAnchor(1);
        } else if (auto* motion = dynamic_cast<CMotionVO*>(object)) {
            kept = StepInPlace(*motion, 1);
        }
        if (kept == 0) {
            // Objects that report 0 are collected and deleted after the loop, in one call.
            ended.push_back(object);
        }
    }
    RemoveAndDelete(ended);
}

// Works across the whole map, not on one record. Unit and building kinds both count from 1, so the
// mask has to say which family is meant; EndStep passes kVOOfUnit for that reason.
void MapVOController::RemoveVOsByTag(std::uint32_t mask, int kind) {
    std::vector<CVisualObject*> found;
    GetVisualObjectList().FindByFlags(&found, mask, 2);
    std::erase_if(found, [kind](const CVisualObject* object) {
        return static_cast<int>(object->userFlags_ & kVOKindMask) != kind;
    });
    RemoveAndDelete(found);
}

void MapVOController::RemoveObjectVOs(const IMapObjectDisplay* record) {
    // With no cause nothing falls and no sound is asked for: the objects just go.
    UpdateObjectVOs(record, nullptr);
}

// Removes a record's objects, with a fall when there is a cause. A cause equal to the record makes
// the figures fall in manner 2, another object in manner 1. Buildings have no fall, but figures
// aimed at them are still released.
void MapVOController::UpdateObjectVOs(const IMapObjectDisplay* record,
                                      const IMapObjectDisplay* cause) {
    std::vector<CVisualObject*> found = FindObjectVOs(record);
    // A null record also ends here, since the search finds nothing for it, so the code below can
    // use the record freely.
    if (found.empty()) {
        return;
    }
    if (cause != nullptr) {
        ReleaseFiguresAttachedTo(record);
        if (record->IsUnit()) {
            const int fall = cause == record ? 2 : 1;
            // Figures that fall are taken out of the vector, which keeps RemoveAndDelete from
            // deleting them at once. The flag, plate, markers and the like stay in it and go
            // immediately.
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
            // The sound is chosen by the first part's figure kind, and -1 means that this kind has
            // none.
            const int sound = GetUnitSound(record->GetFigureKind(0), kUnitSoundFall);
            if (sound != -1) {
                QueueSound(sound, record->GetScreenPoint(), record->GetDisplayKey(), -1, 0);
            }
        }
    }
    RemoveAndDelete(found);
}

// --- Steps of a move ---------------------------------------------------------

int MapVOController::BeginUnitWalk(const CKeldMapUnitData* record) {
    // Marks the figures as walking and gives each its own lag, so that a weary unit straggles. The
    // mark is what StepMovingVOs checks before it raises dust, and EndStep clears it.
    const int any = ForEachFigure(record, [](CMapUnitMotionVO& figure) {
        figure.userFlags_ |= kVOWalking;
        // The figure's sway factor is the weariness the morale gives it.
        const int weariness = figure.GetSwayFactor();
        // Example: weariness 50 with a draw of 400 gives 20000 / 10000, a trail of 2 frames. The
        // integer division leaves small products at 0, and the cap holds the result at 8 for large
        // ones.
        figure.PrefillTrail(std::min(weariness * rnd(kStraggleDraw) / 10000, kMaxStraggle));
    });
    // A unit without figures in the list, such as one outside the view, has nothing to walk and
    // gets no vision object either.
    if (any == 0) {
        return 0;
    }
    if (record->IsUnit()) {
        AddUnitVOs(static_cast<const CKeldMapUnitData*>(record), kUnitVisionVO);
    }
    return 1;
}

// One step of a move for the objects marked kVOStepped: they follow their records, and those whose
// follow call answers 0 are removed at the end. Nothing is rebuilt, so a changed plate or flag has
// to be refreshed elsewhere.
void MapVOController::StepMovingVOs() {
    std::vector<CVisualObject*> moving;
    GetVisualObjectList().FindByFlags(&moving, kVOStepped, 2);
    std::vector<CVisualObject*> ended;
    for (CVisualObject* object : moving) {
        int kept = 1;
        if (auto* figure = dynamic_cast<CMapUnitMotionVO*>(object)) {
            kept = figure->FollowAnchor(0);
            // Dust needs a figure that is still kept, marked as walking and in pose 0. The kind is
            // tested before the draw, so a ship leaves its wake on each step without using up a
            // random number.
            if (kept != 0 && (figure->userFlags_ & kVOWalking) != 0 && figure->GetPose() == 0 &&
                (figure->GetKind() >= kFirstShipKind || rnd(kDustChance) == 0)) {
                SpawnWalkDust(*this, *figure);
            }
        } else if (auto* flag = dynamic_cast<CMapUnitFlagMotionVO*>(object)) {
            kept = flag->FollowUnit();
        } else if (auto* mapObject = dynamic_cast<CMapMotionVO*>(object)) {
            kept = mapObject->FollowAnchor(0);
        } else if (auto* motion = dynamic_cast<CMotionVO*>(object)) {
            // Here the object is advanced by 0 steps, where a refresh advances it by 1.
            kept = StepInPlace(*motion, 0);
        }
        if (kept == 0) {
            ended.push_back(object);
        }
    }
    RemoveAndDelete(ended);
}

// Undoes what BeginUnitWalk set up: the walking marks are cleared throughout the list, and the
// vision objects of units are removed whichever unit they belong to.
void MapVOController::EndStep() {
    for (CVisualObject* object : GetVisualObjectList().GetObjects()) {
        object->userFlags_ &= ~kVOWalking;
    }
    RemoveVOsByTag(kVOOfUnit | kVOHasKind, kUnitVisionVO);
}

// --- Plates, cover, highlight, messages --------------------------------------

void MapVOController::RecheckFigureCover(const IMapObjectDisplay* record) {
    // The record serves only as a gate. Once it is shown and in view, the figures of every unit
    // are checked again, because a change at one object can cover or uncover its neighbours'
    // figures.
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
        // A null record releases nobody; without that test, figures that have no target would
        // match it.
        if (figure != nullptr && record != nullptr && figure->GetTarget() == record) {
            figure->DropMode();
        }
    }
}

// Clears passing animation without touching the units themselves: live messages are deleted, while
// figures stay in the list and merely drop their mode.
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
    // The filter throws out the messages that do not contain the point, so what remains and is
    // deleted are those under it, overlapping ones included.
    std::erase_if(messages, [mapPixel](const CVisualObject* object) {
        DibRect rect{};
        object->GetRect(&rect);
        return !ContainsPoint(rect, mapPixel);
    });
    RemoveAndDelete(messages);
}

platform::Point MapVOController::LiftByLandHeight(platform::Point mapPixel) {
    // Screen y grows downwards, so height is subtracted: at a land height of 12 the point (100,
    // 200) becomes (100, 188).
    return {mapPixel.x, mapPixel.y - LandHeightAt(mapPixel)};
}

void MapVOController::SetVOShown(CVisualObject* object, bool shown) {
    // A negative layer means hidden. When the object is already in the wanted state nothing may be
    // done, because the flip below would reverse it.
    if (object == nullptr || (object->layer_ >= 0) == shown) {
        return;
    }
    // The complement keeps the old layer recoverable: 500 becomes -501, and a second flip gives
    // 500 again. Plain negation would fail for layer 0, which has no negative; its complement is
    // -1.
    object->SetLayer(~object->layer_);
}

void MapVOController::SetObjectHighlight(const IMapObjectDisplay* record, bool on) {
    for (CVisualObject* object : FindObjectVOs(record)) {
        if ((object->userFlags_ & kVOFollowsHighlight) == 0) {
            continue;
        }
        // Parts, figures and plates each take the highlight in their own way: the first two as a
        // tint bit, the plate through its own method, which also raises its layer.
        if (auto* part = dynamic_cast<CMapBuildingVO*>(object)) {
            part->SetHighlight(kHighlightTint, on);
        } else if (auto* figure = dynamic_cast<CMapUnitMotionVO*>(object)) {
            SetUnitSpriteTint(figure, kHighlightTint, on);
        } else if (auto* plate = dynamic_cast<CMapInfoVO*>(object)) {
            plate->SetHighlight(on);
        }
    }
}

void MapVOController::RebuildInfoVOs() {
    std::vector<CVisualObject*> plates;
    GetVisualObjectList().FindByFlags(&plates, kUnitPlateMask, 2);
    for (CVisualObject* object : plates) {
        if (auto* plate = dynamic_cast<CMapInfoVO*>(object)) {
            // Build changes the sprite and leaves position and layer alone, so plates stay where
            // they are, and the highlight is passed on to the new plate.
            plate->Build();
        }
    }
}

// --- Building a map object's objects -----------------------------------------

void MapVOController::AnchorAt(CMotionVO* object, const IMapObjectDisplay* record,
                               platform::Point offset, int layerOffset) {
    const platform::Point screen = record->GetScreenPoint();
    object->SetPosition(screen.x + offset.x, screen.y + offset.y);
    object->SetLayer(screen.y + layerOffset);
    // A map object also remembers record and offset, so that FollowAnchor can repeat this
    // placement when the record moves. Other motion objects are placed just this once.
    if (auto* mapObject = dynamic_cast<CMapMotionVO*>(object)) {
        mapObject->Attach(record);
        mapObject->SetAnchor(offset, layerOffset);
    }
}

CMapUnitFlagMotionVO* MapVOController::CreateUnitFlag(const CKeldMapUnitData* record, int variant) {
    auto* flag = new CMapUnitFlagMotionVO();
    if (flag == nullptr) {
        return nullptr;
    }
    // A flag that cannot be set up is deleted here and null returned. On success the list holds
    // the flag, and the returned pointer is for looking at, not for deleting.
    if (flag->SetUp(record, variant) == 0) {
        delete flag;
        return nullptr;
    }
    AddVO(flag, kTagUnitFlag);
    return flag;
}

// Makes the figures part by part and answers 1 if at least one came into being. ShowUnit relies on
// that answer to decide whether the extras are added.
int MapVOController::CreateUnitFigures(const CKeldMapUnitData* record) {
    const int countClass = record->GetFormationLayout();
    const int firstKind = record->GetFigureKind(0);
    const bool highlighted = GetHighlightedObject() == record;
    int added = 0;
    for (int part = 0; part < IMapObjectDisplay::kPartCount; ++part) {
        const int kind = record->GetFigureKind(part);
        // The first kind out of range ends the loop, not just its part, so a record has to fill
        // its parts from 0 on without gaps.
        if (kind < 0 || kind >= kUnitKindCount) {
            break;
        }
        const int count = ::GetFigureCount(countClass, LayoutListOf(part), kind, firstKind);
        for (int index = 0; index < count; ++index) {
            // A full pool leaves the figure out.
            auto* figure = new CMapUnitMotionVO(*this, record, part, index);
            if (figure == nullptr) {
                continue;
            }
            if (figure->SetUp() == 0) {
                delete figure;
                continue;
            }
            // New figures start without a tint, so a unit rebuilt while highlighted must get it
            // again here.
            if (highlighted) {
                SetUnitSpriteTint(figure, kHighlightTint, true);
            }
            AddVO(figure, kTagSoldierFigure);
            added = 1;
        }
    }
    return added;
}

void MapVOController::AddUnitPlate(const CKeldMapUnitData* record) {
    const CIntPoint platePoint = record->GetPlatePoint();
    const platform::Point screen = record->GetScreenPoint();
    // AnchorAt expects an offset from the screen point, so the plate point is made relative. With
    // plate point (300, 200) and screen point (290, 230) the offset is (10, 200 - 44 - 230) = (10,
    // -74), which lands on (300, 156), the same place CMapInfoVO::FollowAnchor computes.
    AddPlate(record, {platePoint.x - screen.x, platePoint.y + CMapInfoVO::kUnitRise - screen.y},
             kTagUnitPlate);
}

void MapVOController::AddPlate(const CKeldMapData* record, platform::Point offset,
                               std::uint32_t tag) {
    auto* plate = new CMapInfoVO(record);
    if (plate == nullptr) {
        return;
    }
    // A plate made while its object is highlighted starts highlighted, as the
    // figures and parts made with it do.
    const bool highlighted = GetHighlightedObject() == record;
    // The highlight is set before Build, which hands it to the new plate.
    if (highlighted) {
        plate->SetHighlight(true);
    }
    if (plate->Build() == 0) {
        delete plate;
        return;
    }
    AnchorAt(plate, record, offset, kPlateLayer);
    // AnchorAt has just written the layer outright and wiped the raise made by SetHighlight, so
    // the step is added once more. Without it the plate would start low, and ending the highlight
    // could move it the wrong way.
    if (highlighted) {
        plate->SetLayer(plate->layer_ + CMapInfoVO::kHighlightStep);
    }
    AddVO(plate, tag);
}

void MapVOController::AddBattleDust(const CKeldMapUnitData* record) {
    if (!record->IsEngaged()) {
        return;
    }
    int delay = 0;
    for (CVisualObject* object : FindFigures(record)) {
        auto* figure = dynamic_cast<CMapUnitMotionVO*>(object);
        // The first figure of each part gives dust every time, so a small part is not left bare;
        // the others draw for it.
        if (figure == nullptr || (figure->GetIndex() != 0 && rnd(kBattleDustChance) != 0)) {
            continue;
        }
        CMapMotionVO* dust = MakeFigureEffect(*figure, delay);
        // The delay grows with every figure chosen, even when no effect was made for it, so the
        // clouds rise one after another and not together.
        delay += kBattleDustSpacingMs;
        if (dust == nullptr) {
            continue;
        }
        // The dust stays where it rose, relative to its unit.
        const platform::Point screen = record->GetScreenPoint();
        // AddVO overwrites the flags, so the delay bit is saved here and passed back in below;
        // without it a waiting cloud would lose its mark.
        const std::uint32_t waiting = dust->userFlags_ & kMapDelayFlag;
        dust->Attach(record);
        // The effect comes with map coordinates of its own. Taking the screen point off position
        // and layer turns them into an anchor: dust at (420, 310) for a unit at (400, 300) gets
        // (20, 10).
        dust->SetAnchor({dust->x_ - screen.x, dust->y_ - screen.y}, dust->layer_ - screen.y);
        AddVO(dust, kTagUnitDust | waiting);
    }
}

void MapVOController::AddStateMarker(const CKeldMapData* record, std::uint32_t flags) {
    // A state that has no marker gives null, and nothing is added.
    CMapMotionVO* marker = CreateStatusMarker(record->StateMarker());
    if (marker == nullptr) {
        return;
    }
    AnchorAt(marker, record, GetStatusMarkerOffset(*record), kMarkerLayer);
    AddVO(marker, flags);
}

void MapVOController::AddTerritoryMarker(const CKeldMapUnitData* record) {
    if ((record->GetMarkerBits() & kMarkerOwnTerritory) == 0) {
        return;
    }
    // The clamp keeps the table index valid: a layout of -1 uses the first row and one of 9 the
    // last, row 6.
    const int countClass = std::clamp(record->GetFormationLayout(), 0, kFigureSizeClassCount - 1);
    const TerritoryLook& look = kTerritoryLooks[countClass];
    auto* marker = new CMapMotionVO(0, -1);
    if (marker == nullptr) {
        return;
    }
    if (marker->SetPicture(look.picture, kTerritoryPatterns) == 0) {
        delete marker;
        return;
    }
    marker->SetInterval(kTerritoryInterval);
    marker->SetDrawFlags(kTerritoryDrawMode);
    AnchorAt(marker, record, look.offset, kTerritoryLayer);
    AddVO(marker, kTagUnitTerritory);
}

// Adds the unit's extras of one kind, if the record's present state calls for them. Nothing is
// removed first, so a caller that replaces a kind must call RemoveObjectVOsOfKind before this, or
// the object appears twice.
void MapVOController::AddUnitVOs(const CKeldMapUnitData* record, int kind) {
    switch (kind) {
        case kUnitFlagVO:
            // The second flag depends on the first: if that one could not be made, the unit gets
            // none.
            if (CreateUnitFlag(record, 0) != nullptr && record->GetFigureKind(0) == kTwoFlagKind) {
                CreateUnitFlag(record, 1);
            }
            break;
        case kUnitPlateVO:
            AddUnitPlate(record);
            break;
        case kUnitDustVO:
            AddBattleDust(record);
            break;
        case kUnitStateMarkerVO:
            AddStateMarker(record, kTagUnitStateMarker);
            break;
        case kUnitTerritoryVO:
            AddTerritoryMarker(record);
            break;
        case kUnitVisionVO: {
            const CIntPoint settled = record->GetSettledPosition();
            const CIntPoint position = record->GetStoredPosition();
            // The vision object belongs to a unit under way: one that stands on its settled
            // position, or is engaged, gets none.
            if (record->IsEngaged() || (settled.x == position.x && settled.y == position.y)) {
                break;
            }
            auto* vision = new CJinkeiShikaiVO();
            if (vision == nullptr) {
                break;
            }
            if (!vision->Init(record)) {
                delete vision;
                break;
            }
            AddVO(vision, kTagUnitVision);
            break;
        }
        case kUnitWakeVO: {
            // Kinds below 16 are no ships and leave no wake; the first part decides for the whole
            // unit.
            if (record->GetFigureKind(0) < kFirstShipKind) {
                break;
            }
            auto* wake = new CTaikiNamiVO();
            if (wake == nullptr) {
                break;
            }
            if (!wake->Init(record)) {
                delete wake;
                break;
            }
            AddVO(wake, kTagUnitWake);
            break;
        }
        default:
            break;
    }
}

// Builds the picture of a building from the pieces of its shape, each a separate object with its
// own layer and tint. A picture without a shape or pieces adds nothing and still counts as done.
int MapVOController::CreateBuildingVOs(const CKeldMapBuildingData* record) {
    const CBuildingShape* shape = GetBuildingShape(record->BuildingPicture());
    if (shape == nullptr || shape->pieces == nullptr) {
        return 1;
    }
    const platform::Point screen = record->GetScreenPoint();
    const int flags = record->GetDisplayFlags();
    const bool highlighted = GetHighlightedObject() == record;
    for (int i = 0; i < shape->count; ++i) {
        const BuildingPiece& piece = shape->pieces[i];
        // Variant pieces have consecutive pictures by city size: with a base of 100 and size class
        // 2, picture 102 is used.
        const int picture = piece.picture + (piece.variant != 0 ? record->CitySizeClass() : 0);
        const CIntPoint point(screen.x + piece.dx, screen.y + piece.dy);
        std::uint32_t drawMode = 0;
        int layer = 0;
        bool body = true;
        // Example with point.y 300 and height 40: a plain body piece gets 340 + kGroundLayer, a
        // variant body piece 10 less, a variant overlay the same as the plain body. Another
        // overlay gets 10300, and a ground piece lies flat at layer 1. The overlay test comes
        // first, so it wins over the ground mark.
        if (piece.overlay != 0) {
            drawMode = kOverlayDrawMode;
            layer = piece.variant != 0 ? point.y + piece.height + kGroundLayer
                                       : point.y + kOverlayLowLayer;
            body = false;
        } else if (piece.variant != 0) {
            layer = point.y + piece.height + kGroundLayer - kVariantBodyStep;
        } else if (piece.ground != 0) {
            layer = kFlatLayer;
            body = false;
        } else {
            layer = point.y + piece.height + kGroundLayer;
        }
        int tint = 0;
        // Mark A goes on body pieces and is tested first, mark B on anything that is no overlay.
        // With both flags set, the body is tinted 1 and a ground piece 2; overlays stay untinted.
        if (body && (flags & kDisplayMarkA) != 0) {
            tint = kMarkATint;
        } else if (piece.overlay == 0 && (flags & kDisplayMarkB) != 0) {
            tint = kMarkBTint;
        }
        if (body && highlighted) {
            // The highlight is a separate bit added to the mark's tint, so SetObjectHighlight can
            // take it off later and leave the mark.
            tint |= kHighlightTint;
        }
        const std::uint32_t tag = body ? kTagBuildingBody : kTagBuildingPart;
        auto* part = new CMapBuildingVO();
        // A piece that cannot be set up is left out, and the rest of the building is still made.
        if (InitBuildingVO(part, record, picture, point, layer, tint, drawMode, tag) == 0) {
            delete part;
            continue;
        }
        AddVO(part, tag);
    }
    return 1;
}

void MapVOController::AddBuildingFlags(const CKeldMapBuildingData* record) {
    const int season = GetDisplaySeason();
    // Seasons 2 and 3 use row 5 and the others row 1. The row is fixed when the flag is made, so a
    // change of season shows once the flags are built again.
    const int row = season == 2 || season == 3 ? kWinterFlagRow : kSummerFlagRow;
    const platform::Point screen = record->GetScreenPoint();
    for (const CIntPoint& at : GetFlagPoints(record->BuildingPicture())) {
        auto* flag = new CFlagMotionVO(0, -1);
        if (flag == nullptr) {
            continue;
        }
        if (flag->SetUpFlag(row, kFlagKindPlain, record->GetForceColour(), record->GetLeaderFace(),
                            true) == 0) {
            delete flag;
            continue;
        }
        flag->SetPosition(screen.x + at.x, screen.y + at.y);
        flag->SetLayer(screen.y + kFlagLayer);
        // Found by record and kind; the pointer is never written through.
        flag->userData_ = const_cast<void*>(DataOf(static_cast<const IMapObjectDisplay*>(record)));
        // Kind and record together are the key FindObjectVOs searches by. If either were missing,
        // the flag would stay on the map after its building was removed.
        flag->tag_ = IMapObjectDisplay::kBuildingDisplay;
        AddVO(flag, kTagBuildingFlag);
    }
}

void MapVOController::AddBuildingPlate(const CKeldMapBuildingData* record) {
    const CIntPoint* offset = GetInfoOffset(GetBuildingStyle(record->BuildingPicture()));
    // A building style without an info offset gets no plate.
    if (offset != nullptr) {
        AddPlate(record, ToPoint(*offset), kTagBuildingPlate);
    }
}

// Adds a building's extras of one kind, again without removing old ones. A picture without a shape
// gets none, because fire and smoke take their layers from the shape's lowest and highest values.
void MapVOController::AddBuildingVOs(const CKeldMapBuildingData* record, int kind) {
    const int picture = record->BuildingPicture();
    const CBuildingShape* shape = GetBuildingShape(picture);
    if (shape == nullptr) {
        return;
    }
    const int groundY = record->GetScreenPoint().y + kGroundLayer;
    switch (kind) {
        case kBuildingFlagVO:
            AddBuildingFlags(record);
            break;
        case kBuildingPlateVO:
            AddBuildingPlate(record);
            break;
        // The kind names and the effects differ: this kind spawns smoke while the building is
        // engaged, and kBuildingRuinVO below spawns the fire.
        case kBuildingFireVO:
            if (record->IsEngaged()) {
                SpawnBuildingSmoke(*this, *record, groundY + shape->lowest,
                                   groundY + shape->highest);
            }
            break;
        case kBuildingRuinVO:
            // At damage stage 0 the effect shows unless the building is under construction and not
            // engaged. Any other stage gives none.
            if (record->DamageStage() == 0 &&
                (record->IsUnderConstruction() == 0 || record->IsEngaged())) {
                SpawnBuildingFire(*this, *record, groundY + shape->lowest);
            }
            break;
        case kBuildingStateMarkerVO:
            AddStateMarker(record, kTagBuildingStateMarker);
            break;
        default:
            break;
    }
}

int MapVOController::ShowUnit(const CKeldMapUnitData* record, bool checkView) {
    // A unit that should not be seen is no failure, so the answer is 1. A 0 is kept for a visible
    // unit of which not a single figure could be made.
    if (!IsObjectShown(record, checkView)) {
        return 1;
    }
    // The figures have to come before the extras: battle dust looks them up in the list and would
    // find none otherwise.
    if (CreateUnitFigures(record) == 0) {
        return 0;
    }
    for (int kind = 1; kind <= kUnitVOKindCount; ++kind) {
        AddUnitVOs(record, kind);
    }
    return 1;
}

int MapVOController::ShowBuilding(const CKeldMapBuildingData* record, bool checkView) {
    if (!IsObjectShown(record, checkView)) {
        return 1;
    }
    CreateBuildingVOs(record);
    for (int kind = 1; kind <= kBuildingVOKindCount; ++kind) {
        AddBuildingVOs(record, kind);
    }
    return 1;
}

// IsUnit decides which record type the pointer is cast to, so it must agree with the object's real
// type. A null record counts as done.
int MapVOController::ShowObject(const CKeldMapData* record, bool checkView) {
    if (record == nullptr) {
        return 1;
    }
    if (record->IsUnit()) {
        return ShowUnit(static_cast<const CKeldMapUnitData*>(record), checkView);
    }
    return ShowBuilding(static_cast<const CKeldMapBuildingData*>(record), checkView);
}

// --- Rebuilding by change flags ----------------------------------------------

int MapVOController::UpdateVisibility(const CKeldMapData* record, bool wasInView,
                                      bool willBeInView) {
    if (record == nullptr) {
        return 0;
    }
    // An object in view before and after keeps its objects, and 0 tells the caller to go on
    // updating them. In the other cases the old objects are removed, and 1 says that nothing is
    // left to do.
    if (willBeInView && wasInView) {
        return 0;
    }
    RemoveObjectVOs(record);
    if (willBeInView) {
        // The caller has already decided that the object is in view, so the check is switched off
        // here.
        ShowObject(record, false);
    }
    return 1;
}

// Brings a unit's objects up to date with its record, at the lowest cost the flags allow. A result
// of 1 means that its objects were rebuilt as a whole, 0 that they were changed in place or that
// no flag was set. The record must already hold the new values, because they are read from it.
int MapVOController::ApplyChanges(const CKeldMapUnitData* record, int flags, bool wasInView) {
    if (flags == 0) {
        return 0;
    }
    // These changes affect the set of figures itself. The rebuild reads the whole record, so the
    // remaining flags are covered by it and need no further work.
    if ((flags & (kUnitChangeRebuild | kUnitChangeKinds | kUnitChangeConstructing)) != 0) {
        RemoveObjectVOs(record);
        ShowUnit(record, true);
        return 1;
    }
    // The new position is taken to be in view. A unit that was in view falls through to the finer
    // updates; one that was not is built at its new place, and the work ends here.
    if ((flags & kUnitChangePosition) != 0 && UpdateVisibility(record, wasInView, true) == 1) {
        return 1;
    }
    if ((flags & kUnitChangeShrank) != 0) {
        const int countClass = record->GetFormationLayout();
        const int firstKind = record->GetFigureKind(0);
        ForEachFigure(record, [&](CMapUnitMotionVO& figure) {
            const int part = figure.GetPart();
            const int count = ::GetFigureCount(countClass, LayoutListOf(part),
                                               record->GetFigureKind(part), firstKind);
            // Indexes count from 0, so when a part shrinks from 9 figures to 6, those with index
            // 6, 7 and 8 fall and the others stay where they are.
            if (figure.GetIndex() >= count) {
                figure.Fall(1);
            }
        });
    }
    const bool turned = (flags & kUnitChangeFacing) != 0;
    const bool acting = (flags & kUnitChangeActions) != 0;
    // Turning and acting together go through one call per figure, which sets kind, pose and facing
    // at the same time; each change alone takes the simpler path.
    if (turned && acting) {
        FigureLook looks[IMapObjectDisplay::kPartCount];
        for (int part = 0; part < IMapObjectDisplay::kPartCount; ++part) {
            looks[part] = {record->GetFigureKind(part), record->GetPose(part), record->GetFacing()};
        }
        StartUnitMove(record, looks);
    } else if (turned) {
        TurnFiguresTo(record, record->GetFacing());
    } else if (acting) {
        for (int part = 0; part < IMapObjectDisplay::kPartCount; ++part) {
            SetFigureAction(record, record->GetPose(part), part);
        }
    }
    // A new colour or face needs new flags, made from the record with its present facing. After a
    // mere turn the existing ones just follow the unit.
    if ((flags & kUnitChangeFlag) != 0) {
        RemoveObjectVOsOfKind(record, kUnitFlagVO);
        AddUnitVOs(record, kUnitFlagVO);
    } else if (turned) {
        RefreshObjectVOsOfKind(record, kUnitFlagVO);
    }
    if ((flags & (kUnitChangeSoldiers | kUnitChangeMorale | kUnitChangeNames)) != 0) {
        RefreshObjectVOsOfKind(record, kUnitPlateVO);
    }
    if ((flags & (kUnitChangeFacing | kUnitChangeFormation)) != 0) {
        RefreshObjectVOsOfKind(record, kUnitVisionVO);
    }
    // Shrinking appears twice because both objects depend on the count class: the dust on which
    // figures are left, the territory marker on the picture and offset for that class.
    const std::pair<int, int> rebuilt[] = {
        {kUnitChangeEngaged | kUnitChangeShrank, kUnitDustVO},
        {kUnitChangeTerritory | kUnitChangeShrank, kUnitTerritoryVO},
        {kUnitChangeState, kUnitStateMarkerVO},
    };
    for (const auto& [mask, kind] : rebuilt) {
        if ((flags & mask) != 0) {
            // Removing comes first and adding may do nothing, so a state that has ended, such as
            // an engagement, simply loses its object.
            RemoveObjectVOsOfKind(record, kind);
            AddUnitVOs(record, kind);
        }
    }
    return 0;
}

int MapVOController::ApplyBuildingChanges(const CKeldMapBuildingData* record, int flags) {
    if (flags == 0) {
        return 0;
    }
    // A building has no path for moving its parts, so a new position is handled like a new
    // picture: everything is removed and made again. The view test is on, so a building outside it
    // ends up with no objects.
    if ((flags & (kBuildingChangeRebuild | kBuildingChangePosition)) != 0) {
        RemoveObjectVOs(record);
        ShowBuilding(record, true);
        return 1;
    }
    // Leftover objects of a building that is hidden or outside the view are cleared, and no extras
    // are added to it.
    if (!IsObjectShown(record, true)) {
        RemoveObjectVOs(record);
        return 0;
    }
    if ((flags & (kBuildingChangeSoldiers | kBuildingChangeMorale | kBuildingChangeDurability |
                  kBuildingChangeNames)) != 0) {
        RefreshObjectVOsOfKind(record, kBuildingPlateVO);
    }
    // An engagement touches two kinds, the smoke and the fire, and construction touches the fire
    // alone, which matches the conditions in AddBuildingVOs. If those conditions change, these
    // masks have to change with them.
    const std::pair<int, int> rebuilt[] = {
        {kBuildingChangeFlag, kBuildingFlagVO},
        {kBuildingChangeEngaged, kBuildingFireVO},
        {kBuildingChangeEngaged | kBuildingChangeConstruction, kBuildingRuinVO},
        {kBuildingChangeState, kBuildingStateMarkerVO},
    };
    for (const auto& [mask, kind] : rebuilt) {
        if ((flags & mask) != 0) {
            RemoveObjectVOsOfKind(record, kind);
            AddBuildingVOs(record, kind);
        }
    }
    return 0;
}
