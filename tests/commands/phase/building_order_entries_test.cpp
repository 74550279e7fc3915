// The sortie, construction and transport entries: when they are offered
// and why not, and their walk through the make-up, target and policy
// dialogs, with the steps back and what reaches the world.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/phase/building_order_entries.h"
#include "commands/sorties/order_kensetsu_dlg.h"
#include "commands/sorties/order_kensetsu_houshin_kettei_dlg.h"
#include "commands/sorties/order_kousaku_dlg.h"
#include "commands/sorties/order_shingun_dlg.h"
#include "commands/sorties/order_shutsujin_dlg.h"
#include "commands/sorties/order_shutsujin_houshin_kettei_dlg.h"
#include "commands/sorties/order_yusou_dlg.h"
#include "commands/sorties/order_yusou_houshin_kettei_dlg.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "map/view/mainmap_view.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/pick_one_row.h"
#include "tests/fixtures/record_writers.h"
#include "tests/game/flow/recording_messages.h"

namespace {

constexpr int kReferenceWorkCost = 400;

// Beside the fixture's realms: a vacant site (number 60) and an own fort
// (number 61) of the player's realm at (12, 5).
class BuildingEntryTest : public ordertest::OrderDlgTest {
protected:
    void SetUp() override {
        OrderDlgTest::SetUp();
        site = plain_->AddBuilding(60, nullptr, -1, 20, 5, 0);
        site->SetDurabilityWord(0);
        fort = plain_->AddBuilding(61, force, 7, 12, 5, 200);
        SetWorkCost(10, kReferenceWorkCost);
    }

    static void SetWorkCost(int type, int cost) {
        CFixedBuildingData* record = GetFixedBuildingData(type);
        std::vector<uint8_t> bytes = fixtures::FixedBuildingScenarioRecord(*record);
        bytes[6] = static_cast<uint8_t>(cost & 0xFF);
        bytes[7] = static_cast<uint8_t>(cost >> 8);
        CByteCursor cursor(bytes.data(), bytes.size());
        record->LoadScenario(cursor, type);
    }

    // The world as SetUp left it.
    void Reset() {
        home->Garrison().SetState(kUnitNormal);
        home->SetEngaged(0);
        home->Garrison().SetSoldiers(1000, 30000);
        for (CPersonData* p : officers) {
            p->SetFlags(p->GetFlags() & ~CPersonData::kFlagActed);
        }
        ruler->SetFlags(ruler->GetFlags() & ~CPersonData::kFlagActed);
        site->SetDurabilityWord(0);
        fort->SetDurabilityWord(100);
        force->SetFunds(kFunds);
    }

    void MarkAllActed() {
        for (CPersonData* p : officers) {
            p->SetFlags(p->GetFlags() | CPersonData::kFlagActed);
        }
        ruler->SetFlags(ruler->GetFlags() | CPersonData::kFlagActed);
    }

    void GiveCampConstruction(const std::function<void()>& atPolicy);
    CUnitData* UnitOut() const;

