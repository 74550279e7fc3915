/*
 * Adds a small map and a summary panel to the city and force lists. CreateItems settles whether
 * the map view shows and attaches the map; RebuildSummaryPanel lays out a label and an empty value
 * for each code, and mouse moves over the map fill the values through ShowSummaryOf. The code
 * tables, positions and alignments are matched by index, so they must change together. The view
 * flag is a file-level variable for each kind, and the destructor writes it back to the options in
 * the normal skin.
 */
#include "ui/map_list_dlg.h"

#include <cstdio>
#include <string>

#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_options.h"
#include "platform/window/messages.h"

namespace {

// The map-view flags of the two lists, for the whole run.
std::int32_t cityMapView = 0;
std::int32_t forceMapView = 0;

constexpr int kLabelColour = 7;
constexpr int kSummaryFont = 1;

// The order is the panel's order, filled down each column of four: entry 0 is code 13 and entry 4,
// the top of the second column, is code 50.
constexpr std::uint8_t kCityCodes[] = {13, 55, 98, 19, 50, 51, 53, 17,
                                       38, 34, 35, 36, 31, 33, 29, 30};
constexpr std::uint8_t kForceCodes[] = {2,  14, 12, 72, 130, 10, 137, 138,
                                        23, 24, 25, 26, 15,  17, 16,  18};
// The front end's tables have 13 entries each, one for every row position in kFrontEndCityY and
// kFrontEndForceY.
constexpr std::uint8_t kFrontEndCityCodes[] = {10, 19, 98, 24, 34,  55, 50,
                                               51, 53, 31, 33, 104, 105};
constexpr std::uint8_t kFrontEndForceCodes[] = {2,  14, 12, 72, 137, 138, 23,
                                                24, 25, 15, 17, 16,  18};
// One alignment per entry of the normal skin's code tables, by position and not by code; the front
// end's skin centres its values instead.
constexpr int kCityAlignments[] = {2, 1, 2, 2, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1};
constexpr int kForceAlignments[] = {2, 2, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// Normal skin: four columns of four entries.
constexpr int kEntriesPerColumn = 4;
constexpr int kMapListLabelX[] = {128, 308, 488, 684};
constexpr int kValueX[] = {199, 379, 575, 771};
constexpr int kFirstRowY = 520;
constexpr int kRowStep = 32;
constexpr int kNarrowLabels = 8;
constexpr int kNarrowLabelWidth = 48;
constexpr int kWideLabelWidth = 64;
constexpr int kValueWidth = 80;
constexpr int kBoxHeight = 16;

// Front end's skin: one column.
constexpr int kFrontEndLabelX = 710;
constexpr int kFrontEndLabelWidth = 98;
constexpr int kFrontEndValueX = 822;
constexpr int kFrontEndValueWidth = 88;
constexpr int kFrontEndBoxHeight = 24;
constexpr int kFrontEndCityY[] = {132, 180, 212, 244, 276, 324, 356, 388, 420, 468, 500, 548, 580};
constexpr int kFrontEndForceY[] = {132, 180, 212, 244, 292, 324, 372, 404, 436, 484, 516, 548, 580};

// Where the small map stands.
constexpr int kMapX = 86;
constexpr int kMapY = 86;
constexpr int kFrontEndMapX = 108;
constexpr int kFrontEndMapY = 112;

// City values shown as "value/limit" with the limit in the next code.
bool IsPairedCityCode(int code) {
    return code == 55 || code == 51 || code == 53;
}

}  // namespace

CMapListDlg::CMapListDlg(int kind, const CKeldDataList& records, int maximum, int promptId,
                         int mode, const ListColumnPage* extra)
    : CKindListDlg(kind, records, maximum, promptId, mode, extra) {
    SetMapButton(1);
}

// Saves the flag itself and not IsMapViewShown, so a small map that could not be made does not
// change the player's choice.
CMapListDlg::~CMapListDlg() {
    RemoveSummaryPanel();
    if (!IsAlternateSkin()) {
        const std::int32_t bit = IsCityList() ? kCityMapViewOffBit : kForceMapViewOffBit;
        platform::Service<IGameOptions>::Get().SetFlagBits(bit, MapViewFlag() == 0);
    }
}

// The variables lie outside the object, so a const method can hand out a writable reference, and
// all dialogs of one kind share the same flag.
std::int32_t& CMapListDlg::MapViewFlag() const {
    return IsCityList() ? cityMapView : forceMapView;
}

int CMapListDlg::GetMapBackdrop() const {
    return IsCityList() ? kCityBackdrop : kForceBackdrop;
}

int CMapListDlg::IsMapViewShown() const {
    return MapViewFlag() != 0 && GetSmallMap() != nullptr ? 1 : 0;
}

// Changes the flag alone; the panel appears or goes at the next RebuildSummaryPanel.
void CMapListDlg::SetMapViewShown(int shown) {
    MapViewFlag() = shown != 0 ? 1 : 0;
}

std::span<const std::uint8_t> CMapListDlg::GetSummaryCodes() const {
    if (IsAlternateSkin()) {
        return IsCityList() ? std::span<const std::uint8_t>(kFrontEndCityCodes)
                            : std::span<const std::uint8_t>(kFrontEndForceCodes);
    }
    return IsCityList() ? std::span<const std::uint8_t>(kCityCodes)
                        : std::span<const std::uint8_t>(kForceCodes);
}

int CMapListDlg::ValueAlignment(std::size_t entry) const {
    if (IsAlternateSkin()) {
        return CKeldText::kCentre;
    }
    return IsCityList() ? kCityAlignments[entry] : kForceAlignments[entry];
}

int CMapListDlg::CreateItems() {
    const int result = CKindListDlg::CreateItems();
    const int mapKind = IsCityList() ? ISmallMapPanel::kCities : ISmallMapPanel::kForces;
    if (IsAlternateSkin()) {
        MapViewFlag() = 1;
        AttachSmallMap(mapKind, kFrontEndMapX, kFrontEndMapY);
    } else {
        const std::int32_t bit = IsCityList() ? kCityMapViewOffBit : kForceMapViewOffBit;
        const std::int32_t flags =
            platform::Service<IGameOptions>::Get().Get(GameOption::kFlagData);
        // The bit means off, so the test is inverted: a word of 0x2000 opens the city list on its
        // map and the force list without it.
        MapViewFlag() = (flags & bit) == 0 ? 1 : 0;
        AttachSmallMap(mapKind, kMapX, kMapY);
    }
    return result;
}

// The visual objects show the texts held in labels_ and values_, so they leave the window's list
// before the texts are freed. Calling it again is harmless, as the lists are then empty.
void CMapListDlg::RemoveSummaryPanel() {
    if (!objects_.empty()) {
        BeginUpdate();
        for (CVisualObject* object : objects_) {
            object->Invalidate();
            GetVisualObjectList()->Remove(object, true);
        }
        EndUpdate();
    }
    objects_.clear();
    labels_.clear();
    values_.clear();
}

// Starts from nothing each time, and leaves no panel when the map view is off or the list has no
// rows. The labels are asked of the first row's record and serve for the whole list; the values
// stay empty until a record is pointed at.
void CMapListDlg::RebuildSummaryPanel() {
    RemoveSummaryPanel();
    if (IsMapViewShown() == 0 || GetRowCount() == 0) {
        return;
    }
    const CGameData* first = GetRows().GetRecord(0);
    const std::span<const std::uint8_t> codes = GetSummaryCodes();
    const bool frontEnd = IsAlternateSkin();
    BeginUpdate();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        int labelX = 0;
        int valueX = 0;
        int y = 0;
        int labelWidth = 0;
        int valueWidth = 0;
        int height = 0;
        if (frontEnd) {
            labelX = kFrontEndLabelX;
            valueX = kFrontEndValueX;
            y = IsCityList() ? kFrontEndCityY[i] : kFrontEndForceY[i];
            labelWidth = kFrontEndLabelWidth;
            valueWidth = kFrontEndValueWidth;
            height = kFrontEndBoxHeight;
        } else {
            // Entry 6 falls in column 1, row 2: its label stands at 308, its value at 379, both at
            // y = 520 + 64 = 584.
            const std::size_t column = i / kEntriesPerColumn;
            labelX = kMapListLabelX[column];
            valueX = kValueX[column];
            y = kFirstRowY + kRowStep * static_cast<int>(i % kEntriesPerColumn);
            // Entries 0 to 7, the first two columns, have the narrow labels.
            labelWidth = i < kNarrowLabels ? kNarrowLabelWidth : kWideLabelWidth;
            valueWidth = kValueWidth;
            height = kBoxHeight;
        }
        std::string label;
        if (first != nullptr) {
            first->ParamLabelText(codes[i], label);
        }
        auto labelText = std::make_unique<CKeldText>();
        labelText->LayoutText(label, labelWidth, height, kLabelColour, kSummaryFont,
                              CKeldText::kCentre);
        auto valueText = std::make_unique<CKeldText>();
        valueText->LayoutText("", valueWidth, height, kLabelColour, kSummaryFont,
                              ValueAlignment(i));
        // The object is given the text's plain pointer. Moving the unique_ptr into the vector
        // below does not move the text, so that pointer stays good.
        objects_.push_back(AddVisualObject(labelText.get(), labelX, y, kSummaryLayer, 0));
        objects_.push_back(AddVisualObject(valueText.get(), valueX, y, kSummaryLayer, 0));
        labels_.push_back(std::move(labelText));
        values_.push_back(std::move(valueText));
    }
    // Objects that could not be added are dropped, so the loops over objects_ need no null test.
    // An entry's two objects stand at 2i and 2i + 1 only when none was dropped.
    std::erase(objects_, nullptr);
    EndUpdate();
}

