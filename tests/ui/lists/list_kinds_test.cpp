// The sixteen kinds of list dialog: their table, their pages and skins,
// the place each keeps, the map button's pick, the city and force lists'
// map view with its summary panel and "FlagData" bit, the city list's
// rule for entrusting, and the two sort keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "game/world/files/game_options.h"
#include "game/world/lists/person_list.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/full_world.h"
#include "tests/fixtures/memory_options.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/list_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/lists/city_list_dlg.h"
#include "ui/lists/list_kinds.h"
#include "ui/lists/map_list_dlg.h"
#include "ui/pictures/main_map_view.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::Scripted;

namespace {

// Big5 bytes of the titles the tests name.
constexpr const char* kPersonListTitle = "\xaa\x5a\xb1\x4e\xa4\x40\xc4\xfd";  // 武將一覽
constexpr const char* kPickPersonTitle = "\xbf\xef\xbe\xdc\xaa\x5a\xb1\x4e";  // 選擇武將

TEST(ListKindTable, KindsCarryTheirListClassRowsIdsTitlesAndFirstColumn) {
    // The class is held as a reference because std::type_info cannot be copied. The objects typeid
    // gives last for the whole program, so the reference stays valid.
    struct Case {
        int kind;
        const std::type_info& list;
        int capacity;
        std::uint32_t dialogId;
        int firstColumn;
        std::size_t pages;
    };
    const Case cases[] = {
        {kRegionalBuildingListKind, typeid(CChiikiBuildingList), 200, 440, 15, 2},
        {kRegionListKind, typeid(CChiikiBuildingList), 250, 435, 100, 3},
        {kCityListKind, typeid(CCityList), 50, 430, 27, 5},
        {kCorpsListKind, typeid(CForceList), 50, 425, 4, 4},
        {kPersonListKind, typeid(CPersonList), 800, 400, 3, 13},
        {kUnitListKind, typeid(CUnitList), 800, 415, 11, 5},
        {kMapObjectListKind, typeid(CMapObjectList), 1050, 467, 0, 1},
        {kShipListKind, typeid(CJinkeiList), 28, 468, 19, 3},
    };
    // Besides the plain values, the loop compares data pointers: the starting columns have to be
    // the very storage of the first page's codes, and an equal copy would fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const ListKindInfo* info = FindListKind(c.kind);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(*info->listClass, c.list);
        EXPECT_EQ(info->capacity, c.capacity);
        EXPECT_EQ(info->setup.dialogId, c.dialogId);
        EXPECT_EQ(info->setup.firstColumn, c.firstColumn);
        EXPECT_EQ(info->setup.pages.size(), c.pages);
        // The first columns shown are the first page's.
        EXPECT_EQ(info->setup.columns.data(), info->setup.pages[0].codes.data());
    }
    const ListKindInfo* persons = FindListKind(kPersonListKind);
    EXPECT_STREQ(persons->listTitle, kPersonListTitle);
    EXPECT_STREQ(persons->setup.title, kPickPersonTitle);
    // kListKindCount is one past the last kind. Both ends of the range answer null, so a caller
    // with an unchecked kind has to test the result.
    EXPECT_EQ(FindListKind(kListKindCount), nullptr);
    EXPECT_EQ(FindListKind(-1), nullptr);
}

TEST(ListKindTable, AListIsOfAKindOnlyByItsExactClass) {
    CCityList cities;
    CChiikiBuildingList regions;
    // Two kinds share the regional building class, so a list's class alone does not tell its kind;
    // it can only confirm a kind already known.
    EXPECT_TRUE(IsListOfKind(kRegionListKind, regions));
    EXPECT_TRUE(IsListOfKind(kRegionalBuildingListKind, regions));
    EXPECT_FALSE(IsListOfKind(kRegionListKind, cities));
    EXPECT_TRUE(IsListOfKind(kCityListKind, cities));
    CJinkeiList formations;
    EXPECT_TRUE(IsListOfKind(kShipListKind, formations));
    EXPECT_FALSE(IsListOfKind(kListKindCount, formations));
}

