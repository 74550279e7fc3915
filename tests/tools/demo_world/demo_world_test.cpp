#include "tools/demo_world/demo_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/messages/message_engine.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/save_file.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "map/objects/building_shapes.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_info_dib.h"
#include "map/objects/map_info_vo.h"
#include "map/objects/map_snapshots.h"
#include "platform/codepage950.h"
#include "tests/fixtures/scratch_folder.h"
#include "tools/demo_world/demo_message_texts.h"
#include "tools/demo_world/demo_named_persons.h"
#include "tools/demo_world/demo_saves.h"

namespace {

using fixtures::ReadText;
using fixtures::ScratchFolder;

std::pair<int, int> SquareOf(const CMapObjectData& object) {
    CIntPoint square;
    object.GetCenterSquare(square);
    return {square.x, square.y};
}

const char* const kFiles[] = {"D_Sce001.QV", "D_Sce004.QV", "D_Sce007.QV", "D_Sce009.QV",
                              "D_Sce010.QV", "M_Msg.qv",    "M_Rtdn.qv",   "Savedata/D_Sav001.QV"};

TEST(DemoWorld, TheSameShapeWritesTheSameBytes) {
    ScratchFolder a;
    ScratchFolder b;
    std::string error;
    ASSERT_TRUE(demo::WriteDemoData(a.path(), demo::DemoShape(), error)) << error;
    ASSERT_TRUE(demo::WriteDemoSave(a.path(), error)) << error;
    ASSERT_TRUE(demo::WriteDemoData(b.path() / "made", demo::DemoShape(), error)) << error;
    ASSERT_TRUE(demo::WriteDemoSave(b.path() / "made", error)) << error;
    for (const char* file : kFiles) {
        SCOPED_TRACE(file);
        const std::string bytes = ReadText(a / file);
        EXPECT_GT(bytes.size(), 1000u);
        EXPECT_TRUE(bytes == ReadText(b / "made" / file));
    }
}

// The scenario files in the folder, by name.
std::vector<std::string> ScenarioFiles(const std::filesystem::path& folder) {
    std::vector<std::string> scenarios;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("D_Sce")) {
            scenarios.push_back(name);
        }
    }
    std::sort(scenarios.begin(), scenarios.end());
    return scenarios;
}

// Data the writer wrote when the scenarios stood under other numbers loses
// the files of the old numbers, so the chooser lists the five scenarios
// alone; scenario files someone else put there stay, whatever their number.
TEST(DemoWorld, RemovesOnlyTheScenariosItWroteUnderOtherNumbers) {
    ScratchFolder data;
    fixtures::WriteText(data / "D_Sce002.QV", "the writer's, under an old number");
    fixtures::WriteText(data / "D_Sce003.QV", "the user's");
    fixtures::WriteText(data / "D_Sce021.QV", "the user's");
    fixtures::WriteText(data / "DemoScenarios.lst", "D_Sce001.QV\nD_Sce002.QV\n");
    std::string error;
    ASSERT_TRUE(demo::WriteDemoData(data.path(), demo::SmallDemoShape(), error)) << error;
    EXPECT_EQ(ScenarioFiles(data.path()),
              (std::vector<std::string>{"D_Sce001.QV", "D_Sce003.QV", "D_Sce004.QV", "D_Sce007.QV",
                                        "D_Sce009.QV", "D_Sce010.QV", "D_Sce021.QV"}));
    // The next write under other numbers knows the five as its own.
    EXPECT_EQ(ReadText(data / "DemoScenarios.lst"),
              "D_Sce001.QV\nD_Sce004.QV\nD_Sce007.QV\nD_Sce009.QV\nD_Sce010.QV\n");
}

