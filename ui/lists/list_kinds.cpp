/*
 * Describes sixteen kinds of list dialog as static tables: pages of column codes, titles, list
 * class, capacity and still, with extra pages for seven of them. The kind number ties it together:
 * it picks the entry in Kinds(), the case in GetExtraPages and the slot in positions, so the three
 * must agree on the numbering. FindListKind does the range check for the other lookups, and
 * front-end pages are recognised by their address in the tables, not by their codes. Only the
 * remembered positions change once the tables are built. Two sort keys at the end pack a pair of
 * record values into one integer.
 */
#include "ui/lists/list_kinds.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/world/lists/person_list.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/typed_list.h"

namespace {

// The four city map constants serve CityMapSortKey: two parameter codes, the number the row is
// subtracted from, and the shift that lifts the row above the column.
constexpr int kCityMapRowCode = 18;
constexpr int kCityMapColumnCode = 31;
constexpr int kCityMapRows = 15;
// Twenty bits are left for the column, so a column from 0 to 1048575 cannot spill into the row
// part.
constexpr int kCityMapRowShift = 20;
// The item codes are read by ItemKindSortKey; both numbers also stand in kItemsPage0.
constexpr int kItemKindCode = 5;
constexpr int kItemOrderCode = 9;
// Ten bits are left for the order. An order of 1023 still sorts inside its kind, while 1024 would
// give the same key as order 0 of the next kind.
constexpr int kItemKindShift = 10;

// RegionalBuildings.
constexpr std::uint8_t kRegionalBuildingsPage0[] = {27, 24, 25, 40, 34, 35, 36};
// Codes are stored as bytes, so a constant above 255 in one of these lists does not compile,
// narrowing being an error inside braces. The highest code in use is 182.
constexpr std::uint8_t kRegionalBuildingsPage1[] = {29, 30, 45, 44, 12, 55, 56, 98};
// The first entry has a second role: Kind() takes its codes as the starting columns of the dialog.
// Titles are spelled as raw bytes, which keeps them independent of the encoding of this source
// file; the trailing comment gives the reading.
const ListColumnPage kRegionalBuildingsPages[] = {
    {kRegionalBuildingsPage0, "\xa9\xd2\xc4\xdd"},  // 所屬
    {kRegionalBuildingsPage1, "\xbe\xd4\xa4\x4f"},  // 戰力
};
constexpr std::uint8_t kRegionalBuildingsTransportCodes[] = {25, 40, 29, 30, 55, 34};
constexpr std::uint8_t kRegionalBuildingsEntrustCodes[] = {24, 121, 40, 29, 55, 34};
constexpr std::uint8_t kRegionalBuildingsMoveCodes[] = {25, 40, 29, 34, 115};
constexpr std::uint8_t kRegionalBuildingsBurnCodes[] = {24, 40, 41, 55, 44, 115};
constexpr std::uint8_t kRegionalBuildingsSeizeCodes[] = {24, 40, 41, 29, 35, 44, 115};
// The same codes as the entrust page, but with an array and an entry of its own, because a page is
// asked for by its index and carries its own title.
constexpr std::uint8_t kRegionalBuildingsRequestCodes[] = {24, 121, 40, 29, 55, 34};
// GetExtraPage takes the position in this array as the page number: transport is 0 and request is
// 5. Inserting or moving an entry renumbers those after it, so new pages belong at the end.
const ListColumnPage kRegionalBuildingsExtra[] = {
    {kRegionalBuildingsTransportCodes, "\xbf\xe9\xb0\x65"},  // 輸送
    {kRegionalBuildingsEntrustCodes, "\xa9\x65\xa5\xf4"},    // 委任
    {kRegionalBuildingsMoveCodes, "\xb2\xbe\xb0\xca"},       // 移動
    {kRegionalBuildingsBurnCodes, "\xbf\x4e\xa6\x69"},       // 燒夷
    {kRegionalBuildingsSeizeCodes, "\xb9\xdc\xa8\xfa"},      // 奪取
    {kRegionalBuildingsRequestCodes, "\xbd\xd0\xa8\x44"},    // 請求
};

// Regions.
constexpr std::uint8_t kRegionsPage0[] = {19, 27, 24, 25, 40, 34, 35, 36};
// Regions and regional buildings are both lists of CChiikiBuildingList. This page is the
// buildings' second page with 133 and 132 put in before the closing 98, and the first page
// likewise is theirs with 19 put in front.
constexpr std::uint8_t kRegionsPage1[] = {29, 30, 45, 44, 12, 55, 56, 133, 132, 98};
constexpr std::uint8_t kRegionsPage2[] = {127, 126};
const ListColumnPage kRegionsPages[] = {
    {kRegionsPage0, "\xa9\xd2\xc4\xdd"},  // 所屬
    {kRegionsPage1, "\xbe\xd4\xa4\x4f"},  // 戰力
    {kRegionsPage2, "\xbe\x46\xb1\xb5"},  // 鄰接
};
// The region kind has this one extra page, so GetExtraPage(1, 0) finds it and GetExtraPage(1, 1)
// gives nullptr.
constexpr std::uint8_t kRegionsSearchCodes[] = {119, 19, 27, 24, 12, 36};
const ListColumnPage kRegionsExtra[] = {
    {kRegionsSearchCodes, "\xb1\xb4\xaf\xc1"},  // 探索
};

// Cities.
constexpr std::uint8_t kCitiesPage0[] = {19, 24, 25, 40, 34, 35, 36, 124, 122};
constexpr std::uint8_t kCitiesPage1[] = {31, 33, 29, 30, 45, 44, 55, 56, 98};
constexpr std::uint8_t kCitiesPage2[] = {50, 120, 51, 52, 104, 53, 54, 105, 17};
constexpr std::uint8_t kCitiesPage3[] = {123, 99};
// A page may hold a single code; the only thing Kind() needs is that there is a first page.
constexpr std::uint8_t kCitiesPage4[] = {128};
const ListColumnPage kCitiesPages[] = {
    {kCitiesPage0, "\xa9\xd2\xc4\xdd"},  // 所屬
    {kCitiesPage1, "\xbe\xd4\xa4\x4f"},  // 戰力
    {kCitiesPage2, "\xa4\xba\xac\x46"},  // 內政
    {kCitiesPage3, "\xbe\x46\xb1\xb5"},  // 鄰接
    {kCitiesPage4, "\xa6\x61\xb0\xec"},  // 地域
};
constexpr std::uint8_t kCitiesEntrustCodes[] = {40, 19, 25, 31, 29, 50, 34, 55, 44};
constexpr std::uint8_t kCitiesLocationCodes[] = {19, 31, 33, 55, 50, 98};
constexpr std::uint8_t kCitiesPlacementCodes[] = {19, 24, 25, 40, 34, 36, 31, 29, 50, 55};
// IsFrontEndPage finds the location and placement pages here through kCityLocationPage and
// kCityPlacementPage. If the entries change places, those constants have to change with them, or
// another page is taken for a front-end one.
const ListColumnPage kCitiesExtra[] = {
    {kCitiesEntrustCodes, "\xa9\x65\xa5\xf4"},    // 委任
    {kCitiesLocationCodes, "\xa9\xd2\xa6\x62"},   // 所在
    {kCitiesPlacementCodes, "\xb0\x74\xb8\x6d"},  // 配置
};

// Corps.
constexpr std::uint8_t kCorpsPage0[] = {2, 78, 79, 140, 178};
constexpr std::uint8_t kCorpsPage1[] = {27, 28, 29, 30};
// Corps and forces share the class CForceList but use different codes for similar pages: 162, 164
// and 166 here stand against 161, 163 and 165 in kForcesPage2. A code copied from the other kind
// would compile and name a different column.
constexpr std::uint8_t kCorpsPage2[] = {19, 162, 164, 166, 181};
// The same pattern as the page before: 170, 172 and 174 here, 169, 171 and 173 in kForcesPage3.
constexpr std::uint8_t kCorpsPage3[] = {21, 170, 172, 174, 182};
const ListColumnPage kCorpsPages[] = {
    {kCorpsPage0, "\xaa\xac\xba\x41"},  // 狀態
    {kCorpsPage1, "\xbe\xd4\xa4\x4f"},  // 戰力
    {kCorpsPage2, "\xb8\xea\xaa\xf7"},  // 資金
    {kCorpsPage3, "\xa7\x4c\xc2\xb3"},  // 兵糧
};
constexpr std::uint8_t kCorpsEntrustCodes[] = {78, 79, 140, 19, 21, 27, 29, 141};
// The position is the page number for kind 3, as in the other extra tables.
const ListColumnPage kCorpsExtra[] = {
    {kCorpsEntrustCodes, "\xa9\x65\xa5\xf4"},  // 委任
};

// FixedBuildings.
constexpr std::uint8_t kFixedBuildingsPage0[] = {53, 4, 9, 3, 54, 55};
const ListColumnPage kFixedBuildingsPages[] = {
    {kFixedBuildingsPage0, "\xaf\x53\xbc\x78"},  // 特徵
};

// Forces.
constexpr std::uint8_t kForcesPage0[] = {6, 14, 12, 10, 136, 137, 177};
constexpr std::uint8_t kForcesPage1[] = {23, 24, 25, 26, 72};
constexpr std::uint8_t kForcesPage2[] = {15, 161, 163, 165, 179};
constexpr std::uint8_t kForcesPage3[] = {17, 169, 171, 173, 180};
constexpr std::uint8_t kForcesPage4[] = {130, 76, 135, 131, 132, 134};
const ListColumnPage kForcesPages[] = {
    {kForcesPage0, "\xaa\xac\xba\x41"},  // 狀態
    {kForcesPage1, "\xbe\xd4\xa4\x4f"},  // 戰力
    {kForcesPage2, "\xb8\xea\xaa\xf7"},  // 資金
    {kForcesPage3, "\xa7\x4c\xc2\xb3"},  // 兵糧
    {kForcesPage4, "\xa5\x7e\xa5\xe6"},  // 外交
};
constexpr std::uint8_t kForcesEntrustCodes[] = {130, 76, 12, 137, 25, 138};
constexpr std::uint8_t kForcesRumourCodes[] = {10, 130, 76, 12, 148};
// The codes equal those of the entrust page, while the title is the same as the other rumour
// page's. Neither codes nor title can therefore identify a page; its index or address does.
constexpr std::uint8_t kForcesRumour2Codes[] = {130, 76, 12, 137, 25, 138};
constexpr std::uint8_t kForcesRequestCodes[] = {130, 76, 12, 137, 25, 138, 158};
// The same codes as the request page; the two differ in title and index.
constexpr std::uint8_t kForcesGiveCodes[] = {130, 76, 12, 137, 25, 138, 158};
constexpr std::uint8_t kForcesPersuadeCodes[] = {76, 12, 137, 25, 138, 158};
constexpr std::uint8_t kForcesChooseCodes[] = {12, 137, 177, 15, 17, 23, 25, 72};
// A twin of the choose page, down to the title. Because IsFrontEndPage compares addresses, only
// the entry at kForceChoosePage counts as a front-end page, and merging the twins would shift what
// callers get by index.
constexpr std::uint8_t kForcesChoose2Codes[] = {12, 137, 177, 15, 17, 23, 25, 72};
// Entries sit in the order of their code arrays, with choose at 6 and its twin at 7.
// kForceChoosePage has to name the intended one of the two.
const ListColumnPage kForcesExtra[] = {
    {kForcesEntrustCodes, "\xa9\x65\xa5\xf4"},   // 委任
    {kForcesRumourCodes, "\xac\x79\xa8\xa5"},    // 流言
    {kForcesRumour2Codes, "\xac\x79\xa8\xa5"},   // 流言
    {kForcesRequestCodes, "\xbd\xd0\xa8\x44"},   // 請求
    {kForcesGiveCodes, "\xc3\xd8\xbb\x50"},      // 贈與
    {kForcesPersuadeCodes, "\xc4\x55\xad\xb0"},  // 勸降
    {kForcesChooseCodes, "\xbf\xef\xbe\xdc"},    // 選擇
    {kForcesChoose2Codes, "\xbf\xef\xbe\xdc"},   // 選擇
};

// Tactics.
constexpr std::uint8_t kTacticsPage0[] = {4, 8, 48, 49, 16};
constexpr std::uint8_t kTacticsPage1[] = {46};
const ListColumnPage kTacticsPages[] = {
    {kTacticsPage0, "\xaf\x53\xbc\x78"},  // 特徵
    {kTacticsPage1, "\xbb\xa1\xa9\xfa"},  // 說明
};

// Items.
constexpr std::uint8_t kItemsPage0[] = {5, 6, 9, 11, 7, 13};
const ListColumnPage kItemsPages[] = {
    {kItemsPage0, "\xaf\x53\xbc\x78"},  // 特徵
};

// OfficialRanks.
constexpr std::uint8_t kOfficialRanksPage0[] = {5, 4, 6, 7};
const ListColumnPage kOfficialRanksPages[] = {
    {kOfficialRanksPage0, "\xb4\x4e\xa5\xf4"},  // 就任
};

// StateTitles.
constexpr std::uint8_t kStateTitlesPage0[] = {6};
// With one page, its only code 6 is also the whole set of starting columns.
const ListColumnPage kStateTitlesPages[] = {
    {kStateTitlesPage0, "\xbb\xa1\xa9\xfa"},  // 說明
};

// Persons.
constexpr std::uint8_t kPersonsPage0[] = {27, 28, 29, 30, 162, 88, 163, 22};
constexpr std::uint8_t kPersonsPage1[] = {16, 18, 13, 14, 22, 24, 81};
constexpr std::uint8_t kPersonsPage2[] = {117, 119, 118, 166, 167, 115};
constexpr std::uint8_t kPersonsPage3[] = {83, 84, 85, 11, 96, 90, 10, 26};
// From here to the last page the pattern is fixed: one leading code, rising by two from 98 to 114,
// then a run of three or four codes. The runs follow on from each other, 121 to 123 here, 124 to
// 126 next, up to 151.
constexpr std::uint8_t kPersonsPage4[] = {98, 121, 122, 123};
constexpr std::uint8_t kPersonsPage5[] = {100, 124, 125, 126};
constexpr std::uint8_t kPersonsPage6[] = {102, 127, 128, 129};
constexpr std::uint8_t kPersonsPage7[] = {104, 130, 131, 132};
constexpr std::uint8_t kPersonsPage8[] = {106, 133, 134, 135};
// The runs grow from three codes to four at this page and stay so to the end.
constexpr std::uint8_t kPersonsPage9[] = {108, 136, 137, 138, 139};
constexpr std::uint8_t kPersonsPage10[] = {110, 140, 141, 142, 143};
constexpr std::uint8_t kPersonsPage11[] = {112, 144, 145, 146, 147};
constexpr std::uint8_t kPersonsPage12[] = {114, 148, 149, 150, 151};
// The order carries meaning beyond the dialog's own: FrontEndPersonSetup drops the first four
// entries and keeps the nine from index 4 on. A page added before that point must be matched in
// kFirstAptitudePage.
const ListColumnPage kPersonsPages[] = {
    {kPersonsPage0, "\xaf\xe0\xa4\x4f"},   // 能力
    {kPersonsPage1, "\xa9\xd2\xc4\xdd"},   // 所屬
    {kPersonsPage2, "\xa9\x52\xa5\x4f"},   // 命令
    {kPersonsPage3, "\xad\xd3\xa4\x48"},   // 個人
    {kPersonsPage4, "\xa8\x42\xa7\x4c"},   // 步兵
    {kPersonsPage5, "\xc3\x4d\xa7\x4c"},   // 騎兵
    {kPersonsPage6, "\xa4\x7d\xc3\x4d"},   // 弓騎
    {kPersonsPage7, "\xa9\xb8\xa7\x4c"},   // 弩兵
    {kPersonsPage8, "\xa4\xf4\xad\x78"},   // 水軍
    {kPersonsPage9, "\xa7\xf0\xab\xb0"},   // 攻城
    {kPersonsPage10, "\xb4\xbc\xb2\xa4"},  // 智略
    {kPersonsPage11, "\xbf\xd1\xb2\xa4"},  // 謀略
    {kPersonsPage12, "\xb5\xa6\xb2\xa4"},  // 策略
};
// The third recruit page repeats these codes exactly; a change meant for both has to be made
// twice.
constexpr std::uint8_t kPersonsRecruitCodes[] = {22, 81, 16, 14, 27, 28, 29, 30, 175};
constexpr std::uint8_t kPersonsCampaignCodes[] = {83, 84, 27, 28, 29, 30, 162, 81, 96};
// Codes 140 and 141 also open the run on kPersonsPage10, so this page mixes in two columns from
// there.
constexpr std::uint8_t kPersonsBuildCodes[] = {140, 141, 84, 27, 28, 29, 30, 162};
constexpr std::uint8_t kPersonsTransportCodes[] = {84, 27, 28, 29, 30, 162, 96};
constexpr std::uint8_t kPersonsStrategistCodes[] = {29, 81, 27, 28, 30, 162, 163, 14};
constexpr std::uint8_t kPersonsNobleRankCodes[] = {83, 22, 81, 27, 28, 29, 30, 14};
constexpr std::uint8_t kPersonsRewardCodes[] = {81, 83, 84, 27, 28, 29, 30, 162, 14};
constexpr std::uint8_t kPersonsBestowCodes[] = {81, 27, 28, 29, 30, 162, 84, 163, 14};
constexpr std::uint8_t kPersonsExecuteCodes[] = {81, 16, 27, 28, 29, 30, 162, 163, 14};
constexpr std::uint8_t kPersonsBanishCodes[] = {22, 16, 81, 27, 28, 29, 30, 163, 14};
// Many of the pages below share one build: a leading code from 27 to 30, then 22, the other three
// of that range in rising order, and 162. Here 29 leads, so 27, 28 and 30 follow.
constexpr std::uint8_t kPersonsPatrolCodes[] = {29, 22, 27, 28, 30, 162};
constexpr std::uint8_t kPersonsCommerceCodes[] = {30, 22, 27, 28, 29, 162};
constexpr std::uint8_t kPersonsCultivateCodes[] = {30, 22, 27, 28, 29, 162};
constexpr std::uint8_t kPersonsRepairCodes[] = {27, 22, 28, 29, 30, 162};
constexpr std::uint8_t kPersonsConscriptCodes[] = {27, 22, 28, 29, 30, 162};
constexpr std::uint8_t kPersonsTrainCodes[] = {28, 22, 27, 29, 30, 162};
constexpr std::uint8_t kPersonsBuyCodes[] = {30, 22, 27, 28, 29, 162};
constexpr std::uint8_t kPersonsSellCodes[] = {30, 22, 27, 28, 29, 162};
constexpr std::uint8_t kPersonsSummonCodes[] = {18, 14, 22, 27, 28, 29, 30, 175};
constexpr std::uint8_t kPersonsMoveCodes[] = {22, 83, 84, 27, 28, 29, 30, 162};
constexpr std::uint8_t kPersonsSearchCodes[] = {30, 22, 27, 28, 29, 162};
constexpr std::uint8_t kPersonsRecruit2Codes[] = {30, 22, 27, 28, 29, 162};
constexpr std::uint8_t kPersonsRecruit3Codes[] = {22, 81, 16, 14, 27, 28, 29, 30, 175};
constexpr std::uint8_t kPersonsFalseReportCodes[] = {29, 22, 27, 28, 30, 162};
constexpr std::uint8_t kPersonsDisturbCodes[] = {29, 22, 27, 28, 30, 162};
// The shared build with 149 put in after the leading 29; that code comes from the run on
// kPersonsPage12.
constexpr std::uint8_t kPersonsEncourageCodes[] = {29, 149, 22, 27, 28, 30, 162};
constexpr std::uint8_t kPersonsRescueCodes[] = {27, 22, 28, 29, 30, 162};
constexpr std::uint8_t kPersonsEstrangeCodes[] = {29, 22, 27, 28, 30, 162};
// Unlike the first estrange page this one adds 81, 16, 14 and 175 and has no 162, so the two are
// not interchangeable although their titles are equal.
constexpr std::uint8_t kPersonsEstrange2Codes[] = {29, 81, 16, 14, 22, 27, 28, 30, 175};
constexpr std::uint8_t kPersonsBurnCodes[] = {28, 22, 27, 29, 30, 162};
constexpr std::uint8_t kPersonsSeizeCodes[] = {28, 22, 27, 29, 30, 162};
constexpr std::uint8_t kPersonsRumourCodes[] = {29, 22, 27, 28, 30, 162};
constexpr std::uint8_t kPersonsGiveCodes[] = {30, 22, 27, 28, 29, 162};
constexpr std::uint8_t kPersonsRequestCodes[] = {30, 22, 27, 28, 29, 162};
constexpr std::uint8_t kPersonsRequest2Codes[] = {27, 28, 29, 30, 162, 81, 11, 14};
constexpr std::uint8_t kPersonsReturnCodes[] = {30, 22, 27, 28, 29, 162};
constexpr std::uint8_t kPersonsReturn2Codes[] = {27, 28, 29, 30, 162, 81, 11, 14};
constexpr std::uint8_t kPersonsPersuadeCodes[] = {30, 22, 27, 28, 29, 162};
// The place, withdraw and appear pages have the same codes, and each is a separate entry because
// IsFrontEndPersonPage looks them up one by one.
constexpr std::uint8_t kPersonsPlaceCodes[] = {10, 90, 27, 28, 29, 30, 162, 96};
constexpr std::uint8_t kPersonsWithdrawCodes[] = {10, 90, 27, 28, 29, 30, 162, 96};
constexpr std::uint8_t kPersonsAppearCodes[] = {10, 90, 27, 28, 29, 30, 162, 96};
constexpr std::uint8_t kPersonsChangeCodes[] = {9, 90, 91, 27, 28, 29, 30, 162, 96};
constexpr std::uint8_t kPersonsDeleteCodes[] = {9, 90, 91, 27, 28, 29, 30, 162, 96};
// The parents and affinity pages take the codes of the change page with 165 in place of 90.
constexpr std::uint8_t kPersonsParentsCodes[] = {9, 165, 91, 27, 28, 29, 30, 162, 96};
constexpr std::uint8_t kPersonsAffinityCodes[] = {9, 165, 91, 27, 28, 29, 30, 162, 96};
constexpr std::uint8_t kPersonsRulerCodes[] = {22, 83, 84, 27, 28, 29, 30, 162};
// The chancellor, marshal and protector pages hold the same nine codes in different orders. Codes
// 106 and 110 are the leading ones of kPersonsPage8 and kPersonsPage10.
constexpr std::uint8_t kPersonsChancellorCodes[] = {27, 30, 106, 110, 162, 28, 29, 83, 11};
constexpr std::uint8_t kPersonsMarshalCodes[] = {27, 106, 110, 162, 28, 29, 30, 83, 11};
constexpr std::uint8_t kPersonsProtectorCodes[] = {27, 28, 106, 110, 162, 29, 30, 83, 11};
constexpr std::uint8_t kPersonsHeirCodes[] = {30, 27, 28, 29, 162, 83, 81, 11};
// Three equal pages, each with its own index; the front end accepts all three.
constexpr std::uint8_t kPersonsOfficersCodes[] = {27, 28, 29, 30, 96, 26};
constexpr std::uint8_t kPersonsOfficers2Codes[] = {27, 28, 29, 30, 96, 26};
constexpr std::uint8_t kPersonsOfficers3Codes[] = {27, 28, 29, 30, 96, 26};
// Shorter than the other ruler page, without 22, 83 and 84. Of the two, IsFrontEndPersonPage asks
// for the one at kPersonRuler2Page.
constexpr std::uint8_t kPersonsRuler2Codes[] = {27, 28, 29, 30, 162};
// There are 54 entries, numbered 0 to 53 in the order of the code arrays above, and the PersonPage
// constants must name the same positions. For example, place is 38, the three officers pages are
// 50 to 52 and the second ruler page is 53.
const ListColumnPage kPersonsExtra[] = {
    {kPersonsRecruitCodes, "\xb5\x6e\xb1\x65"},       // 登庸
    {kPersonsCampaignCodes, "\xa5\x58\xa9\xba"},      // 出征
    {kPersonsBuildCodes, "\xab\xd8\xb3\x5d"},         // 建設
    {kPersonsTransportCodes, "\xbf\xe9\xb0\x65"},     // 輸送
    {kPersonsStrategistCodes, "\xad\x78\xae\x76"},    // 軍師
    {kPersonsNobleRankCodes, "\xc0\xef\xa6\xec"},     // 爵位
    {kPersonsRewardCodes, "\xbd\xc7\xbc\xfa"},        // 褒獎
    {kPersonsBestowCodes, "\xb1\xc2\xbb\x50"},        // 授與
    {kPersonsExecuteCodes, "\xb3\x42\xb1\xd9"},       // 處斬
    {kPersonsBanishCodes, "\xac\x79\xa9\xf1"},        // 流放
    {kPersonsPatrolCodes, "\xa8\xb5\xb9\xee"},        // 巡察
    {kPersonsCommerceCodes, "\xb0\xd3\xb7\x7e"},      // 商業
    {kPersonsCultivateCodes, "\xb6\x7d\xbe\xc1"},     // 開墾
    {kPersonsRepairCodes, "\xad\xd7\xbf\x76"},        // 修築
    {kPersonsConscriptCodes, "\xbc\x78\xa7\x4c"},     // 徵兵
    {kPersonsTrainCodes, "\xb0\x56\xbd\x6d"},         // 訓練
    {kPersonsBuyCodes, "\xb6\x52\xb6\x69"},           // 買進
    {kPersonsSellCodes, "\xbd\xe6\xa5\x58"},          // 賣出
    {kPersonsSummonCodes, "\xa5\x6c\xa8\xd3"},        // 召來
    {kPersonsMoveCodes, "\xb2\xbe\xb0\xca"},          // 移動
    {kPersonsSearchCodes, "\xb1\xb4\xaf\xc1"},        // 探索
    {kPersonsRecruit2Codes, "\xb5\x6e\xb1\x65"},      // 登庸
    {kPersonsRecruit3Codes, "\xb5\x6e\xb1\x65"},      // 登庸
    {kPersonsFalseReportCodes, "\xb0\xb0\xb3\xf8"},   // 偽報
    {kPersonsDisturbCodes, "\xc2\x5a\xb6\xc3"},       // 擾亂
    {kPersonsEncourageCodes, "\xbf\x45\xc0\x79"},     // 激勵
    {kPersonsRescueCodes, "\xb1\xcf\xb4\xa9"},        // 救援
    {kPersonsEstrangeCodes, "\xc2\xf7\xb6\xa1"},      // 離間
    {kPersonsEstrange2Codes, "\xc2\xf7\xb6\xa1"},     // 離間
    {kPersonsBurnCodes, "\xbf\x4e\xa6\x69"},          // 燒夷
    {kPersonsSeizeCodes, "\xb9\xdc\xa8\xfa"},         // 奪取
    {kPersonsRumourCodes, "\xac\x79\xa8\xa5"},        // 流言
    {kPersonsGiveCodes, "\xc3\xd8\xbb\x50"},          // 贈與
    {kPersonsRequestCodes, "\xbd\xd0\xa8\x44"},       // 請求
    {kPersonsRequest2Codes, "\xbd\xd0\xa8\x44"},      // 請求
    {kPersonsReturnCodes, "\xa5\xe6\xc1\xd9"},        // 交還
    {kPersonsReturn2Codes, "\xa5\xe6\xc1\xd9"},       // 交還
    {kPersonsPersuadeCodes, "\xc4\x55\xad\xb0"},      // 勸降
    {kPersonsPlaceCodes, "\xb0\x74\xb8\x6d"},         // 配置
    {kPersonsWithdrawCodes, "\xa8\xfa\xae\xf8"},      // 取消
    {kPersonsAppearCodes, "\xb5\x6e\xb3\xf5"},        // 登場
    {kPersonsChangeCodes, "\xc5\xdc\xa7\xf3"},        // 變更
    {kPersonsDeleteCodes, "\xab\x64\xb0\xa3"},        // 削除
    {kPersonsParentsCodes, "\xc2\xf9\xbf\xcb"},       // 雙親
    {kPersonsAffinityCodes, "\xac\xdb\xa9\xca"},      // 相性
    {kPersonsRulerCodes, "\xa7\x67\xa5\x44"},         // 君主
    {kPersonsChancellorCodes, "\xac\xdb\xb0\xea"},    // 相國
    {kPersonsMarshalCodes, "\xa4\xb8\xab\xd3"},       // 元帥
    {kPersonsProtectorCodes, "\xb3\xa3\xc5\x40"},     // 都護
    {kPersonsHeirCodes, "\xc4\x7e\xa9\xd3\xa4\x48"},  // 繼承人
    {kPersonsOfficersCodes, "\xaa\x5a\xb1\x4e"},      // 武將
    {kPersonsOfficers2Codes, "\xaa\x5a\xb1\x4e"},     // 武將
    {kPersonsOfficers3Codes, "\xaa\x5a\xb1\x4e"},     // 武將
    {kPersonsRuler2Codes, "\xa7\x67\xa5\x44"},        // 君主
};

// NobleRanks.
constexpr std::uint8_t kNobleRanksPage0[] = {9, 4, 5, 10, 11, 12, 13, 14};
constexpr std::uint8_t kNobleRanksPage1[] = {8};
const ListColumnPage kNobleRanksPages[] = {
    {kNobleRanksPage0, "\xaf\x53\xbc\x78"},  // 特徵
    {kNobleRanksPage1, "\xbb\xa1\xa9\xfa"},  // 說明
};

// Units.
constexpr std::uint8_t kUnitsPage0[] = {33, 34, 26, 29, 30};
constexpr std::uint8_t kUnitsPage1[] = {12, 13, 18, 15, 42, 41};
constexpr std::uint8_t kUnitsPage2[] = {60, 61, 62, 63, 64};
// The codes on the water page are those on the land page plus five: 60 to 64 there, 65 to 69 here.
constexpr std::uint8_t kUnitsPage3[] = {65, 66, 67, 68, 69};
constexpr std::uint8_t kUnitsPage4[] = {20, 24, 43, 44, 45, 46, 70};
const ListColumnPage kUnitsPages[] = {
    {kUnitsPage0, "\xa9\xd2\xc4\xdd"},  // 所屬
    {kUnitsPage1, "\xbe\xd4\xa4\x4f"},  // 戰力
    {kUnitsPage2, "\xb3\xb0\xa4\x57"},  // 陸上
    {kUnitsPage3, "\xa4\xf4\xa4\x57"},  // 水上
    {kUnitsPage4, "\xa9\x52\xa5\x4f"},  // 命令
};
constexpr std::uint8_t kUnitsFalseReportCodes[] = {39, 33, 12, 18, 15, 50};
// This differs from the false report page in the leading code alone, 38 instead of 39.
constexpr std::uint8_t kUnitsDisturbCodes[] = {38, 33, 12, 18, 15, 50};
constexpr std::uint8_t kUnitsEncourageCodes[] = {15, 18, 12, 34, 50};
constexpr std::uint8_t kUnitsRescueCodes[] = {12, 49, 18, 15, 34, 50};
// Numbered like the other extra tables: false report is 0, disturb 1, encourage 2 and rescue 3.
const ListColumnPage kUnitsExtra[] = {
    {kUnitsFalseReportCodes, "\xb0\xb0\xb3\xf8"},  // 偽報
    {kUnitsDisturbCodes, "\xc2\x5a\xb6\xc3"},      // 擾亂
    {kUnitsEncourageCodes, "\xbf\x45\xc0\x79"},    // 激勵
    {kUnitsRescueCodes, "\xb1\xcf\xb4\xa9"},       // 救援
};

// Formations.
constexpr std::uint8_t kFormationsPage0[] = {3, 4, 5, 6, 7, 15};
constexpr std::uint8_t kFormationsPage1[] = {18};
constexpr std::uint8_t kFormationsPage2[] = {17};
const ListColumnPage kFormationsPages[] = {
    {kFormationsPage0, "\xaf\x53\xbc\x78"},  // 特徵
    {kFormationsPage1, "\xae\xc4\xaa\x47"},  // 效果
    {kFormationsPage2, "\xbb\xa1\xa9\xfa"},  // 說明
};

// MapObjects.
constexpr std::uint8_t kMapObjectsPage0[] = {1, 2, 3, 5, 4};
// The codes on this page are not in numeric order, 5 coming before 4; sorting the array would
// change the sequence handed to the dialog.
const ListColumnPage kMapObjectsPages[] = {
    {kMapObjectsPage0, "\xa9\xd2\xc4\xdd"},  // 所屬
};

// Ships.
constexpr std::uint8_t kShipsPage0[] = {3, 4, 5, 6, 7, 15};
constexpr std::uint8_t kShipsPage1[] = {18};
constexpr std::uint8_t kShipsPage2[] = {17};
// Ships list the same class as formations, with equal codes on equal pages. The kinds part ways in
// Kinds(), through the dialog id, the titles and the first column, 19 here against 1.
const ListColumnPage kShipsPages[] = {
    {kShipsPage0, "\xaf\x53\xbc\x78"},  // 特徵
    {kShipsPage1, "\xae\xc4\xaa\x47"},  // 效果
    {kShipsPage2, "\xbb\xa1\xa9\xfa"},  // 說明
};

// Fills one table entry. The entry keeps a pointer to the type_info and a view of the page array,
// so both must outlive it; typeid results and the file-level arrays do. pages must not be empty,
// since front() on an empty span is undefined.
ListKindInfo Kind(const std::type_info& listClass, int capacity, std::uint32_t dialogId,
                  int firstColumn, std::span<const ListColumnPage> pages, const char* pickerTitle,
                  const char* listTitle, ListStillKind still, bool mapButtonEndsPick) {
    ListKindInfo kind;
    kind.listClass = &listClass;
    kind.capacity = capacity;
    kind.setup.title = pickerTitle;
    kind.setup.dialogId = dialogId;
    kind.setup.columns = pages.front().codes;
    // The first column is given apart from the pages, and no page of the same kind lists its code
    // again: cities pass 27, which is absent from their pages and extra pages alike.
    kind.setup.firstColumn = firstColumn;
    kind.setup.pages = pages;
    kind.listTitle = listTitle;
    kind.still = still;
    kind.mapButtonEndsPick = mapButtonEndsPick;
    return kind;
}

// Built on the first call and constant afterwards, so references and pointers into it stay good
// for the rest of the run. The place in the list is the kind number, from 0 for regional buildings
// to 15 for ships. Inserting a kind in the middle would shift the cases in GetExtraPages and the
// list kind constants as well.
const std::array<ListKindInfo, kListKindCount>& Kinds() {
    // The picker's title is passed before the list's, while the trailing comments read the other
    // way round, list title first. Three classes serve two kinds each: 0 and 1, 3 and 5, 13 and
    // 15. The map button ends the pick for kinds 0, 1, 12 and 14.
    static const std::array<ListKindInfo, kListKindCount> kinds = {
        Kind(typeid(CChiikiBuildingList), 200, 440, 15, kRegionalBuildingsPages,
             "\xbf\xef\xbe\xdc\xb3\x5d\xac\x49", "\xa4\x75\xa7\x40\xaa\xab\xa4\x40\xc4\xfd",
             ListStillKind::kNone, true),  // 工作物一覽 選擇設施
        Kind(typeid(CChiikiBuildingList), 250, 435, 100, kRegionsPages,
             "\xbf\xef\xbe\xdc\xa6\x61\xb0\xec", "\xa6\x61\xb0\xec\xa4\x40\xc4\xfd",
             ListStillKind::kNone, true),  // 地域一覽 選擇地域
        Kind(typeid(CCityList), 50, 430, 27, kCitiesPages, "\xbf\xef\xbe\xdc\xb3\xa3\xa5\xab",
             "\xb3\xa3\xa5\xab\xa4\x40\xc4\xfd", ListStillKind::kNone, false),  // 都市一覽 選擇都市
        Kind(typeid(CForceList), 50, 425, 4, kCorpsPages, "\xbf\xef\xbe\xdc\xad\x78\xb9\xce",
             "\xad\x78\xb9\xce\xa4\x40\xc4\xfd", ListStillKind::kNone, false),  // 軍團一覽 選擇軍團
        Kind(typeid(CFixedBuildingList), 17, 466, 1, kFixedBuildingsPages,
             "\xbf\xef\xbe\xdc\xa4\x75\xa7\x40\xaa\xab", "\xa4\x75\xa7\x40\xaa\xab\xa4\x40\xc4\xfd",
             ListStillKind::kFixedBuilding, false),  // 工作物一覽 選擇工作物
        Kind(typeid(CForceList), 50, 420, 2, kForcesPages, "\xbf\xef\xbe\xdc\xb6\xd5\xa4\x4f",
             "\xb6\xd5\xa4\x4f\xa4\x40\xc4\xfd", ListStillKind::kNone, false),  // 勢力一覽 選擇勢力
        Kind(typeid(CHeihouList), 41, 405, 1, kTacticsPages, "\xbf\xef\xbe\xdc\xa7\x4c\xaa\x6b",
             "\xa7\x4c\xaa\x6b\xa4\x40\xc4\xfd", ListStillKind::kNone, false),  // 兵法一覽 選擇兵法
        Kind(typeid(CItemList), 120, 445, 1, kItemsPages, "\xbf\xef\xbe\xdc\xc4\x5f\xaa\xab",
             "\xc4\x5f\xaa\xab\xa4\x40\xc4\xfd", ListStillKind::kItem, false),  // 寶物一覽 選擇寶物
        Kind(typeid(CKanshakuList), 9, 455, 1, kOfficialRanksPages,
             "\xbf\xef\xbe\xdc\xa9\x78\xc0\xef", "\xa9\x78\xc0\xef\xa4\x40\xc4\xfd",
             ListStillKind::kNone, false),  // 官爵一覽 選擇官爵
        Kind(typeid(CKokugouList), 20, 450, 1, kStateTitlesPages,
             "\xbf\xef\xbe\xdc\xb0\xea\xb8\xb9", "\xb0\xea\xb8\xb9\xa4\x40\xc4\xfd",
             ListStillKind::kNone, false),  // 國號一覽 選擇國號
        Kind(typeid(CPersonList), 800, 400, 3, kPersonsPages, "\xbf\xef\xbe\xdc\xaa\x5a\xb1\x4e",
             "\xaa\x5a\xb1\x4e\xa4\x40\xc4\xfd", ListStillKind::kFace, false),  // 武將一覽 選擇武將
        Kind(typeid(CShakuiList), 77, 460, 1, kNobleRanksPages, "\xbf\xef\xbe\xdc\xc0\xef\xa6\xec",
             "\xc0\xef\xa6\xec\xa4\x40\xc4\xfd", ListStillKind::kNone, false),  // 爵位一覽 選擇爵位
        Kind(typeid(CUnitList), 800, 415, 11, kUnitsPages, "\xbf\xef\xbe\xdc\xb3\xa1\xb6\xa4",
             "\xb3\xa1\xb6\xa4\xa4\x40\xc4\xfd", ListStillKind::kNone, true),  // 部隊一覽 選擇部隊
        Kind(typeid(CJinkeiList), 28, 465, 1, kFormationsPages, "\xbf\xef\xbe\xdc\xb0\x7d\xa7\xce",
             "\xb0\x7d\xa7\xce\xa4\x40\xc4\xfd", ListStillKind::kFormation,
             false),  // 陣形一覽 選擇陣形
        Kind(typeid(CMapObjectList), 1050, 467, 0, kMapObjectsPages,
             "\xbf\xef\xbe\xdc\xb9\xef\xb6\x48", "\xb9\xef\xb6\x48\xa4\x40\xc4\xfd",
             ListStillKind::kNone, true),  // 對象一覽 選擇對象
        Kind(typeid(CJinkeiList), 28, 468, 19, kShipsPages, "\xbf\xef\xbe\xdc\xb2\xee",
             "\xb2\xee\xa4\x40\xc4\xfd", ListStillKind::kFormation, false),  // 船一覽 選擇船
    };
    return kinds;
}

// The aptitude pages "步兵" to "策略" of the person list.
constexpr std::size_t kFirstAptitudePage = 4;

// The person setup cut down to the aptitude pages. It is a copy, so the entry in Kinds() keeps its
// thirteen pages; title, dialog id and first column carry over unchanged.
const ListDlgSetup& FrontEndPersonSetup() {
    static const ListDlgSetup setup = [] {
        ListDlgSetup s = Kinds()[kPersonListKind].setup;
        // Page numbers within this setup start again at 0, which is page 4 of the full list. Nine
        // pages remain.
        s.pages = s.pages.subspan(kFirstAptitudePage);
        // The copied columns still point at the codes of the dropped first page. Without this step
        // the dialog would start on 27, 28, 29 and so on instead of 98, 121, 122, 123.
        s.columns = s.pages.front().codes;
        return s;
    }();
    return setup;
}

// One remembered position per kind, not per dialog: two dialogs of the same kind share it and the
// last one to store wins. All start as an empty ListPosition, the value ResetListPosition puts
// back.
std::array<ListPosition, kListKindCount> positions{};

// Reads one value of the record being sorted. A record that is not valid counts as 0, so the sort
// keys still get a number; the context itself is dereferenced unchecked and must not be null.
int Param(ListContext* context, int code) {
    return IsValidData(context->item) ? context->item->GetParam(code) : 0;
}

}  // namespace

