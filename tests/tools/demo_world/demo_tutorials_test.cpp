#include "tools/demo_world/demo_tutorials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "commands/phase/command_menu_tables.h"
#include "commands/sorties/order_kousaku_dlg.h"
#include "framework/text_measure.h"
#include "game/events/tutorial_event.h"
#include "game/events/tutorial_hints.h"
#include "game/flow/combat/map_combat.h"
#include "game/flow/execution/city_commands.h"
#include "game/flow/process/event_sources.h"
#include "game/flow/process/game_mode.h"
#include "game/messages/message_engine.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/scenario_file.h"
#include "game/world/lists/person_list.h"
#include "game/world/lists/square_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_data.h"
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
#include "game/world/units/recruit_value.h"
#include "map/objects/building_shapes.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_geometry.h"
#include "map/objects/map_info_dib.h"
#include "map/objects/map_info_vo.h"
#include "map/objects/map_snapshots.h"
#include "map/view/keld_main_dlg.h"
#include "platform/codepage950.h"
#include "platform/disk_space.h"
#include "tests/fixtures/fixed_disk_space.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/game/events/event_scene.h"
#include "tests/game/world/saving_options.h"
#include "tests/tools/demo_world/demo_data_test.h"
#include "tools/demo_world/demo_tutorials.h"
#include "tools/demo_world/pictures/building_pictures.h"
#include "ui/dialogs/menu_tables.h"
#include "ui/text/keld_text.h"

namespace {

// The tutorials of the demo data this build wrote, as the game reads them.
class DemoTutorialFiles : public DemoDataTest {
protected:
    // A tutorial starts as the start-up scene starts it: its file, then its
    // set-up (the player's realm, the options it plays under).
    static bool StartLesson(int n) {
        if (!StartTutorial(n)) {
            return false;
        }
        TutorialSetup();
        return true;
    }

