/*
 * Runs the overview map as a set of visual objects in a window's list: background, tinted regions,
 * city, facility and unit marks, a view frame and a name tag. Init must come first; it drops the
 * old objects, stores the settings and creates new ones. The dialog's row list is the shared
 * state: clicks and moves write row flags, then UpdateCityMarks and UpdateMarkStates read them
 * back into the marks. A negative layer means hidden throughout. The two variants at the end
 * supply mark positions and decide which regions are open.
 */
#include "map/overview_map.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "framework/sprite.h"
#include "framework/visual_object_list.h"
#include "framework/vo_window.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_options.h"
#include "game/world/record_lookup.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"
#include "map/keld_map_data.h"
#include "map/map_shared.h"
#include "map/small_map_marks.h"
#include "platform/service.h"
#include "ui/keld_text.h"
#include "ui/list_row_array.h"

namespace {

// Colour index of the mark of a city that is not picked from (past the
// force colours and kNoForceColour).
constexpr int kNoCity = 51;
constexpr int kCityMarkPicture = 1155;
// The region pictures and the city marks blend with the map.
constexpr std::uint32_t kBlendFlags = 64;
// Layers above the base.
constexpr int kLayerExtra = 1;
// These are added to the base layer, so with base 2 the region colours get layer 4 and the name
// tag 11.
constexpr int kLayerRegionColours = 2;
constexpr int kLayerRegionLines = 3;
constexpr int kLayerCityMarks = 4;
constexpr int kLayerCityBuildings = 5;
constexpr int kLayerFacilities = 6;
constexpr int kLayerUnits = 7;
constexpr int kLayerViewFrame = 8;
constexpr int kLayerNameTag = 9;
// The list variant's extra picture, relative to the origin.
constexpr int kExtraX = 496;
constexpr int kExtraY = 320;
// The region palette: entry city + 1 colours the city's region; the
// entries above stay opaque (the sea and the borders).
constexpr std::uint8_t kRegionAlpha = 0x48;
constexpr std::uint8_t kOpaqueAlpha = 0xff;
constexpr std::array<int, 3> kOpaqueEntries = {64, 65, 66};
// The view frame.
constexpr int kSmallFrameWidth = 64;
constexpr int kSmallFrameHeight = 48;
constexpr int kLargeFrameWidth = 170;
constexpr int kLargeFrameHeight = 128;
constexpr std::uint32_t kFrameColour = 0xffffff;
// The name tag.
constexpr int kTagCharWidth = 8;
constexpr int kTagPadding = 4;
constexpr int kTagHeight = 20;
constexpr int kTagOffsetX = 4;
constexpr int kTagOffsetY = 24;
constexpr std::uint32_t kTagFill = 0x8080e1f5;
constexpr std::uint32_t kTagOutline = 0;
constexpr int kTagTextColour = 0;
constexpr int kTagFont = 1;

// The name tag's look: a plate drawn opaque (its black outline included)
// with the name over it.
class CNameTagDIB : public CDIB {
public:
    bool Build(const std::string& name) {
        // The width counts the bytes of the name, not its letters: 6 bytes give 6 * 8 + 4 = 52
        // pixels. An empty name still gives a plate 4 pixels wide.
        const int width = static_cast<int>(name.size()) * kTagCharWidth + kTagPadding;
        auto* plate = new CMemDIB;
        if (!plate->Create(16, width, kTagHeight, nullptr, true)) {
            // No reference has been taken yet, so the plate is deleted directly and not released.
            delete plate;
            return false;
        }
        plate->AddRef();
        plate->FillRect16(0, 0, width, kTagHeight, kTagFill);
        plate->FrameRect16(0, 0, width, kTagHeight, kTagOutline);
        SetMemDIB(plate);
        width_ = static_cast<std::int16_t>(width);
        height_ = static_cast<std::int16_t>(kTagHeight);
        text_.LayoutTextPlain(name, width, kTagHeight, kTagTextColour, kTagFont,
                              CKeldText::kCentre);
        return true;
    }
    void Draw(int x, int y, const DibRect& clip) override {
        // The plate goes first, or it would cover the text.
        CDIB::Draw(x, y, clip);
        text_.Draw(x, y, clip);
    }

private:
    CKeldText text_;
};

// Anything that is not a valid force gets kNoForceColour, so callers can pass the top force of an
// unowned building unchecked.
int ColourOfForce(const CGameData* force) {
    const auto* valid = DowncastIfValid<CForceData>(force);
    return valid != nullptr ? PaletteForceColour(valid->GetColour()) : kNoForceColour;
}

const CChiikiBuildingData* ValidBuilding(int number) {
    // Numbers below kCityCount are cities and the rest up to kBuildingCount are facilities; both
    // come from the same lookup.
    if (number < 0 || number >= COverviewMap::kBuildingCount) {
        return nullptr;
    }
    return DowncastIfValid<CChiikiBuildingData>(GetChiikiBuildingByIndex(number));
}

const CGameData* CityTopForce(int city) {
    const CChiikiBuildingData* building = ValidBuilding(city);
    return building != nullptr ? building->GetTopForce() : nullptr;
}

// The square a record stands on: a square itself or a map object's centre
// square; false for anything else.
bool SquarePointOf(const CGameData* record, CIntPoint* point) {
    // |point| is written just when the result is true.
    if (const auto* square = DowncastIfValid<CSquareData>(record)) {
        *point = square->GetPoint();
        return true;
    }
    if (const auto* object = DowncastIfValid<CMapObjectData>(record)) {
        *point = object->CenterSquare();
        return true;
    }
    return false;
}

}  // namespace