// A damaged list names nothing the writer removes: a line that is not the
// bare name of a scenario file of the folder (another kind of file, a name
// that reaches another folder, the folder itself or its parent) stays
// untouched, and the write goes on.
TEST(DemoWorld, RemovesNothingALineOfADamagedListNamesBesidesAScenario) {
    ScratchFolder scratch;
    const std::filesystem::path data = scratch / "data";
    fixtures::WriteText(data / "notes.txt", "the user's");
    fixtures::WriteText(scratch / "D_Sce003.QV", "outside the data folder");
    fixtures::WriteText(
        data / "DemoScenarios.lst",
        "notes.txt\n..\n.\n../D_Sce003.QV\n" + (scratch / "D_Sce003.QV").string() + "\n\x01\xff\n");
    std::string error;
    ASSERT_TRUE(demo::WriteDemoData(data, demo::SmallDemoShape(), error)) << error;
    EXPECT_TRUE(std::filesystem::exists(data / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(scratch / "D_Sce003.QV"));
}

// A file of its own the writer cannot remove (here a folder with files in
// it stands under the name) fails the write, naming the file, and stays
// listed, so that a later write removes it once it can.
TEST(DemoWorld, SaysSoWhenAnOldScenarioCannotBeRemoved) {
    ScratchFolder data;
    fixtures::WriteText(data / "D_Sce002.QV" / "inside", "x");
    fixtures::WriteText(data / "DemoScenarios.lst", "D_Sce002.QV\n");
    std::string error;
    EXPECT_FALSE(demo::WriteDemoData(data.path(), demo::SmallDemoShape(), error));
    EXPECT_NE(error.find("D_Sce002.QV"), std::string::npos) << error;
    EXPECT_NE(ReadText(data / "DemoScenarios.lst").find("D_Sce002.QV\n"), std::string::npos);
}

TEST(DemoWorld, RefusesAFolderItCannotMake) {
    ScratchFolder folder;
    fixtures::WriteText(folder / "file", "x");
    std::string error;
    EXPECT_FALSE(demo::WriteDemoData(folder / "file" / "data", demo::DemoShape(), error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
}

class DemoGameStart : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(demo::WriteDemoData(data_.path(), demo::DemoShape(), error)) << error;
        ASSERT_TRUE(OpenMessageEngines(data_.path(), engines_, error)) << error;
        installed_.emplace(engines_.gameText.get(), engines_.biography.get());
        SetInstalledDataFolder(data_.path());
        ASSERT_TRUE(StartScenario(0));
    }
    void TearDown() override { SetInstalledDataFolder("."); }

    ScratchFolder data_;
    MessageEngines engines_;
    std::optional<ScopedMessageEngines> installed_;
};

TEST_F(DemoGameStart, HoldsTheWorldItPromises) {
    EXPECT_EQ(GetMapWidth(), 100);
    EXPECT_EQ(GetMapHeight(), 100);
    EXPECT_EQ(GetGameState().GetYear(), demo::kDemoStartYear);

    // Eight realms, the last one hidden by its title; a corps under realm 0.
    int realms = 0;
    int hidden = 0;
    int corps = 0;
    for (int i = 0; i < kForceCount; ++i) {
        const CForceData* force = GetForceData(i);
        if (!IsValidData(force)) {
            continue;
        }
        if (!force->IsTopForce()) {
            ++corps;
            EXPECT_EQ(force->GetTopForce(), GetForceData(0));
            continue;
        }
        ++realms;
        hidden += force->IsInfoHidden();
        EXPECT_FALSE(force->IsPlayerControlled());
        EXPECT_EQ(force->GetRuler(), GetPersonData(i));
    }
    EXPECT_EQ(realms, 8);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(GetForceData(7)->IsInfoHidden());
    EXPECT_EQ(corps, 1);

    // Every city record is a city on the map in one of 4 areas: 24 are the
    // forces', the rest nobody's; ports, passes, camps, vacant sites and
    // buildings nobody holds around them, every one the scenario keeps.
    std::set<int> areas;
    std::set<std::pair<int, int>> places;
    int owned = 0;
    for (int c = 0; c < kCityCount; ++c) {
        const CCityData* city = GetCityData(c);
        ASSERT_TRUE(IsValidData(city));
        owned += IsValidData(city->GetForce());
        areas.insert(city->GetAreaIndex());
        places.insert(SquareOf(*city));
    }
    EXPECT_EQ(owned, 24);
    EXPECT_EQ(areas, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(places.size(), static_cast<size_t>(kCityCount));
    std::set<int> classes;
    int unowned = 0;
    for (int n = kFirstBuildingNumber; n < kChiikiBuildingNumberCount; ++n) {
        const CChiikiBuildingData* building = GetChiikiBuildingByIndex(n);
        EXPECT_EQ(building != nullptr, n <= kFirstBuildingNumber + kLastScenarioBuilding) << n;
        if (building != nullptr) {
            places.insert(SquareOf(*building));
            classes.insert(building->GetBuildingClass());
            unowned += building->GetForce() == nullptr;
            // A vacant site stands empty, so a force may build there.
            EXPECT_EQ(building->IsVacant(), building->GetBuildingClass() == kNoBuildingClass) << n;
        }
    }
    EXPECT_EQ(classes, (std::set<int>{1, 2, 3, kNoBuildingClass}));
    EXPECT_GT(unowned, 40);
    // No two places share a square.
    EXPECT_EQ(places.size(), static_cast<size_t>(kFirstBuildingNumber + kLastScenarioBuilding + 1));

    // Land, water, roads and bridges.
    std::set<int> terrain;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            terrain.insert(GetSquareAtXY(x, y)->GetTerrainClass());
        }
    }
    for (int kind : {CSquareData::kForest, CSquareData::kEarth, CSquareData::kGrass,
                     CSquareData::kWater, CSquareData::kBridge}) {
        EXPECT_EQ(terrain.count(kind), 1u) << "terrain class " << kind;
    }

    // 200 persons, free and undiscovered ones among them, and the persons
    // the events name by key, named from the name tables, each with a
    // biography; items held by rulers.
    int persons = 0;
    int free = 0;
    int undiscovered = 0;
    for (int i = 0; i < kPersonCount; ++i) {
        const CPersonData* person = GetPersonData(i);
        if (!IsValidData(person)) {
            continue;
        }
        ++persons;
        free += person->GetStatus() == kStatusFree;
        undiscovered += person->GetStatus() == kStatusUndiscovered;
        ASSERT_NE(person->FamilyName()[0], '\0') << "person " << i;
        ASSERT_TRUE(platform::IsLeadByte(person->GivenName()[0])) << "person " << i;
        // The biography opens with the person's own name.
        std::string name;
        person->GetParamText(name, 3);
        EXPECT_TRUE(platform::Cp950ToUtf8(person->BiographyText())
                        .value_or("?")
                        .starts_with(platform::Cp950ToUtf8(name).value_or("!")))
            << "person " << i;
    }
    EXPECT_EQ(persons, 200 + static_cast<int>(std::size(demo::kDemoNamedPersonKeys)));
    // Loyalty is kept toward the realm: the corps' people are as loyal to
    // realm 0 as the others to theirs.
    for (int i = 0; i < kPersonCount; ++i) {
        const CPersonData* person = GetPersonData(i);
        if (IsValidData(person) && person->IsServing() && person->GetStatus() != kStatusRuler) {
            EXPECT_GE(person->GetLoyalty(), 60) << "person " << i;
        }
    }
    EXPECT_EQ(free, 20);
    EXPECT_EQ(undiscovered, 20);
}

// Every scenario, as the game reads it, names each city and each building
// of a kind with a name of its own from the archive: the plates, the hover
// panes and the lists tell them apart.
TEST_F(DemoGameStart, EveryPlaceHasANameOfItsOwn) {
    for (const int n : demo::kDemoScenarioNumbers) {
        SCOPED_TRACE("scenario " + std::to_string(n));
        ASSERT_TRUE(StartScenario(n));
        std::map<int, std::map<std::string, int>> namedByClass;
        for (int number = 0; number < kChiikiBuildingNumberCount; ++number) {
            const CChiikiBuildingData* place = GetChiikiBuildingByIndex(number);
            if (place == nullptr) {
                continue;
            }
            const std::string name = platform::Cp950ToUtf8(place->Name()).value_or("?");
            EXPECT_FALSE(name.empty()) << number;
            const auto [at, added] = namedByClass[place->GetBuildingClass()].emplace(name, number);
            EXPECT_TRUE(added) << "places " << at->second << " and " << number << " are both "
                               << name;
        }
        EXPECT_EQ(namedByClass[0].size(), static_cast<size_t>(kCityCount));
    }
}

