#pragma once
// The texts and measures of the main panel's status and list panes, apart
// from the panel so that they can be checked on their own: the date block,
// the list rows and the list's scroll thumb, the report and operation lines,
// and the ranks of the force ranking.

#include <string>
#include <string_view>
#include <vector>

class CForceData;
class CGameData;
class CKeldDataList;
struct AnimeMissionEntry;

// --- Date block ------------------------------------------------------------
// "%3d年", "%2d月".
std::string PanelYearText(int year);
std::string PanelMonthText(int month);
// The third of the month of a day 1..31: "上旬", "中旬", "下旬" (a day
// before the 1st counts as the first third).
std::string PanelThirdText(int day);
// 0 spring .. 3 winter for months 1..12 (others are kept in 0..3).
int PanelSeason(int month);

// --- List pane -------------------------------------------------------------
inline constexpr int kListVisibleRows = 13;
inline constexpr int kListTrackTop = 317;
inline constexpr int kListTrackHeight = 252;
inline constexpr int kListMinThumb = 16;
// The private glyph that marks a row standing in a city.
inline constexpr std::string_view kListCityMark = "\xFA\xD0";
inline constexpr std::string_view kListNoMark = "  ";

// "%s%-10s" of the mark (the city glyph or two spaces) and the name.
std::string ListRowText(bool cityMark, std::string_view name);
// The last allowed first row of a list of |count| entries.
int ListMaximum(int count);
// max(252 x 13 / count, 16) for a list longer than 13 rows.
int ListThumbHeight(int count);
// The thumb's top for a first row of |position| out of |maximum|.
int ListThumbY(int position, int maximum, int thumbHeight);
// The first row a thumb dragged to |thumbY| stands for, in 0..maximum.
int ListPositionForThumb(int thumbY, int maximum, int thumbHeight);

// --- Report and operation lines --------------------------------------------
inline constexpr int kReportLineWidth = 376;
inline constexpr int kOperationLineWidth = 244;
// Code-9 characters take one pixel each; a half-width cell of the lines'
// 12-pixel font takes six.
inline constexpr char kLinePad = '\t';
inline constexpr int kLineCell = 6;

// 16 pads, the text and pads up to the line's width.
std::string ReportLineText(std::string_view text);

// What an operation line shows.
struct OperationLineLayout {
    std::string text;
    // True: the days gauge (picture 390 and a bar); false: "-------".
    bool showsGauge = false;
    // The bar's share of its picture in tenths: the days remaining, at
    // most 10.
    int barTenths = 0;
};
// The days of a turn, and so the tenths the operation days bar is cut in.
inline constexpr int kTurnDays = 10;
// The days left in the current ten-day turn for a day of the month.
int DaysLeftInTurn(int day);
// The layout of one operation record when |daysLeft| days of the turn
// remain.
OperationLineLayout LayOutOperationLine(const AnimeMissionEntry& record, int daysLeft);

// A field of a fixed-size record: up to its terminator or its size, a lead
// byte left alone at the end cut off.
std::string_view BoundedField(const char* field, std::size_t size);

// --- Force ranking ---------------------------------------------------------
struct RankingLine {
    const CForceData* force = nullptr;
    // From 1; equal values share the rank of the first of them; 0 for the
    // current force when it is not ranked.
    int rank = 0;
    // Below the column's origin: 0, 28, 56, and 92 for the current force
    // below the top three.
    int yOffset = 0;
};
// The lines of one column for forces already sorted by |code| (best
// first): the first three, and the current force (when valid) below them
// unless it is among them.
std::vector<RankingLine> RankingLines(const CKeldDataList& sorted, int code,
                                      const CForceData* current);
// The force's text of |code| left-padded with spaces to the code's column
// width.
std::string RankingValueText(const CForceData& force, int code);
// Its box: 8 pixels a half-width cell.
int RankingValueWidth(std::string_view value);
