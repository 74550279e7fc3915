#pragma once
// Where the pieces of a list dialog stand on the 1024 x 768 screen: the
// frame rectangle, sized from the widest row line, the page tabs and the
// buttons and centred on the screen; the widths of the buttons and of the
// button bar; and the place of every control relative to the frame. Plain
// values in, plain values out: the dialog gathers the inputs and applies
// the results.

#include <array>
#include <span>
#include <string>
#include <string_view>

// Left, top, right, bottom in screen pixels; all 0 until computed.
struct ListFrameRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const ListFrameRect&) const = default;
};

struct ListPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ListPoint&) const = default;
};

// Row lines a list shows at most, and the least room it keeps for them.
inline constexpr int kListShownLines = 15;
inline constexpr int kListLeastLines = 9;
inline constexpr int kListPageTabs = 18;
inline constexpr int kListTabsPerRow = 7;
// How far everything below the tabs moves down with a second row of tabs.
inline constexpr int kListSecondTabRowShift = 32;

inline int TabRowShift(bool twoTabRows) {
    return twoTabRows ? kListSecondTabRowShift : 0;
}

// The list's width: the row line, + 16 for the scroll bar with more rows
// than lines, + 40 with a check column.
int GetListWidth(int rowLineWidth, int rowCount, bool checkColumn);
// The page tabs' area: 20 + 70 a tab of the first row; 48 high, 80 with a
// second row of tabs.
int GetPageTabAreaWidth(int pageCount);
int GetPageTabAreaHeight(bool twoTabRows);

// The width of the widest of the lines, each measured as a row line of font
// style 1 measures it; 0 for none.
int GetWidestRowLine(std::span<const std::string> lines);

// The fixed button widths. OK and Cancel: 12 pixels a byte of the longer of
// their captions (of Cancel's alone unless |both|) + 32. Map, List, Select
// all and Clear all: 8 pixels a byte of the longest of their four captions
// + 48.
int GetDecisionButtonWidth(std::string_view ok, std::string_view cancel, bool both);
int GetListButtonWidth(std::string_view map, std::string_view list, std::string_view selectAll,
                       std::string_view clearAll);
// The bar behind the buttons at the bottom right: for both OK and Cancel
// (|wide|), 24 pixels a byte of the longer caption + 252; for Cancel alone,
// 12 pixels a byte of its caption + 212.
int GetButtonBarWidth(std::string_view ok, std::string_view cancel, bool wide);
// Whether the bar is made for both: with direct pick, a check column, or a
// maximum above 1 outside single choice.
bool IsWideButtonBar(bool directPick, bool checkColumn, int maximum, bool singleChoice);

// The buttons the frame must leave room for along its bottom edge: the
// right group (Cancel, OK when shown, Map or List when the map button is
// on) and the left group (Select all and Clear all, when either is shown).
struct ListButtonRoom {
    int cancelWidth = 0;
    bool okShown = false;
    int okWidth = 0;
    bool mapButton = false;
    // Map's in the list view, List's in the map view.
    int mapWidth = 0;
    bool leftGroupShown = false;
    int selectAllWidth = 0;
    int clearAllWidth = 0;
};

struct ListFrameInputs {
    bool mapView = false;
    bool alternate = false;
    // The widest row line over all pages (list view).
    int widestLine = 0;
    int rowCount = 0;
    // The line room: the row count held to 9..15.
    int lineRoom = kListLeastLines;
    bool checkColumn = false;
    int pageCount = 0;
    bool twoTabRows = false;
    ListButtonRoom buttons;
};

// The frame: fixed in the map view; in the list view as wide as the list
// or the tabs (+ 80) and as high as the line room needs, centred; then
// widened on both sides until 32 pixels part the two groups of buttons.
ListFrameRect ComputeFrame(const ListFrameInputs& in);

struct ListPlacementInputs {
    ListFrameRect frame;
    bool twoTabRows = false;
    bool checkColumn = false;
    bool okShown = false;
    int cancelWidth = 0;
    int okWidth = 0;
    int mapWidth = 0;
    int selectAllWidth = 0;
    // The first row line's width and the first header's height.
    int rowLineWidth = 0;
    int headerHeight = 24;
};

// Every control's top-left corner. The Map and List buttons share a place;
// the headers keep their offsets from the leftmost one, which stands at
// |firstHeader| (PlaceHeaders).
struct ListPlacement {
    ListPoint listBackground;
    ListPoint pageTabBackground;
    ListPoint titlePlate;
    ListPoint closeButton;
    ListPoint helpButton;
    ListPoint cancel;
    ListPoint ok;
    ListPoint mapAndList;
    ListPoint selectAll;
    ListPoint clearAll;
    ListPoint firstHeader;
    ListPoint scrollBar;
    std::array<ListPoint, kListShownLines> rowLines{};
    std::array<ListPoint, kListShownLines> checkBoxes{};
    std::array<ListPoint, kListPageTabs> pageTabs{};
};

ListPlacement PositionControls(const ListPlacementInputs& in);

// Moves the headers so that the leftmost stands at |first|, the others
// keeping their offsets from it, all on |first|'s row.
void PlaceHeaders(std::span<ListPoint> headers, ListPoint first);

// A still of |width| stands left of the list, level with the headers.
ListPoint GetStillPosition(const ListFrameRect& frame, bool twoTabRows, int width);