TEST_F(DemoGameStart, PersonsSpanGenerationsAndRealmsHaveHeirs) {
    // Births over several generations, every grade, and 30 children who
    // come of age in the first 25 years, each waiting where a serving
    // parent is, of the parent's bond group.
    int firstBirth = demo::kDemoStartYear;
    int lastBirth = 0;
    std::set<int> grades;
    std::set<int> debuts;
    int waiting = 0;
    for (int i = 0; i < kPersonCount; ++i) {
        const CPersonData* person = GetPersonData(i);
        if (!IsValidData(person)) {
            continue;
        }
        grades.insert(person->GetGrade());
        if (person->IsServing()) {
            firstBirth = std::min(firstBirth, person->GetBirthYear());
            lastBirth = std::max(lastBirth, person->GetBirthYear());
            EXPECT_TRUE(person->HasDebuted()) << "person " << i;
        }
        if (person->GetStatus() != kStatusWaiting) {
            continue;
        }
        ++waiting;
        debuts.insert(person->GetDebutYear());
        const CPersonData* parent = person->GetParent();
        ASSERT_TRUE(IsValidData(parent)) << "person " << i;
        EXPECT_TRUE(parent->IsServing()) << "person " << i;
        EXPECT_TRUE(person->IsInSameBondGroup(parent)) << "person " << i;
        EXPECT_EQ(person->GetLocationHome(), parent->GetLocationHome()) << "person " << i;
        EXPECT_GE(person->GetBirthYear(), parent->GetBirthYear() + 16) << "person " << i;
    }
    EXPECT_LE(lastBirth - firstBirth, 45);
    EXPECT_GE(lastBirth - firstBirth, 35);
    EXPECT_EQ(grades, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(waiting, 30);
    EXPECT_GE(*debuts.begin(), demo::kDemoStartYear + 1);
    EXPECT_LE(*debuts.rbegin(), demo::kDemoStartYear + 25);
    EXPECT_GT(debuts.size(), 10u);
    // Each realm's ruler has a child serving him, the one his succession
    // prefers.
    for (int f = 0; f < 8; ++f) {
        const CPersonData* ruler = GetForceData(f)->GetRuler();
        int children = 0;
        for (int i = 0; i < kPersonCount; ++i) {
            const CPersonData* person = GetPersonData(i);
            children += IsValidData(person) && person->IsServing() && person->IsChildOf(ruler) &&
                        person->IsInSameBondGroup(ruler);
        }
        EXPECT_GE(children, 1) << "realm " << f;
    }
}

TEST_F(DemoGameStart, PersonsAreNamedAndRulersHoldItems) {
    EXPECT_EQ(platform::Cp950ToUtf8(GetPersonData(1)->FamilyName()).value_or(""), "李");
    int items = 0;
    for (int i = 0; i < kItemCount; ++i) {
        const CItemData* item = GetItemData(i);
        if (IsValidData(item)) {
            ++items;
            EXPECT_EQ(item->GetHolder(), GetPersonData(i % 8));
        }
    }
    EXPECT_EQ(items, 12);
}

// The construction dialog's officer list marks in two columns who knows
// the field works' tactics, cheaper works and stone sentinels: in the city
// where the first realm's ruler holds court, the first scenario's player's
// first city, some officer is marked in each. The columns are named after
// the tactics, and the tactics after the works (the second as the stone
// sentinels its knower may raise), learnt in the category the works train.
TEST_F(DemoGameStart, TheFirstCitysOfficersKnowTheFieldWorksTactics) {
    constexpr int kStoneSentinelType = 16;
    constexpr int kWorksCategory = 6;
    const struct {
        int code;
        int tactic;
    } columns[] = {{140, 19}, {141, 20}};
    const CUnitData* court = GetForceData(0)->GetRuler()->GetLocation();
    ASSERT_NE(court, nullptr);
    for (const auto& column : columns) {
        SCOPED_TRACE(column.code);
        int marked = 0;
        for (int n = 0; n < kPersonCount; ++n) {
            const CPersonData* person = GetPersonData(n);
            std::string mark;
            if (IsValidData(person) && person->GetLocation() == court &&
                person->GetParamText(mark, column.code) > 0) {
                ++marked;
            }
        }
        EXPECT_GT(marked, 0);

        const CHeihouData* tactic = GetHeihouData(column.tactic);
        std::string label;
        CPersonData().ParamLabelText(column.code, label);
        EXPECT_EQ(label, tactic->Name());
        const std::string name = platform::Cp950ToUtf8(label).value_or("?");
        EXPECT_NE(name, "包圍");
        EXPECT_NE(name, "攻城");
        EXPECT_EQ(tactic->GetCategory(), kWorksCategory);
    }
    std::string label;
    CPersonData().ParamLabelText(141, label);
    EXPECT_EQ(label, GetFixedBuildingData(kStoneSentinelType)->Name());
}

// A rank's order value is what its holder may lead out of a garrison: every
// ruler can lead a sortie, and a higher rank (a lower index) leads more.
TEST_F(DemoGameStart, RanksLetTheirHoldersLeadSoldiers) {
    for (int f = 0; f < kForceCount; ++f) {
        const CForceData* force = GetForceData(f);
        if (!IsValidData(force) || !force->IsTopForce()) {
            continue;
        }
        EXPECT_GE(force->GetRuler()->GetRankOrderValue(), 20000) << "realm " << f;
    }
    const struct {
        const char* name;
        int count;
        int (*value)(int);
        int lowest;
    } tables[] = {
        {"official ranks", kKanshakuCount,
         [](int i) { return GetKanshakuData(i)->GetOrderValue(); }, 20000},
        {"noble ranks", kShakuiCount, [](int i) { return GetShakuiData(i)->GetOrderValue(); },
         10000},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table.name);
        EXPECT_EQ(table.value(table.count - 1), table.lowest);
        for (int i = 0; i + 1 < table.count; ++i) {
            EXPECT_GT(table.value(i), table.value(i + 1)) << i;
        }
    }
}