// Gives nullptr for a kind outside the table. The position functions and IsListOfKind use that
// result as their range check, so it must stay at least as strict as the size of positions.
const ListKindInfo* FindListKind(int kind) {
    if (kind < 0 || kind >= kListKindCount) {
        return nullptr;
    }
    return &Kinds()[static_cast<std::size_t>(kind)];
}

// The class must match exactly, so a class derived from the listed one does not count. A true
// answer does not single out a kind either: a CForceList passes for both 3 and 5.
bool IsListOfKind(int kind, const CKeldDataList& list) {
    const ListKindInfo* info = FindListKind(kind);
    return info != nullptr && typeid(list) == *info->listClass;
}

// The case numbers are the positions in Kinds(). Kinds without extra pages and numbers outside the
// table both end in the empty span, so callers need no check of their own before asking for its
// size.
std::span<const ListColumnPage> GetExtraPages(int kind) {
    switch (kind) {
        case 0:
            return kRegionalBuildingsExtra;
        case 1:
            return kRegionsExtra;
        case 2:
            return kCitiesExtra;
        case 3:
            return kCorpsExtra;
        case 5:
            return kForcesExtra;
        case 10:
            return kPersonsExtra;
        case 12:
            return kUnitsExtra;
        default:
            return {};
    }
}

