/*
 * Builds the strings and pixel measures that a panel needs to draw its date, list, report,
 * operation and ranking parts, without drawing anything or keeping state between calls. For the
 * scroll list, the results of ListMaximum and ListThumbHeight are passed on to ListThumbY and
 * ListPositionForThumb, which must get the same pair to agree with each other. Report and
 * operation lines reach their columns through one-pixel pad characters, so text widths are
 * measured in cells and converted to pixels before padding. Ranking rows come out as borrowed
 * pointers with a rank and an offset.
 */
#include "map/panel/panel_pane_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/text_measure.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "map/view/anime_panel_records.h"
#include "platform/codepage950.h"

namespace {

constexpr const char* kYear = "\xa6\x7e";                 // 年
constexpr const char* kMonth = "\xa4\xeb";                // 月
constexpr const char* kFirstThird = "\xa4\x57\xa6\xaf";   // 上旬
constexpr const char* kSecondThird = "\xa4\xa4\xa6\xaf";  // 中旬
constexpr const char* kLastThird = "\xa4\x55\xa6\xaf";    // 下旬
constexpr std::string_view kNoDays = "-------";

constexpr int kReportLeadPads = 16;
constexpr int kOperationLeadPads = 14;
constexpr int kOrderColumn = 74;
constexpr int kTargetColumn = 110;
constexpr int kTargetWidth = 56;
constexpr int kDaysWidth = 74;
constexpr int kRankedRows = 3;
constexpr int kRankRowStep = 28;
constexpr int kCurrentRowOffset = 92;
constexpr int kHalfWidthPixels = 8;
constexpr std::size_t kListNameWidth = 10;

// A zero or negative count adds nothing, so text too wide for its column is kept whole and pushes
// what follows to the right. The check also keeps a negative count from becoming a huge size_t.
void Pad(std::string& text, int count) {
    if (count > 0) {
        text.append(static_cast<std::size_t>(count), kLinePad);
    }
}

int Cells(std::string_view text) {
    return GetTextWidthChars(text, true);
}

}  // namespace

std::string PanelYearText(int year) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%3d", year);
    return std::string(buffer) + kYear;
}

std::string PanelMonthText(int month) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%2d", month);
    return std::string(buffer) + kMonth;
}

std::string PanelThirdText(int day) {
    // Days 1 to 10 give 0, 11 to 20 give 1 and 21 to 30 give 2; day 31 gives 3, which the final
    // branch also shows as the last third.
    const int third = std::max(day - 1, 0) / 10;
    return third == 0 ? kFirstThird : third == 1 ? kSecondThird : kLastThird;
}

int PanelSeason(int month) {
    return std::clamp((month - 1) / 3, 0, 3);
}

std::string ListRowText(bool cityMark, std::string_view name) {
    std::string row(cityMark ? kListCityMark : kListNoMark);
    row += name;
    // The padding counts bytes, not characters, and a longer name is not cut.
    if (name.size() < kListNameWidth) {
        row.append(kListNameWidth - name.size(), ' ');
    }
    return row;
}

int ListMaximum(int count) {
    return std::max(0, count - kListVisibleRows);
}

int ListThumbHeight(int count) {
    // Guards the division below. With 20 entries the thumb is 252 * 13 / 20 = 163 pixels.
    if (count <= 0) {
        return kListTrackHeight;
    }
    return std::max(kListTrackHeight * kListVisibleRows / count, kListMinThumb);
}

int ListThumbY(int position, int maximum, int thumbHeight) {
    if (maximum <= 0) {
        return kListTrackTop;
    }
    // Multiplying before dividing keeps the fraction. With 20 entries, maximum 7 and thumb 163,
    // position 3 lies 89 * 3 / 7 = 38 pixels down, and position 7 puts the thumb's bottom on the
    // track's end.
    return kListTrackTop + (kListTrackHeight - thumbHeight) * position / maximum;
}

int ListPositionForThumb(int thumbY, int maximum, int thumbHeight) {
    const int travel = kListTrackHeight - thumbHeight;
    // A thumb as tall as the track has no travel, which would otherwise be a division by zero.
    if (travel <= 0 || maximum <= 0) {
        return 0;
    }
    return std::clamp(maximum * (thumbY - kListTrackTop) / travel, 0, maximum);
}