// A message formats what the game passes with it where a player looks for
// it: the persons' and items' names, the forces' names and the numbers.
TEST_F(DemoGameStart, MessagesNameWhatTheGamePasses) {
    const auto utf8 = [](const std::string& text) {
        return platform::Cp950ToUtf8(text).value_or("?");
    };
    const CPersonData* ruler = GetPersonData(1);
    const CItemData* item = GetItemData(1);
    std::string name;
    ruler->GetParamText(name, 3);
    std::string itemName;
    item->GetParamText(itemName, 1);
    const std::string grant = utf8(FormatMessageText(5504, 2, ruler, item));
    EXPECT_NE(grant.find(utf8(name)), std::string::npos) << grant;
    EXPECT_NE(grant.find(utf8(itemName)), std::string::npos) << grant;
    const int numbers[5] = {215, 0, 0, 0, 0};
    EXPECT_EQ(utf8(FormatMessageTextEx(nullptr, numbers, 7142, 0)), "215年，天下大勢已定。");
    // A message the game never formats keeps the stand-in with its numbers.
    EXPECT_EQ(FormatMessageTextEx(nullptr, numbers, 11200, 0), "#11200 215 0 0 0 0");
    // The search's find: the building searched, the searching officer, the
    // person found and the force, each named where it has a slot.
    const CPersonData* officer = GetPersonData(2);
    const CPersonData* found = GetPersonData(3);
    const CChiikiBuildingData* building = GetChiikiBuildingByIndex(0);
    const std::string find =
        utf8(FormatMessageText(6249, 4, building, officer, found, GetForceData(0)));
    EXPECT_EQ(find.find("ErrorCode"), std::string::npos) << find;
    std::size_t previous = 0;
    for (const CPersonData* person : {officer, found}) {
        std::string recordName;
        person->GetParamText(recordName, 3);
        const std::size_t at = find.find(utf8(recordName));
        ASSERT_NE(at, std::string::npos) << find;
        EXPECT_GE(at, previous) << "the officer is named before the person found: " << find;
        previous = at;
    }
    std::string buildingName;
    building->GetParamText(buildingName, 15);
    EXPECT_NE(find.find(utf8(buildingName)), std::string::npos) << find;
    // Once the player agrees to recruit the person found, the officer turns
    // to him on the ruler's behalf: the line names both and does not tell
    // the find again, or the player reads the find as told after his answer.
    const std::string invitation = utf8(FormatMessageText(6170, 3, officer, found, ruler));
    for (const CPersonData* person : {found, ruler}) {
        std::string recordName;
        person->GetParamText(recordName, 3);
        EXPECT_NE(invitation.find(utf8(recordName)), std::string::npos) << invitation;
    }
    EXPECT_EQ(invitation.find("發現"), std::string::npos) << invitation;
}

// Two officers who develop a city together may exchange a pair of lines: a
// line exists for two persons, and one person alone says the text of "no
// line", which the game compares the first line against.
TEST_F(DemoGameStart, PairLinesAreSaidBetweenTwoPersons) {
    const auto utf8 = [](const std::string& text) {
        return platform::Cp950ToUtf8(text).value_or("?");
    };
    const CPersonData* a = GetPersonData(1);
    const CPersonData* b = GetPersonData(2);
    std::string nameA;
    std::string nameB;
    a->GetParamText(nameA, 3);
    b->GetParamText(nameB, 3);
    const std::string none = FormatMessageText(demo::kNoPairLine);
    ASSERT_EQ(utf8(none), "（無話可說）");
    for (const demo::DemoMessageText& line : demo::DemoPairLineTexts()) {
        const auto id = static_cast<uint32_t>(line.id);
        const std::string said = utf8(FormatMessageText(id, 2, a, b));
        EXPECT_TRUE(said.starts_with(utf8(nameA) + "：")) << line.id << " " << said;
        EXPECT_NE(said.find(utf8(nameB)), std::string::npos) << line.id << " " << said;
        EXPECT_EQ(FormatMessageText(id, 2, a, a), none) << line.id;
    }
}

// A list's column headers read the record kind's label messages: each is
// the parameter's name, three characters at most, so a list of many
// columns stays on the screen; the growth of conscripts (a city's, read
// through its building) takes the four the patrol dialog captions it
// with, "增加兵役", one name for one figure.
TEST_F(DemoGameStart, EveryRecordKindsColumnLabelsAreShort) {
    constexpr std::size_t kLongestLabel = 6;
    constexpr int kConscriptGrowthCode = 120;
    const struct {
        const char* name;
        const CGameData& record;
        int count;
    } kinds[] = {
        {"person", CPersonData(), CPersonData::kParamCount},
        {"force", CForceData(), CForceData::kParamCount},
        {"unit", CUnitData(), CUnitData::kParamCount},
        {"city", CCityData(), CChiikiBuildingData::kParamCount},
        {"building", CChiikiBuildingData(), CChiikiBuildingData::kParamCount},
        {"fixed building", CFixedBuildingData(), CFixedBuildingData::kParamCount},
        {"item", CItemData(), CItemData::kParamCount},
        {"tactic", CHeihouData(), CHeihouData::kParamCount},
        {"formation", CJinkeiData(), CJinkeiData::kParamCount},
        {"noble rank", CShakuiData(), CShakuiData::kParamCount},
        {"official rank", CKanshakuData(), CKanshakuData::kParamCount},
        {"state title", CKokugouData(), CKokugouData::kParamCount},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        for (int code = 0; code < kind.count; ++code) {
            std::string label;
            kind.record.ParamLabelText(code, label);
            const std::string utf8 = platform::Cp950ToUtf8(label).value_or("?");
            EXPECT_FALSE(label.empty()) << "code " << code;
            const std::string_view name = kind.name;
            if ((name == "city" || name == "building") && code == kConscriptGrowthCode) {
                EXPECT_EQ(utf8, "增加兵役");
            } else {
                EXPECT_LE(label.size(), kLongestLabel) << "code " << code << " " << utf8;
            }
            EXPECT_EQ(utf8.find("項"), std::string::npos) << "code " << code;
        }
    }
}

