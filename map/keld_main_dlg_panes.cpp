// The main screen panel's status panes: the date and force blocks, the
// report and operation lines with the report panel's slide, and the force
// ranking over the overview map.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/picture_bank.h"
#include "game/world/force_data.h"
#include "game/world/game_options.h"
#include "game/world/game_state.h"
#include "game/world/square_data.h"
#include "game/world/typed_list.h"
#include "map/anime_panel_records.h"
#include "map/keld_main_dlg.h"
#include "map/keld_map_data.h"
#include "map/mainmap_view.h"
#include "map/map_shared.h"
#include "map/overview_map.h"
#include "map/panel_pane_texts.h"
#include "platform/service.h"
#include "ui/filled_rect_sprite.h"
#include "ui/plate_parts.h"

namespace {

// Date block.
constexpr std::int32_t kSeasonPictures[4] = {6039, 6040, 6041, 6042};
constexpr int kSeasonColours[4] = {24, 20, 10, 0};

// Force block: reputation, funds and food.
constexpr int kForceValueCodes[3] = {12, 160, 168};

// Report and operation lines.
constexpr int kLineHeight = 16;
constexpr int kLineColour = 7;
constexpr int kLineFont = 2;
constexpr std::int32_t kReportParts[3] = {-1, 6035, -1};
constexpr std::int32_t kOperationParts[3] = {-1, 6037, -1};
constexpr int kReportTextColours[8] = {7, 6, 6, 6, 15, 0, 15, 0};
constexpr int kReportOutlineColours[8] = {0, 5, 5, 5, 0, 7, 0, 7};
// Normal, hover, down, disabled, disabled and hovered.
constexpr int kOperationTextColours[5] = {7, 6, 6, 15, 15};
constexpr int kOperationOutlineColours[5] = {0, 5, 5, 0, 0};
constexpr int kReportX = 34;
constexpr int kReportTop = 585;
// A new line enters here, nine line heights below the top place: 585 + 9 * 16 = 729.
constexpr int kNewReportY = 729;
constexpr int kBoxSize = 12;
constexpr int kBoxX = 2;
constexpr int kBoxY = 2;
constexpr int kLastColourIndex = 255;
constexpr int kForceColourPalette = 249;
constexpr std::int32_t kDaysGaugePicture = 390;
constexpr std::int32_t kDaysBarPicture = 6038;
constexpr int kDaysGaugeX = 166;
constexpr int kDaysGaugeY = 3;
constexpr int kDaysBarX = 169;
constexpr int kDaysBarY = 6;
constexpr int kDaysBarHeight = 3;
// The icon slots of a line. The bar lies 3 pixels in from the gauge's left and top: 169 against
// 166 and 6 against 3.
constexpr int kBoxIcon = 0;
constexpr int kGaugeIcon = 1;
constexpr int kBarIcon = 2;
constexpr std::uint8_t kDayMask = 0xFF;

// Report panel slide: the picture's y open and closed, 214 pixels in half
// a second.
constexpr int kReportOpenY = 564;
constexpr int kReportClosedY = 778;
constexpr int kReportSlidePerSecond = 214 * 1000 / 500;

// Ranking pane.
constexpr std::int32_t kRankingBackground = 1156;
constexpr std::int32_t kRankingPlate = 1160;
constexpr int kRankingPlateX = 56;
constexpr int kRankingPlateY = 529;
constexpr int kRankingTextLayer = 4;
constexpr const char* kRankingTitle = "\xb6\xd5\xa4\x4f\xb1\xc6\xa6\xe6\xba\x5d";  // 勢力排行榜
constexpr int kTitleX = 77;
constexpr int kTitleY = 540;
// Widths go by bytes of text, and a Chinese character here is two bytes: the title's ten bytes
// make 120 pixels, five characters of 24.
constexpr int kTitleCell = 12;
constexpr int kTitleHeight = 24;
constexpr int kTitleColour = 6;
constexpr int kTitleFont = 0;
constexpr int kTitleOutline = 5;
constexpr int kHeaderY = 575;
constexpr int kHeaderCell = 8;
constexpr int kHeaderHeight = 16;
constexpr int kHeaderColour = 14;
constexpr int kHeaderFont = 1;
constexpr int kBackgroundLayer = 0;
constexpr int kPlateLayer = 1;
constexpr int kNoOutline = -1;
constexpr std::int32_t kForceMarkBase = 1050;
// Parts of a row from its origin: the rank ends at 16, the mark starts at 20, the name runs from
// 40 to 104 and the value starts at 112.
constexpr int kRankWidth = 16;
constexpr int kNameWidth = 64;
constexpr int kRowHeight = 16;
constexpr int kMarkX = 20;
constexpr int kNameX = 40;
constexpr int kValueX = 112;
constexpr int kRowColour = 7;

// One ranking column. The code serves twice, to sort the forces and to pick the value printed, and
// the header has its own x, apart from where the rows start.
struct RankingColumnLayout {
    const char* header;
    int headerX;
    CIntPoint origin;
    int code;
};
constexpr RankingColumnLayout kRankingColumns[4] = {
    {"\xab\x48\xb1\xe6", 147, {87, 603}, 12},    // 信望
    {"\xb3\xa3\xa5\xab", 320, {264, 603}, 137},  // 都市
    {"\xaa\x5a\xb1\x4e", 488, {427, 603}, 177},  // 武將
    {"\xa4\x68\xa7\x4c", 676, {598, 603}, 25},   // 士兵
};

// A force whose info is hidden is left out of the ranking unless it is the player's.
int RankedForce(ListContext* context) {
    const auto* force = DowncastIfValid<CForceData>(context->item);
    return force != nullptr && (force->IsInfoHidden() == 0 || force->IsPlayerForce() != 0) ? 1 : 0;
}

// The small colour square at the start of a report or operation line. A colour outside 0 to 255 or
// a missing palette gives null, and the callers then leave the box out.
std::unique_ptr<CSprite> ForceBox(int colourIndex) {
    const PaletteRecord* palette = GetPaletteRecord(kForceColourPalette);
    if (colourIndex < 0 || colourIndex > kLastColourIndex || palette == nullptr) {
        return nullptr;
    }
    auto box = std::make_unique<CSprite>();
    if (CreateFilledRectSprite(*box, kBoxSize, kBoxSize, colourIndex, palette->colors) == 0) {
        return nullptr;
    }
    return box;
}

// The left |tenths| tenths of the days bar picture, 3 pixels high.
std::unique_ptr<CSprite> DaysBar(int tenths) {
    const PlatePart picture = FindPlatePart(kDaysBarPicture);
    if (!picture) {
        return nullptr;
    }
    // Multiplying before dividing keeps the fraction: the other way round, integer division would
    // make every share below a full turn 0. At a full turn or more the whole picture is taken.
    const int width = tenths < kTurnDays ? picture.Width() * tenths / kTurnDays : picture.Width();
    CMemDIB* dib = NewPlateBitmap(width, kDaysBarHeight);
    if (dib == nullptr) {
        return nullptr;
    }
    CopyPlatePart(*dib, picture, 0, 0, width, kDaysBarHeight, 0, 0);
    TakePlatePalette(*dib, picture);
    return MakePlateSprite(dib);
}

// The line buttons are reused for new texts, so a box or gauge from the last one could stay if the
// new text brings none.
void ClearIcons(CKeldTextPartsBtn& line) {
    for (int i = 0; i < CKeldTextPartsBtn::kIconCount; ++i) {
        line.SetIcon(i, nullptr, 0, 0);
    }
}

}  // namespace