// The pointer leads into a static table and is the same on each call with the same arguments.
// IsFrontEndPage and IsFrontEndPersonPage depend on that when they compare addresses.
const ListColumnPage* GetExtraPage(int kind, int page) {
    const std::span<const ListColumnPage> pages = GetExtraPages(kind);
    // The test for a negative page comes before the cast, which would turn -1 into a huge unsigned
    // number. With an empty span any page is out of range, so GetExtraPage(4, 0) is nullptr.
    if (page < 0 || static_cast<std::size_t>(page) >= pages.size()) {
        return nullptr;
    }
    return &pages[static_cast<std::size_t>(page)];
}

// Compares addresses, so a caller must pass the pointer it got from GetExtraPage; a copy of the
// page with the same codes and title gives false.
bool IsFrontEndPersonPage(const ListColumnPage* page) {
    static constexpr PersonPage kFrontEnd[] = {
        kPersonPlacePage,     kPersonWithdrawPage,  kPersonAppearPage,   kPersonChangePage,
        kPersonDeletePage,    kPersonParentsPage,   kPersonAffinityPage, kPersonOfficersPage,
        kPersonOfficers2Page, kPersonOfficers3Page, kPersonRuler2Page,
    };
    // The null test is needed because GetExtraPage answers nullptr for a missing page, and a null
    // argument would then equal it.
    return page != nullptr && std::ranges::any_of(kFrontEnd, [page](PersonPage p) {
               return page == GetExtraPage(kPersonListKind, p);
           });
}