TEST(ListKindTable, PagesAreKnownByIdentityNotByName) {
    // Two pages of the same name and codes: only the first "選擇" is the
    // front end's.
    const ListColumnPage* choose = GetExtraPage(kForceListKind, kForceChoosePage);
    // Both pages are fetched by index and compared as pointers. A copy of a page, even with equal
    // contents, would not be recognised as the front end's.
    const ListColumnPage* choose2 = GetExtraPage(kForceListKind, kForceChoose2Page);
    ASSERT_NE(choose, nullptr);
    ASSERT_NE(choose2, nullptr);
    EXPECT_STREQ(choose->name, choose2->name);
    EXPECT_TRUE(IsFrontEndPage(kForceListKind, choose));
    EXPECT_FALSE(IsFrontEndPage(kForceListKind, choose2));
    // The second "君主" is the front end's, the first is not.
    EXPECT_TRUE(IsFrontEndPersonPage(GetExtraPage(kPersonListKind, kPersonRuler2Page)));
    EXPECT_FALSE(IsFrontEndPersonPage(GetExtraPage(kPersonListKind, kPersonRulerPage)));
    // The count runs over the stored pages by address. The lambda takes each page by reference for
    // that reason: a page taken by value would have another address and count as no front end
    // page.
    const int frontEnd = static_cast<int>(std::ranges::count_if(
        GetExtraPages(kPersonListKind),
        [](const ListColumnPage& page) { return IsFrontEndPersonPage(&page); }));
    EXPECT_EQ(frontEnd, 11);
    EXPECT_TRUE(IsFrontEndPage(kCityListKind, GetExtraPage(kCityListKind, kCityLocationPage)));
    EXPECT_TRUE(IsFrontEndPage(kCityListKind, GetExtraPage(kCityListKind, kCityPlacementPage)));
    EXPECT_FALSE(IsFrontEndPage(kCityListKind, GetExtraPage(kCityListKind, kCityEntrustPage)));
    // A person page is no city page.
    EXPECT_FALSE(IsFrontEndPage(kCityListKind, GetExtraPage(kPersonListKind, kPersonPlacePage)));
    // An index without a page answers null, and a kind without extra pages answers an empty range,
    // so callers can loop over the range without a special case.
    EXPECT_EQ(GetExtraPage(kCityListKind, 3), nullptr);
    EXPECT_TRUE(GetExtraPages(kItemListKind).empty());
}

// A record whose parameters a test sets: codes and params run in parallel, so params[i] answers
// codes[i]. A code not listed answers 0, and params must be at least as long as codes.
struct KeyRecord : listtest::ListRecord {
    int GetParam(int code) const override {
        const auto it = std::ranges::find(codes, code);
        return it != codes.end() ? params[static_cast<std::size_t>(it - codes.begin())] : 0;
    }
    std::vector<int> codes;
    std::vector<int> params;
};

