#include "tools/demo_world/demo_tutorials.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands/sorties/order_kousaku_dlg.h"
#include "game/messages/message_engine.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/scenario_file.h"
#include "game/world/lists/square_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"

namespace {

// The tutorials of the demo data this build wrote, as the game reads them.
class DemoTutorialFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(OpenMessageEngines(KELD_DEMO_DATA_DIR, engines_, error)) << error;
        installed_.emplace(engines_.gameText.get(), engines_.biography.get());
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
    }
    void TearDown() override { SetInstalledDataFolder("."); }

    MessageEngines engines_;
    std::optional<ScopedMessageEngines> installed_;
};

CPersonData* Keyed(int key) {
    return GetPersonByKey(key);
}

bool Serves(int key, const CPersonData* leader) {
    const CPersonData* person = Keyed(key);
    return IsValidData(person) && person->IsServing() && IsValidData(leader) &&
           leader->BelongsToForceOf(person);
}

CUnitData* UnitOf(int key) {
    const CPersonData* person = Keyed(key);
    return IsValidData(person) && person->IsServing() ? person->GetLocation() : nullptr;
}

// The city or building whose area holds the square, other than |besides|;
// null when none does.
const CMapObjectData* AreaHolding(const CSquareData* square,
                                  const CMapObjectData* besides = nullptr) {
    CSquareList squares;
    const auto holds = [&](const CMapObjectData* object) {
        if (!IsValidData(object) || object == besides) {
            return false;
        }
        object->CollectSquares(squares);
        return squares.Contains(square) != 0;
    };
    for (int c = 0; c < kCityCount; ++c) {
        if (holds(GetCityData(c))) {
            return GetCityData(c);
        }
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        if (holds(GetBuildingData(i))) {
            return GetBuildingData(i);
        }
    }
    return nullptr;
}

// Each site takes, as the construction-site dialogs test it, a square work
// and a palisade either way, and no square of it lies in another city's or
// building's area.
void ExpectTheSitesTakeEveryWork(CCityData* city) {
    CChiikiBuildingList free;
    free.SelectFromTable(CChiikiBuildingList::IsFreeSite, false);
    const COrderJinDlg camp(nullptr, city, free, nullptr);
    const COrderSakuADlg northSouth(nullptr, city, free, nullptr);
    const COrderSakuBDlg eastWest(nullptr, city, free, nullptr);
    const COrderKousakuDlg* works[] = {&camp, &northSouth, &eastWest};
    for (const int number : {136, 135, 90}) {
        SCOPED_TRACE(number);
        const CChiikiBuildingData* site = GetBuildingData(number - kFirstBuildingNumber);
        EXPECT_TRUE(site->IsVacant());
        EXPECT_EQ(site->GetCity(), city);
        std::vector<bool> taken(std::size(works), false);
        for (int i = 0; i < kSquareCount; ++i) {
            const CSquareData* square = GetSquareData(i);
            if (square->GetBuildingNumber() != number) {
                continue;
            }
            const CMapObjectData* holder = AreaHolding(square, site);
            EXPECT_EQ(holder, nullptr)
                << "square " << i << " in the area of " << holder->GetNumber();
            for (std::size_t w = 0; w < std::size(works); ++w) {
                taken[w] = taken[w] || works[w]->CanBuildAt(square);
            }
        }
        for (std::size_t w = 0; w < std::size(works); ++w) {
            EXPECT_TRUE(taken[w]) << "work " << w;
        }
    }
}