// The command menu's panel of a city names each of its rows: no two
// rows carry one label.
TEST_F(DemoGameStart, TheCityPanelsRowsHaveLabelsOfTheirOwn) {
    constexpr int kPanelCodes[] = {50, 51,  53,  55,  45, 31, 33, 29,
                                   30, 120, 104, 105, 17, 34, 35, 36};
    const CCityData city;
    std::map<std::string, int> codeOf;
    for (const int code : kPanelCodes) {
        std::string label;
        city.ParamLabelText(code, label);
        const auto [at, added] = codeOf.emplace(label, code);
        EXPECT_TRUE(added) << "codes " << at->second << " and " << code << " both read "
                           << platform::Cp950ToUtf8(label).value_or("?");
    }
}

TEST_F(DemoGameStart, TheFirstHelpTopicHasTextsOfItsOwn) {
    const auto text = [](std::uint32_t id) {
        return platform::Cp950ToUtf8(FormatMessageText(id)).value_or("?");
    };
    // The sortie dialog's topic, titled by the tutorial's lesson on it.
    EXPECT_EQ(text(8368), "出征");
    // Lines parted by newlines, as a help page's text.
    EXPECT_EQ(text(8370), "決定兵數與每名武將站的格子，\n並為每人選擇要用的兵法。");
    // The title of the first page's first link, term 30, and what it means.
    EXPECT_EQ(text(8497), "處斬");
    EXPECT_EQ(text(8498), "處死俘虜。\n其他武將的忠誠可能因此下降。");
}

// The explanation line of a target picked on the map tells the player how
// the pick goes.
TEST_F(DemoGameStart, PickingAMapTargetIsExplained) {
    const auto text = [](std::uint32_t id) {
        return platform::Cp950ToUtf8(FormatMessageText(id)).value_or("?");
    };
    EXPECT_EQ(text(5956), "點選地圖上的目標，或按「一覽」從清單選擇。");
    EXPECT_EQ(text(6042), "再點一次同一目標即決定。");
}

// The command phase's own texts, not those of a command a few ids before
// them: the turn start's greeting names the ruler, the hint line says how
// to give a command.
TEST_F(DemoGameStart, TheCommandPhaseHasTextsOfItsOwn) {
    const auto utf8 = [](const std::string& text) {
        return platform::Cp950ToUtf8(text).value_or("?");
    };
    const CPersonData* ruler = GetPersonData(1);
    std::string name;
    ruler->GetParamText(name, 3);
    EXPECT_EQ(utf8(FormatMessageText(5922, 1, ruler)), utf8(name) + "大人，請下達命令。");
    EXPECT_EQ(utf8(FormatMessageText(5923)), "點選都市或部隊，開啟命令選單。");
}

// The scenario chooser's list: each scenario starts on its own date, under
// a name and a description the player can read, in the same world.
TEST_F(DemoGameStart, TheScenariosStartOnTheirOwnDates) {
    const auto text = [](std::uint32_t id) {
        return platform::Cp950ToUtf8(FormatMessageText(id)).value_or("?");
    };
    const char* const names[] = {"示範劇本一", "示範劇本二", "示範劇本三", "示範劇本四",
                                 "示範劇本五"};
    for (int k = 0; k < demo::kDemoScenarioCount; ++k) {
        const int n = demo::kDemoScenarioNumbers[k];
        SCOPED_TRACE(n);
        std::vector<uint8_t> head;
        ASSERT_TRUE(ReadScenarioHead(&head, n));
        // The scenario's number at byte 20, the start day at byte 24.
        EXPECT_EQ(head[20], n);
        const int day = head[24] | head[25] << 8;
        EXPECT_EQ(day / 360 + 130, demo::kDemoScenarioYears[k]);
        EXPECT_EQ(day, CGameState::DayOf(demo::kDemoScenarioYears[k], demo::kDemoScenarioMonths[k],
                                         demo::kDemoScenarioDays[k]));
        ASSERT_TRUE(StartScenario(n));
        EXPECT_EQ(GetGameState().GetYear(), demo::kDemoScenarioYears[k]);
        EXPECT_EQ(GetMapWidth(), 100);
        EXPECT_EQ(text(static_cast<std::uint32_t>(2 * n)), names[k]);
        const std::string description = text(static_cast<std::uint32_t>(2 * n + 1));
        EXPECT_NE(description.find('\n'), std::string::npos) << description;
        EXPECT_EQ(description.find('#'), std::string::npos) << description;
    }
    EXPECT_FALSE(ReadScenarioHead(nullptr, 0));
    std::vector<uint8_t> none;
    // No scenario between the demo's numbers.
    EXPECT_FALSE(ReadScenarioHead(&none, 1));
}