    world_test::SavingOptions options_;
    platform::ScopedService<IGameOptions> useOptions_{options_};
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

// The free persons the second lesson asks for join whenever the ruler
// goes to them, as its hints tell: the recruit's success value reaches the
// certain roll. Each one's goal and hint name him as the map shows him.
void ExpectTheRulerWinsHisRecruits(const CPersonData* ruler) {
    struct Asked {
        int key;
        std::uint32_t hint;
        std::uint32_t goal;
    };
    constexpr Asked kAsked[] = {{39, 9159, 9160}, {9, 9207, 9208}};
    constexpr int kCertain = 100;
    for (const Asked& asked : kAsked) {
        SCOPED_TRACE(asked.key);
        const CPersonData* person = Keyed(asked.key);
        ASSERT_TRUE(IsValidData(person));
        EXPECT_GE(RecruitSuccessValue(ruler, person), kCertain);
        const std::string name = std::string(person->FamilyName()) + person->GivenName();
        for (const std::uint32_t id : {asked.hint, asked.goal}) {
            EXPECT_NE(FormatMessageText(id).find(name), std::string::npos)
                << "message " << id << " names " << platform::Cp950ToUtf8(name).value_or("?");
        }
    }
}

// The text of the message as the demo archive holds it.
std::string TextOf(std::uint32_t id) {
    return platform::Cp950ToUtf8(FormatMessageText(id)).value_or("?");
}

// The relation band the third lesson's last goal waits for.
constexpr int kTrustBand = 4;

// The last lesson's goal holds out several turns against the army its
// realm sends from the home city, and yet falls to it: the home city's
// soldiers under its best leader, set beside the goal, and the goal's
// garrison strike each other every day as the game's combat exchanges
// blows; the garrison lasts two turns and more of those days, and fewer
// of them than the army lasts.
void ExpectTheGoalHoldsOutSeveralTurns(CForceData& realm) {
    constexpr int kDaysOfATurn = 10;
    constexpr int kSeveralTurns = 2;
    CCityData* home = GetCityData(12);
    CCityData* goal = GetCityData(11);
    int leadership = 0;
    CPersonData* leader = home->Garrison().GetBestOfficerA(&leadership, 0, 1);
    ASSERT_TRUE(IsValidData(leader));
    int slot = 0;
    while (slot < kUnitCount && !GetUnitData(slot)->IsEmpty()) {
        ++slot;
    }
    ASSERT_LT(slot, kUnitCount);
    const CIntPoint at = goal->CenterSquare();
    CUnitData* army =
        fixtures::SmallWorld::AddUnit(slot, &realm, leader, home->GetSoldiers(), at.x + 2, at.y);
    army->SetMorale(home->Garrison().GetMorale());
    army->SetOrderType(CUnitData::kCommandAttack, true);
    army->SetOrderTargetId(goal->GetTypedId());
    const StrikeValues blows = ComputeStrikeValues(army, goal, 1);
    const StrikeValues back = ComputeStrikeValues(goal, army, 1);
    // Each day's loss as the map's combat reckons an exchange; only its
    // scale is written out here, as the resolver reckons it inside its
    // process, which runs on a map screen this world has not.
    const int scale = (army->GetSoldiers() + goal->GetSoldiers()) / 70 + 400;
    const int toGarrison = scale * CombatExchangeValue(blows.attack, back.defence) / 1200;
    const int toArmy = scale * CombatExchangeValue(back.attack, blows.defence) / 1200;
    ASSERT_GT(toGarrison, 0);
    ASSERT_GT(toArmy, 0);
    const int garrisonDays = (goal->GetSoldiers() + toGarrison - 1) / toGarrison;
    const int armyDays = (army->GetSoldiers() + toArmy - 1) / toArmy;
    EXPECT_GE(garrisonDays, kSeveralTurns * kDaysOfATurn)
        << goal->GetSoldiers() << " soldiers, " << toGarrison << " lost a day";
    EXPECT_LT(garrisonDays, armyDays)
        << army->GetSoldiers() << " soldiers, " << toArmy << " lost a day";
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
        // Its garrison is one the realm's army overcomes in a few turns.
        constexpr int kOutnumbered = 3;
        EXPECT_LE(GetCityData(11)->GetSoldiers() * kOutnumbered, realm->GetTotalSoldiers());
        ExpectTheGoalHoldsOutSeveralTurns(*realm);
        EXPECT_EQ(GetGameState().GetYear(), 198);
        // The two officers its victory registers are there to be copied,
        // each with a name and a biography of his own.
        for (const int key : {664, 665}) {
            const CPersonData* officer = Keyed(key);
            ASSERT_TRUE(IsValidData(officer)) << "key " << key;
            EXPECT_FALSE(officer->IsServing()) << "key " << key;
            EXPECT_FALSE(std::string(officer->FamilyName()).empty()) << "key " << key;
            EXPECT_FALSE(MessageText(BiographyMessageId(key)).empty()) << "key " << key;
        }
        return;
    }
    EXPECT_TRUE(GetCityData(28)->IsOfForceRuler(realm));
    EXPECT_EQ(GetGameState().GetYear(), 207);
    for (const int key : {1, 2}) {
        EXPECT_TRUE(Serves(key, leader)) << "key " << key;
    }
    // Those who speak as the realm's people stand in the lesson's city,
    // among the officers its list shows.
    for (const int key : {36, 1, 2, 39}) {
        if (n != 1 || key != 39) {
            EXPECT_EQ(UnitOf(key), &GetCityData(28)->Garrison()) << "key " << key;
        }
    }
    // The enemy's call to attack (9256) comes from the soldier of key 670,
    // who stands outside every realm, not from one of the realm's own.
    const CPersonData* soldier = Keyed(670);
    ASSERT_TRUE(IsValidData(soldier));
    EXPECT_FALSE(soldier->IsServing());
    EXPECT_NE(soldier->GetTopForce(), realm);
    const CPersonData* neighbour = Keyed(74);
    ASSERT_TRUE(IsValidData(neighbour));
    CForceData* rival = neighbour->GetTopForce();
    ASSERT_TRUE(IsValidData(rival));
    EXPECT_NE(rival, realm);
    EXPECT_TRUE(GetCityData(27)->IsOfForceRuler(rival));
    CCityData* city = GetCityData(28);
    switch (n) {
        case 0: {
            // The first lesson's tour calls city 8 a neighbour's city.
            const CForceData* owner = GetCityData(8)->GetTopForce();
            EXPECT_TRUE(IsValidData(owner)) << "city 8 is held by a realm";
            EXPECT_NE(owner, realm) << "city 8 is another realm's";
            return;
        }
        case 1:
            for (const int key : {39, 9, 20, 121}) {
                ASSERT_TRUE(IsValidData(Keyed(key))) << "key " << key;
                EXPECT_EQ(Keyed(key)->GetStatus(), kStatusFree) << "key " << key;
                EXPECT_EQ(Keyed(key)->GetLocationHome(), city) << "key " << key;
            }
            EXPECT_LT(city->GetParam(50), 482);
            EXPECT_LT(city->GetParam(51), 200);
            EXPECT_LT(city->GetParam(53), 200);
            ExpectTheRulerWinsHisRecruits(leader);
            return;
        case 2: {
            EXPECT_TRUE(Serves(39, leader));
            EXPECT_LT(city->GetSoldiers(), 11201);
            // The men to draft for the goal are there, and the city's
            // officers draft them in a few turns.
            constexpr int kGoal = 18000;
            constexpr int kFewTurns = 3;
            const int wanted = kGoal - city->GetSoldiers();
            EXPECT_GE(city->GetConscriptable(), wanted);
            CPersonList officers;
            city->CopyGarrisonPersons(officers);
            const int each = GetMaxConscription(city, officers);
            ASSERT_GT(each, 0);
            EXPECT_LE((wanted + each - 1) / each, kFewTurns) << each << " a turn";
            EXPECT_GE(realm->GetFunds(), GetConscriptionCost(wanted));
            EXPECT_LT(city->GetDurability(), 484);
            EXPECT_LT(rival->GetRelationBandWith(realm), kTrustBand);
            // The relations goal names the realm it is about as the map
            // names it, and the band it waits for.
            const std::string goal = FormatMessageText(9389);
            EXPECT_NE(goal.find(rival->NameText()), std::string::npos)
                << TextOf(9389) << " names not "
                << platform::Cp950ToUtf8(rival->NameText()).value_or("?");
            EXPECT_NE(goal.find(GetRelationName(kTrustBand)), std::string::npos) << TextOf(9389);
            return;
        }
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

// An info plate over the map: whose it is, and its rectangle on the map's
// picture.
struct Plate {
    std::string whose;
    CIntRect rect;
};

std::ostream& operator<<(std::ostream& out, const Plate& plate) {
    return out << plate.whose << " (" << plate.rect.left << ", " << plate.rect.top << ")-("
               << plate.rect.right << ", " << plate.rect.bottom << ")";
}

// Calls |visit| with the number, the unit and its map record of every unit
// in the field the map shows.
void ForEachShownArmy(
    const std::function<void(int, const CUnitData&, const CKeldMapUnitData&)>& visit) {
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (!IsValidData(unit) || unit->IsGarrison()) {
            continue;
        }
        CKeldMapUnitData record;
        LoadFromUnit(record, unit);
        if (record.IsShown()) {
            visit(i, *unit, record);
        }
    }
}

// The plates the map shows at this moment: every city's and building's,
// at its kind's offset and of its marks' width (a barrier's lower), and
// every unit's on the map above its plate point.
std::vector<Plate> PlatesOnTheMap() {
    std::vector<Plate> plates;
    const auto addBuilding = [&plates](const CChiikiBuildingData* building, const char* kind) {
        if (!IsValidData(building)) {
            return;
        }
        CKeldMapBuildingData record;
        LoadFromBuilding(record, building);
        const CIntPoint* offset = GetInfoOffset(GetBuildingStyle(record.BuildingPicture()));
        if (!record.IsShown() || offset == nullptr) {
            return;
        }
        constexpr int kLastWalledKind = 9;
        const bool barrier = record.GetBuildingKind() > kLastWalledKind;
        const int width = barrier ? CMapBarrierInfoDIB::kPlateWidth
                          : record.GetRecordIsKeyPersonCity() != 0
                              ? CMapBuildingInfoDIB::kEmperorWidth
                          : record.GetRecordFirstMark() != 0 || record.GetRecordSpecialCity() >= 0
                              ? CMapBuildingInfoDIB::kMarkedWidth
                              : CMapBuildingInfoDIB::kPlainWidth;
        const int height =
            barrier ? CMapBarrierInfoDIB::kPlateHeight : CMapBuildingInfoDIB::kPlateHeight;
        const platform::Point screen = record.GetScreenPoint();
        const int left = screen.x + offset->x;
        const int top = screen.y + offset->y;
        const CIntPoint square = building->CenterSquare();
        plates.push_back({std::string(kind) + " " + std::to_string(building->GetNumber()) + " on " +
                              std::to_string(square.x) + "," + std::to_string(square.y),
                          CIntRect(left, top, left + width, top + height)});
    };
    for (int c = 0; c < kCityCount; ++c) {
        addBuilding(GetCityData(c), "city");
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        addBuilding(GetBuildingData(i), "building");
    }
    ForEachShownArmy([&plates](int i, const CUnitData& unit, const CKeldMapUnitData& record) {
        const CIntPoint at = record.GetPlatePoint();
        const int top = at.y + CMapInfoVO::kUnitRise;
        const CIntPoint square = unit.CenterSquare();
        plates.push_back({"unit " + std::to_string(i) + " on " + std::to_string(square.x) + "," +
                              std::to_string(square.y),
                          CIntRect(at.x, top, at.x + CMapUnitInfoDIB::kPlateWidth,
                                   top + CMapUnitInfoDIB::kPlateHeight)});
    });
    return plates;
}

// Where each army in the field shows its figures and the flag over them
// on the map's picture: about its display point, 34 pixels either side,
// from 68 above it to 6 below.
std::vector<Plate> ArmiesOnTheMap() {
    std::vector<Plate> armies;
    ForEachShownArmy([&armies](int i, const CUnitData&, const CKeldMapUnitData& record) {
        const platform::Point at = record.GetScreenPoint();
        armies.push_back(
            {"army " + std::to_string(i), CIntRect(at.x - 34, at.y - 68, at.x + 34, at.y + 6)});
    });
    return armies;
}

// At each lesson's start the map shows every city's, building's and army's
// plate on its own, none over another, and no city's or building's plate
// over an army: the lesson's city, its sites and the armies marching on it
// can be read and clicked where they stand, a click on an army meeting the
// army alone.
TEST_F(DemoTutorialFiles, EachLessonsPlatesStandClearOfEachOtherAtItsStart) {
    for (int n = 0; n < demo::kDemoTutorialCount; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(StartLesson(n));
        const std::vector<Plate> plates = PlatesOnTheMap();
        ASSERT_GT(plates.size(), static_cast<std::size_t>(kCityCount));
        for (std::size_t a = 0; a < plates.size(); ++a) {
            for (std::size_t b = a + 1; b < plates.size(); ++b) {
                EXPECT_FALSE(plates[a].rect.Intersects(plates[b].rect))
                    << plates[a] << " and " << plates[b];
            }
        }
        for (const Plate& army : ArmiesOnTheMap()) {
            for (const Plate& plate : plates) {
                if (!plate.whose.starts_with("unit")) {
                    EXPECT_FALSE(army.rect.Intersects(plate.rect)) << army << " under " << plate;
                }
            }
        }
    }
}

// The defence lesson opens with the view on the middle of its city's
// square and its hint in the panel's command explanation box, 172 x 116
// at (0, 80) of the 1024 x 768 screen: every army marching on the city
// shows its plate and figures clear of the box, where the player reads
// and clicks them.
TEST_F(DemoTutorialFiles, TheDefenceLessonsArmiesShowClearOfTheHintBoxAtItsStart) {
    ASSERT_TRUE(StartLesson(3));
    const CIntPoint middle = SquareToScreenCenter(GetCityData(28)->CenterSquare());
    const int left = middle.x - 1024 / 2;
    const int top = middle.y - 768 / 2;
    const CIntRect box(left, top + 80, left + 172, top + 196);
    std::vector<Plate> shown = PlatesOnTheMap();
    const std::vector<Plate> armies = ArmiesOnTheMap();
    shown.insert(shown.end(), armies.begin(), armies.end());
    for (const int key : {234, 24, 167}) {
        const CUnitData* army = UnitOf(key);
        ASSERT_NE(army, nullptr) << "key " << key;
        const std::string number = std::to_string(army->GetIndex());
        int seen = 0;
        for (const Plate& plate : shown) {
            if (plate.whose.starts_with("unit " + number + " ") ||
                plate.whose == "army " + number) {
                ++seen;
                EXPECT_FALSE(plate.rect.Intersects(box)) << plate << " under the hint box";
            }
        }
        EXPECT_EQ(seen, 2) << "the plate and figures of key " << key;
    }
}

// Where the map draws the pictures of every city and building it shows:
// each piece of its shape, at its offset from the building's display
// point, as large as the demo's picture of it.
std::vector<Plate> PicturesOnTheMap() {
    std::vector<Plate> pictures;
    const auto add = [&pictures](const CChiikiBuildingData* building, const char* kind) {
        if (!IsValidData(building)) {
            return;
        }
        CKeldMapBuildingData record;
        LoadFromBuilding(record, building);
        const CBuildingShape* shape = GetBuildingShape(record.BuildingPicture());
        if (!record.IsShown() || shape == nullptr) {
            return;
        }
        const platform::Point at = record.GetScreenPoint();
        for (int i = 0; i < shape->count; ++i) {
            const BuildingPiece& piece = shape->pieces[i];
            const std::array<int, 2> size =
                piece.picture >= kBuildingAddFirst
                    ? demo::kBuildingTileSize
                    : demo::BuildingPieceSize(piece.picture - kBuildingPictureFirst);
            const int left = at.x + piece.dx;
            const int top = at.y + piece.dy;
            pictures.push_back({std::string(kind) + " " + std::to_string(building->GetNumber()),
                                CIntRect(left, top, left + size[0], top + size[1])});
        }
    };
    for (int c = 0; c < kCityCount; ++c) {
        add(GetCityData(c), "city");
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        add(GetBuildingData(i), "building");
    }
    return pictures;
}

// Whether the rectangle lies over part of the square's diamond as the map
// draws it: 64 x 32 about the square's middle, lifted with its land.
bool LiesOver(const CIntRect& rect, const CIntPoint& square) {
    const CIntPoint box = SquareToScreen(square);
    const int x = box.x + 32;
    const int y = box.y + 26 - 10 * GetSquareAtXY(square.x, square.y)->GetHeight();
    const int nearX = std::clamp(x, rect.left, rect.right - 1);
    const int nearY = std::clamp(y, rect.top, rect.bottom - 1);
    return std::abs(nearX - x) * 16 + std::abs(nearY - y) * 32 < 512;
}

// A block of open ground a lesson asks the player to see and click: whose
// it is, its squares, and the plates and figures of its own that may
// stand over it (an army's).
struct Ground {
    std::string whose;
    std::vector<CIntPoint> squares;
    std::vector<std::string> own;
};

// The 3 x 3 block of squares about |centre|.
std::vector<CIntPoint> BlockAbout(const CIntPoint& centre) {
    std::vector<CIntPoint> block;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            block.emplace_back(centre.x + dx, centre.y + dy);
        }
    }
    return block;
}

