/*
 * Works out by plain arithmetic where the parts of a list dialog go on a 1024 by 768 screen. The
 * frame comes first: centred round the list, or fixed for the map view, then widened if the
 * buttons need more room. PositionControls derives the other places from that finished frame, so
 * it has to run after ComputeFrame. The background positions repeat offsets used where the frame's
 * pictures are built, and both have to change together.
 */
#include "ui/list_dlg_layout.h"

#include <algorithm>
#include <cstddef>

#include "ui/list_item_ctrl.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kScrollBarWidth = 16;
constexpr int kCheckColumnWidth = 40;
// The frame's margins round the list: 40 either side.
constexpr int kFrameMargins = 80;
constexpr int kTabWidth = 70;
// Pixels that must part the left and the right group of buttons.
constexpr int kListLayoutButtonGap = 32;

constexpr ListFrameRect kMapViewFrame{56, 24, 968, 744};
constexpr ListFrameRect kAlternateMapViewFrame{56, 30, 968, 738};

// Counts bytes and not characters, so a two-byte character takes twice the room of a one-byte one.
int Bytes(std::string_view text) {
    return static_cast<int>(text.size());
}

ListFrameRect ListViewFrame(const ListFrameInputs& in) {
    // The wider of list and tab strip sets the width. A 600 pixel list with 3 pages, 10 lines and
    // one tab row gives left (1024 - 80 - 600) / 2 = 172 and right 852, height 226 + 240 = 466,
    // top 151 and bottom 617.
    const int g = std::max(GetListWidth(in.widestLine, in.rowCount, in.checkColumn),
                           GetPageTabAreaWidth(in.pageCount));
    const int h = (in.twoTabRows ? 258 : 226) + 24 * in.lineRoom;
    ListFrameRect frame;
    frame.left = (kScreenWidth - kFrameMargins - g) / 2;
    frame.top = (kScreenHeight - h) / 2;
    frame.right = frame.left + g + kFrameMargins;
    frame.bottom = frame.top + h;
    return frame;
}

// c: where the right group begins; b: where the left group ends.
ListFrameRect WidenForButtons(ListFrameRect frame, const ListButtonRoom& buttons) {
    // These sums repeat the button offsets in PositionControls: 80 right of Cancel, 8 between OK
    // and Cancel, 84 for Map, 88 for the left pair. If one side changes alone, the groups can
    // overlap.
    int c = frame.right - buttons.cancelWidth - 80;
    if (buttons.okShown) {
        c -= buttons.okWidth + 8;
    }
    if (buttons.mapButton) {
        c -= buttons.mapWidth + 84;
    }
    int b = frame.left;
    if (buttons.leftGroupShown) {
        b = frame.left + buttons.selectAllWidth + 88 + buttons.clearAllWidth;
    }
    if (c - b >= kListLayoutButtonGap) {
        return frame;
    }
    // Adds the wanted gap plus any overlap. With c = 400 and b = 420 the frame grows by 32 + 20 =
    // 52, which parts the groups by exactly 32. It is then centred again, with top and bottom
    // unchanged.
    int w = frame.Width() + kListLayoutButtonGap;
    if (c < b) {
        w += b - c;
    }
    frame.left = (kScreenWidth - w) / 2;
    frame.right = frame.left + w;
    return frame;
}

}  // namespace

int GetListWidth(int rowLineWidth, int rowCount, bool checkColumn) {
    int width = rowLineWidth;
    // The scroll bar counts only when the rows don't all fit. A 500 pixel line with scroll bar and
    // check column makes 500 + 16 + 40 = 556.
    if (rowCount > kListShownLines) {
        width += kScrollBarWidth;
    }
    if (checkColumn) {
        width += kCheckColumnWidth;
    }
    return width;
}

int GetPageTabAreaWidth(int pageCount) {
    // Pages beyond one full row go to the second row and add no width.
    return 20 + kTabWidth * std::clamp(pageCount, 0, kListTabsPerRow);
}

int GetPageTabAreaHeight(bool twoTabRows) {
    return twoTabRows ? 80 : 48;
}

int GetWidestRowLine(std::span<const std::string> lines) {
    int widest = 0;
    for (const std::string& line : lines) {
        // A fresh control for each line, so no earlier row affects the measurement. Without lines
        // the result is 0.
        CListItemCtrl measure;
        measure.SetRow(line, 0, 1);
        widest = std::max(widest, measure.GetWidth());
    }
    return widest;
}