// The war front: the second realm's army and its ruler's small guard stand
// two squares from the first realm's unit, the army with orders to attack
// it; all are on the map (a unit in the field shows while it has orders).
// The army and the unit lead three officers each, the army's all in the
// vanguard; the unit's officers know a combat tactic and the army's one that
// leaves them free to challenge (a unit whose officers know none never comes
// to tactics), so fighting, tactics and challenges come in the first days.
// The guard's ruler rides in its vanguard, weak at arms, and the unit stands
// in the formation that takes captives and has orders to attack the guard,
// so he is taken when his guard falls; so does the first realm's second
// unit, two squares from the guard, which has orders to attack it, so that
// the two meet whatever the first unit is sent against.
TEST_F(DemoGameStart, TheWarFrontSetsTwoRealmsUnitsAgainstEachOther) {
    constexpr int kVolleys = 9;
    ASSERT_TRUE(StartScenario(demo::kWarFrontScenario));
    CUnitData* front = nullptr;
    CUnitData* enemy = nullptr;
    CUnitData* guard = nullptr;
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (!IsValidData(unit) || unit->IsGarrison() || unit->GetForce() != GetForceData(1) ||
            unit->GetOrderType() != CUnitData::kCommandAttack) {
            continue;
        }
        if (unit->GetLeader() == GetForceData(1)->GetRuler()) {
            guard = unit;
        } else {
            ASSERT_EQ(enemy, nullptr) << "one army";
            enemy = unit;
            front = dynamic_cast<CUnitData*>(GetDataById(unit->GetOrderTargetId()));
        }
    }
    ASSERT_NE(enemy, nullptr) << "the second realm's army has orders to attack";
    ASSERT_NE(guard, nullptr) << "so has its ruler's guard";
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->GetForce(), GetForceData(0));
    EXPECT_NE(enemy->IsWithinSquaresOf(front, 2), 0) << "two squares away";
    EXPECT_NE(guard->IsWithinSquaresOf(front, 2), 0) << "two squares away";
    EXPECT_NE(SquareOf(*enemy), SquareOf(*guard));
    EXPECT_EQ(front->GetOrderType(), CUnitData::kCommandAttack) << "on the map";
    EXPECT_EQ(front->GetOrderTargetId(), guard->GetTypedId());
    ASSERT_EQ(front->Officers().size(), 3u);
    ASSERT_EQ(enemy->Officers().size(), 3u);
    for (const CPersonData* officer : front->Officers()) {
        EXPECT_EQ(officer->GetOwnTacticIndex(), kVolleys);
    }
    for (const CPersonData* officer : enemy->Officers()) {
        EXPECT_EQ(officer->GetUnitRow(), 0) << "in the vanguard";
        EXPECT_GE(officer->GetOwnTacticIndex(), 0) << "may come to tactics";
    }
    EXPECT_GT(enemy->GetSoldiers(), front->GetSoldiers());
    EXPECT_LT(guard->GetSoldiers(), front->GetSoldiers());
    const CPersonData* ruler = guard->GetLeader();
    EXPECT_EQ(ruler->GetStatus(), kStatusRuler);
    EXPECT_EQ(ruler->GetUnitRow(), 0) << "in the vanguard";
    EXPECT_GE(ruler->CaptureChance(1, front), 100) << "taken when his guard falls";
    // The first realm's second unit stands near the guard, stronger than
    // it and knowing no tactic (a tactic's blows take no one), for the
    // player to send against it.
    const CUnitData* captor = nullptr;
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && !unit->IsGarrison() && unit != front &&
            unit->GetForce() == GetForceData(0) && unit->IsWithinSquaresOf(guard, 2) != 0) {
            captor = unit;
        }
    }
    ASSERT_NE(captor, nullptr);
    EXPECT_EQ(guard->GetOrderTargetId(), captor->GetTypedId()) << "the guard rides against it";
    EXPECT_TRUE(captor->HasMilitaryOrder()) << "on the map";
    EXPECT_GT(captor->GetSoldiers(), guard->GetSoldiers());
    EXPECT_GE(ruler->CaptureChance(1, captor), 100);
    for (const CPersonData* officer : captor->Officers()) {
        EXPECT_LT(officer->GetOwnTacticIndex(), 0);
    }
    // The first realm stands highest.
    for (int f = 1; f < demo::DemoShape().realms; ++f) {
        EXPECT_GT(GetForceData(0)->GetStanding(), GetForceData(f)->GetStanding()) << f;
    }
}

// A plate the map draws over an object as it first shows the world: the
// object's name and the plate's place in map pixels.
struct ShownPlate {
    std::string name;
    CIntRect rect;
    bool unit;
    std::pair<int, int> square;
};

std::pair<int, int> SquareOf(const CKeldMapData& record) {
    const auto* object = dynamic_cast<const CMapObjectData*>(record.GetGameRecord());
    return object != nullptr ? SquareOf(*object) : std::pair(-1, -1);
}

// Buildings of a kind above this one wear a barrier's plate.
constexpr int kLastWalledKind = 9;
// The plates' font gives each byte of a name 8 pixels.
constexpr int kPlateBytePixels = 8;

// The plates over the objects the map shows as it takes the world in: every
// unit on the map (those with orders) has its plate over the flag of its
// first figure at its square, every building its plate at its picture's
// plate offset, as wide as its marks make it (a barrier's plate is a lower
// one). A unit's name runs on past its plate where it is longer.
std::vector<ShownPlate> ShownPlates() {
    MapDisplayTable::RefreshAll();
    std::vector<ShownPlate> plates;
    for (int n = 0; n < MapDisplayTable::kBuildingRecordCount; ++n) {
        const CKeldMapBuildingData& record = *MapDisplayTable::GetBuildingData(n);
        const int picture = record.BuildingPicture();
        const CIntPoint* offset = GetInfoOffset(GetBuildingStyle(picture));
        if (!record.IsShown() || GetBuildingShape(picture) == nullptr || offset == nullptr) {
            continue;
        }
        int width = CMapBarrierInfoDIB::kPlateWidth;
        int height = CMapBarrierInfoDIB::kPlateHeight;
        if (record.GetBuildingKind() <= kLastWalledKind) {
            width = record.GetRecordIsKeyPersonCity() != 0 ? CMapBuildingInfoDIB::kEmperorWidth
                    : record.GetRecordFirstMark() != 0 || record.GetRecordSpecialCity() >= 0
                        ? CMapBuildingInfoDIB::kMarkedWidth
                        : CMapBuildingInfoDIB::kPlainWidth;
            height = CMapBuildingInfoDIB::kPlateHeight;
        }
        const platform::Point at = record.GetScreenPoint();
        const int left = at.x + offset->x;
        const int top = at.y + offset->y;
        plates.push_back({record.GetNameText(), CIntRect(left, top, left + width, top + height),
                          false, SquareOf(record)});
    }
    for (int i = 0; i < MapDisplayTable::kUnitRecordCount; ++i) {
        const CKeldMapUnitData& record = *MapDisplayTable::GetUnitData(i);
        if (!record.IsShown()) {
            continue;
        }
        const CIntPoint at = record.GetPlatePoint();
        const int top = at.y + CMapInfoVO::kUnitRise;
        const std::string name = record.GetNameText();
        const int width = std::max<int>(CMapUnitInfoDIB::kPlateWidth,
                                        static_cast<int>(name.size()) * kPlateBytePixels);
        plates.push_back({name,
                          CIntRect(at.x, top, at.x + width, top + CMapUnitInfoDIB::kPlateHeight),
                          true, SquareOf(record)});
    }
    return plates;
}