// The open ground of the lesson's start: in the fourth lesson the patch
// each marching army stands on, in the fifth each site to build on (the
// squares that name it).
std::vector<Ground> OpenGroundOf(int tutorial) {
    std::vector<Ground> ground;
    if (tutorial == 3) {
        for (const int key : {234, 24, 167}) {
            const CUnitData* army = UnitOf(key);
            if (army == nullptr) {
                ADD_FAILURE() << "key " << key << " leads no army";
                continue;
            }
            const std::string number = std::to_string(army->GetIndex());
            ground.push_back({"the army of key " + std::to_string(key),
                              BlockAbout(army->CenterSquare()),
                              {"unit " + number + " ", "army " + number}});
        }
    }
    if (tutorial == 4) {
        for (const int number : {136, 135, 90}) {
            Ground site{"site " + std::to_string(number), {}, {}};
            for (int i = 0; i < kSquareCount; ++i) {
                if (GetSquareData(i)->GetBuildingNumber() == number) {
                    site.squares.push_back(GetSquareData(i)->GetPoint());
                }
            }
            ground.push_back(site);
        }
    }
    return ground;
}

// The open ground a lesson asks the player to click lies where he sees it
// as one: the patch each army of the fourth lesson stands on, and each
// site of the fifth, a 3 x 3 block of squares the site alone names, with
// no other vacant site beside it that the site pick would leave unshaded
// with it; every square of it in no city's or building's area, and no
// plate, picture or army's figures but its own over any part of it.
TEST_F(DemoTutorialFiles, EachLessonsOpenGroundLiesInSightAsABlockOfItsOwn) {
    for (const int n : {3, 4}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(StartLesson(n));
        std::vector<Plate> over = PlatesOnTheMap();
        const std::vector<Plate> pictures = PicturesOnTheMap();
        const std::vector<Plate> armies = ArmiesOnTheMap();
        over.insert(over.end(), pictures.begin(), pictures.end());
        over.insert(over.end(), armies.begin(), armies.end());
        const std::vector<Ground> grounds = OpenGroundOf(n);
        ASSERT_EQ(grounds.size(), 3u);
        for (const Ground& ground : grounds) {
            SCOPED_TRACE(ground.whose);
            ASSERT_FALSE(ground.squares.empty());
            const CSquareData* first = GetSquareAtXY(ground.squares[0].x, ground.squares[0].y);
            const int number = first->GetBuildingNumber();
            if (n == 4) {
                const CIntPoint centre = GetMapObjectByNumber(number)->CenterSquare();
                EXPECT_EQ(ground.squares, BlockAbout(centre)) << "a 3 x 3 block about its centre";
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const CSquareData* beside = GetSquareAtXY(centre.x + dx, centre.y + dy);
                        if (std::max(std::abs(dx), std::abs(dy)) < 2 || beside == nullptr ||
                            beside->GetBuildingNumber() < kFirstBuildingNumber) {
                            continue;
                        }
                        const CChiikiBuildingData* other =
                            GetBuildingData(beside->GetBuildingNumber() - kFirstBuildingNumber);
                        EXPECT_FALSE(IsValidData(other) && other->IsVacant())
                            << "site " << beside->GetBuildingNumber() << " beside it";
                    }
                }
            }
            for (const CIntPoint& at : ground.squares) {
                const CSquareData* square = GetSquareAtXY(at.x, at.y);
                const CMapObjectData* holder =
                    AreaHolding(square, n == 4 ? GetMapObjectByNumber(number) : nullptr);
                EXPECT_EQ(holder, nullptr)
                    << at.x << "," << at.y << " in the area of " << holder->GetNumber();
                for (const Plate& plate : over) {
                    const bool own = std::any_of(
                        ground.own.begin(), ground.own.end(),
                        [&](const std::string& name) { return plate.whose.starts_with(name); });
                    EXPECT_FALSE(!own && LiesOver(plate.rect, at))
                        << plate << " over " << at.x << "," << at.y;
                }
            }
        }
    }
}

