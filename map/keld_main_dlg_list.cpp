// The main screen panel's list pane: the current force's facilities,
// officers or units, a title row for the force's own seat, thirteen rows
// with a scroll bar, and the jumps of the map to a row's record.

#include <algorithm>

#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/map_object_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "map/keld_main_dlg.h"
#include "map/mainmap_view.h"
#include "map/map_shared.h"
#include "map/overview_map.h"
#include "map/panel_pane_texts.h"

namespace {

constexpr int kRowNormal = 7;
constexpr int kRowBusy = 26;
constexpr std::uint32_t kRowFill = 0x80101010u;
constexpr int kTrackLeft = 995;
constexpr int kTrackRight = 1007;
constexpr int kTrackBottom = kListTrackTop + kListTrackHeight;
constexpr int kWheelNotch = 120;

// A filter for CollectOwnUnits, where 1 keeps the unit. RedrawList applies the same test to the
// ruler's unit, so the title row and the rows follow one rule.
int HasMilitaryOrder(ListContext* context) {
    const auto* unit = DowncastIfValid<CUnitData>(context->item);
    return unit != nullptr && unit->HasMilitaryOrder() ? 1 : 0;
}

// A unit's own flag word says it is busy: it has acted, or it has not
// been sent out.
bool IsUnitBusy(const CUnitData& unit) {
    return (unit.GetFlags() & CUnitData::kFlagActed) != 0 ||
           (unit.GetFlags() & CUnitData::kFlagDeployed) == 0;
}

// An officer is busy once he has acted, or while his unit is on a military
// order or a mission.
bool IsPersonBusy(const CPersonData& person) {
    if ((person.GetFlags() & CPersonData::kFlagActed) != 0) {
        return true;
    }
    const CUnitData* unit = person.GetLocation();
    return IsValidData(unit) &&
           (unit->HasMilitaryOrder() || (unit->GetFlags() & CUnitData::kFlagMission) != 0);
}

// A facility is busy when every officer of its garrison has acted (and so
// when it has none).
bool IsFacilityBusy(const CChiikiBuildingData& building) {
    CKeldDataList garrison;
    building.CopyGarrisonPersons(garrison);
    // Entries that are no valid person count as having acted, so they cannot keep a facility from
    // being busy.
    return std::all_of(garrison.begin(), garrison.end(), [](CGameData* record) {
        const auto* person = DowncastIfValid<CPersonData>(record);
        return person == nullptr || (person->GetFlags() & CPersonData::kFlagActed) != 0;
    });
}

bool IsCity(const CChiikiBuildingData& building) {
    return building.GetBuildingClass() == kCityClass;
}

// The unit is in its home building (a garrison) or on a mission: the jump
// goes to the building instead.
bool JumpsToHome(const CUnitData& unit) {
    return (unit.GetFlags() & (CUnitData::kFlagGarrison | CUnitData::kFlagMission)) != 0;
}

}  // namespace

std::array<int, 2>& CKeldMainDlg::ListScroll() {
    // Each list kind keeps its own pair: element 0 is the first row shown, element 1 the largest
    // value it may take. A kind other than officers or units uses the facilities' pair. The kinds
    // must be numbered upwards from kListFacilities for the index to fit.
    const int kind =
        listKind_ == kListOfficers || listKind_ == kListUnits ? listKind_ : kListFacilities;
    return scrollPositions_[static_cast<std::size_t>(kind - kListFacilities)];
}

// Gives the text and colour of one row by the kind of list. On false neither output is written,
// and ShowListRow hides the row.
bool CKeldMainDlg::DescribeListEntry(CGameData* entry, std::string* text, int* colour) const {
    if (listKind_ == kListOfficers) {
        const auto* person = DowncastIfValid<CPersonData>(entry);
        if (person == nullptr) {
            return false;
        }
        *text = ListRowText(person->GetStationedCity() != nullptr, person->FullNameText());
        *colour = IsPersonBusy(*person) ? kRowBusy : kRowNormal;
        return true;
    }
    if (listKind_ == kListUnits) {
        const auto* unit = DowncastIfValid<CUnitData>(entry);
        if (unit == nullptr) {
            return false;
        }
        *text = ListRowText(false, unit->NameText());
        *colour = IsUnitBusy(*unit) ? kRowBusy : kRowNormal;
        return true;
    }
    const auto* building = DowncastIfValid<CChiikiBuildingData>(entry);
    if (building == nullptr) {
        return false;
    }
    *text = ListRowText(IsCity(*building), building->NameWithTypeText());
    *colour = IsFacilityBusy(*building) ? kRowBusy : kRowNormal;
    return true;
}

CGameData* CKeldMainDlg::ListJumpTarget(CGameData* entry) const {
    if (listKind_ == kListOfficers) {
        const auto* person = DowncastIfValid<CPersonData>(entry);
        if (person == nullptr) {
            return nullptr;
        }
        // The jump for an officer goes to his unit, or to his home building when the unit is
        // garrisoned or on a mission. The unit may be null or invalid, which JumpToTarget turns
        // away.
        CUnitData* unit = person->GetLocation();
        if (IsValidData(unit) && JumpsToHome(*unit)) {
            return person->GetLocationHome();
        }
        return unit;
    }
    return entry;
}