int GetDecisionButtonWidth(std::string_view ok, std::string_view cancel, bool both) {
    // With both buttons shown the longer caption sets one width for the two: "OK" and "Cancel"
    // give 12 * 6 + 32 = 104.
    const int bytes = both ? std::max(Bytes(ok), Bytes(cancel)) : Bytes(cancel);
    return 12 * bytes + 32;
}

int GetListButtonWidth(std::string_view map, std::string_view list, std::string_view selectAll,
                       std::string_view clearAll) {
    const int bytes = std::max({Bytes(map), Bytes(list), Bytes(selectAll), Bytes(clearAll)});
    return 8 * bytes + 48;
}

int GetButtonBarWidth(std::string_view ok, std::string_view cancel, bool wide) {
    if (wide) {
        // Two buttons of 12 * n + 32, the 8 pixels between them and the same 180 as in the narrow
        // bar add up to 24 * n + 252.
        return 24 * std::max(Bytes(ok), Bytes(cancel)) + 252;
    }
    return 12 * Bytes(cancel) + 32 + 180;
}

bool IsWideButtonBar(bool directPick, bool checkColumn, int maximum, bool singleChoice) {
    return directPick || checkColumn || (maximum > 1 && !singleChoice);
}

ListFrameRect ComputeFrame(const ListFrameInputs& in) {
    ListFrameRect frame;
    if (in.mapView) {
        frame = in.alternate ? kAlternateMapViewFrame : kMapViewFrame;
    } else {
        frame = ListViewFrame(in);
    }
    return WidenForButtons(frame, in.buttons);
}

ListPlacement PositionControls(const ListPlacementInputs& in) {
    const ListFrameRect& f = in.frame;
    const int t = TabRowShift(in.twoTabRows);
    ListPlacement p;
    p.listBackground = {f.left + 39, f.top + 115 + t};
    p.pageTabBackground = {f.left + 40, f.top + 64};
    p.titlePlate = {f.left - 40, f.top - 16};
    p.closeButton = {f.right - 40, f.top + 32};
    p.helpButton = {f.right - 72, f.top + 8};
    p.cancel = {f.right - in.cancelWidth - 80, f.bottom - 48};
    p.ok = {p.cancel.x - in.okWidth - 8, f.bottom - 48};
    // Map and List stand left of the last shown of the two.
    const int previous = in.okShown ? p.ok.x : p.cancel.x;
    p.mapAndList = {previous - in.mapWidth - 84, f.bottom - 64};
    p.selectAll = {f.left + 80, f.bottom - 64};
    p.clearAll = {f.left + in.selectAllWidth + 88, f.bottom - 64};
    p.firstHeader = {f.left + 40, f.top + 116 + t};
    const int rowX = f.left + (in.checkColumn ? 80 : 40);
    for (std::size_t i = 0; i < p.rowLines.size(); ++i) {
        const int y = f.top + 144 + t + 24 * static_cast<int>(i);
        p.rowLines[i] = {rowX, y};
        p.checkBoxes[i] = {f.left + 52, y};
    }
    // Places all tab slots, whatever the number of pages. The first slot past a full row returns
    // to column 0, 32 pixels lower.
    for (std::size_t k = 0; k < p.pageTabs.size(); ++k) {
        const int column = static_cast<int>(k) % kListTabsPerRow;
        const int y = static_cast<int>(k) < kListTabsPerRow ? f.top + 75 : f.top + 107;
        p.pageTabs[k] = {f.left + 86 + 62 * column, y};
    }
    p.scrollBar = {p.rowLines[0].x + in.rowLineWidth, p.firstHeader.y + in.headerHeight};
    return p;
}

void PlaceHeaders(std::span<ListPoint> headers, ListPoint first) {
    if (headers.empty()) {
        return;
    }
    // Headers keep their distances and move so that the leftmost lands on the first point: x
    // values 30 and 90 with a first x of 212 become 212 and 272. All take the first point's y.
    int leftmost = headers.front().x;
    for (const ListPoint& header : headers) {
        leftmost = std::min(leftmost, header.x);
    }
    for (ListPoint& header : headers) {
        header = {first.x + header.x - leftmost, first.y};
    }
}

ListPoint GetStillPosition(const ListFrameRect& frame, bool twoTabRows, int width) {
    // Puts the still's right side where the list begins: with left 172 and width 144, x is 68 and
    // the still ends at 212, which is left + 40.
    return {frame.left - width + 40, frame.top + 116 + TabRowShift(twoTabRows)};
}