COverviewMap::~COverviewMap() {
    DestroyObjects();
}

bool COverviewMap::Init(int mode, CVOWindow* window, CListRowArray* list, int mostChoices, int x,
                        int y, int baseLayer, bool shown, bool unitsOn, bool regionColoursOn,
                        bool facilitiesOn) {
    // Refused before anything is touched, so a failed Init leaves the earlier map as it was.
    if (window == nullptr || mode < kModeCities || mode > kModePanel) {
        return false;
    }
    // Must run before window_ is replaced: it searches the list of the window that held the old
    // objects.
    DestroyObjects();
    mode_ = mode;
    markStyle_ = mode == kModePanel ? 2 : GetMarkStyle();
    window_ = window;
    list_ = list;
    mostChoices_ = mostChoices;
    originX_ = x;
    originY_ = y;
    baseLayer_ = baseLayer;
    shown_ = shown;
    unitsOn_ = unitsOn;
    regionColoursOn_ = regionColoursOn;
    facilitiesOn_ = facilitiesOn;
    // Both palettes are kept by pointer. RecolourRegions reads the force palette and writes into
    // the region palette in place, and copes with either one missing.
    regionPalette_ = GetImagePalette(GetRegionPicture());
    forcePalette_ = GetPaletteRecord(kForcePalette);
    RecolourRegions();
    // The old row and number belong to the previous list and would otherwise suppress the first
    // hover of the new one.
    hoveredRow_ = -1;
    hoveredNumber_ = -1;
    // Starts as an empty, hidden object; ShowNameTag gives it a sprite later. It sits beside the
    // pointer, so it is taken out of hit testing.
    nameTag_ = AddPicture(-1, 0, 0, baseLayer_ + kLayerNameTag, 0, false);
    if (nameTag_ != nullptr) {
        nameTag_->hitTestable_ = 0;
    }
    CreateObjects();
    return true;
}

bool COverviewMap::InitForPanel(CVOWindow* window, int x, int y, int baseLayer, CGameData* focus,
                                bool largeFrame, bool shown, bool unitsOn, bool regionColoursOn,
                                bool facilitiesOn) {
    // Set before Init, because Init builds the view frame from them. With no row list, clicks do
    // nothing in this mode, while name tags still work.
    focus_ = focus;
    largeFrame_ = largeFrame;
    return Init(kModePanel, window, nullptr, 1, x, y, baseLayer, shown, unitsOn, regionColoursOn,
                facilitiesOn);
}

// --- Objects ----------------------------------------------------------------------

CVisualObject* COverviewMap::AddPicture(int picture, int x, int y, int layer,
                                        std::uint32_t drawFlags, bool shown) {
    CVisualObjectList* list = window_ != nullptr ? window_->GetVisualObjectList() : nullptr;
    // Callers must take a null result: the window may have no list to hold the object.
    if (list == nullptr) {
        return nullptr;
    }
    auto* sprite = new CSprite;
    sprite->AddRef();
    // A missing picture leaves an empty object.
    if (picture != -1) {
        sprite->SetImage(picture);
    }
    sprite->SetDrawFlags(drawFlags);
    auto* object = new CVisualObject;
    object->SetSprite(sprite);
    object->x_ = x;
    object->y_ = y;
    // Hiding keeps the layer's size and turns its sign, so showing can restore it. The layer must
    // be above 0, since 0 has no negative form.
    object->layer_ = shown ? layer : -layer;
    list->Add(object);
    return object;
}

void COverviewMap::SetObjectShown(CVisualObject* object, bool shown) const {
    if (object == nullptr) {
        return;
    }
    // Works from the absolute value, so repeated calls are harmless: layer 9 hidden twice stays -9
    // and comes back as 9. SetLayer is skipped when nothing changes.
    const int layer = shown ? std::abs(object->layer_) : -std::abs(object->layer_);
    if (layer != object->layer_) {
        object->SetLayer(layer);
    }
}

void COverviewMap::RemoveObject(CVisualObject** object) {
    if (*object == nullptr) {
        return;
    }
    // An object in a list must leave it as it is deleted, or the list would keep a dead pointer.
    // One that is in no list is simply deleted. The caller's pointer is cleared in both cases.
    if (CVisualObjectList* list = (*object)->GetOwnerList()) {
        list->Remove(*object, true);
    } else {
        delete *object;
    }
    *object = nullptr;
}