void CKeldMainDlg::JumpToTarget(CGameData* target) {
    // Targets that are not map objects end here, so callers can pass on whatever they found.
    const auto* object = DowncastIfValid<CMapObjectData>(target);
    if (object == nullptr || GetMapView() == nullptr) {
        return;
    }
    GetMapView()->ScrollToSquare(object->CenterSquare(), 1, 1);
    if (rankingShown_ != 0 && overviewMap_ != nullptr) {
        overviewMap_->SetFocus(target);
    }
}

// The title and the list rows both come through here. The id must be that of the given button,
// since showing and enabling go by id while the text goes to the button itself.
void CKeldMainDlg::ShowListRow(CKeldTextPartsBtn& row, int id, CGameData* entry) {
    std::string text;
    int colour = kRowNormal;
    if (!DescribeListEntry(entry, &text, &colour)) {
        HideItem(id);
        EnableItem(id, false);
        return;
    }
    row.SetText(text, colour, kRowFont, kRowFill);
    // Every state of the row draws in the row's colour.
    row.SetTextColours(colour, colour, colour, colour, colour);
    ShowItem(id);
    EnableItem(id, true);
    if (CVisualObject* object = GetItemVisual(id)) {
        object->Invalidate();
    }
}

void CKeldMainDlg::RebuildList() {
    // All three are emptied, not just the one shown. currentList_ points at one of these members,
    // so it stays usable after a change of kind, if perhaps empty.
    officerList_.RemoveAll();
    facilityList_.RemoveAll();
    unitList_.RemoveAll();
    if (columnOpen_ == 0 || !IsValidData(currentForce_)) {
        // The loop counts on the title and the rows having consecutive ids.
        for (int id = kListTitle; id < kFirstListRow + kListRowCount; ++id) {
            HideItem(id);
            EnableItem(id, false);
        }
        for (const int id : {kScrollUpButton, kScrollDownButton}) {
            HideItem(id);
            EnableItem(id, false);
        }
        SetGroupVisible(kGroupScrollBar | kGroupNoScrollBar, 0);
        return;
    }
    // The ruler, his unit or his building is taken out of the list, since RedrawList gives it the
    // title row above.
    CPersonData* ruler = currentForce_->GetRuler();
    if (listKind_ == kListOfficers) {
        currentForce_->CollectOwnPersons(officerList_);
        officerList_.Remove(ruler);
        currentList_ = &officerList_;
    } else if (listKind_ == kListUnits) {
        currentForce_->CollectOwnUnits(unitList_, HasMilitaryOrder);
        if (IsValidData(ruler)) {
            unitList_.Remove(ruler->GetLocation());
        }
        currentList_ = &unitList_;
    } else {
        currentForce_->CollectOwnBuildings(facilityList_);
        if (IsValidData(ruler)) {
            facilityList_.Remove(ruler->GetLocationHome());
        }
        currentList_ = &facilityList_;
    }
    const int count = currentList_->GetCount();
    std::array<int, 2>& scroll = ListScroll();
    // The maximum is set before the position is clamped to it, so a list that has grown shorter
    // pulls the position back, while one that still reaches far enough keeps its place.
    scroll[1] = ListMaximum(count);
    scroll[0] = std::clamp(scroll[0], 0, scroll[1]);
    if (count <= kListRowCount) {
        for (const int id : {kScrollUpButton, kScrollDownButton}) {
            HideItem(id);
            EnableItem(id, false);
        }
        SetGroupVisible(kGroupScrollBar, 0);
        SetGroupVisible(kGroupNoScrollBar, 1);
    } else {
        // Must come before RedrawList, which places the thumb by the height of its sprite.
        RemakeScrollThumb(ListThumbHeight(count));
        for (const int id : {kScrollUpButton, kScrollDownButton}) {
            ShowItem(id);
            EnableItem(id, true);
        }
        SetGroupVisible(kGroupScrollBar, 1);
        SetGroupVisible(kGroupNoScrollBar, 0);
    }
    RedrawList();
}

