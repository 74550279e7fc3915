// The commands of an own city's menu played end to end: a patrol, a search,
// a reward, a new corps and the turns after it, and a sortie whose unit
// marches on the map and takes a new march order from its own menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "commands/bases/select_map_object_dlg.h"
#include "commands/domestic/order_domestic_dlg.h"
#include "commands/missions/order_mission_dlgs.h"
#include "commands/personnel/inin_houshin_dlg.h"
#include "commands/personnel/inin_naiyou_dlg.h"
#include "commands/personnel/order_houbi_dlg.h"
#include "commands/personnel/order_inin_dlg.h"
#include "commands/personnel/order_shakui_dlg.h"
#include "commands/phase/command_menu_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "commands/phase/unit_order_entries.h"
#include "commands/sorties/order_kensetsu_dlg.h"
#include "commands/sorties/order_shingun_dlg.h"
#include "commands/sorties/order_shutsujin_dlg.h"
#include "commands/sorties/order_shutsujin_houshin_kettei_dlg.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_info_dib.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_map.h"
#include "tests/fixtures/record_numbers.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/lists/list_dlg_still.h"

namespace apptest {
namespace {

TEST_F(EndToEnd, APatrolGivenFromAnOwnCitysMenuRaisesItsPublicOrder) {
    constexpr int kPatrolCommand = kCommandMenuIdBase + 0;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    int order = -1;
    int funds = -1;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    AddFirstTurnCity(player, chosen, city, [&] {
        order = city->GetPublicOrder();
        funds = chosen->GetTopForce()->GetFunds();
        ASSERT_LT(order, city->GetMaxPublicOrder()) << "the city can be patrolled";
    });
    AddCityCommand(player, city, kPatrolCommand);
    // With several officers the player sends the first of the list; one
    // officer is chosen already.
    AddOrderExecuted<COrderJunsatsuDlg>(
        player, "patrol", COrderDomesticDlg::kOfficersButtonId,
        [](const COrderJunsatsuDlg& dialog) { return dialog.GetChosenOfficers().IsEmpty(); });
    player.Add(
        "the patrol done",
        [&] {
            return TurnWaitsOnTheMap() && (city->GetCityFlags() & CCityData::kFlagPatrolled) != 0;
        },
        [&] {
            EXPECT_GT(city->GetPublicOrder(), order);
            EXPECT_EQ(chosen->GetTopForce()->GetFunds(), funds - 50);
            EXPECT_TRUE(Document()->IsModified()) << "the command changed the game";
            PushCloseBox();
        });
    player.Meets(kNarrations);
    AddCloseBox(player, "after the patrol");

    PlayThrough(player);
    ExpectClosedWithTheQuestion();
}

// A search sent from an own city's menu: the officer leaves at the head of
// a party on the search's order, and the party walks while the days play.
TEST_F(EndToEnd, ASearchFromAnOwnCitySendsAPartyThatWalksOnTheMap) {
    constexpr int kSearchCommand = kCommandMenuIdBase + 23;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    CUnitData* party = nullptr;
    CIntPoint start;
    bool walked = false;
    bool pickRegion = false;
    int firstDay = -1;
    const auto findParty = [&chosen]() -> CUnitData* {
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitData* unit = GetUnitData(i);
            if (IsValidData(unit) && !unit->IsGarrison() &&
                unit->GetTopForce() == chosen->GetTopForce() && unit->GetOrderType() == 23) {
                return unit;
            }
        }
        return nullptr;
    };
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    AddFirstTurnCity(player, chosen, city, [&] { firstDay = GetGameState().currentDay; });
    AddCityCommand(player, city, kSearchCommand);
    player.Add(
        "the search dialog", [] { return Active<COrderTansakuDlg>() != nullptr; },
        [&] {
            auto& dialog = *Active<COrderTansakuDlg>();
            EXPECT_NE(dialog.GetOfficer(), nullptr) << "the officer is chosen already";
            pickRegion = dialog.GetTarget() == nullptr;
            if (pickRegion) {
                Click(dialog, COrderMissionDlg::kTargetButtonId);
            }
        });
    // The region picker opens on the map; its list button "一覽" turns to
    // the list of regions.
    player.Add(
        "the region picker on the map",
        [&pickRegion] { return !pickRegion || Running<CSelectMapObjectDlg>() != nullptr; },
        [&pickRegion] {
            if (pickRegion) {
                ClickCaption(*Running<CSelectMapObjectDlg>(), COrderUnitDlg::kListButtonId);
            }
        });
    player.Add(
        "a region chosen",
        [] {
            auto* dialog = Active<COrderTansakuDlg>();
            return Active<CKeldListDlg>() != nullptr ||
                   (dialog != nullptr && dialog->GetTarget() != nullptr);
        },
        [&city] {
            // A region away from the city, so the party has a way to go.
            if (CKeldListDlg* list = Active<CKeldListDlg>()) {
                const int first = list->GetRowRange().GetFirst();
                for (int line = 0; line < list->GetShownLineCount(); ++line) {
                    if (list->GetRows().GetRecord(first + line) != city) {
                        Click(*list, CGameListDlg::kFirstLineId + line);
                        return;
                    }
                }
                ADD_FAILURE() << "no region away from the city";
            }
        });
    AddExecute<COrderTansakuDlg>(player, "the search ready");
    player.Add(
        "the party out",
        [&] {
            party = TurnWaitsOnTheMap() ? findParty() : nullptr;
            return party != nullptr;
        },
        [&] {
            ASSERT_NE(party->GetLeader(), nullptr);
            EXPECT_NE(party->GetLeader()->GetFlags() & CPersonData::kFlagActed, 0u);
            start = party->CenterPoint();
        });
    AddEndTurn(player, "after the search");
    // The party walks while the days play (it may reach its region and be
    // gone by the next turn).
    player.Add(
        "the next turn",
        [&] {
            if (IsValidData(party) && party->GetOrderType() == 23 &&
                party->CenterPoint() != start) {
                walked = true;
            }
            return TurnWaitsOnTheMap() && GetGameState().currentDay > firstDay;
        },
        [&] {
            EXPECT_TRUE(walked) << "the party moved on the map";
            PushCloseBox();
        });
    player.Meets(kNarrations | kLastChoice);
    AddCloseBox(player, "after the search");

