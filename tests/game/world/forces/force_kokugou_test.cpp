// A realm's choice of a state title.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/area_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::LoadRecord;
using records_test::Words;

constexpr uint16_t kNoArea = 15;

class ForceKokugou : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kAreaCount; ++i) {
            LoadRecord(*GetAreaData(i), &CAreaData::LoadScenario,
                       Words({static_cast<uint16_t>(i), 0, 0}), i);
        }
        // Every title is valid in a fresh world; titles 11 and 12 name areas 5
        // and 6.
        for (int i = 0; i < kKokugouCount; ++i) {
            const uint16_t area = i == 11 ? 5 : i == 12 ? 6 : kNoArea;
            LoadRecord(*GetKokugouData(i), &CKokugouData::Load,
                       Words({static_cast<uint16_t>(i), 0, 0, 0xFFFF, area, kNoArea}), i);
        }
        LinkKokugouToAreas();
    }

    // Force i led by person i, of official rank 2, without a title.
    CForceData* Force(int i, bool player = false) {
        CForceData* force = world_.AddForce(i, world_.AddPerson(i, kStatusRuler));
        force->SetKanshakuIndex(2);
        force->SetPlayerControlled(player);
        return force;
    }
    // Titles 0..3 and 10..18 but `left` are held by forces 20 upward.
    void HoldOpenTitlesBut(std::vector<int> left) {
        int next = 20;
        for (int i : {0, 1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
            if (std::find(left.begin(), left.end(), i) == left.end()) {
                Force(next++)->SetKokugouIndex(i);
            }
        }
    }

    fixtures::SmallWorld world_;
};