// What the player does in a lesson at the step counter, as his commands
// would leave the world.
using Moves = std::function<void(int counter)>;

CCityData* LessonCity() {
    return GetCityData(28);
}

// The person of the key joins the garrison of the lesson's city, as a
// recruit does.
void Recruit(int key) {
    Keyed(key)->JoinUnit(&LessonCity()->Garrison(), true, nullptr);
}

// The unit of the person of the key leaves off its attack and marches home.
void CallOff(int key) {
    CUnitData* army = UnitOf(key);
    ASSERT_NE(army, nullptr) << "key " << key;
    army->SetOrderType(CUnitData::kCommandMarch, true);
    army->SetOrderTargetId(army->GetHome()->GetTypedId());
}

// A lesson: its tutorial, how the player plays it, the message that closes
// it (the last narration) and the chooser's title it names at its end.
struct Lesson {
    int tutorial;
    Moves moves;
    std::uint32_t closing;
    std::uint32_t lastLine;
};

void PrintTo(const Lesson& lesson, std::ostream* out) {
    *out << "tutorial " << lesson.tutorial;
}

const Lesson kLessons[] = {
    // The lesson, then three command phases, each with its hint.
    {0, [](int) {}, kTutorialSucceededText, 9300},
    {1,
     [](int counter) {
         switch (counter) {
             case 0:
                 Recruit(39);
                 return;
             case 1:
                 LessonCity()->SetPublicOrder(500);
                 return;
             case 2:
                 LessonCity()->SetCommerce(200);
                 LessonCity()->SetFarming(200);
                 return;
             default:
                 Recruit(9);
         }
     },
     9622, 9216},
    {2,
     [](int counter) {
         switch (counter) {
             case 0:
                 LessonCity()->SetGarrisonSoldiers(18000, 0);
                 return;
             case 1:
                 LessonCity()->Garrison().SetMorale(100);
                 return;
             case 2:
                 LessonCity()->SetDurability(500);
                 return;
             default:
                 Keyed(74)->GetTopForce()->SetRelationBoth(Keyed(36)->GetTopForce(), 80);
         }
     },
     9623, 9386},
    {3,
     [](int counter) {
         CForceData* realm = Keyed(36)->GetTopForce();
         switch (counter) {
             case 0: {
                 // The first officer leads an army out against the nearest
                 // attacker.
                 int slot = 0;
                 while (slot < kUnitCount && !GetUnitData(slot)->IsEmpty()) {
                     ++slot;
                 }
                 ASSERT_LT(slot, kUnitCount);
                 const CIntPoint at = LessonCity()->CenterSquare();
                 CUnitData* army =
                     fixtures::SmallWorld::AddUnit(slot, realm, Keyed(1), 8000, at.x, at.y + 2);
                 army->SetHome(LessonCity());
                 army->SetOrderType(CUnitData::kCommandAttack, true);
                 army->SetOrderTargetId(UnitOf(234)->GetTypedId());
                 Keyed(1)->SetLocation(army);
                 return;
             }
             case 1:
                 CallOff(234);
                 return;
             case 2:
                 // The army is called back into the city.
                 UnitOf(1)->SetOrderType(CUnitData::kCommandRecall, true);
                 return;
             default:
                 CallOff(24);
                 CallOff(167);
         }
     },
     9624, 9280},
    {4,
     [](int counter) {
         CForceData* realm = Keyed(36)->GetTopForce();
         if (counter == 0) {
             // A camp stands finished on the first site.
             CChiikiBuildingData* site = GetBuildingData(136 - kFirstBuildingNumber);
             site->SetBuildingType(6);
             site->SetDurability(500);
             site->ChangeGarrisonForce(realm, false);
             return;
         }
         // The neighbour's city falls.
         GetCityData(27)->ChangeGarrisonForce(realm, false);
     },
     9625, 9432},
    {5,
     [](int counter) {
         if (counter > 0) {
             GetCityData(11)->ChangeGarrisonForce(Keyed(60)->GetTopForce(), false);
         }
     },
     9517, 9442},
};