    PlayThrough(player);
    ASSERT_EQ(asked_.size(), 2u) << "the end of the turn, then the close";
}

// The funds the panel shows.
std::string PanelFunds() {
    auto* text = dynamic_cast<CTextBase*>(Panel().GetItemImage(CKeldMainDlg::kFundsText));
    return text != nullptr ? ShownText(*text) : std::string();
}

TEST_F(EndToEnd, ARewardGivenFromTheMenuLowersTheFundsOnThePanel) {
    constexpr int kRewardCommand = kCommandMenuIdBase + 15;
    // The force parameter of the funds, as the panel shows them.
    constexpr int kForceFundsParam = 160;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    int funds = -1;
    std::string shownFunds;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    AddFirstTurnCity(player, chosen, city, [&] {
        funds = chosen->GetTopForce()->GetFunds();
        shownFunds = PanelFunds();
        ASSERT_FALSE(shownFunds.empty()) << "the panel shows the realm's funds";
    });
    AddCityCommand(player, city, kRewardCommand);
    // With several officers the player rewards the first of the list; one
    // officer is chosen already.
    AddOrderExecuted<COrderHoubiDlg>(
        player, "reward", COrderHoubiDlg::kChooseButtonId,
        [](const COrderHoubiDlg& dialog) { return dialog.GetChosenOfficers().IsEmpty(); });
    player.Add(
        "the reward paid",
        [&] {
            return TurnWaitsOnTheMap() && chosen->GetTopForce()->GetFunds() != funds &&
                   PanelFunds() != shownFunds;
        },
        [&] {
            CForceData* top = chosen->GetTopForce();
            EXPECT_EQ(top->GetFunds(), funds - COrderHoubiDlg::kRewardFunds);
            std::string expected;
            top->GetParamText(expected, kForceFundsParam);
            EXPECT_EQ(PanelFunds(), expected) << "the panel shows the funds left";
            PushCloseBox();
        });
    player.Meets(kNarrations);
    AddCloseBox(player, "after the reward");

    PlayThrough(player);
    ExpectClosedWithTheQuestion();
}

// The noble-rank dialog from the menu: its four buttons' words and the
// captions of its two counters stand inside their plates; the player
// leaves it with "中止".
TEST_F(EndToEnd, TheNobleRankDialogsButtonsAndCaptionsHoldTheirWords) {
    constexpr int kNobleRankCommand = kCommandMenuIdBase + 14;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    AddFirstTurnCity(player, chosen, city, [] {});
    AddCityCommand(player, city, kNobleRankCommand);
    player.Add(
        "the noble-rank dialog", [] { return Active<COrderShakuiDlg>() != nullptr; },
        [] {
            auto& dialog = *Active<COrderShakuiDlg>();
            for (int id :
                 {COrderShakuiDlg::kAppointButtonId, COrderShakuiDlg::kFillButtonId,
                  COrderShakuiDlg::kPromoteButtonId, COrderShakuiDlg::kDismissButtonId,
                  COrderShakuiDlg::kPromotionCaptionId, COrderShakuiDlg::kDemotionCaptionId}) {
                ExpectWordsInsideTheirPlate(std::to_string(id).c_str(),
                                            ObjectOf(dialog, dialog.GetItemObject(id)));
            }
            Click(dialog, COrderDlg::kCancelId);
        });
    player.Add(
        "the map after the noble ranks",
        [] { return TurnWaitsOnTheMap() && ActiveDialog() == nullptr; }, [] { PushCloseBox(); });
    AddCloseBox(player, "after the noble ranks");

    PlayThrough(player);
    ExpectClosedWithTheQuestion();
}

// The corps under the force's top force.
std::set<CForceData*> CorpsOf(const CForceData& force) {
    std::set<CForceData*> corps;
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* f = GetForceData(i);
        if (IsValidData(f) && !f->IsTopForce() && f->GetTopForce() == force.GetTopForce()) {
            corps.insert(f);
        }
    }
    return corps;
}