std::string CMapListDlg::SummaryValueText(const CGameData& record, int code, bool pairs) {
    std::string text;
    if (pairs && IsPairedCityCode(code)) {
        char pair[32];
        // Code 51 with 300, and 1000 under code 52, gives "300/1000". Two ints at their longest
        // need 24 bytes with the slash and terminator, so 32 is enough.
        std::snprintf(pair, sizeof pair, "%d/%d", record.GetParam(code), record.GetParam(code + 1));
        text = pair;
    } else {
        record.GetParamText(text, code);
    }
    return text;
}

// Without a panel both loops are empty and nothing happens. The objects are invalidated together
// after the texts change.
void CMapListDlg::ShowSummaryOf(const CGameData* record) {
    const std::span<const std::uint8_t> codes = GetSummaryCodes();
    BeginUpdate();
    for (std::size_t i = 0; i < values_.size() && i < codes.size(); ++i) {
        std::string text;
        int alignment = CKeldText::kCentre;
        if (record != nullptr) {
            const int code = codes[i];
            alignment = ValueAlignment(i);
            // Pairs are for the normal skin's city list; the front end shows codes 55, 51 and 53
            // as the record's plain text.
            text = SummaryValueText(*record, code, IsCityList() && !IsAlternateSkin());
        }
        values_[i]->SetText(text, alignment);
    }
    for (CVisualObject* object : objects_) {
        object->Invalidate();
    }
    EndUpdate();
}