// The plate's object and place, for a failure's message.
std::string Describe(const ShownPlate& plate) {
    const CIntRect& r = plate.rect;
    return platform::Cp950ToUtf8(plate.name).value_or("?") + " on (" +
           std::to_string(plate.square.first) + ", " + std::to_string(plate.square.second) +
           "), plate (" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// Every demo game as the map first shows it, each scenario's and the demo
// save's: no plate lies over another, so each city's, building's and
// unit's name, soldiers and gauges can be read. The war front and the last
// stand put their units on the map (the others keep theirs in the cities).
TEST_F(DemoGameStart, EveryGamesPlatesStandClearOfEachOtherAtTheStart) {
    std::string error;
    ASSERT_TRUE(demo::WriteDemoSave(data_.path(), error)) << error;
    for (int k = 0; k <= demo::kDemoScenarioCount; ++k) {
        const bool save = k == demo::kDemoScenarioCount;
        const int n = save ? -1 : demo::kDemoScenarioNumbers[k];
        SCOPED_TRACE(save ? std::string("the demo save") : "scenario " + std::to_string(n));
        if (save) {
            ASSERT_TRUE(LoadSaveFile((data_.path() / "Savedata" / "D_Sav001.QV").string()));
        } else {
            ASSERT_TRUE(StartScenario(n));
        }
        const std::vector<ShownPlate> plates = ShownPlates();
        const auto units = std::count_if(plates.begin(), plates.end(),
                                         [](const ShownPlate& plate) { return plate.unit; });
        EXPECT_GT(plates.size(), 100u) << "the cities and buildings";
        if (n == demo::kWarFrontScenario) {
            EXPECT_EQ(units, 4) << "the war front's units on the map";
        } else if (n == demo::kLastStandScenario) {
            EXPECT_EQ(units, 2) << "the last stand's units on the map";
        }
        for (size_t a = 0; a < plates.size(); ++a) {
            for (size_t b = a + 1; b < plates.size(); ++b) {
                EXPECT_FALSE(plates[a].rect.Intersects(plates[b].rect))
                    << Describe(plates[a]) << " and " << Describe(plates[b]);
            }
        }
    }
}

// The last stand: the first realm stands alone but for the second, whose
// ruler rides with a small guard two squares from the first realm's unit, each with
// orders to attack the other, holding nothing else but a building that is no city; the
// other realms serve the first as its corps, the hidden one aside. With no
// city to flee to he is taken when his guard falls, and his realm has
// nobody else to carry it on.
TEST_F(DemoGameStart, TheLastStandLeavesTheSecondRealmOnlyItsRulersGuard) {
    ASSERT_TRUE(StartScenario(demo::kLastStandScenario));
    CForceData* first = GetForceData(0);
    CForceData* second = GetForceData(1);
    std::set<const CForceData*> shown;
    for (int f = 0; f < kForceCount; ++f) {
        const CForceData* force = GetForceData(f);
        if (IsValidData(force) && force->IsTopForce() && force->IsInfoHidden() == 0) {
            shown.insert(force);
        } else if (IsValidData(force) && !force->IsTopForce()) {
            EXPECT_EQ(force->GetTopForce(), first) << f;
            EXPECT_EQ(force->GetLeader()->GetStatus(), kStatusCommander) << f;
        }
    }
    EXPECT_EQ(shown, (std::set<const CForceData*>{first, second}));
    EXPECT_EQ(second->CountRulerCities(), 0);
    CPersonData* ruler = second->GetRuler();
    const CUnitData* guard = ruler->GetLocation();
    ASSERT_NE(guard, nullptr);
    EXPECT_FALSE(guard->IsGarrison());
    EXPECT_EQ(guard->GetForce(), second);
    ASSERT_NE(guard->GetHome(), nullptr);
    EXPECT_EQ(guard->GetHome()->GetForce(), second);
    EXPECT_EQ(guard->GetOrderType(), CUnitData::kCommandAttack);
    const auto* front = dynamic_cast<const CUnitData*>(GetDataById(guard->GetOrderTargetId()));
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->GetForce(), first);
    EXPECT_NE(guard->IsWithinSquaresOf(front, 2), 0) << "within reach";
    EXPECT_LT(guard->GetSoldiers(), front->GetSoldiers());
    EXPECT_EQ(front->GetOrderType(), CUnitData::kCommandAttack);
    EXPECT_EQ(front->GetOrderTargetId(), guard->GetTypedId());
    EXPECT_EQ(second->NearestRulerPlace(guard, nullptr, true), nullptr) << "nowhere to flee";
    for (int n = 0; n < kPersonCount; ++n) {
        const CPersonData* person = GetPersonData(n);
        if (IsValidData(person) && person != ruler && person->IsServing()) {
            EXPECT_NE(person->GetTopForce(), second) << n;
        }
    }
}

// The demo's save, in the folder and under the name the load screen lists:
// the first scenario's game of the sixth realm's player, started half a
// year before the scenario's date, the fifth realm standing highest and on
// bad terms with it, so that its envoy comes in the first turn.
TEST_F(DemoGameStart, TheSaveHoldsTheUrgedRealmsGameStartedHalfAYearEarly) {
    std::string error;
    ASSERT_TRUE(demo::WriteDemoSave(data_.path(), error)) << error;
    const std::string save = (data_.path() / "Savedata" / "D_Sav001.QV").string();
    SaveHeader header;
    ASSERT_TRUE(ReadSaveHeaderAt(header, save));
    EXPECT_EQ(header.scenarioNumber, 0);
    EXPECT_EQ(header.playerForceCount, 1);
    ASSERT_TRUE(LoadSaveFile(save));
    EXPECT_EQ(GetScenarioInfo().startDay,
              CGameState::DayOf(demo::kDemoStartYear, 1, 1) - demo::kUrgeDaysBefore);
    EXPECT_EQ(GetGameState().currentDay - GetScenarioInfo().startDay, demo::kUrgeDaysBefore);
    const CForceData* realm = GetForceData(demo::kUrgedRealm);
    const CForceData* urging = GetForceData(demo::kUrgingRealm);
    EXPECT_NE(realm->IsPlayerForce(), 0);
    for (int f = 0; f < kForceCount; ++f) {
        const CForceData* force = GetForceData(f);
        if (IsValidData(force) && force != realm) {
            EXPECT_EQ(force->IsPlayerForce(), 0) << f;
        }
        if (IsValidData(force) && force->IsTopForce() && force != urging) {
            EXPECT_GT(urging->GetStanding(), force->GetStanding()) << f;
        }
    }
    EXPECT_LT(urging->GetRelationWith(realm), 40) << "on bad terms";
}