// The soldiers and reserves of the realm's garrisons and units, counted
// one by one.
int SoldiersUnderArms(const CForceData& realm) {
    int soldiers = 0;
    for (int number = 0; number < kMapUnitCount; ++number) {
        const CUnitData* unit = GetUnitByMapIndex(number);
        if (IsValidData(unit) && unit->GetTopForce() == realm.GetTopForce()) {
            soldiers += unit->GetSoldiers() + unit->GetReserveSoldiers();
        }
    }
    return soldiers;
}

// A new corps formed from the menu: "新增" in the content dialog (asked
// when the realm has corps already), every city checked with its row's
// check box when there are several to choose from, "重視內政" as the
// policy, the default shares; the dialog counts the realm's soldiers
// between the corps and the ruler, and gives each a share of the food.
// Once the command has run the corps holds the cities under the viceroy
// with its funds and food out of the realm's; two turns later the ruler
// still has food, his own garrisons have lost nobody to hunger and the
// realm's soldier figures count every garrison and army.
TEST_F(EndToEnd, ACorpsFormedFromTheMenuHoldsItsCitiesAndLeavesTheRulerHisShare) {
    constexpr int kRulerSoldiersPlateId = COrderIninDlg::kCorpsFundsPlateId + 7;
    constexpr int kTurns = 2;
    constexpr int kDelegationCommand = kCommandMenuIdBase + 12;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    std::set<CForceData*> before;
    int funds = -1;
    bool askContent = false;
    bool pickCities = false;
    std::vector<CGameData*> cities;
    CPersonData* viceroy = nullptr;
    int corpsFunds = -1;
    int corpsFood = -1;
    int food = -1;
    // The ruler's own garrisons after the delegation.
    std::vector<std::pair<CCityData*, int>> kept;
    int firstDay = -1;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    AddFirstTurnCity(player, chosen, city, [&] {
        before = CorpsOf(*chosen);
        funds = chosen->GetTopForce()->GetFunds();
        food = chosen->GetTopForce()->GetFood();
    });
    AddCityCommand(player, city, kDelegationCommand);
    // A realm with corps is asked what to do; one without forms a new
    // corps from the start.
    player.Add(
        "the delegation dialog", [] { return Active<COrderIninDlg>() != nullptr; },
        [&] {
            auto& dialog = *Active<COrderIninDlg>();
            askContent = dialog.IsItemEnabled(COrderIninDlg::kContentButtonId) != 0;
            EXPECT_EQ(askContent, !before.empty());
            if (askContent) {
                Click(dialog, COrderIninDlg::kContentButtonId);
            }
        });
    player.Add(
        "the content dialog", [&] { return !askContent || Active<CIninNaiyouDlg>() != nullptr; },
        [&] {
            if (askContent) {
                Click(*Active<CIninNaiyouDlg>(), CIninNaiyouDlg::kNewButtonId);
            }
        });
    // With several cities to choose from the player checks them all; a
    // lone city is chosen already.
    player.Add(
        "a new corps", [] { return Active<COrderIninDlg>() != nullptr; },
        [&] {
            auto& dialog = *Active<COrderIninDlg>();
            EXPECT_EQ(dialog.GetMode(), CIninNaiyouDlg::kNewCorps);
            pickCities = dialog.GetChosenCities().IsEmpty();
            if (pickCities) {
                Click(dialog, COrderIninDlg::kCitiesButtonId);
            }
        });
    // The list may open on its map; the player turns to the rows.
    player.Add(
        "the cities' list", [&] { return !pickCities || Active<CKeldListDlg>() != nullptr; },
        [&] {
            if (pickCities && Active<CKeldListDlg>()->IsMapViewShown() != 0) {
                Click(*Active<CKeldListDlg>(), CKeldListDlg::kListId);
            }
        });
    player.Add(
        "the cities' rows",
        [&] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return !pickCities || (list != nullptr && list->IsMapViewShown() == 0);
        },
        [&] {
            if (pickCities) {
                CKeldListDlg& list = *Active<CKeldListDlg>();
                ASSERT_LE(list.GetRowCount(), CGameListDlg::kLineCount) << "every city has a line";
                for (int line = 0; line < list.GetShownLineCount(); ++line) {
                    Click(list, CGameListDlg::kFirstCheckBoxId + line);
                }
            }
        });
    player.Add(
        "the cities checked",
        [&] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return !pickCities || (list != nullptr && list->GetRows().GetCounter(1) > 0 &&
                                   list->GetRows().GetCounter(1) == list->GetRowCount());
        },
        [&] {
            if (pickCities) {
                Click(*Active<CKeldListDlg>(), CKeldListDlg::kOkId);
            }
        });
    player.Add(
        "the cities chosen",
        [] {
            auto* dialog = Active<COrderIninDlg>();
            return dialog != nullptr && !dialog->GetChosenCities().IsEmpty();
        },
        [] {
            auto& dialog = *Active<COrderIninDlg>();
            ASSERT_NE(dialog.GetViceroy(), nullptr) << "an officer of the cities leads the corps";
            Click(dialog, COrderIninDlg::kPolicyButtonId);
        });
    player.Add(
        "the policy dialog", [] { return Active<CIninHoushinDlg>() != nullptr; },
        [] { Click(*Active<CIninHoushinDlg>(), CIninHoushinDlg::kDomesticButtonId); });
    AddExecute<COrderIninDlg>(player, "the delegation ready", [&](COrderIninDlg& dialog) {
        EXPECT_EQ(dialog.GetPolicy(), CIninHoushinDlg::kDomestic);
        cities.assign(dialog.GetChosenCities().begin(), dialog.GetChosenCities().end());
        viceroy = dialog.GetViceroy();
        corpsFunds = dialog.GetCorpsFunds();
        corpsFood = dialog.GetCorpsFood();
        // The corps' soldiers, and those of the corps the realm has.
        const auto troopsOf = [](const CCityList& of) {
            int officers = 0;
            int troops = 0;
            int fundsBalance = 0;
            int foodBalance = 0;
            of.SumCityTotals(officers, troops, fundsBalance, foodBalance);
            return troops;
        };
        int others = 0;
        for (const CForceData* corps : before) {
            CCityList held;
            for (CCityData* c : corps->Cities()) {
                held.AddTail(c);
            }
            others += troopsOf(held);
        }
        const int delegated = troopsOf(dialog.GetChosenCities());
        const auto* ruler =
            dynamic_cast<const CTextBase*>(dialog.GetItemObject(kRulerSoldiersPlateId));
        ASSERT_NE(ruler, nullptr);
        EXPECT_EQ(ShownText(*ruler),
                  std::to_string(SoldiersUnderArms(*chosen) - others - delegated))
            << "the ruler keeps the soldiers the corps do not hold";
        EXPECT_GT(corpsFood, 0) << "the corps takes its share of the food";
        EXPECT_GT(dialog.GetRulerFood(), 0) << "the ruler keeps his";
    });
    player.Add(
        "the corps formed",
        [&] { return TurnWaitsOnTheMap() && CorpsOf(*chosen).size() > before.size(); },
        [&] {
            CForceData* corps = nullptr;
            for (CForceData* f : CorpsOf(*chosen)) {
                if (before.count(f) == 0) {
                    corps = f;
                }
            }
            ASSERT_NE(corps, nullptr);
            EXPECT_EQ(corps->GetLeader(), viceroy);
            EXPECT_EQ(corps->GetCorpsPolicy(), CIninHoushinDlg::kDomestic);
            for (CGameData* held : cities) {
                EXPECT_EQ(static_cast<CCityData*>(held)->GetForce(), corps) << "a chosen city";
            }
            EXPECT_EQ(corps->GetFunds(), corpsFunds);
            EXPECT_EQ(chosen->GetTopForce()->GetFunds(), funds - corpsFunds);
            EXPECT_EQ(corps->GetFood(), corpsFood);
            EXPECT_EQ(chosen->GetTopForce()->GetFood(), food - corpsFood);
            for (int i = 0; i < kCityCount; ++i) {
                CCityData* held = GetCityData(i);
                if (IsValidData(held) && held->GetForce() == chosen->GetTopForce()) {
                    kept.emplace_back(held, held->GetSoldiers());
                }
            }
            ASSERT_FALSE(kept.empty()) << "the ruler keeps his city";
            firstDay = GetGameState().currentDay;
        });
    player.Meets(kNarrations);
    for (int turn = 0; turn < kTurns; ++turn) {
        AddEndTurn(player, "after the delegation " + std::to_string(turn));
        AddNextTurn(player, firstDay, [&, turn] {
            const CForceData& ruler = *chosen->GetTopForce();
            EXPECT_GT(ruler.GetFood(), 0) << "the ruler's food after turn " << turn;
            for (const auto& [held, soldiers] : kept) {
                if (held->GetForce() == &ruler) {
                    EXPECT_GE(held->GetSoldiers(), soldiers) << "hunger in the ruler's city";
                }
            }
            EXPECT_EQ(
                ruler.GetParam(fixtures::kSoldiersParam) + ruler.GetParam(fixtures::kReserveParam),
                SoldiersUnderArms(ruler))
                << "the realm's soldier figures count every garrison and army";
            firstDay = GetGameState().currentDay;
            if (turn + 1 == kTurns) {
                PushCloseBox();
            }
        });
    }
    AddCloseBox(player, "after the delegation's turns");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(kTurns);
}

