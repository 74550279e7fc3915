/*
 * Answers what a place on the map offers by searching fixed tables of place numbers. A lookup
 * usually runs in two stages: an "At" function turns the place into a row index or its "none"
 * value, and an "Of" or "Name" function turns that index into the row or its text. Name tables run
 * parallel to the place tables, so reordering one means reordering the other. Each "none" index
 * equals the size of its table, so callers must test for it first: the checked at() throws on it.
 * Feuds and relic holders skip the index and answer with a pointer or null.
 */
#include "game/events/search_places.h"

#include <algorithm>

#include "game/world/records/fixed_texts.h"

namespace {

// The index of the place in the table of place numbers, `none` when absent.
template <size_t N>
int IndexOf(const std::array<int, N>& places, int place, int none) {
    const auto it = std::find(places.begin(), places.end(), place);
    return it == places.end() ? none : static_cast<int>(it - places.begin());
}

// The position is the site index, which also selects the name and, by threes, the group. Place 30
// stands at index 3, so it belongs to group 3 / 3 = 1, the politics lesson.
constexpr std::array<int, 12> kStudySitePlaces = {110, 12,  98,  30, 150, 89,
                                                  73,  120, 182, 69, 75,  77};
// The ancients each site recalls.
constexpr std::array<FixedTextId, 12> kStudySiteNames = {
    FixedTextId::kSiteSunWu,     FixedTextId::kSiteSunBin,    FixedTextId::kSiteZhangLiang,
    FixedTextId::kSiteGuanZhong, FixedTextId::kSiteShangYang, FixedTextId::kSiteXiaoHe,
    FixedTextId::kSiteBaiQi,     FixedTextId::kSiteXiangYu,   FixedTextId::kSiteHanXin,
    FixedTextId::kSiteYueYi,     FixedTextId::kSiteLianPo,    FixedTextId::kSiteWuQi};
// Row g serves sites 3g to 3g + 2, so moving a place across a multiple of three changes both its
// lesson and the ability it raises.
constexpr std::array<StudyGroup, 4> kStudyGroups = {{
    {{29, 22, 21, 25, 23}, CSearchEvent::kIntelligence},
    {{20, 15, 18, 13, 29}, CSearchEvent::kPolitics},
    {{1, 4, 8, 9, 10}, CSearchEvent::kWar},
    {{24, 3, 22, 16, 28}, CSearchEvent::kLeadership},
}};

// Each row is place, item and group. The groups hold 2, 6, 5 and 3 sites, so the group is stored
// in the row; it can't be had by division as for study sites.
constexpr std::array<RelicSite, 16> kRelicSites = {{
    {30, 28, 0},
    {113, 29, 0},
    {80, 36, 1},
    {110, 32, 1},
    {11, 33, 1},
    {77, 34, 1},
    {9, 35, 1},
    {5, 37, 1},
    {78, 41, 2},
    {76, 42, 2},
    {105, 43, 2},
    {16, 52, 2},
    {21, 54, 2},
    {82, 55, 3},
    {15, 60, 3},
    {85, 61, 3},
}};
// Parallel to kRelicSites, row by row.
constexpr std::array<FixedTextId, 16> kRelicSiteNames = {
    FixedTextId::kSiteLiGuang,  FixedTextId::kSiteHuoQubing, FixedTextId::kSiteWeiQing,
    FixedTextId::kSiteZhouYafu, FixedTextId::kSiteTianDan,   FixedTextId::kSiteWangJian,
    FixedTextId::kSiteMengTian, FixedTextId::kSiteZhaoShe,   FixedTextId::kSiteZiChan,
    FixedTextId::kSiteYiYin,    FixedTextId::kSiteZhouGong,  FixedTextId::kSiteYanYing,
    FixedTextId::kSiteLiSi,     FixedTextId::kSiteGuiguzi,   FixedTextId::kSiteLuShang,
    FixedTextId::kSiteFanLi};
// Indexed by the stored group. The abilities come in a different order from kStudyGroups: group 0
// raises war here but intelligence there, so the two group numbers can't be exchanged.
constexpr std::array<StudyGroup, 4> kRelicGroups = {{
    {{8, 11, 10, 15, 14}, CSearchEvent::kWar},
    {{22, 4, 27, 24, 28}, CSearchEvent::kLeadership},
    {{13, 20, 17, 22, 29}, CSearchEvent::kPolitics},
    {{21, 23, 24, 16, 29}, CSearchEvent::kIntelligence},
}};

// Places by category; the lists differ in length, so each ends at -1.
constexpr int kEnd = -1;
// Slots after kEnd are filled with 0, which is itself a place number, so a row shorter than ten
// needs its terminator. The row index is the training category.
constexpr std::array<std::array<int, 10>, 9> kTrainingPlaces = {{
    {62, 67, 68, 77, 94, 98, 102, kEnd},
    {70, 71, 112, 114, 116, 117, kEnd},
    {53, 55, 56, 57, 58, 73, 75, kEnd},
    {108, 113, 155, 164, 170, 177, 180, kEnd},
    {50, 54, 123, 126, 129, 131, 134, 139, 149, kEnd},
    {82, 84, 92, 99, 109, 119, 153, kEnd},
    {80, 83, 87, 88, 89, 91, 93, 97, kEnd},
    {65, 78, 86, 90, 95, 101, 135, 138, kEnd},
    {60, 96, 103, 105, 110, 121, 140, 141, kEnd},
}};

// The row number is the goods number, used by kGoodsNames and by the food test in GoodsPayInFood.
// Place 0 really occurs in row 3; without the stop at kEnd it would match the zero filling of row
// 1.
constexpr std::array<std::array<int, 10>, 8> kGoodsPlaces = {{
    {53, 57, 61, 76, 79, 85, 97, 125, 126, kEnd},
    {9, 39, 59, 80, 167, 170, 175, kEnd},
    {5, 10, 13, 15, 22, 27, 31, 37, 95, kEnd},
    {0, 16, 44, 115, 117, 118, 132, 181, kEnd},
    {20, 58, 70, 71, 72, 103, 114, 116, kEnd},
    {6, 32, 34, 109, 124, 127, 133, 157, 160, kEnd},
    {8, 11, 18, 21, 30, 38, 65, 67, 83, kEnd},
    {176, 177, 178, 179, 180, 182, 183, 186, kEnd},
}};
constexpr std::array<FixedTextId, 8> kGoodsNames = {
    FixedTextId::kGoodsSaltFields, FixedTextId::kGoodsTextiles, FixedTextId::kGoodsCarriage,
    FixedTextId::kGoodsTrade,      FixedTextId::kGoodsHerding,  FixedTextId::kGoodsIronMines,
    FixedTextId::kGoodsFarmland,   FixedTextId::kGoodsOrchards};

// The row of the first list holding the place, `none` when none does.
template <size_t N>
int RowHolding(const std::array<std::array<int, 10>, N>& rows, int place, int none) {
    // Rows are tried in order, so a place listed twice belongs to the earlier row. Meeting kEnd
    // leaves only the inner loop and the search goes on with the next row.
    for (size_t row = 0; row < rows.size(); ++row) {
        for (int p : rows[row]) {
            if (p == kEnd) {
                break;
            }
            if (p == place) {
                return static_cast<int>(row);
            }
        }
    }
    return none;
}

// Indexed by area: area 13 gives 3, while area 3 gives 0 and so has no tigers.
constexpr std::array<int, 15> kTigerEntries = {1, 1, 1, 0, 2, 0, 0, 0, 0, 1, 0, 2, 2, 3, 0};

constexpr std::array<Beast, 3> kBeasts = {{
    {73, FixedTextId::kWhiteTiger, 17, {11, 24, 22, 30, 26}},
    {178, FixedTextId::kFierceTiger, 18, {10, 23, 18, 26, 29}},
    {128, FixedTextId::kSavageTiger, 19, {13, 24, 8, 29, 30}},
}};

constexpr std::array<RelicHolder, 2> kRelicHolders = {{{124, 496, 73}, {125, 497, 74}}};

constexpr std::array<PersonSite, 4> kSages = {{
    {23, 567, {13, 27, 24, 21, 41}},
    {26, 568, {15, 19, 24, 28, 41}},
    {11, 566, {12, 11, 24, 22, 41}},
    {15, 569, {23, 10, 24, 17, 41}},
}};
// Place 23 stands here and among the sages, so a place may answer both lookups and neither result
// rules out the other.
constexpr std::array<PersonSite, 4> kVisitors = {{
    {23, 496, {23, 14, 26, 30, 41}},
    {29, 497, {21, 22, 29, 25, 41}},
    {13, 296, {27, 24, 19, 22, 41}},
    {40, 500, {20, 23, 26, 30, 41}},
}};

// Serves any row type with a place member and returns the first match, so place numbers should be
// unique within a table.
template <typename Row, size_t N>
int SiteOf(const std::array<Row, N>& rows, int place, int none) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].place == place) {
            return static_cast<int>(i);
        }
    }
    return none;
}

}  // namespace