// --- Date and force blocks ---------------------------------------------------------

void CKeldMainDlg::SetPaneText(int id, std::string_view text, int colour, int alignment) {
    if (id < kFirstText || id >= kFirstText + kTextCount) {
        return;
    }
    CKeldText& item = texts_[static_cast<std::size_t>(id - kFirstText)];
    // Lays the new text out in the item's present size and font. A negative colour stands for the
    // item's default.
    item.LayoutText(text, item.GetWidth(), item.GetHeight(),
                    colour >= 0 ? colour : item.GetDefaultColor(), item.GetFont(), alignment);
    if (CVisualObject* object = GetItemVisual(id)) {
        object->Invalidate();
    }
}

void CKeldMainDlg::RedrawDateBlock() {
    // The date packs the year in the upper 16 bits, then the month and the day in a byte each:
    // 0x00BE0315 is year 190, month 3, day 21.
    const int year = static_cast<int>(dateWord_ >> 16);
    const int month = static_cast<int>((dateWord_ >> 8) & kDayMask);
    const int day = static_cast<int>(dateWord_ & kDayMask);
    SetPaneText(kYearText, PanelYearText(year), -1, CKeldText::kCentre);
    SetPaneText(kMonthText, PanelMonthText(month), -1, CKeldText::kCentre);
    SetPaneText(kThirdText, PanelThirdText(day), -1, CKeldText::kCentre);
    const auto season = static_cast<std::size_t>(PanelSeason(month));
    if (CVisualObjectList* list = GetVisualObjectList()) {
        // The season picture is found by its group flag, not by an id. The season must be 0 to 3,
        // since it indexes both season tables.
        for (CVisualObject* object : list->GetObjects()) {
            if ((object->userFlags_ & kGroupSeason) != 0 && object->GetSprite() != nullptr) {
                object->GetSprite()->SetImage(kSeasonPictures[season]);
                object->Invalidate();
            }
        }
    }
    SetPaneText(kSeasonText, GetGameState().SeasonName(static_cast<int>(season)),
                kSeasonColours[season], CKeldText::kCentre);
}