// Every line that tells the player what a lesson waits on says it as the
// game plays it: a gift may be refused (and a refusal costs relations); the
// sortie's dialog offers as many soldiers as may go, so fewer are typed to
// keep the city held; the siege's hint holds while the siege goes on; the
// last tutorial's deadline, and the one an extension gives; a failure, why.
TEST_F(DemoTutorialFiles, TheLessonsLinesSayWhatTheGameDoes) {
    struct Case {
        std::uint32_t id;
        std::vector<const char*> words;
    };
    const Case cases[] = {
        {9391, {"拒絕"}},
        {9394, {"拒絕", "變差"}},
        {9232, {"最多", "較少", "守城"}},
        {9416, {"攻打新州", "圍城"}},
        {9435, {"198年12月1日", "199年6月1日"}},
        {9157, {"失敗", "目標", "失去"}},
    };
    for (const Case& c : cases) {
        const std::string text = TextOf(c.id);
        for (const char* word : c.words) {
            EXPECT_NE(text.find(word), std::string::npos)
                << "message " << c.id << " says not " << word << ": " << text;
        }
    }
}

// Every hint a lesson shows in the panel's command explanation box fits the
// box as the game lays it out: each line, in the box's font and after its
// left inset, within the box's width, and all its lines within its height.
TEST_F(DemoTutorialFiles, EachLessonsHintsFitTheCommandExplanationBox) {
    constexpr int kCounters = 5;
    const int font = CKeldMainDlg::kCommandBoxFont;
    const int glyph = CKeldText::FontSize(font);
    int hints = 0;
    for (int n = 0; n < demo::kDemoTutorialCount; ++n) {
        for (int counter = 0; counter < kCounters; ++counter) {
            const std::uint32_t id = TutorialHintText(n, counter);
            if (id == 0) {
                continue;
            }
            ++hints;
            const std::string text = FormatMessageText(id);
            ASSERT_FALSE(text.empty()) << "message " << id;
            EXPECT_LE(CKeldText::FontMargin(font) + glyph / 2 * GetTextWidthChars(text, true),
                      CKeldMainDlg::kCommandBoxWidth)
                << "tutorial " << n << ", message " << id << ": " << TextOf(id);
            EXPECT_LE(glyph * CountTextLines(text), CKeldMainDlg::kCommandBoxHeight)
                << "tutorial " << n << ", message " << id << ": " << TextOf(id);
        }
    }
    EXPECT_GT(hints, 0);
}