void COverviewMap::DestroyObjects() {
    // The pointers are gathered for comparison and not followed, because the window may already
    // have deleted the objects behind them.
    std::unordered_set<CVisualObject*> ours;
    const auto note = [&ours](CVisualObject* object) {
        if (object != nullptr) {
            ours.insert(object);
        }
    };
    note(background_);
    note(extraPicture_);
    note(regionColours_);
    note(regionLines_);
    note(viewFrame_);
    note(nameTag_);
    for (CVisualObject* mark : cityMarks_) {
        note(mark);
    }
    for (CSmallMapBuildingVO* mark : buildingMarks_) {
        note(mark);
    }
    // Uses the plain list and not the GetNext chain, since walking the chain would read marks that
    // may be gone.
    for (CSmallMapUnitVO* mark : unitMarkList_) {
        note(mark);
    }
    // The window deletes its objects when it is destroyed: only those it
    // still holds are ours to delete.
    CVisualObjectList* list = window_ != nullptr ? window_->GetVisualObjectList() : nullptr;
    if (list != nullptr && !ours.empty()) {
        // Collected first and removed in one call, so that the window's list does not change while
        // it is being walked.
        std::vector<CVisualObject*> held;
        for (CVisualObject* object : list->GetObjects()) {
            if (ours.contains(object)) {
                held.push_back(object);
            }
        }
        list->RemoveObjects(held, true);
    }
    // With the fields cleared, a second call finds nothing to delete, as when the destructor
    // follows a new Init.
    background_ = extraPicture_ = regionColours_ = regionLines_ = viewFrame_ = nameTag_ = nullptr;
    std::fill(std::begin(cityMarks_), std::end(cityMarks_), nullptr);
    std::fill(std::begin(buildingMarks_), std::end(buildingMarks_), nullptr);
    unitMarks_ = nullptr;
    unitMarkList_.clear();
}

void COverviewMap::CreateObjects() {
    background_ = AddPicture(GetBackgroundPicture(), originX_, originY_, baseLayer_, 0, shown_);
    // The extra picture needs both a variant that has one and the optional city being open.
    if (GetExtraPicture() != -1 && IsOptionalCityShown()) {
        extraPicture_ = AddPicture(GetExtraPicture(), originX_ + kExtraX, originY_ + kExtraY,
                                   baseLayer_ + kLayerExtra, 0, shown_);
    }
    const bool regions = shown_ && regionColoursOn_;
    regionColours_ = AddPicture(GetRegionPicture(), originX_, originY_,
                                baseLayer_ + kLayerRegionColours, kBlendFlags, regions);
    regionLines_ = AddPicture(GetRegionLinesPicture(), originX_, originY_,
                              baseLayer_ + kLayerRegionLines, kBlendFlags, regions);
    if (mode_ != kModePanel) {
        for (int city = 0; city < kCityCount; ++city) {
            int x = kNoPosition;
            int y = kNoPosition;
            GetMarkPosition(city, &x, &y);
            // No position means no mark: the city's slot stays null, which the later loops accept.
            if (x == kNoPosition) {
                continue;
            }
            // Created hidden whatever the settings; UpdateCityMarks below shows the ones whose row
            // is selected.
            cityMarks_[city] = AddPicture(kCityMarkPicture, originX_ + x, originY_ + y,
                                          baseLayer_ + kLayerCityMarks, kBlendFlags, false);
        }
        UpdateCityMarks();
    }
    RebuildBuildingMarks();
    if (mode_ == kModePanel) {
        // Units and the view frame exist in the panel mode alone. The other modes show rows to
        // pick from instead.
        RebuildUnitMarks();
        RebuildViewFrame();
    }
}

void COverviewMap::RebuildBuildingMarks() {
    for (CSmallMapBuildingVO*& mark : buildingMarks_) {
        // RemoveObject takes the address of a base class pointer, and the address of a derived one
        // does not convert. Hence the local copy, and the slot is cleared by hand.
        CVisualObject* object = mark;
        RemoveObject(&object);
        mark = nullptr;
    }
    CVisualObjectList* list = window_ != nullptr ? window_->GetVisualObjectList() : nullptr;
    if (list == nullptr) {
        return;
    }
    const bool visible = shown_ && facilitiesOn_;
    // The list modes mark the cities alone; the panel goes on to the facilities.
    const int last = mode_ == kModePanel ? kBuildingCount : kCityCount;
    for (int number = 0; number < last; ++number) {
        int x = kNoPosition;
        int y = kNoPosition;
        GetMarkPosition(number, &x, &y);
        if (x == kNoPosition) {
            continue;
        }
        const CChiikiBuildingData* building = ValidBuilding(number);
        int style = markStyle_;
        // Stays in force for each city in the cities mode, where the mark shows the row's state
        // and not the owner: in styles 0 and 1 that is picture 1103 + 51 = 1154.
        int colour = kNoCity;
        int layer = baseLayer_ + kLayerCityBuildings;
        if (number < kCityCount) {
            if (building != nullptr && mode_ != kModeCities) {
                colour = ColourOfForce(building->GetTopForce());
            }
        } else {
            // A facility needs a finished building to get a mark. A city, in the branch above, is
            // marked even without a valid building, as long as it has a position.
            if (building == nullptr || building->IsVacant() || building->IsUnderConstruction()) {
                continue;
            }
            style = 3;
            colour = ColourOfForce(building->GetTopForce());
            layer = baseLayer_ + kLayerFacilities;
        }
        // Begins as unavailable. UpdateMarkStates at the end gives the cities their real state;
        // facilities keep this one.
        auto* mark = new CSmallMapBuildingVO(style, CSmallMapBuildingVO::kUnavailable, colour);
        mark->x_ = originX_ + x;
        mark->y_ = originY_ + y;
        mark->layer_ = visible ? layer : -layer;
        list->Add(mark);
        buildingMarks_[number] = mark;
    }
    UpdateMarkStates(false);
}