void CKeldMainDlg::RedrawForceBlock() {
    // In the same order as kForceValueCodes, since the loop pairs them by index.
    const int valueIds[3] = {kReputationText, kFundsText, kFoodText};
    if (IsValidData(currentForce_)) {
        SetGroupVisible(kGroupForceBlock, 1);
        SetPaneText(kForceNameText, currentForce_->RulerNameText(), -1, CKeldText::kLeft);
        for (std::size_t i = 0; i < 3; ++i) {
            std::string value;
            currentForce_->GetParamText(value, kForceValueCodes[i]);
            SetPaneText(valueIds[i], value, -1, CKeldText::kRight);
        }
        for (int id = kForceNameText; id <= kFoodText; ++id) {
            ShowItem(id);
        }
        return;
    }
    // The labels between the values keep their captions for the next
    // force.
    SetPaneText(kForceNameText, "", -1, CKeldText::kLeft);
    // The values are blanked as well as hidden, so the last force's numbers cannot show up again
    // before new ones are set.
    for (const int id : valueIds) {
        SetPaneText(id, "", -1, CKeldText::kRight);
    }
    for (int id = kForceNameText; id <= kFoodText; ++id) {
        HideItem(id);
    }
    SetGroupVisible(kGroupForceBlock, 0);
}

// --- Report lines ---------------------------------------------------------------------

void CKeldMainDlg::LayOutReportLine(int n, std::string_view text, int colourIndex) {
    CKeldTextPartsBtn& line = reportLines_[static_cast<std::size_t>(n)];
    line.CreateWithParts(ReportLineText(text), kReportLineWidth, kLineHeight, kLineColour,
                         kLineFont, kReportParts);
    line.CopyTextColours(kReportTextColours);
    line.CopyOutlineColours(kReportOutlineColours);
    ClearIcons(line);
    if (std::unique_ptr<CSprite> box = ForceBox(colourIndex)) {
        line.SetIcon(kBoxIcon, std::move(box), kBoxX, kBoxY);
    }
}

void CKeldMainDlg::AddReportLine(std::string_view text, const CIntPoint& square, int colourIndex) {
    // Must come before the slot is read: opening the panel clears all report lines and sets
    // nextReportLine_ back to 0.
    if (reportPanelOpen_ == 0) {
        SetReportPanelOpen(1, 0);
    }
    // The lines are a ring of slots, and the one taken here is the oldest once all have been used.
    const int n = nextReportLine_;
    reportSquares_[static_cast<std::size_t>(n)] = square;
    LayOutReportLine(n, text, colourIndex);
    // Every line moves up by 16, the reused one too, and after that the reused one is put at the
    // bottom. After clearing, the first report stands at 729; the second takes 729 and pushes the
    // first to 713.
    for (int i = 0; i < kReportLineCount; ++i) {
        if (const CVisualObject* object = GetItemVisual(kFirstReportLine + i)) {
            MoveItem(kFirstReportLine + i, object->x_, object->y_ - kLineHeight);
        }
    }
    const int id = kFirstReportLine + n;
    MoveItem(id, kReportX, kNewReportY);
    ShowItem(id);
    EnableItem(id, true);
    if (CVisualObject* object = GetItemVisual(id)) {
        object->Invalidate();
    }
    BlinkSmallMapSquare(square, 1);
    nextReportLine_ = (n + 1) % kReportLineCount;
}

// Also puts the slots back to their starting places, one under the other from 585, since
// AddReportLine has moved them. The square (-1, -1) means none, which ScrollToReportLine checks.
void CKeldMainDlg::ClearReportLines() {
    for (int n = 0; n < kReportLineCount; ++n) {
        const int id = kFirstReportLine + n;
        reportSquares_[static_cast<std::size_t>(n)] = CIntPoint(-1, -1);
        HideItem(id);
        EnableItem(id, false);
        MoveItem(id, kReportX, kReportTop + kLineHeight * n);
    }
    nextReportLine_ = 0;
}