// The captions of the command menu's entries, its groups' and their
// items', of every menu kind.
std::set<std::string> CommandMenuCaptions() {
    std::set<std::string> captions;
    const std::function<void(const MenuEntryRecord&)> add = [&](const MenuEntryRecord& entry) {
        captions.insert(platform::Cp950ToUtf8(entry.text).value_or("?"));
        for (int i = 0; i < entry.submenuCount; ++i) {
            add(*entry.submenu[i]);
        }
    };
    for (int kind = 0; kind < kCommandMenuKindCount; ++kind) {
        for (const MenuItem& item : CommandMenuItems(kind)) {
            if (item.entry != nullptr) {
                add(*item.entry);
            }
        }
    }
    return captions;
}

// Every line of lessons 1 to 5, their hints and the replies they wait on
// included, calls a command (in 「」) by its caption in the command menu,
// and says 登庸 for recruiting as the menu does. The lessons' lines lie in
// three runs of ids; the first lesson's (9281 to 9337) point at the main
// panel's buttons instead.
TEST_F(DemoTutorialFiles, TheLessonsCallEachCommandByItsMenuCaption) {
    struct Run {
        std::uint32_t first;
        std::uint32_t last;
    };
    constexpr Run kLessonLines[] = {{9152, 9280}, {9338, 9443}, {9503, 9544}, {9612, 9632}};
    const std::set<std::string> captions = CommandMenuCaptions();
    const std::string open = "「";
    const std::string close = "」";
    int quoted = 0;
    for (const Run& run : kLessonLines) {
        for (std::uint32_t id = run.first; id <= run.last; ++id) {
            const std::string text = TextOf(id);
            EXPECT_EQ(text.find("登用"), std::string::npos) << "message " << id << ": " << text;
            for (std::size_t at = text.find(open); at != std::string::npos;
                 at = text.find(open, at + open.size())) {
                const std::size_t begin = at + open.size();
                const std::size_t end = text.find(close, begin);
                ASSERT_NE(end, std::string::npos) << "message " << id << ": " << text;
                ++quoted;
                EXPECT_TRUE(captions.contains(text.substr(begin, end - begin)))
                    << "message " << id << " names a command the menu does not show: " << text;
            }
        }
    }
    EXPECT_GT(quoted, 0) << "the lessons name their commands";
}