// What each lesson needs at its start so that it can play to its end: the
// persons its script speaks with and looks at, where its goals lie, and
// goals not reached yet.
void ExpectTheLessonsWorld(int n) {
    CPersonData* leader = Keyed(n == 5 ? 60 : 36);
    ASSERT_TRUE(IsValidData(leader));
    EXPECT_EQ(leader->GetStatus(), kStatusRuler);
    CForceData* realm = leader->GetTopForce();
    ASSERT_TRUE(IsValidData(realm));
    if (n == 5) {
        for (const int key : {43, 44, 157, 106, 6}) {
            EXPECT_TRUE(Serves(key, leader)) << "key " << key;
        }
        EXPECT_FALSE(GetCityData(11)->IsOfForceRuler(realm)) << "the goal is a city to take";
        EXPECT_EQ(GetGameState().GetYear(), 198);
        return;
    }
    EXPECT_TRUE(GetCityData(28)->IsOfForceRuler(realm));
    EXPECT_EQ(GetGameState().GetYear(), 207);
    for (const int key : {1, 2}) {
        EXPECT_TRUE(Serves(key, leader)) << "key " << key;
    }
    const CPersonData* neighbour = Keyed(74);
    ASSERT_TRUE(IsValidData(neighbour));
    CForceData* rival = neighbour->GetTopForce();
    ASSERT_TRUE(IsValidData(rival));
    EXPECT_NE(rival, realm);
    EXPECT_TRUE(GetCityData(27)->IsOfForceRuler(rival));
    CCityData* city = GetCityData(28);
    switch (n) {
        case 1:
            for (const int key : {39, 9, 20, 121}) {
                ASSERT_TRUE(IsValidData(Keyed(key))) << "key " << key;
                EXPECT_EQ(Keyed(key)->GetStatus(), kStatusFree) << "key " << key;
                EXPECT_EQ(Keyed(key)->GetLocationHome(), city) << "key " << key;
            }
            EXPECT_LT(city->GetParam(50), 482);
            EXPECT_LT(city->GetParam(51), 200);
            EXPECT_LT(city->GetParam(53), 200);
            return;
        case 2:
            EXPECT_TRUE(Serves(39, leader));
            EXPECT_LT(city->GetSoldiers(), 11201);
            EXPECT_LT(city->GetDurability(), 484);
            EXPECT_LT(rival->GetRelationBandWith(realm), 4);
            return;
        case 3:
            EXPECT_TRUE(Serves(39, leader));
            for (const int key : {234, 24, 167}) {
                const CUnitData* army = UnitOf(key);
                ASSERT_NE(army, nullptr) << "key " << key;
                EXPECT_FALSE(army->IsGarrison()) << "key " << key;
                EXPECT_EQ(army->GetForce(), rival) << "key " << key;
                EXPECT_EQ(army->GetOrderType(), CUnitData::kCommandAttack) << "key " << key;
                EXPECT_EQ(army->GetOrderTargetId(), city->GetTypedId()) << "key " << key;
                const CIntPoint at = army->CenterSquare();
                const CMapObjectData* holder = AreaHolding(GetSquareAtXY(at.x, at.y));
                EXPECT_EQ(holder, nullptr)
                    << "key " << key << " in the area of " << holder->GetNumber();
            }
            return;
        case 4:
            EXPECT_TRUE(Serves(39, leader));
            ExpectTheSitesTakeEveryWork(city);
            return;
        default:
            return;
    }
}

// Every tutorial the chooser lists is a file of the demo data that the
// scenario reader takes and the tutorial's start loads as that tutorial,
// with its name and description, its cast keyed once each, and its cities
// named each its own.
TEST_F(DemoTutorialFiles, EachTutorialTheChooserListsLoadsWithItsLessonsWorld) {
    for (int n = 0; n < demo::kDemoTutorialCount; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::uint8_t> stream;
        ASSERT_TRUE(ReadScenarioFile(TutorialFileName(n), stream));
        ASSERT_TRUE(StartTutorial(n));
        EXPECT_EQ(GetScenarioInfo().scenarioKind, CScenarioInfo::kKindTutorial);
        EXPECT_EQ(GetScenarioInfo().scenarioNumber, n);

        const auto id = static_cast<std::uint32_t>(60 + 2 * n);
        const std::string title = platform::Cp950ToUtf8(FormatMessageText(id)).value_or("#");
        const std::string description =
            platform::Cp950ToUtf8(FormatMessageText(id + 1)).value_or("#");
        EXPECT_FALSE(title.empty());
        EXPECT_EQ(title.find('#'), std::string::npos) << title;
        EXPECT_NE(description.find('\n'), std::string::npos) << description;
        EXPECT_EQ(description.find('#'), std::string::npos) << description;

        std::set<int> keys;
        for (int p = 0; p < kPersonCount; ++p) {
            const CPersonData* person = GetPersonData(p);
            if (IsValidData(person)) {
                EXPECT_TRUE(keys.insert(person->GetKey()).second) << "key " << person->GetKey();
            }
        }
        std::set<std::string> names;
        for (int c = 0; c < kCityCount; ++c) {
            names.insert(GetCityData(c)->Name());
        }
        EXPECT_EQ(names.size(), static_cast<std::size_t>(kCityCount));
        ExpectTheLessonsWorld(n);
    }
    std::vector<std::uint8_t> none;
    EXPECT_FALSE(ReadScenarioFile(TutorialFileName(demo::kDemoTutorialCount), none));
}

}  // namespace
