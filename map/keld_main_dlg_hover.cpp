// The main screen panel's hover panes: a plate of labelled rows next to the
// cursor for the city, regional building or unit under it, built from the
// object's display record (what the map shows of it) and its live record
// (labels and the values read fresh).

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/name_text.h"
#include "game/world/person_list.h"
#include "game/world/record_lookup.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "map/keld_main_dlg.h"
#include "map/keld_map_data.h"
#include "map/mainmap_view.h"
#include "map/map_shared.h"
#include "ui/flag_phased_sprite.h"
#include "ui/keld_base_plate.h"
#include "ui/plate_parts.h"

namespace {

// Where a pane may stand: the screen above the hint line.
constexpr int kPaneAreaWidth = 1024;
// With the width above, this is the box FitPaneRect clamps into: a unit pane 240 high can stand no
// lower than y 496.
constexpr int kPaneAreaHeight = 736;
// A pane whose cursor lies right of this opens to the left of it.
constexpr int kOpenLeftPast = 643;

// The columns add up to this width: a value starts at 64 and is 80 wide, so it ends at 144, as
// does a separator of 128 from 16, which leaves a margin of 16 on the right.
constexpr int kPaneWidth = 160;
// Heights follow the number of rows, which start at 64 and take 24 each. A city pane has ten rows
// ending at 304 with a current force and seven ending at 232 without one; the other panes have
// seven. A row added to a pane needs a matching change here.
constexpr int kCityPaneHeight = 316;
constexpr int kCityPaneHeightNoForce = 248;
constexpr int kBuildingPaneHeight = 248;
constexpr int kUnitPaneHeight = 240;

// The first picture of each plate's nine parts.
constexpr std::int32_t kOwnPlate = 398;
// Each plate takes nine pictures in a row, so the three run 398 to 406, 407 to 415 and 416 to 424,
// right up to the separator at 425.
constexpr std::int32_t kOtherPlate = 407;
constexpr std::int32_t kFriendlyPlate = 416;
// Relation bands from this one up colour a pane as friendly.
constexpr int kFriendlyBand = 2;

constexpr std::int32_t kSeparatorPicture = 425;
constexpr int kSeparatorWidth = 128;
constexpr std::int32_t kFlaggedCityPicture = 1245;
constexpr std::int32_t kSpecialCityPicture = 1244;
constexpr std::int32_t kEmperorPicture = 1243;

// Layers of the parts.
constexpr int kHoverPlateLayer = 6;
constexpr int kMarkerLayer = 6;
constexpr int kFlagLayer = 7;
constexpr int kTextLayer = 8;

// The waving flag: its row and column phase and its place from the origin.
constexpr int kFlagRowPhase = 5;
constexpr int kFlagColumnPhase = 2;
constexpr int kFlagDx = -13;
constexpr int kFlagDy = 12;
// The title, the markers and the rows, from the origin.
constexpr int kTitleDx = 64;
constexpr int kTitleDy = 24;
constexpr int kHoverTitleHeight = 24;
constexpr int kCityTitleWidth = 32;
constexpr int kBuildingTitleWidth = 48;
constexpr int kUnitTitleWidth = 80;
constexpr int kMarkerDy = 26;
constexpr int kStatusMarkerDx = 102;
constexpr int kEmperorMarkerDx = 124;
constexpr int kFirstRowDy = 64;
constexpr int kRowStep = 24;
constexpr int kLabelDx = 16;
constexpr int kValueDx = 64;
constexpr int kSeparatorDy = 22;
constexpr int kLabelWidth = 32;
constexpr int kValueWidth = 80;
constexpr int kHoverRowHeight = 24;

constexpr int kPaneFont = 1;
constexpr int kHoverTitleColour = 7;
constexpr int kLabelColour = 14;
constexpr int kValueColour = 7;

// Building kinds 0 (the city) to 9 (the other regional buildings) have a
// pane.
constexpr int kLastPaneBuildingKind = 9;
// Formations 20..26 take the other label of the formation row.
constexpr int kFirstAlternateFormation = 20;
constexpr int kLastAlternateFormation = 26;
constexpr int kMoraleMaximum = 100;

constexpr int kCentre = CKeldText::kCentre;
constexpr int kRight = CKeldText::kRight;

std::string Format(const char* format, int a) {
    char text[32];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

std::string Format(const char* format, int a, int b) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// GetParamText takes the text before the code while ParamLabelText takes them the other way round;
// this wrapper and the next hide that and return the text.
std::string LiveText(const CGameData& live, int code) {
    std::string text;
    live.GetParamText(text, code);
    return text;
}

std::string Label(const CGameData& live, int code) {
    std::string text;
    live.ParamLabelText(code, text);
    return text;
}

// "morale/100", or as many dashes as the code's column is wide when no
// soldiers stand.
std::string MoraleText(const CGameData& live, int code, const CKeldMapData& record) {
    if (record.GetSoldiers() <= 0) {
        std::string dashes;
        FillTextWithDashes(dashes, live.GetParamWidth(code));
        return dashes;
    }
    // A morale of 85 gives " 85/100".
    return Format("%3d/%3d", record.GetMorale(), kMoraleMaximum);
}

std::string LeaderName(const CKeldMapData& record) {
    return std::string(record.GetLeaderFamilyName()) + record.GetLeaderGivenName();
}

// With a current force, the garrison's officers still free to act this
// turn; without one, the count the map captured.
int OfficerCount(CChiikiBuildingData& live, const CKeldMapBuildingData& record, int withForce) {
    if (withForce == 0) {
        return record.GetOfficerCount();
    }
    CPersonList ready;
    return live.CollectGarrisonPersonsIf(ready, CPersonList::IsFlag12Clear);
}

// Turns the owner into null while no force is current. PanePlatePicture reads that null as the
// sign to go by the record's display flags, and the panes then treat nothing as their own.
CForceData* PaneOwner(CForceData* top, int withForce) {
    return withForce != 0 ? top : nullptr;
}

}  // namespace

// --- Showing and hiding ---------------------------------------------------------

void CKeldMainDlg::ShowHoverInfo(int x, int y, const CKeldMapData* record, int type) {
    // Gaining or losing the current force changes a pane's rows, plate and height, so this is
    // compared along with the object.
    const int withForce = IsValidData(currentForce_) ? 1 : 0;
    // Mouse moves over the same object end here, so its pane stays where it first opened. This
    // also holds for an object that got no pane, which is not tried again at each move.
    if (record == hoveredObject_ && withForce == hoveredWithForce_) {
        return;
    }
    CMainmapView* view = GetMapView();
    BeginUpdate();
    // The old pane goes before the hit test below. Its parts are in the same object list, so with
    // the pane still up the cursor could hit it and count as being over the panel.
    RemoveHoverPane();
    hoveredObject_ = record;
    hoveredWithForce_ = withForce;
    const DibRect& place = GetViewRect();
    if (record != nullptr &&
        GetVisualObjectList()->HitTest(x + place.left, y + place.top) != nullptr) {
        // The cursor is over the panel, not the map.
        hoveredObject_ = nullptr;
    }
    if (hoveredObject_ == nullptr) {
        if (view != nullptr) {
            view->SetHighlightedObject(nullptr);
        }
        EndUpdate();
        return;
    }
    int built = 0;
    if (type == IMapObjectDisplay::kBuildingDisplay) {
        // A record that is no building casts to null and gets kind -1, which fails the range test,
        // so the pointer is followed only after a good cast.
        const auto* building = dynamic_cast<const CKeldMapBuildingData*>(record);
        const int kind = building != nullptr ? building->GetBuildingKind() : -1;
        if (kind >= kCityKind && kind <= kLastPaneBuildingKind) {
            built = ShowBuildingPane(x, y, *building, withForce, kind == kCityKind);
        }
    } else if (type == IMapObjectDisplay::kUnitDisplay) {
        built = ShowUnitPane(x, y, record, withForce);
    }
    if (built == 0) {
        RemoveHoverPane();
    }
    if (view != nullptr) {
        view->SetHighlightedObject(hoveredObject_);
    }
    EndUpdate();
}

// No pointers to the parts are kept; the group flag that AddPaneObject puts on each one is how
// they are found. They are gathered into a vector first, so the list is not changed while it is
// searched.
void CKeldMainDlg::RemoveHoverPane() {
    CVisualObjectList* list = GetVisualObjectList();
    std::vector<CVisualObject*> pane;
    list->FindByFlags(&pane, kGroupHoverPane, 1);
    list->RemoveObjects(pane, true);
}

// Moves the wanted corner so that the whole pane lies inside the area. A pane of 160 by 248 asked
// for at (700, 600) flips to x 540 and is pulled up to y 488. It returns 0 and leaves the position
// alone if the pane cannot fit at all.
int CKeldMainDlg::FitPaneRect(CIntPoint* position, const CIntPoint& size) {
    if (size.x > kPaneAreaWidth || size.y > kPaneAreaHeight) {
        return 0;
    }
    int x = position->x;
    int y = position->y;
    if (x > kOpenLeftPast) {
        x -= size.x;
    }
    x = std::max(x, 0);
    x = std::min(x, kPaneAreaWidth - size.x);
    y = std::max(y, 0);
    y = std::min(y, kPaneAreaHeight - size.y);
    position->x = x;
    position->y = y;
    return 1;
}

std::int32_t CKeldMainDlg::PanePlatePicture(const CForceData* owner,
                                            const CKeldMapData* record) const {
    // A null owner, as PaneOwner gives while no force is current, leaves no relation to measure,
    // so the flags captured in the record decide between own and other.
    if (owner == nullptr) {
        return record != nullptr && (record->GetDisplayFlags() & kDisplayPlayerForce) != 0
                   ? kOwnPlate
                   : kOtherPlate;
    }
    if (!IsValidData(owner)) {
        return kOtherPlate;
    }
    if (owner == currentForce_) {
        return kOwnPlate;
    }
    // currentForce_ is valid by now, since PaneOwner lets an owner through only in that case.
    // Bands below 2 give the other plate, 2 and up the friendly one.
    return owner->GetRelationBandWith(currentForce_) < kFriendlyBand ? kOtherPlate : kFriendlyPlate;
}

// --- The three panes --------------------------------------------------------------

int CKeldMainDlg::ShowBuildingPane(int x, int y, const CKeldMapBuildingData& building,
                                   int withForce, bool city) {
    // Cities and other buildings are looked up by different functions, so the index means
    // something only together with the city flag, which the caller sets from the building kind.
    CChiikiBuildingData* live =
        city ? GetCityData(building.GetIndex()) : GetChiikiBuildingByIndex(building.GetIndex());
    // This test and the fit below come before the first part is added, so a return of 0 leaves
    // nothing on the screen.
    if (!IsValidData(live)) {
        return 0;
    }
    CIntPoint origin{x, y};
    // The tall height goes with the three extra rows added further down under the same condition;
    // the two must change together.
    const int height = !city            ? kBuildingPaneHeight
                       : withForce != 0 ? kCityPaneHeight
                                        : kCityPaneHeightNoForce;
    const CIntPoint size{kPaneWidth, height};
    if (FitPaneRect(&origin, size) == 0) {
        return 0;
    }
    CForceData* owner = PaneOwner(live->GetTopForce(), withForce);
    AddPanePlate(origin, size, PanePlatePicture(owner, &building));
    AddPaneFlag(origin, building);
    AddPaneTitle(origin, building.GetNameText(), city ? kCityTitleWidth : kBuildingTitleWidth,
                 kCentre);
    if (city) {
        // The marks are the live city's.
        const std::int32_t status = building.GetRecordFirstMark() != 0     ? kFlaggedCityPicture
                                    : building.GetRecordSpecialCity() >= 0 ? kSpecialCityPicture
                                                                           : -1;
        // There is one status mark at most: the first mark wins over the special city, and -1
        // means neither.
        if (status != -1) {
            AddPaneMarker({origin.x + kStatusMarkerDx, origin.y + kMarkerDy}, status);
        }
        if (building.GetRecordIsKeyPersonCity() != 0) {
            AddPaneMarker({origin.x + kEmperorMarkerDx, origin.y + kMarkerDy}, kEmperorPicture);
        }
    }

    // The null test matters: with no current force both pointers may be null, and comparing them
    // alone would call the building one's own.
    const bool own = owner != nullptr && owner == currentForce_;
    std::vector<PaneRow> rows;
    rows.push_back({Label(*live, 4), GetUnitStateName(building.DisplayState()), kCentre});
    // An own building shows the live text of code 22; for others the label changes to code 24 and
    // the text is the one captured in the record.
    rows.push_back(own ? PaneRow{Label(*live, 22), LiveText(*live, 22), kCentre}
                       : PaneRow{Label(*live, 24), building.GetText(), kCentre});
    rows.push_back({Label(*live, 40), LeaderName(building), kCentre});
    if (city && withForce != 0) {
        rows.push_back({Label(*live, 50), LiveText(*live, 50), kRight});
        // Codes 51 and 52, and likewise 53 and 54, share a row: the first code supplies the label
        // and the left number, the second the right one.
        rows.push_back(
            {Label(*live, 51), Format("%4d/%4d", live->GetParam(51), live->GetParam(52)), kRight});
        rows.push_back(
            {Label(*live, 53), Format("%4d/%4d", live->GetParam(53), live->GetParam(54)), kRight});
    }
    rows.push_back({Label(*live, 55),
                    Format("%4d/%4d", building.GetDurability(), building.GetMaxDurability()),
                    kRight});
    rows.push_back({Label(*live, 45), MoraleText(*live, 45, building), kRight});
    rows.push_back({Label(*live, 29), Format("%d", building.GetSoldiers()), kRight});
    rows.push_back(
        {Label(*live, 34),
         Format("%3d/%3d", OfficerCount(*live, building, withForce), building.GetValue()), kRight});
    AddPaneRows(origin, rows);
    return 1;
}

// Works in the same order as ShowBuildingPane: find the live record, fit the pane, then add the
// parts. The display type is passed apart from the record, so the cast is checked before use.
int CKeldMainDlg::ShowUnitPane(int x, int y, const CKeldMapData* record, int withForce) {
    const auto* unit = dynamic_cast<const CKeldMapUnitData*>(record);
    if (unit == nullptr) {
        return 0;
    }
    CUnitData* live = GetUnitData(unit->GetIndex());
    if (!IsValidData(live)) {
        return 0;
    }
    CIntPoint origin{x, y};
    const CIntPoint size{kPaneWidth, kUnitPaneHeight};
    if (FitPaneRect(&origin, size) == 0) {
        return 0;
    }
    CForceData* owner = PaneOwner(live->GetTopForce(), withForce);
    AddPanePlate(origin, size, PanePlatePicture(owner, unit));
    AddPaneFlag(origin, *unit);
    AddPaneTitle(origin, unit->GetNameText(), kUnitTitleWidth, CKeldText::kLeft);

    const bool own = owner != nullptr && owner == currentForce_;
    const int formation = unit->GetFormation();
    // Formations 20 and 26 themselves count as alternate, so 20 takes label 41 while 19 takes 42.
    // The name comes from the same lookup for both.
    const bool alternate =
        formation >= kFirstAlternateFormation && formation <= kLastAlternateFormation;
    std::vector<PaneRow> rows;
    rows.push_back({Label(*live, 15), GetUnitStateName(unit->DisplayState()), kCentre});
    rows.push_back(own ? PaneRow{Label(*live, 31), LiveText(*live, 31), kCentre}
                       : PaneRow{Label(*live, 33), unit->GetText(), kCentre});
    rows.push_back({Label(*live, 26), unit->GetUnitText(), kCentre});
    rows.push_back({Label(*live, 12), Format("%d", unit->GetSoldiers()), kRight});
    rows.push_back({Label(*live, 18), MoraleText(*live, 18, *unit), kRight});
    rows.push_back({Label(*live, alternate ? 41 : 42),
                    CUnitData::FormationNameText(GetJinkeiData(formation)), kCentre});
    rows.push_back({Label(*live, 29), Format("%d", unit->GetValue()), kRight});
    AddPaneRows(origin, rows);
    return 1;
}

// --- The parts ----------------------------------------------------------------------

void CKeldMainDlg::AddPaneObject(CDIB* image, int x, int y, int layer) {
    static_cast<void>(AddVisualObject(image, x, y, layer, kGroupHoverPane));
    image->Release();
}

void CKeldMainDlg::AddPanePlate(const CIntPoint& position, const CIntPoint& size,
                                std::int32_t picture) {
    auto* plate = new CKeldBasePlate;
    plate->AddRef();
    plate->CreateFromBase(size.x, size.y, picture);
    AddPaneObject(plate, position.x, position.y, kHoverPlateLayer);
}

void CKeldMainDlg::AddPaneFlag(const CIntPoint& position, const CKeldMapData& record) {
    auto* flag = new CFlagPhasedSprite;
    flag->AddRef();
    if (!flag->Create(kFlagKindPlain, record.GetForceColour(), record.GetLeaderFace())) {
        // A colour without a cloth shows no flag.
        flag->Release();
        return;
    }
    static_cast<void>(flag->SetRowPhase(kFlagRowPhase));
    static_cast<void>(flag->SetColumnPhase(kFlagColumnPhase));
    AddPaneObject(flag, position.x + kFlagDx, position.y + kFlagDy, kFlagLayer);
}

void CKeldMainDlg::AddPaneTitle(const CIntPoint& position, const std::string& name, int width,
                                int alignment) {
    auto* title = new CKeldText;
    title->AddRef();
    title->LayoutText(name, width, kHoverTitleHeight, kHoverTitleColour, kPaneFont, alignment);
    AddPaneObject(title, position.x + kTitleDx, position.y + kTitleDy, kTextLayer);
}

void CKeldMainDlg::AddPaneMarker(const CIntPoint& position, std::int32_t picture) {
    auto* marker = new CSprite;
    marker->AddRef();
    // A picture the bank lacks leaves the marker empty.
    static_cast<void>(marker->SetImage(picture));
    AddPaneObject(marker, position.x, position.y, kMarkerLayer);
}

void CKeldMainDlg::AddPaneLabel(std::string_view text, const CIntPoint& position,
                                const CIntPoint& size) {
    auto* label = new CKeldText;
    label->AddRef();
    label->LayoutText(text, size.x, size.y, kLabelColour, kPaneFont, kCentre);
    AddPaneObject(label, position.x, position.y, kTextLayer);
}

void CKeldMainDlg::AddPaneValue(std::string_view text, const CIntPoint& position,
                                const CIntPoint& size, int alignment) {
    auto* value = new CKeldText;
    value->AddRef();
    value->LayoutText(text, size.x, size.y, kValueColour, kPaneFont, alignment);
    AddPaneObject(value, position.x, position.y, kTextLayer);
}

void CKeldMainDlg::AddPaneSeparator(const CIntPoint& position, int width) {
    const PlatePart picture = FindPlatePart(kSeparatorPicture);
    if (!picture) {
        return;
    }
    CMemDIB* dib = NewPlateBitmap(width, picture.Height());
    if (dib == nullptr) {
        return;
    }
    // The left end of the line, as wide as the rows.
    CopyPlatePart(*dib, picture, 0, 0, width, picture.Height(), 0, 0);
    TakePlatePalette(*dib, picture);
    // release() takes the sprite out of its unique_ptr, and AddRef adds the reference that
    // AddPaneObject gives back. From here the reference count alone decides its life.
    CSprite* separator = MakePlateSprite(dib).release();
    separator->AddRef();
    AddPaneObject(separator, position.x, position.y, kTextLayer);
}

// Row n stands at 64 + 24n below the origin: the first at 64, the seventh at 208. The line lies 22
// below the row's top, inside the step of 24. The number of rows is not checked against the pane's
// height.
void CKeldMainDlg::AddPaneRows(const CIntPoint& origin, const std::vector<PaneRow>& rows) {
    int rowY = origin.y + kFirstRowDy;
    for (const PaneRow& row : rows) {
        AddPaneLabel(row.label, {origin.x + kLabelDx, rowY}, {kLabelWidth, kHoverRowHeight});
        AddPaneValue(row.value, {origin.x + kValueDx, rowY}, {kValueWidth, kHoverRowHeight},
                     row.alignment);
        AddPaneSeparator({origin.x + kLabelDx, rowY + kSeparatorDy}, kSeparatorWidth);
        rowY += kRowStep;
    }
}