void CKeldMainDlg::ScrollToReportLine(int n) {
    if (n < 0 || n >= kReportLineCount || reportPanelOpen_ == 0 || GetMapView() == nullptr) {
        return;
    }
    const CIntPoint& square = reportSquares_[static_cast<std::size_t>(n)];
    if (square.x < 0 || square.y < 0) {
        return;
    }
    GetMapView()->ScrollToSquare(square, 1, 1);
}

// --- Operation lines -----------------------------------------------------------------

void CKeldMainDlg::LayOutOperationLine(int n, const AnimeMissionEntry& record, int daysLeft) {
    CKeldTextPartsBtn& line = operationLines_[static_cast<std::size_t>(n)];
    // The leading :: is needed: inside the class the plain name means this method, not the free
    // function that works out the text and the gauge.
    const OperationLineLayout layout = ::LayOutOperationLine(record, daysLeft);
    line.CreateWithParts(layout.text, kOperationLineWidth, kLineHeight, kLineColour, kLineFont,
                         kOperationParts);
    line.SetTextColours(kOperationTextColours[0], kOperationTextColours[1],
                        kOperationTextColours[2], kOperationTextColours[3],
                        kOperationTextColours[4]);
    line.SetOutlineColours(kOperationOutlineColours[0], kOperationOutlineColours[1],
                           kOperationOutlineColours[2], kOperationOutlineColours[3],
                           kOperationOutlineColours[4]);
    ClearIcons(line);
    // The bar belongs inside the gauge and is never set without it; if the bar cannot be made, the
    // gauge stands alone.
    if (layout.showsGauge) {
        auto gauge = std::make_unique<CSprite>();
        gauge->SetImage(kDaysGaugePicture);
        line.SetIcon(kGaugeIcon, std::move(gauge), kDaysGaugeX, kDaysGaugeY);
        if (std::unique_ptr<CSprite> bar = DaysBar(layout.barTenths)) {
            line.SetIcon(kBarIcon, std::move(bar), kDaysBarX, kDaysBarY);
        }
    }
    if (std::unique_ptr<CSprite> box = ForceBox(record.forceColour)) {
        line.SetIcon(kBoxIcon, std::move(box), kBoxX, kBoxY);
    }
}

void CKeldMainDlg::SetOperationLines(int count, const AnimeMissionEntry* records) {
    // Opening the panel clears the operation lines, so it comes before any are laid out. It
    // happens even when there are no records to show.
    if (reportPanelOpen_ == 0) {
        SetReportPanelOpen(1, 0);
    }
    if (count <= 0 || records == nullptr) {
        ClearOperationLines();
        return;
    }
    // Lines fill from the bottom: three records take the last three slots in their order and the
    // slots above are hidden. With more records than slots, the first ones are shown and the rest
    // dropped.
    const int shown = std::min(count, kOperationLineCount);
    const int daysLeft = DaysLeftInTurn(static_cast<int>(dateWord_ & kDayMask));
    for (int n = 0; n < kOperationLineCount - shown; ++n) {
        const int id = kFirstOperationLine + n;
        operationSquares_[static_cast<std::size_t>(n)] = CIntPoint(-1, -1);
        HideItem(id);
        EnableItem(id, false);
    }
    for (int i = 0; i < shown; ++i) {
        const int n = kOperationLineCount - shown + i;
        const int id = kFirstOperationLine + n;
        operationSquares_[static_cast<std::size_t>(n)] = records[i].square;
        LayOutOperationLine(n, records[i], daysLeft);
        ShowItem(id);
        EnableItem(id, true);
        if (CVisualObject* object = GetItemVisual(id)) {
            object->Invalidate();
        }
    }
}

// The squares are reset with the lines, so that ScrollToOperationLine has nowhere to go for a
// hidden one.
void CKeldMainDlg::ClearOperationLines() {
    for (int n = 0; n < kOperationLineCount; ++n) {
        const int id = kFirstOperationLine + n;
        operationSquares_[static_cast<std::size_t>(n)] = CIntPoint(-1, -1);
        HideItem(id);
        EnableItem(id, false);
    }
}