TEST_F(ForceKokugou, ComputerWaitsWhileFreeTitlesOutnumberRankedPlayers) {
    // Three open titles stay free; each case adds player realms.
    struct Case {
        std::vector<int> playerRanks;
        int chosen;
    } cases[] = {
        {{}, 0},        {{2, 2}, 0},       {{2, 0, 2, 0}, 0},  // rank 0 does not count
        {{2, 2, 2}, 1}, {{1, 2, 3, 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerRanks.size());
        fixtures::SmallWorld fresh;
        SetUp();
        HoldOpenTitlesBut({10, 13, 14});
        CForceData* computer = Force(0);
        int next = 1;
        for (int rank : c.playerRanks) {
            CForceData* player = Force(next++, true);
            player->SetKanshakuIndex(rank);
            player->SetKokugouIndex(4);  // a title that is never offered
        }
        EXPECT_EQ(computer->ChooseKokugou(nullptr), c.chosen);
        EXPECT_EQ(computer->HasKokugou(), c.chosen == 1);
    }
}

TEST_F(ForceKokugou, ComputerTakesTheTitleOfKeyFamilyOrLand) {
    struct Case {
        const char* name;
        int key;
        int bondGroup;
        int heldByOther;  // -1 none
        int title;
    } cases[] = {
        {"key 32", 32, 0, -1, 3},           {"key 32, title held: land", 32, 0, 3, 11},
        {"bond group 347", 0, 347, -1, 2},  {"bond group 347, title held: land", 0, 347, 2, 11},
        {"bond group 213", 0, 213, -1, 19}, {"bond group 213, title held: land", 0, 213, 19, 11},
        {"bond group 621", 0, 621, -1, 1},  {"no claim: land", 0, 0, -1, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::SmallWorld fresh;
        SetUp();
        CForceData* force = Force(0);
        force->GetRuler()->SetKey(c.key);
        force->GetRuler()->SetBondGroup(c.bondGroup);
        // The ruler rules city 1 in area 5; city 2 in area 6 is another's.
        CCityData* own = GetCityData(1);
        world_.AddBuilding(1, force, -1, 2, 2, 100);
        own->SetAreaIndex(5);
        world_.AddBuilding(2, Force(1), -1, 5, 5, 100);
        GetCityData(2)->SetAreaIndex(6);
        if (c.heldByOther != -1) {
            Force(2)->SetKokugouIndex(c.heldByOther);
        }
        EXPECT_EQ(force->ChooseKokugouAuto(nullptr), 1);
        EXPECT_EQ(force->GetKokugouIndex(), c.title);
    }
}

TEST_F(ForceKokugou, ComputerPrefersTheTitleOfItsRulersHomeArea) {
    // Title 13 names area 7 as well. The ruler rules city 1 in area 5 and
    // city 3 in area 7; whichever is his home gives the title, whatever the
    // random order of his other areas.
    LoadRecord(*GetKokugouData(13), &CKokugouData::Load, Words({13, 0, 0, 0xFFFF, 7, kNoArea}), 13);
    LinkKokugouToAreas();
    CForceData* force = Force(0);
    CChiikiBuildingData* cities[] = {world_.AddBuilding(1, force, -1, 2, 2, 100),
                                     world_.AddBuilding(3, force, -1, 8, 8, 100)};
    GetCityData(1)->SetAreaIndex(5);
    GetCityData(3)->SetAreaIndex(7);
    struct Case {
        int home;
        int title;
    } cases[] = {{0, 11}, {1, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        cities[c.home]->Garrison().AddOfficer(force->GetRuler());
        for (unsigned seed = 1; seed <= 8; ++seed) {
            game_srand(seed);
            int title = -1;
            EXPECT_EQ(force->ChooseKokugouAuto(&title), 1);
            EXPECT_EQ(title, c.title);
        }
    }
}

TEST_F(ForceKokugou, ComputerWithoutClaimTakesAFreeOpenTitle) {
    HoldOpenTitlesBut({16});
    CForceData* force = Force(0);
    int title = -1;
    EXPECT_EQ(force->ChooseKokugouAuto(&title), 1);
    EXPECT_EQ(title, 16);
    EXPECT_FALSE(force->HasKokugou());  // only returned

    Force(1)->SetKokugouIndex(16);
    EXPECT_EQ(force->ChooseKokugouAuto(&title), 0);
}

TEST_F(ForceKokugou, PlayerPicksFromTheListUntilHeConfirms) {
    HoldOpenTitlesBut({14, 10, 17});
    CForceData* player = Force(0, true);
    fixtures::WorldRecorder recorder;
    // Cancelled; confirmed without a row; row 0 refused; row 2 accepted.
    recorder.kokugou = {{0, {0}}, {1, {}}, {1, {0}}, {1, {2}}};
    recorder.yesNo = {false, true};

    EXPECT_EQ(player->ChooseKokugou(nullptr), 1);
    EXPECT_EQ(player->GetKokugouIndex(), 17);
    EXPECT_EQ(recorder.Ids(), (std::vector<uint32_t>{6065, 8166, 8166, 8166, 6066, 8166, 6066}));
    const std::vector<const CGameData*> sorted = {GetKokugouData(10), GetKokugouData(14),
                                                  GetKokugouData(17)};
    for (const auto& shown : recorder.kokugouShown) {
        EXPECT_EQ(shown, sorted);
    }
    EXPECT_EQ(recorder.CallsOf("RunKokugouListDlg")[0].values, std::vector<int>{1});
}

TEST_F(ForceKokugou, PlayerChoiceIntoOutKeepsTheTitle) {
    HoldOpenTitlesBut({12});
    CForceData* player = Force(0, true);
    fixtures::WorldRecorder recorder;
    recorder.kokugou = {{1, {0}}};
    recorder.yesNo = {true};
    int title = -1;
    EXPECT_EQ(player->ChooseKokugou(&title), 1);
    EXPECT_EQ(title, 12);
    EXPECT_FALSE(player->HasKokugou());
}

TEST_F(ForceKokugou, PlayerGetsNoListWhenNothingIsOffered) {
    // Every open title held: no list that could never be confirmed.
    HoldOpenTitlesBut({});
    CForceData* player = Force(0, true);
    fixtures::WorldRecorder recorder;
    EXPECT_EQ(player->ChooseKokugou(nullptr), 0);
    EXPECT_TRUE(recorder.calls.empty());

    // A titled realm chooses nothing.
    player->SetKokugouIndex(4);
    EXPECT_EQ(player->ChooseKokugou(nullptr), 0);
}

TEST_F(ForceKokugou, PlayerWithoutScreenChoosesNothing) {
    // With no dialog to show, the choice ends instead of asking forever.
    HoldOpenTitlesBut({12});
    CForceData* player = Force(0, true);
    EXPECT_EQ(player->ChooseKokugou(nullptr), 0);
    EXPECT_FALSE(player->HasKokugou());
}

}  // namespace