// The force's units out on the map.
std::set<CUnitData*> FieldUnitsOf(const CForceData& force) {
    std::set<CUnitData*> units;
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && !unit->IsGarrison() &&
            unit->GetTopForce() == force.GetTopForce()) {
            units.insert(unit);
        }
    }
    return units;
}

// The farthest city nobody holds: no war question stands before marching
// there, and the unit is still on its way when the next turn begins. Null
// when there is none.
CCityData* NobodysCityFarFrom(const CCityData& home) {
    CCityData* farthest = nullptr;
    int best = 0;
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (!IsValidData(city) || city == &home || IsValidData(city->GetTopForce())) {
            continue;
        }
        const CIntPoint a = city->CenterPoint();
        const CIntPoint b = home.CenterPoint();
        const int distance = std::abs(a.x - b.x) + std::abs(a.y - b.y);
        if (farthest == nullptr || distance > best) {
            farthest = city;
            best = distance;
        }
    }
    return farthest;
}

// The unit in view on the map shows |icon| on its plate as its order mark
// (-1 none).
void ExpectOrderMark(const CUnitData& unit, int icon) {
    constexpr std::int32_t kUnitTag = 21;
    EXPECT_GT(CountTagged(*ShownMap(), kUnitTag), 0) << "the unit in view";
    const auto* plate = dynamic_cast<const CMapUnitInfoDIB*>(
        PlateOf(MapDisplayTable::GetUnitData(unit.GetIndex())));
    ASSERT_NE(plate, nullptr) << "the unit's plate";
    EXPECT_EQ(plate->GetOrderIcon(), icon);
}