TEST(ListKindTable, SortKeysOfCitiesByMapPlaceAndItemsByKind) {
    KeyRecord city;
    city.codes = {18, 31};
    city.params = {3, 500};
    ListContext context;
    context.item = &city;
    // The parameter of code 18 is the high part and that of code 31 the low part: 3 x 4,194,304 +
    // 500 = 12,583,412. Cities therefore sort by the first and, within it, by the second.
    EXPECT_EQ(CityMapSortKey(&context), 12'583'412);
    KeyRecord item;
    item.codes = {5, 9};
    item.params = {2, 7};
    context.item = &item;
    // Here code 5 is weighted by 1,024: 2 x 1,024 + 7 = 2,055. A weight of 128 would give 263,
    // which the next check rules out.
    EXPECT_EQ(ItemKindSortKey(&context), 2'055);
    // Not code 5 x 128.
    EXPECT_NE(ItemKindSortKey(&context), 2 * 128 + 7);
}

class ListKindDlgTest : public KeldDlgTest {
protected:
    static void Command(CKeldDlg& dialog, int id) { Send(dialog, WM_COMMAND, id); }
};

TEST_F(ListKindDlgTest, PersonPagesTakeTwoTabRowsAndAFrontEndPageTheAptitudesInTheAlternateSkin) {
    // The world comes first because SelectAll fills the list from its records. Declared first, it
    // is also destroyed last, after the list and the dialogs that point into it.
    fixtures::FullWorld world(5);
    CPersonList persons;
    persons.SelectAll();
    ASSERT_GT(persons.GetCount(), 0);
    CKindListDlg normal(kPersonListKind, persons, 1, 0, 0, nullptr);
    EXPECT_EQ(normal.GetPageCount(), 13);
    EXPECT_NE(normal.GetLayoutFlags() & CGameListDlg::kTwoTabRows, 0);
    EXPECT_FALSE(normal.IsAlternateSkin());

    const ListColumnPage* place = GetExtraPage(kPersonListKind, kPersonPlacePage);
    CKindListDlg frontEnd(kPersonListKind, persons, 1, 0, 0, place);
    // The page handed in decides the skin and the set of pages: 10 here, against 13 for the dialog
    // opened without a page.
    EXPECT_EQ(frontEnd.GetPageCount(), 10);
    EXPECT_TRUE(frontEnd.IsAlternateSkin());
    ASSERT_NE(frontEnd.Create(), 0);
    const char* infantry = "\xa8\x42\xa7\x4c";  // 步兵
    // Tabs count from 0, so this is the second one. The command goes through the dialog as a real
    // tab press would, and the column code then shows that the page has changed.
    Command(frontEnd, CKeldListDlg::kFirstTabId + 1);
    EXPECT_EQ(frontEnd.GetColumnCode(1), 98);
    EXPECT_STREQ(GetFrontEndPersonSetup().pages[0].name, infantry);
    // The still is a face in the alternate frame.
    EXPECT_EQ(frontEnd.HasStill(), 1);

    // Any other page keeps the normal skin and every page.
    CKindListDlg order(kPersonListKind, persons, 1, 0, 0,
                       GetExtraPage(kPersonListKind, kPersonRulerPage));
    // The 13 normal pages and the one handed in make 14.
    EXPECT_EQ(order.GetPageCount(), 14);
    EXPECT_FALSE(order.IsAlternateSkin());
}

TEST_F(ListKindDlgTest, TheTacticListKeepsOkButNotSelectAllForASingleChoice) {
    fixtures::FullWorld world(5);
    CHeihouList tactics;
    tactics.SelectAll();
    CItemList items;
    items.SelectAll();
    struct Case {
        int kind;
        const CKeldDataList& records;
        int maximum;
        bool ok;
    };
    // The tactic list is tried with two maximums because select-all has to stay hidden for both, 1
    // and 5. The item list is the contrast: for a single choice it loses its OK button as well.
    for (const Case& c :
         {Case{kTacticListKind, tactics, 1, true}, Case{kTacticListKind, tactics, 5, true},
          Case{kItemListKind, items, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", maximum " << c.maximum);
        CKindListDlg dialog(c.kind, c.records, c.maximum, 0, 0, nullptr);
        ASSERT_NE(dialog.Create(), 0);
        // No modal loop runs here, so OnStart is called by hand. The buttons are looked at after
        // it.
        dialog.OnStart();
        EXPECT_EQ(dialog.IsItemShown(CKeldListDlg::kOkId) != 0, c.ok);
        EXPECT_EQ(dialog.IsItemShown(CKeldListDlg::kSelectAllId), 0);
    }
}

TEST_F(ListKindDlgTest, TheMapButtonEndsARegionalBuildingPickOnlyWhenEnabled) {
    fixtures::FullWorld world(5);
    CChiikiBuildingList buildings;
    buildings.SelectAll();
    ASSERT_GT(buildings.GetCount(), 0);
    {
        Scripted<CKindListDlg> dialog(kRegionalBuildingListKind, buildings, 1, 0, 0, nullptr);
        // Enabling the button makes its command close the dialog, and DoModal then answers the
        // button's own id, which a caller can tell from the 1 of a decision.
        dialog.SetMapButton(1);
        dialog.script.push_back([](auto& d) { d.NotifyCommand(CKeldListDlg::kMapId); });
        EXPECT_EQ(dialog.DoModal(), CKeldListDlg::kMapId);
    }
    {
        // Without it 7503 keeps its meaning: the map view, here none.
        Scripted<CKindListDlg> dialog(kRegionalBuildingListKind, buildings, 1, 0, 0, nullptr);
        // The button does not end the loop in this case, so a second step has to. The answer 2
        // proves that the first step left the dialog running.
        dialog.script.push_back([](auto& d) { d.NotifyCommand(CKeldListDlg::kMapId); });
        dialog.script.push_back([](auto& d) { d.EndModalLoop(2); });
        EXPECT_EQ(dialog.DoModal(), 2);
    }
}

TEST_F(ListKindDlgTest, ABrowseLoopAfterAResetOpensAtTheTopThenReturnsToTheRowPickedLast) {
    fixtures::FullWorld world(5);
    CPersonList persons;
    persons.SelectAll();
    ASSERT_GT(persons.GetCount(), 20);
    // A place other than the top is stored first. Without it, the reset would have nothing to
    // clear and the check on the first opening would prove nothing.
    SetListPosition(kPersonListKind, {5, 9});
    ResetListPosition(kPersonListKind);
    constexpr int kBrowse = 0x64;
    std::vector<int> cursors;
    for (int opening = 0; opening < 2; ++opening) {
        Scripted<CKindListDlg> dialog(kPersonListKind, persons, 1, 0, 0, nullptr);
        dialog.ApplyOptions(kBrowse, nullptr);
        // This step runs before the click, so it records the place the dialog opened with. The
        // second opening finds the cursor on row 3, picked in the first, while the top row is
        // still 0.
        dialog.script.push_back([&](auto& d) {
            cursors.push_back(d.GetRows().GetCursor());
            EXPECT_EQ(d.GetRowRange().GetFirst(), 0);
        });
        dialog.script.push_back([](auto& d) { d.NotifyCommand(CGameListDlg::kFirstLineId + 3); });
        EXPECT_EQ(dialog.DoModal(), 1);
    }
    ASSERT_EQ(cursors.size(), 2u);
    EXPECT_EQ(cursors[0], 0);
    EXPECT_EQ(cursors[1], 3);
    EXPECT_EQ(GetListPosition(kPersonListKind).row, 3);
    // The place is kept outside the dialogs and the fixture, so it is cleared again here.
    // Otherwise a later test in the same process would open its person list on row 3.
    ResetListPosition(kPersonListKind);
}

TEST_F(ListKindDlgTest, WithoutAMapScreenTheCityListShowsItsRows) {
    fixtures::FullWorld world(5);
    fixtures::MemoryOptions options;
    ScopedService<IGameOptions> useOptions(options);
    // A clear bit asks for the map view. The rows are therefore shown because there is no map
    // screen, and not because the option says so.
    options.Put(GameOption::kFlagData, 0);
    CCityList cities;
    cities.SelectAll();
    CCityListDlg dialog(cities, 1, 0, 0, nullptr);
    ASSERT_NE(dialog.Create(), 0);
    dialog.OnStart();
    EXPECT_EQ(dialog.IsMapViewShown(), 0);
    EXPECT_EQ(dialog.IsItemShown(CGameListDlg::kFirstLineId), 1);
}

class MapListTest : public ListKindDlgTest {
protected:
    // The order of these members matters: the view refers to the log, and each service entry
    // refers to the object above it. Destroyed in reverse, a service is withdrawn before its
    // object goes.
    listtest::SmallMapLog log_;
    listtest::FakeMapView view_{log_};
    ScopedService<IMainMapView> useView_{view_};
    fixtures::MemoryOptions options_;
    ScopedService<IGameOptions> useOptions_{options_};
};

TEST_F(MapListTest, NormalSkinPanelSitsInFourColumnsOfFourEntries) {
    fixtures::FullWorld world(5);
    CCityList cities;
    cities.SelectAll();
    ASSERT_GT(cities.GetCount(), 0);
    options_.Put(GameOption::kFlagData, 0);
    CCityListDlg dialog(cities, 1, 0, 0, nullptr);
    ASSERT_NE(dialog.Create(), 0);
    dialog.OnStart();
    EXPECT_EQ(log_.attached, 1);
    EXPECT_EQ(log_.kind, ISmallMapPanel::kCities);
    EXPECT_FALSE(log_.frontEnd);
    EXPECT_EQ(log_.x, 86);
    EXPECT_EQ(log_.y, 86);
    EXPECT_EQ(dialog.IsMapViewShown(), 1);
    EXPECT_EQ(dialog.GetMapBackdrop(), 1169);
    const std::vector<CVisualObject*>& objects = dialog.GetSummaryObjects();
    // Sixteen entries of two objects each, the label at the even index and its value right after
    // it.
    ASSERT_EQ(objects.size(), 32u);
    constexpr int kLabelX[] = {128, 308, 488, 684};
    constexpr int kValueX[] = {199, 379, 575, 771};
    for (std::size_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        DibRect label;
        DibRect value;
        objects[2 * i]->GetRect(&label);
        objects[2 * i + 1]->GetRect(&value);
        const int y = 520 + 32 * static_cast<int>(i % 4);
        EXPECT_EQ(label.left, kLabelX[i / 4]);
        EXPECT_EQ(label.top, y);
        EXPECT_EQ(label.right - label.left, i < 8 ? 48 : 64);
        EXPECT_EQ(value.left, kValueX[i / 4]);
        EXPECT_EQ(value.top, y);
        EXPECT_EQ(value.right - value.left, 80);
    }
    // Switching to the list and back rebuilds the panel, never doubles it.
    Command(dialog, CKeldListDlg::kListId);
    EXPECT_EQ(dialog.IsMapViewShown(), 0);
    // The count is still 32 after the round trip, so the old objects must have been dropped before
    // or while the new ones were made.
    Command(dialog, CKeldListDlg::kMapId);
    EXPECT_EQ(dialog.GetSummaryObjects().size(), 32u);
}

TEST_F(MapListTest, CitiesShowTheirPairedCodesAsValueAndLimit) {
    fixtures::FullWorld world(5);
    CCityList cities;
    cities.SelectAll();
    const CGameData* city = cities.GetHead();
    ASSERT_TRUE(IsValidData(city));
    // Each of these codes has its limit in the next one, 55 with 56, 51 with 52 and 53 with 54.
    // The text is built from the raw parameters, such as "120/300" for values of 120 and 300.
    for (const int code : {55, 51, 53}) {
        EXPECT_EQ(
            CMapListDlg::SummaryValueText(*city, code, true),
            std::to_string(city->GetParam(code)) + "/" + std::to_string(city->GetParam(code + 1)));
    }
    std::string plain;
    city->GetParamText(plain, 55);
    // With the last argument false even a paired code gives the record's own text. Code 19 below
    // is the other way round: the argument is true, but the code has no pair, so its text stays
    // plain too.
    EXPECT_EQ(CMapListDlg::SummaryValueText(*city, 55, false), plain);
    std::string other;
    city->GetParamText(other, 19);
    EXPECT_EQ(CMapListDlg::SummaryValueText(*city, 19, true), other);
}

TEST_F(MapListTest, AnEmptyListShowsTheSmallMapButNoPanel) {
    // With no record there is nothing to summarise, so the panel stays empty while the map is
    // still shown. The code behind the pointer must cope with a list that has no head.
    CCityList empty;
    options_.Put(GameOption::kFlagData, 0);
    CCityListDlg dialog(empty, 1, 0, 0, nullptr);
    ASSERT_NE(dialog.Create(), 0);
    dialog.OnStart();
    ASSERT_FALSE(log_.shows.empty());
    EXPECT_TRUE(log_.shows.back());
    EXPECT_TRUE(dialog.GetSummaryObjects().empty());
    // The pointer over the map does nothing.
    Mouse(dialog, WM_MOUSEMOVE, 0, 300, 300);
    EXPECT_TRUE(dialog.GetSummaryObjects().empty());
}

TEST_F(MapListTest, TheMapViewIsKeptInvertedInFlagDataButNotFromTheFrontEnd) {
    fixtures::FullWorld world(5);
    CForceList forces;
    forces.SelectAll();
    ASSERT_GT(forces.GetCount(), 0);
    // A set bit means the map view is off, so the first dialog opens on the rows. Pressing the map
    // button clears the bit, and the second dialog reads that and opens on the map.
    options_.Put(GameOption::kFlagData, CMapListDlg::kForceMapViewOffBit);
    {
        // Each dialog has a block of its own, so it is gone before the option is read. The test
        // thus does not depend on whether the bit is written at the press or at the end.
        CMapListDlg dialog(kForceListKind, forces, 1, 0, 0, nullptr);
        ASSERT_NE(dialog.Create(), 0);
        dialog.OnStart();
        EXPECT_EQ(dialog.IsMapViewShown(), 0);
        Command(dialog, CKeldListDlg::kMapId);
        EXPECT_EQ(dialog.IsMapViewShown(), 1);
        EXPECT_EQ(log_.kind, ISmallMapPanel::kForces);
    }
    EXPECT_EQ(options_.Get(GameOption::kFlagData) & CMapListDlg::kForceMapViewOffBit, 0);
    {
        CMapListDlg dialog(kForceListKind, forces, 1, 0, 0, nullptr);
        ASSERT_NE(dialog.Create(), 0);
        dialog.OnStart();
        EXPECT_EQ(dialog.IsMapViewShown(), 1);
        Command(dialog, CKeldListDlg::kListId);
    }
    EXPECT_NE(options_.Get(GameOption::kFlagData) & CMapListDlg::kForceMapViewOffBit, 0);

    // From "所在" the city list always opens on the map and writes nothing.
    CCityList cities;
    cities.SelectAll();
    // The bit asks for the rows, yet the dialog below opens on the map, which shows that the
    // option is not read for this page.
    options_.Put(GameOption::kFlagData, CMapListDlg::kCityMapViewOffBit);
    {
        CCityListDlg dialog(cities, 1, 0, 0, GetExtraPage(kCityListKind, kCityLocationPage));
        ASSERT_NE(dialog.Create(), 0);
        dialog.OnStart();
        EXPECT_TRUE(log_.frontEnd);
        EXPECT_EQ(log_.x, 108);
        EXPECT_EQ(log_.y, 112);
        EXPECT_EQ(dialog.IsMapViewShown(), 1);
        EXPECT_EQ(dialog.GetSummaryObjects().size(), 26u);
        Command(dialog, CKeldListDlg::kListId);
    }
    // The whole value is compared, not just the one bit, so a write to any other flag would fail
    // as well. The list button was pressed before this, which in the normal skin changes the
    // option.
    EXPECT_EQ(options_.Get(GameOption::kFlagData), CMapListDlg::kCityMapViewOffBit);
}

// Notes the ids of the messages formatted.
class IdMessages : public IMessageEngines {
public:
    // The answer is "M" and the id, "M8324" for 8324, so no message text is needed. The arguments
    // for the text are ignored, and the ids stay in the order of the calls.
    std::string Format(const char* const*, const int*, std::uint32_t id, int,
                       const CGameData* const*) override {
        ids.push_back(static_cast<int>(id));
        return std::string("M").append(std::to_string(id));
    }
    std::vector<int> ids;
};

TEST_F(MapListTest, EntrustingAsksForOfficersAndLeavesTheForceACity) {
    IdMessages messages;
    ScopedService<IMessageEngines> useMessages(messages);
    fixtures::FullWorld world(5);
    CCityList all;
    all.SelectAll();
    // Two cities of one realm: the first of a realm and another made its.
    CCityData* first = nullptr;
    CCityData* second = nullptr;
    for (CGameData* record : all) {
        auto* city = DowncastIfValid<CCityData>(record);
        auto* force = city != nullptr ? DowncastIfValid<CForceData>(city->GetForce()) : nullptr;
        // A city counts only when its force is its own top force. The first match goes to first
        // and the next to second, which may belong to another realm; that is why it is given to
        // the first one's force below.
        if (force != nullptr && force->GetTopForce() == force) {
            (first == nullptr ? first : second) = city;
        }
        if (second != nullptr) {
            break;
        }
    }
    ASSERT_NE(second, nullptr);
    auto* realm = DowncastIfValid<CForceData>(first->GetForce());
    second->SetGarrisonForce(realm);
    // The first city starts without officers, so that the refusal for having none can be seen. The
    // own cities are collected after the change of force, so both cities are among them.
    first->GetUnit()->ClearOfficers();
    CCityList own;
    realm->CollectOwnCities(own);
    ASSERT_GE(own.GetCount(), 2);

    // The entrusting page is not a front end page, so the option counts and the dialog opens on
    // its rows. The maximum is the number of own cities, which lets the last case mark them all.
    options_.Put(GameOption::kFlagData, CMapListDlg::kCityMapViewOffBit);
    CCityListDlg dialog(own, own.GetCount(), 0, 0, GetExtraPage(kCityListKind, kCityEntrustPage));
    ASSERT_NE(dialog.Create(), 0);
    dialog.OnStart();
    // Whether OK is enabled, and the message shown last on the explanation
    // line while OK has the focus (the prompt, 0, when none was refused).
    using Outcome = std::pair<bool, int>;
    // The ids are cleared after the focus has moved to OK, so messages from marking or from the
    // focus change do not count. An answer of -1 would mean that UpdateButtons formatted no
    // message.
    const auto okWith = [&](const CKeldDataList& chosen) {
        dialog.MarkRows(chosen, 1, 0);
        dialog.SetFocusItem(CKeldListDlg::kOkId);
        messages.ids.clear();
        dialog.UpdateButtons();
        return Outcome{dialog.IsItemEnabled(CKeldListDlg::kOkId) != 0,
                       messages.ids.empty() ? -1 : messages.ids.back()};
    };
    CCityList one;
    one.AddTail(first);
    // No officers in the chosen cities.
    EXPECT_EQ(okWith(one), (Outcome{false, 8324}));
    CPersonList persons;
    persons.SelectAll();
    // One officer is enough to lift the first refusal. He stays for the case of all cities, so
    // that one can no longer fail for want of officers and shows the rule about the last city.
    first->GetUnit()->Officers().push_back(DowncastIfValid<CPersonData>(persons.GetHead()));
    EXPECT_EQ(okWith(one), (Outcome{true, 0}));
    // No city of the realm left to it.
    EXPECT_EQ(okWith(own), (Outcome{false, 8328}));
    first->GetUnit()->ClearOfficers();
}

}  // namespace