// The numerals the lessons count themselves in.
const char* const kNumerals[] = {"一", "二", "三", "四", "五", "六"};

class DemoLessonPlay : public DemoTutorialFiles, public ::testing::WithParamInterface<Lesson> {
protected:
    ~DemoLessonPlay() override { TakeRequestedGameMode(); }

    fixtures::ScratchFolder documents_;
    fixtures::ScopedEnv useDocuments_{"XDG_DOCUMENTS_DIR", documents_.path().string()};
    fixtures::FixedDiskSpace disk_{1u << 30};
    platform::ScopedService<platform::IDiskSpace> useDisk_{disk_};
};

// Each lesson of the demo plays, cycle by cycle as the game runs its
// tutorial source and then the player's command phase with its hint, from
// its first line to its closing message, the player doing at each step
// what it asks. It calls itself by the number and name the chooser lists
// it under, at its start and its end; each goal it sets names the city it
// is about; and it asks no question of a player who does what it says.
TEST_P(DemoLessonPlay, PlaysFromItsFirstLineToItsClosingMessage) {
    const Lesson& lesson = GetParam();
    eventtest::EventScene scene;
    ASSERT_TRUE(StartLesson(lesson.tutorial));
    const std::string title = TextOf(static_cast<std::uint32_t>(60 + 2 * lesson.tutorial));
    std::vector<std::uint32_t> narrated;
    constexpr int kMostCycles = 24;
    int cycles = 0;
    while ((GetGameState().flagWordB & kTutorialOver) == 0 && cycles < kMostCycles) {
        ++cycles;
        scene.Run([](CProcess* parent) { return new CTutorialEventSource(parent); });
        if ((GetGameState().flagWordB & kTutorialOver) != 0) {
            break;
        }
        ShowTutorialPhaseHint();
        lesson.moves(GetGameState().eventCounter);
    }
    for (const fixtures::WorldCall& call : scene.recorder.calls) {
        if (call.op == "ShowNarration") {
            narrated.push_back(call.id);
        }
    }
    EXPECT_TRUE((GetGameState().flagWordB & kTutorialOver) != 0)
        << "still at step " << GetGameState().eventCounter << " after " << cycles << " cycles";
    EXPECT_EQ(TakeRequestedGameMode(), kGameModeStartupReentered) << "back to the start-up scene";
    EXPECT_TRUE(scene.CallsOf("AskYesNo").empty()) << "a question for a player who did his part";
    ASSERT_FALSE(narrated.empty());

    // Its first line numbers and names it as the chooser lists it.
    const std::string first = TextOf(narrated.front());
    EXPECT_EQ(first, std::string("教學") + kNumerals[lesson.tutorial] + "：" + title + "。");
    // It closes with its own closing line, after the line that ends it by
    // the chooser's name (the last tutorial: its victory).
    std::vector<std::uint32_t> spoken;
    for (const fixtures::WorldCall& call : scene.recorder.calls) {
        if (call.op == "ShowNarration" || call.op == "ShowPersonMessage") {
            spoken.push_back(call.id);
        }
    }
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.back(), lesson.closing);
    EXPECT_FALSE(TextOf(lesson.closing).empty());
    EXPECT_EQ(std::count(narrated.begin(), narrated.end(), lesson.lastLine), 1);
    if (lesson.tutorial == 0) {
        // The first lesson's event stops before its end, which the command
        // phase's turn starts tell: its last line sends the player on to
        // those turns and says nothing of an end.
        EXPECT_NE(TextOf(lesson.lastLine).find("「進行」"), std::string::npos);
        EXPECT_EQ(TextOf(lesson.lastLine).find("結束"), std::string::npos);
    } else if (lesson.tutorial != 5) {
        EXPECT_EQ(TextOf(lesson.lastLine), title + "的教學到此結束。");
    }
    EXPECT_EQ(std::count(narrated.begin(), narrated.end(), kTutorialFailedText), 0);

    // Every goal it sets ("目標：...") names the city it is about by the
    // name the map shows: the lesson's own, the neighbour's to take, or the
    // last tutorial's goal; only the goals about no place go without.
    const std::set<std::uint32_t> placeless = {9268, 9389};
    const std::string places[] = {GetCityData(28)->Name(), GetCityData(27)->Name(),
                                  GetCityData(11)->Name()};
    int goals = 0;
    for (const std::uint32_t id : narrated) {
        const std::string text = TextOf(id);
        if (!text.starts_with("目標：") || placeless.contains(id)) {
            continue;
        }
        ++goals;
        const bool named =
            std::any_of(std::begin(places), std::end(places), [&](const std::string& name) {
                return !name.empty() &&
                       text.find(platform::Cp950ToUtf8(name).value_or("?")) != std::string::npos;
            });
        EXPECT_TRUE(named) << "message " << id
                           << " sets a goal in a city it does not name: " << text;
    }
    EXPECT_EQ(goals > 0, lesson.tutorial != 0) << "the lessons with goals show them";
}

INSTANTIATE_TEST_SUITE_P(Lessons, DemoLessonPlay, ::testing::ValuesIn(kLessons));

}  // namespace