// The march target's explanation before a target is marked.
constexpr int kMarchTargetExplanation = 5956;

TEST_F(EndToEnd, ASortieFromAnOwnCityShowsItsUnitMarchingOnTheMap) {
    constexpr int kSortieCommand = kCommandMenuIdBase + 9;
    constexpr int kMarchCommand = kCommandMenuIdBase + 39;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    CCityData* target = nullptr;
    CCityData* back = nullptr;
    CUnitData* unit = nullptr;
    std::set<CUnitData*> before;
    std::int32_t firstDay = -1;
    int garrison = -1;
    int soldiers = -1;
    int funds = -1;
    int cost = -1;
    CIntPoint setOut;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    AddFirstTurnCity(player, chosen, city, [&] {
        target = NobodysCityFarFrom(*city);
        ASSERT_NE(target, nullptr) << "a city nobody holds to march to";
        garrison = city->GetSoldiers();
        ASSERT_GT(garrison, 0) << "the city has soldiers to send";
        before = FieldUnitsOf(*chosen);
    });
    AddCityCommand(player, city, kSortieCommand);
    // With several officers the player takes the first of the list; one
    // officer is chosen already.
    AddOrderExecuted<COrderShutsujinDlg>(
        player, "sortie", COrderShutsujinDlg::kOfficersButton,
        [](const COrderShutsujinDlg& dialog) { return dialog.GetChosenOfficers().IsEmpty(); },
        [&](COrderShutsujinDlg& dialog) {
            soldiers = dialog.GetSoldiers();
            EXPECT_GT(soldiers, 0) << "the commander leads soldiers out of the garrison";
            EXPECT_EQ(soldiers, std::min(garrison, dialog.GetLimit()));
            // The formation and the ship cost funds, shown against the funds.
            funds = dialog.GetFunds();
            cost = dialog.GetCost();
            EXPECT_GT(cost, 0) << "the unit pays as it sets out";
            const auto* plate =
                dynamic_cast<CTextBase*>(dialog.GetItemObject(COrderShutsujinDlg::kCostValue));
            ASSERT_NE(plate, nullptr);
            EXPECT_EQ(ShownText(*plate), std::to_string(cost) + "/" + std::to_string(funds));
        });
    // The march target's list button "一覽" opens the list of targets, whose
    // map button gives the map back.
    player.Add(
        "the march target's list button", [] { return Running<COrderShingunDlg>() != nullptr; },
        [] {
            auto& dialog = *Running<COrderShingunDlg>();
            EXPECT_EQ(dialog.GetShownExplanationId(), kMarchTargetExplanation);
            ClickCaption(dialog, COrderUnitDlg::kListButtonId);
        });
    player.Add(
        "the list of targets", [] { return Active<CKeldListDlg>() != nullptr; },
        [] {
            auto& list = *Active<CKeldListDlg>();
            EXPECT_GT(list.GetRowCount(), 0) << "the targets in the list";
            Click(list, CKeldListDlg::kMapId);
        });
    // The target is picked on the map among the sites and enemy units the
    // sortie may march to.
    AddMapTargetPick(player, target, [&city](CMapObjectList& list) {
        list.SelectFromTableAbout(CMapObjectList::IsOtherSiteOrEnemyUnit, city->GetUnit(), false);
    });
    // The hover pane went with the map's dialog: none under the policy.
    AddExecute<COrderShutsujinHoushinKetteiDlg>(
        player, "the sortie's policy", [](COrderShutsujinHoushinKetteiDlg&) {
            EXPECT_EQ(HoverPaneObjects(Panel()), 0) << "a pane under the policy dialog";
        });
    player.Add(
        "the unit out of the city",
        [&] { return TurnWaitsOnTheMap() && FieldUnitsOf(*chosen).size() > before.size(); },
        [&] {
            for (CUnitData* field : FieldUnitsOf(*chosen)) {
                if (before.count(field) == 0) {
                    unit = field;
                }
            }
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->GetSoldiers(), soldiers);
            EXPECT_EQ(city->GetSoldiers(), garrison - soldiers);
            EXPECT_EQ(chosen->GetTopForce()->GetFunds(), funds - cost) << "the unit paid";
            EXPECT_EQ(unit->GetOrderType(), CUnitData::kCommandAttack);
            EXPECT_EQ(unit->GetOrderTargetId(), target->GetTypedId());
            // The unit is on the map as it leaves, not from the turn's end.
            const CKeldMapUnitData* shown = MapDisplayTable::GetUnitData(unit->GetIndex());
            EXPECT_NE(shown->GetDisplayFlags() & kDisplayShown, 0) << "the unit on the map";
            EXPECT_EQ(HoverPaneObjects(Panel()), 0) << "a pane after the command";
            setOut = unit->CenterPoint();
            firstDay = GetGameState().currentDay;
        });
    player.Meets(kNarrations);
    // The unit sent out this turn carries the order mark on its plate.
    AddBringIntoView(player, "the unit sent out", TurnWaitsOnTheMap, [&unit] { return unit; });
    player.Add("the sent unit's plate", TurnWaitsOnTheMap,
               [&unit] { ExpectOrderMark(*unit, CMapUnitInfoDIB::kOrderPicture); });
    AddEndTurn(player, "after the sortie");
    // The days play on the map, the unit marching, before the player's next
    // turn.
    AddNextTurn(player, firstDay, [&] {
        ASSERT_TRUE(IsValidData(unit));
        EXPECT_NE(unit->CenterPoint(), setOut) << "the unit marched";
        const CKeldMapUnitData* shown = MapDisplayTable::GetUnitData(unit->GetIndex());
        EXPECT_NE(shown->GetDisplayFlags() & kDisplayShown, 0) << "and is on the map";
        // The unit gets a new target: a city it may march to other
        // than the one it marches to.
        CMapObjectList destinations;
        SelectMarchDestinations(destinations, unit);
        for (int i = 0; i < destinations.GetCount() && back == nullptr; ++i) {
            auto* other = dynamic_cast<CCityData*>(destinations.GetAtIndex(i));
            back = other != target && IsValidData(other) ? other : nullptr;
        }
        ASSERT_NE(back, nullptr) << "another city to march to";
    });
    AddBringIntoView(player, "the marching unit", TurnWaitsOnTheMap, [&unit] { return unit; });
    // The mark is the last turn's.
    player.Add("the marching unit's plate", TurnWaitsOnTheMap,
               [&unit] { ExpectOrderMark(*unit, -1); });
    // The unit's own menu on the map: "進軍", the target picked on the map
    // among the unit's destinations, the policy confirmed.
    AddObjectMenu(player, "the marching unit", [&unit] { return unit; });
    player.Add(
        "the unit's command menu", [] { return Active<CCommandMenuDlg>() != nullptr; },
        [] {
            EXPECT_EQ(BuiltCommands(*Active<CCommandMenuDlg>()), TableCommands(CommandMenuItems(3)))
                << "a unit's menu";
            ChooseEntry<CCommandMenuDlg>(kMarchCommand);
        });
    AddMapTargetPick(player, back,
                     [&unit](CMapObjectList& list) { SelectMarchDestinations(list, unit); });
    AddExecute<COrderShutsujinHoushinKetteiDlg>(player, "the march's policy");
    player.Add(
        "the march ordered",
        [&] { return TurnWaitsOnTheMap() && unit->GetOrderType() == CUnitData::kCommandMarch; },
        [&] {
            EXPECT_EQ(unit->GetOrderTargetId(), back->GetTypedId());
            PushCloseBox();
        });
    AddCloseBox(player, "after the march order");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(1);
}