std::string ReportLineText(std::string_view text) {
    std::string line;
    Pad(line, kReportLeadPads);
    line += text;
    Pad(line, kReportLineWidth - (kLineCell * Cells(text) + kReportLeadPads));
    return line;
}

int DaysLeftInTurn(int day) {
    // The inner remainder turns 10 into 0 on days 10, 20 and 30; day 3 gives 7 and day 31 gives 9.
    return ((kTurnDays - day % kTurnDays) % kTurnDays + kTurnDays) % kTurnDays;
}

std::string_view BoundedField(const char* field, std::size_t size) {
    // strnlen stops at the field's size, so a full field needs no terminator. The result is a
    // view, so the record must outlive it.
    return platform::CutAtByteLimit(std::string_view(field, strnlen(field, size)), size);
}

OperationLineLayout LayOutOperationLine(const AnimeMissionEntry& record, int daysLeft) {
    const std::string_view officer =
        BoundedField(record.officerName.data(), record.officerName.size());
    const std::string_view order = BoundedField(record.orderText.data(), record.orderText.size());
    const std::string_view target =
        BoundedField(record.targetText.data(), record.targetText.size());

    OperationLineLayout layout;
    std::string& line = layout.text;
    Pad(line, kOperationLeadPads);
    line += officer;
    // An officer name of 6 cells ends at 14 + 36 = 50, so 24 pads bring the order to column 74.
    Pad(line, kOrderColumn - (kOperationLeadPads + kLineCell * Cells(officer)));
    line += order;
    Pad(line, kTargetColumn - (kOrderColumn + kLineCell * Cells(order)));
    line += target;
    Pad(line, kTargetWidth - kLineCell * Cells(target));
    int x = kTargetColumn + kTargetWidth;
    // An operation that outlasts the turn shows dashes: 9 days remaining with 7 left in the turn.
    // With 7 or fewer remaining it gets the gauge, and the line holds only pads there.
    if (record.remainingDays > daysLeft) {
        const int width = kLineCell * static_cast<int>(kNoDays.size());
        const int before = (kDaysWidth - width) / 2;
        Pad(line, before);
        line += kNoDays;
        x += before + width;
    } else {
        layout.showsGauge = true;
        layout.barTenths = std::clamp(record.remainingDays, 0, kTurnDays);
    }
    Pad(line, kOperationLineWidth - x);
    return layout;
}

std::vector<RankingLine> RankingLines(const CKeldDataList& sorted, int code,
                                      const CForceData* current) {
    std::vector<RankingLine> lines;
    int rank = 0;
    int previous = 0;
    int index = 0;
    bool currentShown = false;
    for (CGameData* record : sorted) {
        const int value = record != nullptr ? record->GetParam(code) : 0;
        // Values 90, 80, 80, 70 rank 1, 2, 2, 4. The index test is needed because a first value of
        // 0 equals the initial previous and would keep rank 0, which means unranked.
        if (index == 0 || value != previous) {
            rank = index + 1;
        }
        previous = value;
        const auto* force = dynamic_cast<const CForceData*>(record);
        // A null or non-force record still takes its row here, with a null force, so callers must
        // check the pointer before using it.
        if (index < kRankedRows) {
            lines.push_back({force, rank, kRankRowStep * index});
            currentShown = currentShown || (force != nullptr && force == current);
        } else if (force != nullptr && force == current) {
            // Ranks are counted past the top three so that this row carries the true one; nothing
            // after it can matter.
            lines.push_back({force, rank, kCurrentRowOffset});
            return lines;
        }
        ++index;
    }
    if (!currentShown && IsValidData(current)) {
        lines.push_back({current, 0, kCurrentRowOffset});
    }
    return lines;
}

std::string RankingValueText(const CForceData& force, int code) {
    std::string value;
    force.GetParamText(value, code);
    // Counts cells, not bytes, so double-byte text still lines up; text wider than the column
    // stays whole.
    const int pad = force.GetParamWidth(code) - Cells(value);
    if (pad > 0) {
        value.insert(0, static_cast<std::size_t>(pad), ' ');
    }
    return value;
}

int RankingValueWidth(std::string_view value) {
    return kHalfWidthPixels * Cells(value);
}