int StudySiteAt(int place) {
    return IndexOf(kStudySitePlaces, place, kNoStudySite);
}

const char* StudySiteName(int site) {
    return FixedTextOf(kStudySiteNames.at(static_cast<size_t>(site)));
}

const StudyGroup& StudyGroupOf(int site) {
    // Integer division maps sites 0 to 2 to group 0 and 9 to 11 to group 3. kNoStudySite would
    // give 4, which at() rejects.
    return kStudyGroups.at(static_cast<size_t>(site / 3));
}

int RelicSiteAt(int place) {
    return SiteOf(kRelicSites, place, kNoRelicSite);
}

const RelicSite& RelicSiteOf(int site) {
    return kRelicSites.at(static_cast<size_t>(site));
}

const char* RelicSiteName(int site) {
    return FixedTextOf(kRelicSiteNames.at(static_cast<size_t>(site)));
}

const StudyGroup& RelicGroupOf(int site) {
    // Goes through the site's row to its group: site 4 has group 1, which raises leadership.
    return kRelicGroups.at(static_cast<size_t>(RelicSiteOf(site).group));
}

int TrainingCategoryAt(int place) {
    return RowHolding(kTrainingPlaces, place, kNoTraining);
}

int GoodsAt(int place) {
    return RowHolding(kGoodsPlaces, place, kNoGoods);
}