// The list of works a construction may build shows, beside its rows, the
// picture of the work under the pointer.
TEST_F(EndToEnd, TheWorkListOfAConstructionShowsThePictureOfTheWorkUnderThePointer) {
    constexpr int kConstructionCommand = kCommandMenuIdBase + 10;
    constexpr int kStillRim = 12;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    AddFirstTurnCity(player, chosen, city);
    AddCityCommand(player, city, kConstructionCommand);
    auto pick = std::make_shared<bool>(false);
    player.Add(
        "the construction dialog", [] { return Active<COrderKensetsuDlg>() != nullptr; },
        [pick] {
            COrderKensetsuDlg& dialog = *Active<COrderKensetsuDlg>();
            *pick = dialog.GetChosenOfficers().IsEmpty();
            if (*pick) {
                Click(dialog, COrderKensetsuDlg::kOfficersId);
            }
        });
    AddFirstOfficerPick(player, pick);
    player.Add(
        "the work button",
        [] {
            COrderKensetsuDlg* dialog = Active<COrderKensetsuDlg>();
            return dialog != nullptr && dialog->IsItemEnabled(COrderKensetsuDlg::kWorkTypeId) != 0;
        },
        [] { Click(*Active<COrderKensetsuDlg>(), COrderKensetsuDlg::kWorkTypeId); });
    player.Add(
        "the list of works", [] { return Active<CKeldListDlg>() != nullptr; },
        [] {
            CKeldListDlg& list = *Active<CKeldListDlg>();
            ASSERT_GT(list.GetShownLineCount(), 1) << "works to choose from";
            DibRect line{};
            list.GetItemVisual(CGameListDlg::kFirstLineId + 1)->GetScreenRect(&line);
            frontendtest::PushPointer((line.left + line.right) / 2, (line.top + line.bottom) / 2);
        });
    player.Add(
        "the work under the pointer",
        [] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return list != nullptr && list->GetStill() != nullptr &&
                   list->GetStill()->GetRecord() != nullptr;
        },
        [] {
            CKeldListDlg& list = *Active<CKeldListDlg>();
            EXPECT_EQ(list.GetStill()->GetRecord(),
                      list.GetRows().GetRecord(list.GetRowRange().GetFirst() + 1));
            EXPECT_NE(list.GetStill()->GetPicture(), nullptr) << "the work's picture";
            ExpectDrawnUncovered("the work's still", ObjectOf(list, list.GetStill()));
            // The picture fills the frame inside its rim and shows the work:
            // more than a plate of one colour.
            const CDIB* picture = list.GetStill()->GetPicture();
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->GetWidth(), list.GetStill()->GetWidth() - 2 * kStillRim);
            EXPECT_EQ(picture->GetHeight(), list.GetStill()->GetHeight() - 2 * kStillRim);
            DibRect area{};
            ObjectOf(list, list.GetStill())->GetScreenRect(&area);
            std::set<std::uint16_t> colours;
            for (int y = area.top + kStillRim; y < area.bottom - kStillRim; y += 2) {
                for (int x = area.left + kStillRim; x < area.right - kStillRim; x += 2) {
                    colours.insert(frontendtest::ScreenPixel(x, y));
                }
            }
            EXPECT_GE(colours.size(), 4u) << "a picture, not a plate";
            Click(list, CKeldListDlg::kCancelId);
        });
    player.Add(
        "the construction dialog again", [] { return Active<COrderKensetsuDlg>() != nullptr; },
        [] { Click(*Active<COrderKensetsuDlg>(), COrderDlg::kCancelId); });
    player.Add("the map again", TurnWaitsOnTheMap, [] { PushCloseBox(); });
    AddCloseBox(player, "after the work list");

    PlayThrough(player);
    ExpectClosedWithTheQuestion();
}

}  // namespace
}  // namespace apptest