void CKeldMainDlg::ScrollToOperationLine(int n) {
    if (n < 0 || n >= kOperationLineCount || reportPanelOpen_ == 0 || GetMapView() == nullptr) {
        return;
    }
    const CIntPoint& square = operationSquares_[static_cast<std::size_t>(n)];
    if (square.x < 0 || square.y < 0) {
        return;
    }
    GetMapView()->ScrollToSquare(square, 1, 1);
}

// --- Report panel slide ----------------------------------------------------------------

std::vector<CVisualObject*> CKeldMainDlg::ReportGroupObjects() {
    // Gathers by flag the objects that travel with the report panel, for SlideObjects. Without an
    // object list the result is empty.
    std::vector<CVisualObject*> objects;
    if (CVisualObjectList* list = GetVisualObjectList()) {
        for (CVisualObject* object : list->GetObjects()) {
            if ((object->userFlags_ & kGroupReport) != 0) {
                objects.push_back(object);
            }
        }
    }
    return objects;
}

// Opens or closes the panel and returns the former state. Both line blocks are cleared on each
// call, even if the state stays the same, so callers must set their lines afterwards.
int CKeldMainDlg::SetReportPanelOpen(int open, int animated) {
    const int previous = reportPanelOpen_;
    reportPanelOpen_ = open;

    ClearReportLines();
    ClearOperationLines();
    SetTurnProgress(0, 1);
    if (open != 0) {
        ShowItem(kPauseButton);
    } else {
        HideItem(kPauseButton);
    }
    EnableItem(kPauseButton, open != 0);
    SetGroupVisible(kGroupGauge, open);
    if (columnOpen_ == 0) {
        EnableItem(kFunctionButton, open != 0);
    }
    SetGroupVisible(kGroupReportOnly,
                    platform::Service<IGameOptions>::Get().Get(GameOption::kGameReport) != 0);

    // The first report-only object shows where the panel stands now. Without one nothing slides,
    // but the new state and the items set above remain.
    const CVisualObject* picture = nullptr;
    if (CVisualObjectList* list = GetVisualObjectList()) {
        for (const CVisualObject* object : list->GetObjects()) {
            if ((object->userFlags_ & kGroupReportOnly) != 0) {
                picture = object;
                break;
            }
        }
    }
    if (picture == nullptr) {
        return previous;
    }
    // Measured from the present y, so the slide covers just what is left. Opening from 778 gives
    // 564 - 778 = -214, which becomes steps of -1 over 214 pixels. A panel already in place has a
    // distance of 0.
    const int distance = (open != 0 ? kReportOpenY : kReportClosedY) - picture->y_;
    SlideObjects(ReportGroupObjects(), 0, distance < 0 ? -1 : 1, std::abs(distance),
                 kReportSlidePerSecond, animated);
    return previous;
}

// --- Force ranking ---------------------------------------------------------------------

CVisualObject* CKeldMainDlg::AddPaneObject(CDIB* image, int x, int y, int layer,
                                           std::uint32_t flags) {
    // A null image gives null back. Otherwise the caller hands over its reference, as in the hover
    // panes' version, but it gets the object back and picks the group by the flags.
    if (image == nullptr) {
        return nullptr;
    }
    CVisualObject* object = AddVisualObject(image, x, y, layer, flags);
    // The object took a reference of its own.
    image->Release();
    return object;
}

void CKeldMainDlg::AddRankingText(std::string_view text, int x, int y, int width, int height,
                                  int colour, int font, int alignment, int outline) {
    // Each text is a new item with the ranking flag, by which ShowForceRanking later finds and
    // removes it. A negative outline leaves the outline unset.
    auto* item = new CKeldText;
    item->AddRef();
    item->LayoutText(text, width, height, colour, font, alignment);
    if (outline >= 0) {
        item->SetOutlineColor(outline);
    }
    AddPaneObject(item, x, y, kRankingTextLayer, kGroupRanking);
}

// Lays out one row from the origin: rank, colour mark, name and value. An invalid force gives no
// row at all.
void CKeldMainDlg::RankingRow(const CIntPoint& origin, int rank, const CForceData* force,
                              int code) {
    if (!IsValidData(force)) {
        return;
    }
    char rankText[16];
    std::snprintf(rankText, sizeof rankText, "%2d", rank);
    AddRankingText(rankText, origin.x, origin.y, kRankWidth, kRowHeight, kRowColour, kRowFont,
                   CKeldText::kRight, kNoOutline);
    auto* mark = new CSprite;
    mark->AddRef();
    mark->SetImage(kForceMarkBase + PaletteForceColour(force->GetColour()));
    AddPaneObject(mark, origin.x + kMarkX, origin.y, kRankingTextLayer, kGroupRanking);
    AddRankingText(force->NameText(), origin.x + kNameX, origin.y, kNameWidth, kRowHeight,
                   kRowColour, kRowFont, CKeldText::kLeft, kNoOutline);
    // The text is made first because the width of its box depends on it; the value is
    // right-aligned within that width.
    const std::string value = RankingValueText(*force, code);
    AddRankingText(value, origin.x + kValueX, origin.y, RankingValueWidth(value), kRowHeight,
                   kRowColour, kRowFont, CKeldText::kRight, kNoOutline);
}