const char* GoodsName(int goods) {
    return FixedTextOf(kGoodsNames.at(static_cast<size_t>(goods)));
}

bool GoodsPayInFood(int goods) {
    // Tied to the row order of kGoodsPlaces and kGoodsNames; inserting goods before these rows
    // would shift the food payment to the wrong ones.
    return goods == 6 || goods == 7;
}

const BanditFeud* BanditFeudAt(int place) {
    // Static, so the returned pointer stays valid after the call and the band names are fetched
    // only once.
    static const std::array<BanditFeud, 4> kFeuds = {{
        {70, FixedTextOf(FixedTextId::kBanditsHorse), 13, 3},
        {115, FixedTextOf(FixedTextId::kBanditsHorse), 13, 4},
        {90, FixedTextOf(FixedTextId::kBanditsMountain), 13, 36},
        {122, FixedTextOf(FixedTextId::kBanditsRiver), 14, 62},
    }};
    const int row = SiteOf(kFeuds, place, -1);
    return row < 0 ? nullptr : &kFeuds[static_cast<size_t>(row)];
}

int TigerEntryOfArea(int area) {
    // Checked before the cast, since -1 would turn into a huge index. Unlike the at() accessors, a
    // bad area gives a plain 0 and no exception.
    if (area < 0 || area >= static_cast<int>(kTigerEntries.size())) {
        return 0;
    }
    return kTigerEntries[static_cast<size_t>(area)];
}

int BeastAt(int place) {
    return SiteOf(kBeasts, place, kNoBeast);
}

const Beast& BeastOf(int beast) {
    return kBeasts.at(static_cast<size_t>(beast));
}

const RelicHolder* RelicHolderAt(int place) {
    const int row = SiteOf(kRelicHolders, place, -1);
    return row < 0 ? nullptr : &kRelicHolders[static_cast<size_t>(row)];
}

int SageSiteAt(int place) {
    return SiteOf(kSages, place, kNoSage);
}

const PersonSite& SageOf(int site) {
    return kSages.at(static_cast<size_t>(site));
}

int VisitorSiteAt(int place) {
    return SiteOf(kVisitors, place, kNoVisitor);
}

const PersonSite& VisitorOf(int site) {
    return kVisitors.at(static_cast<size_t>(site));
}