    static constexpr int kCampCost = 300;
    CChiikiBuildingData* site = nullptr;
    CChiikiBuildingData* fort = nullptr;
};

TEST_F(BuildingEntryTest, AvailabilityRefusesInItsOrderAndExplainsWhy) {
    struct Case {
        const char* name;
        int code;
        std::function<void()> arrange;
        int available;
        int32_t id;
    };
    const Case cases[] = {
        {"sortie ready", 9, [] {}, 1, 5954},
        {"construction ready", 10, [] {}, 1, 5867},
        {"transport ready", 11, [] {}, 1, 6039},
        {"sortie, confused garrison", 9, [this] { home->Garrison().SetState(kUnitConfused); }, 0,
         5929},
        {"sortie, engaged garrison still goes", 9, [this] { home->SetEngaged(1); }, 1, 5954},
        {"sortie, everyone acted", 9, [this] { MarkAllActed(); }, 0, 5900},
        {"sortie, no soldiers", 9, [this] { home->Garrison().SetSoldiers(0, 30000); }, 0, 5817},
        {"construction, confused garrison", 10,
         [this] { home->Garrison().SetState(kUnitConfused); }, 0, 5929},
        {"construction, no free site before the officers", 10,
         [this] {
             site->SetDurabilityWord(100);
             MarkAllActed();
         },
         0, 5866},
        {"construction, everyone acted", 10, [this] { MarkAllActed(); }, 0, 5900},
        {"construction, no soldiers", 10, [this] { home->Garrison().SetSoldiers(0, 30000); }, 0,
         5817},
        {"construction, funds below the reference work", 10,
         [this] { force->SetFunds(kReferenceWorkCost - 1); }, 0, 5819},
        {"construction, funds just enough", 10, [this] { force->SetFunds(kReferenceWorkCost); }, 1,
         5867},
        {"transport, confused garrison", 11, [this] { home->Garrison().SetState(kUnitConfused); },
         0, 5929},
        {"transport, the force's only building", 11, [this] { fort->SetDurabilityWord(0); }, 0,
         5989},
        {"transport, everyone acted", 11, [this] { MarkAllActed(); }, 0, 5900},
        {"transport, no soldiers", 11, [this] { home->Garrison().SetSoldiers(0, 30000); }, 0, 5817},
    };
    for (const Case& c : cases) {
        Reset();
        c.arrange();
        std::unique_ptr<CBuildingOrderEntry> entry;
        switch (c.code) {
            case 9:
                entry = std::make_unique<CShutsujinEntry>(nullptr, force, home);
                break;
            case 10:
                entry = std::make_unique<CKensetsuEntry>(nullptr, force, home);
                break;
            default:
                entry = std::make_unique<CYusouEntry>(nullptr, force, home);
                break;
        }
        EXPECT_EQ(entry->CheckAvailable(), c.available) << c.name;
        EXPECT_EQ(entry->GetRefusalMessageId(), c.id) << c.name;
    }
}

// A camp's construction given from the phase: an officer, the work, two
// clicks on the site and the policy's execute, after |atPolicy| ran while
// the policy dialog showed; the tree runs until the phase waits again.
void BuildingEntryTest::GiveCampConstruction(const std::function<void()>& atPolicy) {
    SetWorkCost(kFirstWorkType, kCampCost);
    for (int y = 4; y <= 6; ++y) {
        for (int x = 19; x <= 21; ++x) {
            const CSquareData* old = plain_->Square(x, y);
            plain_->SetSquare(x, y, old->GetTerrain(), old->GetHeight(), site->GetNumber(),
                              CSquareData::kFlagWorkSite);
        }
    }
    const CSquareData* target = plain_->Square(20, 5);
    auto clickSite = [this, target](COrderJinDlg&) {
        view_->ScrollToSquare(CIntPoint(20, 5), 0, 0);
        for (int py = 8; py < 700; py += 4) {
            for (int px = 8; px < 1016; px += 4) {
                if (view_->GetSquareAtPoint(CIntPoint(px, py)) == target) {
                    ordertest::PushClickAt(px, py);
                    return true;
                }
            }
        }
        ADD_FAILURE() << "the site is not on the view";
        return true;
    };
    ordertest::OrderScript script;
    script.Click<COrderKensetsuDlg>(COrderKensetsuDlg::kOfficersId)
        .PickRows({ruler})
        .Click<COrderKensetsuDlg>(COrderKensetsuDlg::kWorkTypeId);
    ordertest::PickOneRow(script, GetFixedBuildingData(kFirstWorkType));
    script.Click<COrderKensetsuDlg>(COrderDlg::kExecuteId)
        .On<COrderJinDlg>("first click", clickSite)
        .On<COrderJinDlg>("second click", clickSite)
        .Check<COrderKensetsuHoushinKetteiDlg>(
            "before the execute", [&atPolicy](COrderKensetsuHoushinKetteiDlg&) { atPolicy(); })
        .Click<COrderKensetsuHoushinKetteiDlg>(COrderDlg::kExecuteId);
    // One dialog per step of the entry: the tree runs until the phase waits
    // again.
    ASSERT_NE(StartPhase(force, false), nullptr);
    phase->SetSelectedObject(home);
    phase->OnMenuCommand(kCommandMenuBase + 10);
    for (int i = 0; i < 30 && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
        root->Run();
    }
    EXPECT_TRUE(script.Done());
}

// The force's unit outside its buildings, or null.
CUnitData* BuildingEntryTest::UnitOut() const {
    CUnitData* unit = nullptr;
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* u = GetUnitData(i);
        if (IsValidData(u) && !u->IsGarrison() && u->GetForce() == force) {
            unit = u;
        }
    }
    return unit;
}

// The work unit leaves with order 40 for the square and the force pays the
// work.
TEST_F(BuildingEntryTest, ACampsConstructionPaysItsCostAndSendsAUnitToTheSquare) {
    const int soldiers = home->GetSoldiers();
    GiveCampConstruction([] {});
    EXPECT_EQ(force->GetFunds(), kFunds - kCampCost);
    CUnitData* unit = UnitOut();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetOrderType(), 40);
    EXPECT_EQ(TypedIdIndex(unit->GetOrderTargetId()), plain_->Square(20, 5)->GetIndex());
    EXPECT_EQ(unit->GetLeader(), ruler);
    EXPECT_EQ(home->GetSoldiers(), soldiers - unit->GetSoldiers());
    EXPECT_TRUE(document.modified) << "a command was given";
}

// The process tests the funds again when it is issued: spent while the
// policy dialog showed, the construction is refused there, nothing leaves
// and the phase is not told of a command.
TEST_F(BuildingEntryTest, AConstructionRefusedAtTheIssueSendsNothingAndCountsAsNoCommand) {
    const int soldiers = home->GetSoldiers();
    GiveCampConstruction([this] { force->SetFunds(kCampCost - 1); });
    EXPECT_EQ(UnitOut(), nullptr);
    EXPECT_EQ(force->GetFunds(), kCampCost - 1);
    EXPECT_EQ(home->GetSoldiers(), soldiers);
    EXPECT_EQ(ruler->GetFlags() & CPersonData::kFlagActed, 0u);
    EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    EXPECT_FALSE(document.modified) << "no command was given";
}

