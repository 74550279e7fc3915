#pragma once
// The sixteen kinds of list dialog. For each: the data list it shows (its
// exact class: a list of a derived class is a different list), the rows it
// can hold, its set-up (picker title, dialog id, first column, column
// pages), its title in browse mode, its still, and the pages its callers
// may put before its own. Each kind keeps its place between openings for
// the whole run. Two sort keys of the kinds' records serve other dialogs.

#include <span>
#include <typeinfo>

#include "game/world/records/data_list.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/lists/list_base_dlg.h"

enum ListKind : int {
    kRegionalBuildingListKind = 0,
    kRegionListKind = 1,
    kCityListKind = 2,
    kCorpsListKind = 3,
    kFixedBuildingListKind = 4,
    kForceListKind = 5,
    kTacticListKind = 6,
    kItemListKind = 7,
    kOfficialRankListKind = 8,
    kStateTitleListKind = 9,
    kPersonListKind = 10,
    kNobleRankListKind = 11,
    kUnitListKind = 12,
    kFormationListKind = 13,
    kMapObjectListKind = 14,
    kShipListKind = 15,
    kListKindCount = 16,
};

// The picture a kind shows beside its rows for the record under the focus.
enum class ListStillKind { kNone, kFace, kItem, kFixedBuilding, kFormation };

struct ListKindInfo {
    // The data list the kind accepts, compared by exact class.
    const std::type_info* listClass = nullptr;
    int capacity = 0;
    ListDlgSetup setup;
    // The title in browse mode.
    const char* listTitle = nullptr;
    ListStillKind still = ListStillKind::kNone;
    // With the Map button enabled it ends the pick, so the caller can
    // switch to picking on the main map.
    bool mapButtonEndsPick = false;
};

// Null outside 0..15.
const ListKindInfo* FindListKind(int kind);
// Whether the list is of exactly the kind's data-list class.
bool IsListOfKind(int kind, const CKeldDataList& list);

// The pages kept for the callers, in the order they are stored; a page is
// known by its identity, never by its name.
enum RegionalBuildingPage : int {
    kRegionalBuildingTransportPage,  // 輸送
    kRegionalBuildingEntrustPage,    // 委任
    kRegionalBuildingMovePage,       // 移動
    kRegionalBuildingBurnPage,       // 燒夷
    kRegionalBuildingSeizePage,      // 奪取
    kRegionalBuildingRequestPage,    // 請求
};
enum RegionPage : int {
    kRegionSearchPage,  // 探索
};
enum CityPage : int {
    kCityEntrustPage,    // 委任
    kCityLocationPage,   // 所在
    kCityPlacementPage,  // 配置
};
enum CorpsPage : int {
    kCorpsEntrustPage,  // 委任
};
enum ForcePage : int {
    kForceEntrustPage,   // 委任
    kForceRumourPage,    // 流言
    kForceRumour2Page,   // 流言
    kForceRequestPage,   // 請求
    kForceGivePage,      // 贈與
    kForcePersuadePage,  // 勸降
    kForceChoosePage,    // 選擇
    kForceChoose2Page,   // 選擇
};
enum PersonPage : int {
    kPersonRecruitPage,      // 登庸
    kPersonCampaignPage,     // 出征
    kPersonBuildPage,        // 建設
    kPersonTransportPage,    // 輸送
    kPersonStrategistPage,   // 軍師
    kPersonNobleRankPage,    // 爵位
    kPersonRewardPage,       // 褒獎
    kPersonBestowPage,       // 授與
    kPersonExecutePage,      // 處斬
    kPersonBanishPage,       // 流放
    kPersonPatrolPage,       // 巡察
    kPersonCommercePage,     // 商業
    kPersonCultivatePage,    // 開墾
    kPersonRepairPage,       // 修築
    kPersonConscriptPage,    // 徵兵
    kPersonTrainPage,        // 訓練
    kPersonBuyPage,          // 買進
    kPersonSellPage,         // 賣出
    kPersonSummonPage,       // 召來
    kPersonMovePage,         // 移動
    kPersonSearchPage,       // 探索
    kPersonRecruit2Page,     // 登庸
    kPersonRecruit3Page,     // 登庸
    kPersonFalseReportPage,  // 偽報
    kPersonDisturbPage,      // 擾亂
    kPersonEncouragePage,    // 激勵
    kPersonRescuePage,       // 救援
    kPersonEstrangePage,     // 離間
    kPersonEstrange2Page,    // 離間
    kPersonBurnPage,         // 燒夷
    kPersonSeizePage,        // 奪取
    kPersonRumourPage,       // 流言
    kPersonGivePage,         // 贈與
    kPersonRequestPage,      // 請求
    kPersonRequest2Page,     // 請求
    kPersonReturnPage,       // 交還
    kPersonReturn2Page,      // 交還
    kPersonPersuadePage,     // 勸降
    kPersonPlacePage,        // 配置
    kPersonWithdrawPage,     // 取消
    kPersonAppearPage,       // 登場
    kPersonChangePage,       // 變更
    kPersonDeletePage,       // 削除
    kPersonParentsPage,      // 雙親
    kPersonAffinityPage,     // 相性
    kPersonRulerPage,        // 君主
    kPersonChancellorPage,   // 相國
    kPersonMarshalPage,      // 元帥
    kPersonProtectorPage,    // 都護
    kPersonHeirPage,         // 繼承人
    kPersonOfficersPage,     // 武將
    kPersonOfficers2Page,    // 武將
    kPersonOfficers3Page,    // 武將
    kPersonRuler2Page,       // 君主
};
enum UnitPage : int {
    kUnitFalseReportPage,  // 偽報
    kUnitDisturbPage,      // 擾亂
    kUnitEncouragePage,    // 激勵
    kUnitRescuePage,       // 救援
};

// The kind's pages for its callers; empty for a kind without any.
std::span<const ListColumnPage> GetExtraPages(int kind);
// Null outside the kind's pages.
const ListColumnPage* GetExtraPage(int kind, int page);

// The person pages of the front-end screens; with one of them the person
// list offers only it and the aptitude pages.
bool IsFrontEndPersonPage(const ListColumnPage* page);
// Whether the page puts the kind in the front end's skin: the city pages
// "所在" and "配置", the first force page "選擇", the front-end person pages.
bool IsFrontEndPage(int kind, const ListColumnPage* page);
// The person list's set-up with the aptitude pages alone.
const ListDlgSetup& GetFrontEndPersonSetup();

// The place each kind keeps between openings; reset, the next opening
// starts at the top.
ListPosition GetListPosition(int kind);
void SetListPosition(int kind, const ListPosition& position);
void ResetListPosition(int kind);

// Key functions: cities by their place on the small map (15 minus code 18
// shifted left by 20, plus code 31); items by kind (code 5 shifted left by
// 10, plus code 9).
int CityMapSortKey(ListContext* context);
int ItemKindSortKey(ListContext* context);