TEST_F(DemoGameStart, TheStartUpDialogsHaveReadableTitles) {
    for (const std::uint32_t id :
         {8423u, 8425u, 8427u, 8429u, 8432u, 8434u, 8437u, 8441u, 8443u, 8849u, 8948u, 8950u}) {
        SCOPED_TRACE(id);
        const std::string title = FormatMessageText(id);
        EXPECT_FALSE(title.empty());
        EXPECT_EQ(title.find('#'), std::string::npos) << title;
        EXPECT_TRUE(platform::Cp950ToUtf8(title).has_value());
    }
}

const CSquareData* DemoSquare(int x, int y) {
    return x >= 0 && y >= 0 && x < GetMapWidth() && y < GetMapHeight() ? GetSquareAtXY(x, y)
                                                                       : nullptr;
}

// The map's ground is drawn square by square, a raised corner lifting by
// one level: squares that share a corner step by one level at most, and
// the ground beside the water lies at the water's level, so that no gap is
// left between a square and its neighbours.
TEST_F(DemoGameStart, TheGroundStepsOneLevelAtMostAndMeetsTheWaterLevel) {
    constexpr int kWaterTerrain = 10;
    int raised = 0;
    for (int y = 0; y < GetMapHeight(); ++y) {
        for (int x = 0; x < GetMapWidth(); ++x) {
            const CSquareData* s = DemoSquare(x, y);
            raised += s->GetHeight() > 0 ? 1 : 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const CSquareData* other = DemoSquare(x + dx, y + dy);
                    if (other == nullptr) {
                        continue;
                    }
                    ASSERT_LE(std::abs(other->GetHeight() - s->GetHeight()), 1)
                        << x << "," << y << " and " << x + dx << "," << y + dy;
                    if (other->GetTerrain() == kWaterTerrain) {
                        ASSERT_EQ(s->GetHeight(), other->GetHeight()) << x << "," << y;
                    }
                }
            }
        }
    }
    EXPECT_GT(raised, GetMapWidth() * GetMapHeight() / 10) << "hills enough to show slopes";
}

TEST_F(DemoGameStart, TheMapBytesAgreeWithTheSquares) {
    constexpr int kWaterTerrain = 10;
    constexpr int kBridgeTerrain = 11;
    const auto land = [](const CSquareData* s) {
        return s != nullptr && s->GetTerrain() != kWaterTerrain;
    };
    // Corner flag, then the three neighbours that share the corner.
    const int corners[4][7] = {{1, -1, 0, 0, -1, -1, -1},
                               {2, 1, 0, 0, 1, 1, 1},
                               {4, -1, 0, 0, 1, -1, 1},
                               {8, 0, -1, 1, 0, 1, -1}};
    const int bleeds[4][3] = {{0x10, 1, 0}, {0x20, -1, 0}, {0x40, 0, 1}, {0x80, 0, -1}};
    const int edges[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    std::set<std::string> seen;
    for (int y = 0; y < GetMapHeight(); ++y) {
        for (int x = 0; x < GetMapWidth(); ++x) {
            const CSquareData* s = DemoSquare(x, y);
            for (const auto& c : corners) {
                bool higher = false;
                for (int n = 0; n < 3; ++n) {
                    const CSquareData* other = DemoSquare(x + c[1 + 2 * n], y + c[2 + 2 * n]);
                    higher |= land(s) && land(other) && other->GetHeight() > s->GetHeight();
                }
                ASSERT_EQ((s->GetPictureA() & c[0]) != 0, higher) << x << "," << y << " " << c[0];
                if (higher) {
                    seen.insert("corner");
                }
            }
            for (const auto& b : bleeds) {
                const CSquareData* other = DemoSquare(x + b[1], y + b[2]);
                const bool spills = land(other) && other->GetTerrain() != s->GetTerrain();
                ASSERT_EQ((s->GetPictureC() & b[0]) != 0, spills) << x << "," << y;
                if (spills) {
                    seen.insert("bleed");
                }
            }
            for (int j = 0; j < 4; ++j) {
                const CSquareData* other = DemoSquare(x + edges[j][0], y + edges[j][1]);
                const int mine = s->GetBuildingNumber();
                const bool toWater =
                    mine >= 0 && other != nullptr && other->GetBuildingNumber() < 0;
                const bool toCity = mine >= 0 && other != nullptr &&
                                    other->GetBuildingNumber() >= 0 &&
                                    other->GetBuildingNumber() != mine;
                ASSERT_EQ((s->GetSideBits() >> (4 + j) & 1) != 0, toWater) << x << "," << y;
                ASSERT_EQ((s->GetSideBits() >> j & 1) != 0, toCity) << x << "," << y;
                if (toWater) {
                    seen.insert("water border");
                }
                if (toCity) {
                    seen.insert("city border");
                }
            }
            ASSERT_EQ((s->GetFlags() & 0x200) != 0, s->GetTerrain() == kBridgeTerrain);
            if (s->GetTerrain() == kBridgeTerrain) {
                seen.insert("bridge");
                const CSquareData* left = DemoSquare(x - 1, y);
                EXPECT_EQ(s->GetValueE(), left != nullptr && left->GetTerrain() == 4 ? 0 : 1);
            }
            if (s->GetPictureB() != 0) {
                seen.insert("style");
            }
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"bleed", "bridge", "city border", "corner", "style",
                                           "water border"}));
}

}  // namespace