void COverviewMap::RemoveUnitMarks() {
    CSmallMapUnitVO* mark = unitMarks_;
    unitMarks_ = nullptr;
    // Both records of the marks are emptied together, so neither can outlive the objects deleted
    // below.
    unitMarkList_.clear();
    while (mark != nullptr) {
        // Read before RemoveObject deletes the mark that holds it.
        CSmallMapUnitVO* next = mark->GetNext();
        CVisualObject* object = mark;
        RemoveObject(&object);
        mark = next;
    }
}

void COverviewMap::RebuildUnitMarks() {
    RemoveUnitMarks();
    CVisualObjectList* list = window_ != nullptr ? window_->GetVisualObjectList() : nullptr;
    if (list == nullptr) {
        return;
    }
    const int layer = baseLayer_ + kLayerUnits;
    const bool visible = shown_ && unitsOn_;
    for (int index = 0; index < kUnitCount; ++index) {
        const auto* unit = DowncastIfValid<CUnitData>(GetUnitData(index));
        // A unit is marked when it has a military order and a valid force; the check below also
        // asks for a valid square.
        if (unit == nullptr || !unit->HasMilitaryOrder() || !IsValidData(unit->GetTopForce())) {
            continue;
        }
        const CSquareData* square = unit->GetSquare();
        if (!IsValidData(square)) {
            continue;
        }
        const CIntPoint point = square->GetPoint();
        int x = 0;
        int y = 0;
        SquareMarkPosition(point.x, point.y, &x, &y);
        auto* mark = new CSmallMapUnitVO(ColourOfForce(unit->GetTopForce()));
        mark->x_ = originX_ + x;
        mark->y_ = originY_ + y;
        mark->layer_ = visible ? layer : -layer;
        // Each new mark goes to the front of the chain, which therefore runs from the highest unit
        // index down. The same pointer goes into unitMarkList_ for DestroyObjects.
        mark->SetNext(unitMarks_);
        unitMarks_ = mark;
        unitMarkList_.push_back(mark);
        list->Add(mark);
    }
}

void COverviewMap::RebuildViewFrame() {
    RemoveObject(&viewFrame_);
    if (mode_ != kModePanel) {
        return;
    }
    CIntPoint square;
    // Without a focus that stands on a square there is no frame; the old one is already gone by
    // then.
    if (!SquarePointOf(focus_, &square)) {
        return;
    }
    const int width = largeFrame_ ? kLargeFrameWidth : kSmallFrameWidth;
    const int height = largeFrame_ ? kLargeFrameHeight : kSmallFrameHeight;
    auto* image = new CMemDIB;
    if (!image->Create(16, width, height, nullptr, true)) {
        delete image;
        return;
    }
    image->AddRef();
    image->Fill(0);
    image->FrameRect16(0, 0, width, height, kFrameColour);
    int x = 0;
    int y = 0;
    SquareMarkPosition(square.x, square.y, &x, &y);
    // Centred on the focus. For square (100, 60) the mark point is (481, 160), so the small frame
    // starts at (481 - 32, 160 - 24) = (449, 136) from the origin.
    viewFrame_ = AddPicture(-1, originX_ + x - width / 2, originY_ + y - height / 2,
                            baseLayer_ + kLayerViewFrame, 0, shown_);
    if (viewFrame_ != nullptr) {
        viewFrame_->GetSprite()->SetMemDIB(image);
    } else {
        // No object took the image, so the reference taken above is given back.
        image->Release();
    }
}

// --- Palette ----------------------------------------------------------------------

void COverviewMap::RecolourRegions() {
    if (regionPalette_ == nullptr) {
        return;
    }
    PaletteEntry* entries = regionPalette_->colors;
    const bool optionalShown = IsOptionalCityShown();
    // Without the force palette the colours stay as they are, but the alpha values below are still
    // set.
    if (forcePalette_ != nullptr) {
        for (int city = 0; city < kCityCount; ++city) {
            // A skipped city keeps whatever colour its entry had.
            if ((city == kOptionalCity && !optionalShown) || ValidBuilding(city) == nullptr) {
                continue;
            }
            const PaletteEntry& colour =
                forcePalette_->colors[ColourOfForce(CityTopForce(city)) + 1];
            // Both palettes are shifted by one, as entry 0 is not a colour in use: city 11 fills
            // entry 12, and force colour 5 is read from entry 6.
            entries[city + 1].red = colour.red;
            entries[city + 1].green = colour.green;
            entries[city + 1].blue = colour.blue;
        }
    }
    entries[0].alpha = 0;
    // Resets the alpha of the whole palette before the exceptions. An entry cleared on an earlier
    // pass thus becomes visible again once its region has opened.
    for (int k = 1; k < 256; ++k) {
        entries[k].alpha = kRegionAlpha;
    }
    for (int k : kOpaqueEntries) {
        entries[k].alpha = kOpaqueAlpha;
    }
    // Follows the general pass, which would otherwise make the closed city's region visible again.
    if (!optionalShown) {
        entries[kOptionalCity + 1].alpha = 0;
    }
    // Must come last: a variant may clear entries 65 and 66, which were made opaque just above.
    GateRegionEntries(regionPalette_);
}