// Kinds other than cities, forces and persons have no front-end pages and give false. As with
// persons, the page is matched by address, which is why it must come from the table of the same
// kind.
bool IsFrontEndPage(int kind, const ListColumnPage* page) {
    // Same reason as in the person test: null must not match a page that the lookup fails to find.
    if (page == nullptr) {
        return false;
    }
    switch (kind) {
        case kCityListKind:
            return page == GetExtraPage(kind, kCityLocationPage) ||
                   page == GetExtraPage(kind, kCityPlacementPage);
        case kForceListKind:
            return page == GetExtraPage(kind, kForceChoosePage);
        case kPersonListKind:
            return IsFrontEndPersonPage(page);
        default:
            return false;
    }
}

const ListDlgSetup& GetFrontEndPersonSetup() {
    return FrontEndPersonSetup();
}

// An unknown kind yields a default position instead of reading outside the array, so the caller
// cannot tell it from a kind that has nothing stored.
ListPosition GetListPosition(int kind) {
    return FindListKind(kind) != nullptr ? positions[static_cast<std::size_t>(kind)]
                                         : ListPosition{};
}

// An unknown kind is ignored without notice; the check also guards the index.
void SetListPosition(int kind, const ListPosition& position) {
    if (FindListKind(kind) != nullptr) {
        positions[static_cast<std::size_t>(kind)] = position;
    }
}

void ResetListPosition(int kind) {
    SetListPosition(kind, ListPosition{});
}

// Higher rows get smaller keys, and within a row the key grows with the column. Row 3, column 40
// gives (15 - 3) * 1048576 + 40 = 12582952, while row 4, column 0 gives 11534336 and comes earlier
// in rising order. An invalid record reads as row 0, column 0 and gets 15728640.
int CityMapSortKey(ListContext* context) {
    return ((kCityMapRows - Param(context, kCityMapRowCode)) << kCityMapRowShift) +
           Param(context, kCityMapColumnCode);
}

// Groups items by kind and orders them inside it: kind 2 with order 5 gives 2 * 1024 + 5 = 2053,
// below the 3072 where kind 3 begins. An invalid record gets key 0.
int ItemKindSortKey(ListContext* context) {
    return (Param(context, kItemKindCode) << kItemKindShift) + Param(context, kItemOrderCode);
}