// A sortie of two officers with 3,000 soldiers at the enemy city: the
// garrison gives up the soldiers and the unit marches out with the two
// officers on the cells the make-up gave them, attacking the city with
// every switch of its policy turned from where it stood.
TEST_F(BuildingEntryTest, ASortieOfTwoOfficersAttacksTheEnemyCityWithTheChosenSwitches) {
    constexpr int kSortieSoldiers = 3000;
    flowtest::RecordingMessages questions;
    platform::ScopedService<IFlowMessages> useQuestions{questions};
    questions.answer = true;
    home->Garrison().SetSoldiers(5000, 30000);
    const int before = home->GetSoldiers();
    // The formation the make-up opens with seats its first two officers on
    // cells 4 and 1.
    fixtures::FormationValues formation;
    formation.slots = {4, 1};
    plain_->SetFormation(COrderShutsujinDlg::kPreferredFormation, formation);
    // The pairs of the policy: engage, retreat, pursuit, answer an attack;
    // the first button of a pair sets 1, the second 0. Each is turned from
    // where the dialog opened it.
    std::vector<int32_t> opened;
    int pressed = 0;
    CUnitDispatchOrder sent;
    ordertest::OrderScript script;
    script.Click<COrderShutsujinDlg>(COrderShutsujinDlg::kOfficersButton)
        .PickRows({officers[0], officers[1]})
        .Click<COrderShutsujinDlg>(COrderShutsujinDlg::kSoldiersButton)
        .EnterNumber(kSortieSoldiers)
        .Click<COrderShutsujinDlg>(COrderDlg::kExecuteId);
    // Two clicks on the city's figure: the first shows the way, the second
    // confirms.
    PickOnMap(script, otherHome);
    script
        .On<COrderShutsujinHoushinKetteiDlg>(
            "turn every switch",
            [&](COrderShutsujinHoushinKetteiDlg& d) {
                const CUnitDispatchOrder& edited = d.GetEditedOrder();
                if (opened.empty()) {
                    opened = {edited.engageEnemies, edited.allowRetreat, edited.allowPursuit,
                              edited.attackWhenAttacked};
                }
                if (pressed < 4) {
                    const auto pair = static_cast<size_t>(pressed);
                    script.ClickItem(d, 1000 + 2 * pressed + (opened[pair] != 0 ? 1 : 0));
                    ++pressed;
                    return false;
                }
                sent = edited;
                return true;
            })
        .Click<COrderShutsujinHoushinKetteiDlg>(COrderDlg::kExecuteId);
    // One dialog per step of the entry: the tree runs until the phase waits
    // again.
    ASSERT_NE(StartPhase(force, false), nullptr);
    phase->SetSelectedObject(home);
    phase->OnMenuCommand(kCommandMenuBase + 9);
    for (int i = 0; i < 30 && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
        root->Run();
    }
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(opened.size(), 4u);
    const std::vector<int32_t> turned = {sent.engageEnemies, sent.allowRetreat, sent.allowPursuit,
                                         sent.attackWhenAttacked};
    for (size_t pair = 0; pair < 4; ++pair) {
        EXPECT_EQ(turned[pair], opened[pair] != 0 ? 0 : 1) << "pair " << pair;
    }

    CUnitData* unit = nullptr;
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* u = GetUnitData(i);
        if (IsValidData(u) && !u->IsGarrison() && u->GetForce() == force) {
            unit = u;
        }
    }
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(home->GetSoldiers(), before - kSortieSoldiers);
    EXPECT_EQ(unit->GetSoldiers(), kSortieSoldiers);
    EXPECT_EQ(unit->GetOrderType(), 38);
    EXPECT_EQ(unit->GetOrderTargetId(), otherHome->GetTypedId());
    CKeldDataList aboard;
    unit->CopyOfficerList(aboard);
    EXPECT_EQ(aboard.GetCount(), 2);
    ASSERT_EQ(sent.officers.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* officer = DowncastIfValid<CPersonData>(sent.officers.GetAtIndex(i));
        ASSERT_NE(officer, nullptr);
        EXPECT_TRUE(officer == officers[0] || officer == officers[1]);
        EXPECT_NE(aboard.Contains(officer), 0);
        EXPECT_EQ(officer->GetUnitPosition(), sent.positions[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(std::min(sent.positions[0], sent.positions[1]), 1);
    EXPECT_EQ(std::max(sent.positions[0], sent.positions[1]), 4);
    EXPECT_TRUE(unit->IsEngageEnemies(sent.engageEnemies != 0));
    EXPECT_TRUE(unit->IsRetreatAllowed(sent.allowRetreat != 0));
    EXPECT_TRUE(unit->IsPursuitAllowed(sent.allowPursuit != 0));
    EXPECT_TRUE(unit->IsAttackWhenAttacked(sent.attackWhenAttacked != 0));
}

}  // namespace