void COverviewMap::RedrawRegionPictures() {
    // The palette is changed in place, so the pictures need no new image, just a redraw.
    if (regionColours_ != nullptr) {
        regionColours_->Invalidate();
    }
    if (regionLines_ != nullptr) {
        regionLines_->Invalidate();
    }
}

// --- State --------------------------------------------------------------------------

void COverviewMap::SetShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    ApplyVisibility();
}

void COverviewMap::SetRegionColours(bool on) {
    // Compares what is really visible before and after. While the map is hidden the switch is just
    // remembered, and SetShown applies it later. SetFacilities and SetUnits work the same way.
    const bool before = shown_ && regionColoursOn_;
    regionColoursOn_ = on;
    if (before != (shown_ && on)) {
        ApplyVisibility();
    }
}

void COverviewMap::SetFacilities(bool on) {
    const bool before = shown_ && facilitiesOn_;
    facilitiesOn_ = on;
    if (before != (shown_ && on)) {
        ApplyVisibility();
    }
}

void COverviewMap::SetUnits(bool on) {
    const bool before = shown_ && unitsOn_;
    unitsOn_ = on;
    if (before != (shown_ && on)) {
        ApplyVisibility();
    }
}

void COverviewMap::SetFocus(CGameData* record) {
    // An invalid record leaves the old focus and its frame standing.
    if (mode_ != kModePanel || !IsValidData(record)) {
        return;
    }
    focus_ = record;
    RebuildViewFrame();
}

void COverviewMap::Refresh(int mostChoices) {
    // The colours come first, so that the redraw shows the present owners of the regions.
    RecolourRegions();
    RedrawRegionPictures();
    if (mode_ == kModePanel) {
        // Panel marks carry the owner's colour and appear or vanish with buildings and units, so
        // they are made anew. The list modes keep their objects and just update states.
        RebuildBuildingMarks();
        RebuildUnitMarks();
        RebuildViewFrame();
        return;
    }
    if (mostChoices != kKeepMostChoices) {
        mostChoices_ = mostChoices;
    }
    UpdateCityMarks();
    UpdateMarkStates(false);
}

void COverviewMap::ApplyVisibility() {
    SetObjectShown(background_, shown_);
    SetObjectShown(extraPicture_, shown_);
    // The tag is hidden even when the map is being shown; the next pointer move brings it back.
    HideNameTag();
    SetObjectShown(regionColours_, shown_ && regionColoursOn_);
    SetObjectShown(regionLines_, shown_ && regionColoursOn_);
    if (mode_ != kModePanel) {
        UpdateCityMarks();
    }
    UpdateMarkStates(false);
    // Slots without a mark are null, which SetObjectShown ignores.
    for (CSmallMapBuildingVO* mark : buildingMarks_) {
        SetObjectShown(mark, shown_ && facilitiesOn_);
    }
    if (mode_ == kModePanel) {
        for (CSmallMapUnitVO* mark = unitMarks_; mark != nullptr; mark = mark->GetNext()) {
            SetObjectShown(mark, shown_ && unitsOn_);
        }
        // The frame stands where the focus is, whatever is shown.
        SetObjectShown(viewFrame_, shown_);
    }
}

int COverviewMap::FindRow(const CGameData* record) const {
    if (list_ == nullptr || record == nullptr) {
        return -1;
    }
    const int count = list_->Count();
    for (int row = 0; row < count; ++row) {
        // Compares the record itself, while FindCityRow compares numbers, because HitTest knows a
        // city by its number alone.
        if (list_->GetRecord(row) == record) {
            return row;
        }
    }
    return -1;
}

int COverviewMap::FindCityRow(int city) const {
    if (list_ == nullptr) {
        return -1;
    }
    const int count = list_->Count();
    for (int row = 0; row < count; ++row) {
        // Each row must hold a record, as it is used without a null check here and in the two
        // update methods.
        if (list_->GetRecord(row)->GetNumber() == city) {
            return row;
        }
    }
    return -1;
}

void COverviewMap::UpdateCityMarks() {
    // The wanted state is gathered for all cities first and applied once at the end, so a mark
    // does not flicker off and on between rows.
    std::array<bool, kCityCount> show{};
    if (shown_ && facilitiesOn_ && list_ != nullptr) {
        const int count = list_->Count();
        for (int row = 0; row < count; ++row) {
            if ((list_->GetFlags(row) & kListRowSelected) == 0) {
                continue;
            }
            const CGameData* record = list_->GetRecord(row);
            if (mode_ == kModeCities) {
                const int city = record->GetNumber();
                if (city >= 0 && city < kCityCount) {
                    show[city] = true;
                }
                continue;
            }
            // One force row can light several marks: a selected force that holds cities 3 and 7
            // shows both. Cities without a force match no row.
            for (int city = 0; city < kCityCount; ++city) {
                const CGameData* force = CityTopForce(city);
                if (force != nullptr && force == record) {
                    show[city] = true;
                }
            }
        }
    }
    for (int city = 0; city < kCityCount; ++city) {
        SetObjectShown(cityMarks_[city], show[city]);
    }
}