platform::LRESULT CMapListDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                         platform::LPARAM lParam) {
    if (message == platform::WM_DESTROY) {
        // The window deletes the objects it still holds as it goes: the
        // panel's objects leave first, so that none is touched again later.
        RemoveSummaryPanel();
    }
    if (message == platform::WM_MOUSEMOVE && IsMapViewShown() != 0 && GetSmallMap() != nullptr) {
        // The message carries client coordinates; adding the view's corner makes 30 in a view
        // starting at 100 into 130 for the small map.
        const int x = platform::LParamX(lParam) + GetViewRect().left;
        const int y = platform::LParamY(lParam) + GetViewRect().top;
        // An exact comparison, so the left button held together with Shift, Ctrl or another button
        // does not count.
        const bool leftOnly = static_cast<std::uint32_t>(wParam) == platform::MK_LBUTTON;
        const bool moved = GetSmallMap()->OnMouseMove(x, y, leftOnly);
        // Read after the small map has handled the move, so a cursor changed by it is the one
        // used.
        const int cursor = GetRows().GetCursor();
        const CGameData* record = cursor >= 0 ? GetRows().GetRecord(cursor) : nullptr;
        // A reported move fills the panel if the record is of the list's kind. With no move the
        // panel is emptied only when the cursor has no valid record; otherwise it keeps its
        // values.
        if (moved) {
            const bool ofKind = IsCityList() ? DowncastIfValid<CCityData>(record) != nullptr
                                             : DowncastIfValid<CForceData>(record) != nullptr;
            if (ofKind) {
                ShowSummaryOf(record);
            }
        } else if (!IsValidData(record)) {
            ShowSummaryOf(nullptr);
        }
    }
    // The base class still receives every message, including those acted on above.
    return CKindListDlg::OnMessage(message, wParam, lParam);
}