void CKeldMainDlg::RankingColumn(const CIntPoint& origin, const CKeldDataList& forces, int code) {
    // Each column sorts a copy, so the shared list keeps its order for the other columns.
    CKeldDataList sorted;
    sorted.Copy(forces);
    sorted.SortByParam(code, kSortDescending);
    // The rank and the height of each row come from RankingLines, which is also given the current
    // force; the rows are not simply numbered here.
    for (const RankingLine& line : RankingLines(sorted, code, currentForce_)) {
        RankingRow(CIntPoint(origin.x, origin.y + line.yOffset), line.rank, line.force, code);
    }
}

int CKeldMainDlg::ShowForceRanking(int show) {
    // The two buttons are switched before the returns below, so they match the request even
    // without an overview map or with the ranking already as asked.
    CheckItem(show != 0 ? kOverviewButton : kLargeMapButton);
    UncheckItem(show != 0 ? kLargeMapButton : kOverviewButton);
    if (overviewMap_ == nullptr) {
        return 0;
    }
    // Both sides are reduced to yes or no, as show may be any non-zero value. Without this test a
    // second call would add all the ranking parts again.
    if ((show != 0) == (rankingShown_ != 0)) {
        return 1;
    }
    rankingShown_ = show != 0 ? 1 : 0;
    BeginUpdate();
    if (show != 0) {
        // The region line and the border button are turned off here and must be turned on again in
        // the branch that hides the ranking.
        SetRegionLineVisible(0);
        EnableItem(kBorderButton, false);
        auto* background = new CSprite;
        background->AddRef();
        background->SetImage(kRankingBackground);
        AddPaneObject(background, 0, 0, kBackgroundLayer, kGroupRanking);
        auto* plate = new CSprite;
        plate->AddRef();
        plate->SetImage(kRankingPlate);
        AddPaneObject(plate, kRankingPlateX, kRankingPlateY, kPlateLayer, kGroupRanking);
        const std::string_view title = kRankingTitle;
        AddRankingText(title, kTitleX, kTitleY, kTitleCell * static_cast<int>(title.size()),
                       kTitleHeight, kTitleColour, kTitleFont, CKeldText::kCentre, kTitleOutline);
        for (const RankingColumnLayout& column : kRankingColumns) {
            const std::string_view header = column.header;
            AddRankingText(header, column.headerX, kHeaderY,
                           kHeaderCell * static_cast<int>(header.size()), kHeaderHeight,
                           kHeaderColour, kHeaderFont, CKeldText::kCentre, kNoOutline);
        }
        for (int id = kForceColourButton; id <= kUnitMarkButton; ++id) {
            ShowItem(id);
            EnableItem(id, true);
        }
        // Chosen once and used for all four columns, so they rank the same forces.
        CForceList forces;
        forces.SelectFromTable(RankedForce, false);
        for (const RankingColumnLayout& column : kRankingColumns) {
            RankingColumn(column.origin, forces, column.code);
        }
        // The overview is framed, centred and refreshed before it is shown, so that it appears
        // finished.
        overviewMap_->SetLargeFrame(false);
        FocusOverviewOnViewCentre();
        overviewMap_->Refresh(COverviewMap::kKeepMostChoices);
        overviewMap_->SetShown(true);
    } else {
        overviewMap_->SetShown(false);
        for (int id = kForceColourButton; id <= kUnitMarkButton; ++id) {
            HideItem(id);
            EnableItem(id, false);
        }
        if (CVisualObjectList* list = GetVisualObjectList()) {
            std::vector<CVisualObject*> ranking;
            // One sweep by flag takes the background, plate, texts and marks, so a part added to
            // the ranking needs the flag to be removed here.
            list->FindByFlags(&ranking, kGroupRanking, 1);
            list->RemoveObjects(ranking, true);
        }
        SetRegionLineVisible(1);
        EnableItem(kBorderButton, true);
    }
    EndUpdate();
    return 1;
}