void COverviewMap::UpdateMarkStates(bool pressed) {
    std::array<int, kCityCount> states;
    // A city that no row stands for stays unavailable and so cannot be picked. In the panel mode
    // this holds for all cities, whose style does not show the state anyway.
    states.fill(CSmallMapBuildingVO::kUnavailable);
    if (list_ != nullptr && mode_ != kModePanel) {
        const int count = list_->Count();
        for (int row = 0; row < count; ++row) {
            const CGameData* record = list_->GetRecord(row);
            int state = CSmallMapBuildingVO::kNormal;
            // Disabled wins over hovered, so a row that cannot be picked does not react to the
            // pointer.
            if ((list_->GetFlags(row) & kListRowDisabled) != 0) {
                state = CSmallMapBuildingVO::kUnavailable;
            } else if (row == hoveredRow_) {
                state = pressed ? CSmallMapBuildingVO::kPressed : CSmallMapBuildingVO::kHovered;
            }
            if (mode_ == kModeCities) {
                const int city = record->GetNumber();
                if (city >= 0 && city < kCityCount) {
                    states[city] = state;
                }
                continue;
            }
            for (int city = 0; city < kCityCount; ++city) {
                const CGameData* force = CityTopForce(city);
                if (force != nullptr && force == record) {
                    states[city] = state;
                }
            }
        }
    }
    for (int city = 0; city < kCityCount; ++city) {
        // The array covers the cities alone; facility marks are left as they were created.
        if (CSmallMapBuildingVO* mark = buildingMarks_[city]) {
            mark->SetState(states[city]);
        }
    }
}

// --- Pointer ------------------------------------------------------------------------

bool COverviewMap::HitRegion(int x, int y) const {
    return background_ != nullptr && background_->HitTest(x, y);
}

int COverviewMap::HitTest(int x, int y, int* number) const {
    *number = -1;
    // The answer has two parts: |number| says what to name in the tag, the returned row what can
    // be picked. Something can be named and still give row -1.
    if (!HitRegion(x, y)) {
        return -1;
    }
    for (int city = 0; city < kCityCount; ++city) {
        const CSmallMapBuildingVO* mark = buildingMarks_[city];
        // Skips hidden marks, which still have a rectangle.
        if (mark == nullptr || mark->layer_ < 0) {
            continue;
        }
        DibRect rect{};
        mark->GetRect(&rect);
        // Left and top belong to the mark, right and bottom do not.
        if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom) {
            continue;
        }
        int row = -1;
        if (mode_ == kModeForces) {
            // In the forces mode |number| is the force's index, not the city's number, so moving
            // between two cities of one force does not change the tag.
            const CGameData* force = CityTopForce(city);
            *number = IsValidData(force) ? force->GetIndex() : -1;
            row = FindRow(force);
        } else {
            *number = city;
            row = FindCityRow(city);
        }
        // |number| stays set, so a disabled city is still named. The mark's own HitTest can refuse
        // as well, for instance when its state is unavailable.
        if (row >= 0 && ((list_->GetFlags(row) & kListRowDisabled) != 0 || !mark->HitTest(x, y))) {
            row = -1;
        }
        // The first city whose rectangle holds the point decides, even with row -1; later cities
        // and the region below are not tried.
        return row;
    }
    if (mode_ == kModePanel) {
        for (int number2 = kCityCount; number2 < kBuildingCount; ++number2) {
            const CSmallMapBuildingVO* mark = buildingMarks_[number2];
            if (mark == nullptr || mark->layer_ < 0) {
                continue;
            }
            DibRect rect{};
            mark->GetRect(&rect);
            if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
                *number = number2;
                // A facility can be named but not picked.
                return -1;
            }
        }
        return -1;
    }
    // Away from the marks a force can also be picked by its land, provided the region colours are
    // on view. The cities mode has no such way in.
    if (mode_ == kModeForces && shown_ && regionColoursOn_) {
        // The region picture serves as a lookup map: its 8-bit pixel is the palette entry, which
        // is the city plus 1. Value 12 under the pointer means city 11. A missing picture or
        // another depth counts as value 0, no region.
        const PixelBuffer* picture = GetImageBuffer(GetRegionPicture());
        const std::uint8_t* pixel = picture != nullptr && picture->Depth() == 8
                                        ? picture->PixelAddress(x - originX_, y - originY_)
                                        : nullptr;
        const int value = pixel != nullptr ? *pixel : 0;
        if (value == 0 || value > kCityCount ||
            (value == kOptionalCity + 1 && !IsOptionalCityShown())) {
            return -1;
        }
        const CGameData* force = CityTopForce(value - 1);
        if (!IsValidData(force)) {
            return -1;
        }
        *number = force->GetIndex();
        // The force is already named at this point, so a disabled or unlisted one keeps its tag
        // but gives no row.
        const int row = FindRow(force);
        if (row >= 0 && (list_->GetFlags(row) & kListRowDisabled) != 0) {
            return -1;
        }
        return row;
    }
    return -1;
}

void COverviewMap::HideNameTag() {
    SetObjectShown(nameTag_, false);
    // Nothing is named now: the next move over a mark names it again.
    hoveredNumber_ = -1;
}