void CKeldMainDlg::RedrawList() {
    if (!IsValidData(currentForce_) || columnOpen_ == 0 || currentList_ == nullptr) {
        return;
    }
    HideItem(kListTitle);
    EnableItem(kListTitle, false);
    CPersonData* ruler = currentForce_->GetRuler();
    // Stays null without a valid ruler, or in the unit list when his unit has no military order,
    // and then the title row stays hidden.
    CGameData* own = nullptr;
    if (IsValidData(ruler)) {
        if (listKind_ == kListOfficers) {
            own = ruler;
        } else if (listKind_ == kListUnits) {
            CUnitData* unit = ruler->GetLocation();
            own = IsValidData(unit) && unit->HasMilitaryOrder() ? unit : nullptr;
        } else {
            own = ruler->GetLocationHome();
        }
    }
    ShowListRow(listTitle_, kListTitle, own);

    const std::array<int, 2>& scroll = ListScroll();
    // At position 0 the up button is off, and at the maximum the down button is off. This corrects
    // RebuildList, which turned both on for a long list.
    EnableItem(kScrollUpButton, scroll[0] > 0);
    EnableItem(kScrollDownButton, scroll[0] < scroll[1]);
    for (int n = 0; n < kListRowCount; ++n) {
        const int id = kFirstListRow + n;
        CGameData* entry = currentList_->GetAtIndex(scroll[0] + n);
        if (entry == nullptr) {
            HideItem(id);
            EnableItem(id, false);
            continue;
        }
        ShowListRow(listRows_[static_cast<std::size_t>(n)], id, entry);
    }
    // While the thumb is dragged it stays under the cursor; moving it to the exact place of the
    // row would make it jerk. Without a sprite the full track height is used.
    if (dragAnchor_ < 0 && scrollThumb_ != nullptr && scrollThumb_->layer_ >= 0) {
        scrollThumb_->SetPosition(kThumbX, ListThumbY(scroll[0], scroll[1],
                                                      scrollThumb_->GetSprite() != nullptr
                                                          ? scrollThumb_->GetSprite()->GetHeight()
                                                          : kListTrackHeight));
    }
    InvalidateAll();
}

void CKeldMainDlg::JumpToOwnEntry() {
    if (!IsValidData(currentForce_)) {
        return;
    }
    CPersonData* ruler = currentForce_->GetRuler();
    if (!IsValidData(ruler)) {
        return;
    }
    CGameData* target = nullptr;
    if (listKind_ == kListOfficers) {
        target = ListJumpTarget(ruler);
    } else if (listKind_ == kListUnits) {
        target = ruler->GetLocation();
    } else {
        target = ruler->GetLocationHome();
    }
    JumpToTarget(target);
}

void CKeldMainDlg::JumpToRow(int row) {
    if (currentList_ == nullptr || row < 0 || row >= kListRowCount) {
        return;
    }
    // The row counts from the top of the window: with position 5, row 2 is entry 7.
    JumpToTarget(ListJumpTarget(currentList_->GetAtIndex(ListScroll()[0] + row)));
}

// The clamp makes a page past either end stop there: 13 up from position 3 gives 0.
void CKeldMainDlg::ScrollListBy(int rows) {
    std::array<int, 2>& scroll = ListScroll();
    scroll[0] = std::clamp(scroll[0] + rows, 0, scroll[1]);
    RedrawList();
}

// Returns 1 if the press was on the track. Above the thumb it goes one page up, below it one page
// down, and on it a drag begins.
int CKeldMainDlg::PressListTrack(int x, int y) {
    if (columnOpen_ == 0 || scrollThumb_ == nullptr || scrollThumb_->layer_ < 0 || x < kTrackLeft ||
        x >= kTrackRight || y < kListTrackTop || y >= kTrackBottom) {
        return 0;
    }
    const int top = scrollThumb_->y_;
    const int height = scrollThumb_->GetSprite() != nullptr ? scrollThumb_->GetSprite()->GetHeight()
                                                            : kListTrackHeight;
    if (y < top) {
        ScrollListBy(-kListRowCount);
    } else if (y >= top + height) {
        ScrollListBy(kListRowCount);
    } else {
        // A non-negative anchor marks the drag as under way for the other methods. The offset
        // keeps the pressed point of the thumb under the cursor: with the top at 300 and the press
        // at 310 it is 10, so a drag to 350 asks for a top of 340.
        dragAnchor_ = top;
        dragOffset_ = y - top;
    }
    return 1;
}

int CKeldMainDlg::DragListThumb(int y) {
    if (dragAnchor_ < 0 || scrollThumb_ == nullptr) {
        return 0;
    }
    const int height = scrollThumb_->GetSprite() != nullptr ? scrollThumb_->GetSprite()->GetHeight()
                                                            : kListTrackHeight;
    // The inner max keeps the clamp's upper limit from falling below the lower one, which
    // std::clamp does not allow, if the thumb is taller than the track.
    const int top =
        std::clamp(y - dragOffset_, kListTrackTop, std::max(kListTrackTop, kTrackBottom - height));
    scrollThumb_->SetPosition(kThumbX, top);
    std::array<int, 2>& scroll = ListScroll();
    const int position = ListPositionForThumb(top, scroll[1], height);
    if (position != scroll[0]) {
        scroll[0] = position;
        RedrawList();
    }
    return 1;
}

int CKeldMainDlg::EndListDrag() {
    if (dragAnchor_ < 0) {
        return 0;
    }
    // Cleared before the redraw, so that RedrawList moves the thumb from where it was dropped to
    // the exact place of the row.
    dragAnchor_ = -1;
    RedrawList();
    return 1;
}

// A turn of 120 moves one row up, -120 one row down; a larger turn in one message still moves one
// row.
void CKeldMainDlg::WheelList(int delta) {
    ScrollListBy(delta / kWheelNotch < 0 ? 1 : -1);
}