void COverviewMap::ShowNameTag(int number, int x, int y) {
    if (nameTag_ == nullptr) {
        return;
    }
    std::string name;
    // The number means what HitTest put there: a force index in the forces mode, otherwise a
    // building number. If the lookup fails the name stays empty and the tag is a narrow blank
    // plate.
    if (mode_ == kModeForces) {
        if (const auto* force = DowncastIfValid<CForceData>(GetForceData(number))) {
            name = force->NameText();
        }
    } else if (const CChiikiBuildingData* building = ValidBuilding(number)) {
        name = building->Name();
    }
    auto* tag = new CNameTagDIB;
    tag->AddRef();
    if (!tag->Build(name)) {
        tag->Release();
        // This also resets hoveredNumber_, so the next move over the same mark tries again.
        HideNameTag();
        return;
    }
    // Redraws the area of the old tag before its size and place change; the call at the end does
    // the same for the new area.
    nameTag_->Invalidate();
    // The detached sprite is ours to release. Without this each change of name would leak one.
    if (CDIB* old = nameTag_->DetachSprite()) {
        old->Release();
    }
    nameTag_->SetSprite(tag);
    nameTag_->SetPosition(x + kTagOffsetX, y + kTagOffsetY);
    SetObjectShown(nameTag_, true);
    nameTag_->Invalidate();
}

int COverviewMap::OnMouseMove(int x, int y, bool pressed) {
    if (!shown_) {
        return 0;
    }
    int number = -1;
    const int row = HitTest(x, y, &number);
    // The tag is rebuilt just when the named thing changes, so it stays where the pointer entered
    // and does not follow it.
    if (number != hoveredNumber_) {
        hoveredNumber_ = number;
        if (number == -1) {
            HideNameTag();
        } else {
            ShowNameTag(number, x, y);
        }
    }
    // Without a list the tag above is all there is to do. The result is 1 only when the hovered
    // row has changed.
    if (list_ == nullptr || row == hoveredRow_) {
        return 0;
    }
    hoveredRow_ = row;
    // The row is -1 here when the pointer has left a pickable mark, so SetFlags receives that
    // value too.
    list_->SetFlags(row, kListRowCursor, CListRowArray::kFlagsAdd);
    UpdateMarkStates(pressed);
    return 1;
}

int COverviewMap::OnClick(int x, int y, bool pressed) {
    if (!shown_ || list_ == nullptr) {
        return 0;
    }
    int number = -1;
    const int row = HitTest(x, y, &number);
    // Disabled rows come back as -1, so once the limit is reached only selected rows get past this
    // point.
    if (row < 0) {
        return 0;
    }
    int result = 0;
    // While the button is down the mark just shows its pressed look; the choice itself is made by
    // the call with |pressed| false.
    if (!pressed) {
        const int count = list_->Count();
        if ((list_->GetFlags(row) & kListRowSelected) != 0) {
            list_->SetFlags(row, kListRowSelected, CListRowArray::kFlagsClear);
            // Giving up a choice makes room again, so the lock set at the limit is lifted from all
            // rows.
            for (int other = 0; other < count; ++other) {
                list_->SetFlags(other, kListRowDisabled, CListRowArray::kFlagsClear);
            }
        } else if (list_->GetCounter(1) < mostChoices_) {
            list_->SetFlags(row, kListRowSelected, CListRowArray::kFlagsAdd);
            // A result of 1 means that the one allowed choice has just been made. Lists with more
            // choices, and giving up a choice, return 0.
            result = mostChoices_ == 1 ? 1 : 0;
            // Counts again after the selection. With a limit of 3, the third choice disables each
            // row not chosen, and the chosen ones stay clickable so that they can be given up.
            if (list_->GetCounter(1) >= mostChoices_) {
                for (int other = 0; other < count; ++other) {
                    if ((list_->GetFlags(other) & kListRowSelected) == 0) {
                        list_->SetFlags(other, kListRowDisabled, CListRowArray::kFlagsAdd);
                    }
                }
            }
        }
    }
    // Set before UpdateMarkStates, which compares each row with it to find the mark to show as
    // pressed or hovered.
    hoveredRow_ = row;
    list_->SetFlags(row, kListRowCursor, CListRowArray::kFlagsAdd);
    UpdateMarkStates(pressed);
    UpdateCityMarks();
    return result;
}

// --- Queries --------------------------------------------------------------------------

CSmallMapBuildingVO* COverviewMap::GetBuildingMark(int number) const {
    return number >= 0 && number < kBuildingCount ? buildingMarks_[number] : nullptr;
}

CVisualObject* COverviewMap::GetCityMark(int number) const {
    return number >= 0 && number < kCityCount ? cityMarks_[number] : nullptr;
}

// Turns the square grid into the slanted map: square (0, 0) lies at (401, 0), and (100, 60) at
// ((100 - 60) * 2 + 401, 100 + 60) = (481, 160).
void COverviewMap::SquareMarkPosition(int squareX, int squareY, int* x, int* y) {
    *x = (squareX - squareY) * 2 + 401;
    *y = squareX + squareY;
}

void COverviewMap::SquareAtMarkPosition(int x, int y, int* squareX, int* squareY) {
    // The inverse of SquareMarkPosition: (481, 160) gives the difference 40, then (160 + 40) / 2 =
    // 100 and (160 - 40) / 2 = 60. The divisions drop the remainder, so (482, 161) gives the same
    // square.
    const int difference = (x - 401) / 2;
    *squareX = (y + difference) / 2;
    *squareY = (y - difference) / 2;
}

// --- Variants --------------------------------------------------------------------------

namespace {

// Where the city marks stand, in widget pixels.
constexpr std::array<std::array<int, 2>, COverviewMap::kCityCount> kPanelCityPositions = {{
    {696, 185}, {652, 167}, {614, 120}, {610, 168}, {566, 190}, {538, 148}, {546, 102}, {490, 122},
    {608, 231}, {512, 175}, {472, 189}, {539, 240}, {517, 214}, {421, 188}, {432, 217}, {452, 157},
    {390, 128}, {422, 98},  {346, 86},  {354, 38},  {410, 36},  {472, 247}, {422, 270}, {504, 289},
    {542, 320}, {488, 331}, {384, 291}, {401, 162}, {349, 185}, {359, 211}, {296, 235}, {394, 234},
    {295, 292}, {247, 258}, {281, 318}, {221, 282}, {318, 154}, {248, 197}, {298, 128}, {232, 159},
    {160, 159}, {170, 196}, {114, 216}, {66, 190},  {158, 264}, {656, 271}, {666, 140}, {316, 67},
    {408, 361}, {60, 227},
}};
// In the same city order as the table above, but for the list variant's own map picture; the two
// must not be mixed.
constexpr std::array<std::array<int, 2>, COverviewMap::kCityCount> kListCityPositions = {{
    {490, 33},  {386, 55},  {308, 52},  {374, 89},  {371, 117}, {305, 137}, {252, 95},  {258, 141},
    {457, 117}, {332, 160}, {320, 193}, {424, 189}, {387, 181}, {298, 217}, {352, 245}, {270, 190},
    {193, 208}, {138, 177}, {68, 193},  {34, 157},  {47, 108},  {398, 251}, {383, 301}, {446, 282},
    {487, 262}, {507, 318}, {375, 351}, {265, 227}, {282, 254}, {265, 281}, {277, 318}, {319, 302},
    {304, 387}, {242, 364}, {319, 426}, {245, 416}, {211, 251}, {192, 307}, {160, 245}, {105, 296},
    {69, 334},  {119, 353}, {81, 417},  {29, 399},  {188, 449}, {559, 426}, {397, 18},  {23, 200},
    {437, 426}, {56, 470},
}};

void TablePosition(const std::array<std::array<int, 2>, COverviewMap::kCityCount>& table,
                   int number, bool optionalShown, int* x, int* y) {
    *x = COverviewMap::kNoPosition;
    *y = COverviewMap::kNoPosition;
    // Both outputs already hold kNoPosition, which callers test on x to leave the mark out.
    if (number < 0 || number >= COverviewMap::kCityCount ||
        (number == COverviewMap::kOptionalCity && !optionalShown)) {
        return;
    }
    *x = table[number][0];
    *y = table[number][1];
}

}  // namespace

void CPanelOverviewMap::GetMarkPosition(int number, int* x, int* y) const {
    // With rows to pick from the marks take hand-placed positions; in the panel mode they are
    // worked out from the building's centre square, which serves cities and facilities alike.
    if (GetMode() != kModePanel) {
        TablePosition(kPanelCityPositions, number, IsOptionalCityShown(), x, y);
        return;
    }
    *x = kNoPosition;
    *y = kNoPosition;
    // Tested here as well, since this path does not go through TablePosition.
    if (number == kOptionalCity && !IsOptionalCityShown()) {
        return;
    }
    const CChiikiBuildingData* building = ValidBuilding(number);
    if (building == nullptr) {
        return;
    }
    const CIntPoint square = building->CenterSquare();
    SquareMarkPosition(square.x, square.y, x, y);
}

bool CPanelOverviewMap::IsOptionalCityShown() const {
    // Asks the running world's city data, while the list variant asks the game options.
    return IsValidData(GetCityData(kOptionalCity));
}

void CListOverviewMap::GetMarkPosition(int number, int* x, int* y) const {
    TablePosition(kListCityPositions, number, IsOptionalCityShown(), x, y);
}

bool CListOverviewMap::IsOptionalCityShown() const {
    // Ending mark 0 opens the optional city; marks 1 to 4 open the regions gated below.
    return platform::Service<IGameOptions>::Get().TestEndingMark(0);
}

void CListOverviewMap::GateRegionEntries(PaletteRecord* palette) const {
    // The regions of the capitals an ending has not opened stay clear.
    struct Gate {
        int mark;
        std::array<int, 2> entries;
    };
    // Each mark guards the region of one city, entry city + 1, and for marks 1 and 2 a second
    // entry. With mark 2 unset, entries 48 (city 47) and 66 turn clear. The value -1 means no
    // second entry.
    constexpr std::array<Gate, 4> kGates = {{
        {1, {47, 65}},
        {2, {48, 66}},
        {3, {49, -1}},
        {4, {50, -1}},
    }};
    const IGameOptions& options = platform::Service<IGameOptions>::Get();
    for (const Gate& gate : kGates) {
        // An opened gate needs no work: RecolourRegions has just given its entries their visible
        // alpha.
        if (options.TestEndingMark(gate.mark)) {
            continue;
        }
        for (int entry : gate.entries) {
            if (entry >= 0) {
                palette->colors[entry].alpha = 0;
            }
        }
    }
}
