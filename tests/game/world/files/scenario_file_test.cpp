/*
 * Checks how scenario and tutorial files are found, read and turned into a playable world. Most
 * tests fill the global records with a small world, write it out as a scenario file and start it,
 * then look at the same global records to see what the load put there. Others call the steps that
 * follow a load directly, such as the difficulty bonus and the garrisons' morale, with no file
 * involved. The fixture points both the installed data folder and the user's documents folder into
 * a scratch folder, but the data folder itself has to be created by the tests that write to it.
 */
#include "game/world/files/scenario_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "game/world/files/after_load_steps.h"
#include "game/world/files/registered_files.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_tables.h"
#include "platform/diagnostics.h"
#include "tests/fixtures/registered_file_writers.h"
#include "tests/fixtures/scenario_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/small_world.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ScopedEnv;
using fixtures::ScratchFolder;

class ScenarioFiles : public ::testing::Test {
protected:
    // Only names the folder; it does not have to exist for file names to be asked for.
    void SetUp() override { SetInstalledDataFolder(scratch / "data"); }
    // The setting is global, so it is put back before the scratch folder goes away.
    void TearDown() override { SetInstalledDataFolder("."); }

    // Two forces, the second a computer force with funds and food, the first
    // the player's.
    static void MakeWorld(int startDay, int difficulty) {
        fixtures::SmallWorld world(30, 20);
        GetScenarioInfo().startDay = startDay;
        GetScenarioInfo().scenarioKind = 1;
        GetGameState().currentDay = startDay;
        GetGameState().difficulty = difficulty;
        CForceData* player = world.AddForce(0, world.AddPerson(1, kStatusRuler));
        player->SetPlayerControlled(true);
        player->SetFunds(1000);
        CForceData* computer = world.AddForce(1, world.AddPerson(2, kStatusRuler));
        computer->SetFunds(1000);
        // Close enough to the limit of 1000000 that the difficulty bonus runs into it.
        computer->SetFood(900000);
    }

    ScratchFolder scratch;
    // Must follow the scratch folder, whose path it uses.
    ScopedEnv documents{"XDG_DOCUMENTS_DIR", scratch.path().string()};
};

// Scenario numbers start at 0 but their file names at 001, so number 19 is D_Sce020. From 20 on,
// the files belong to the user's folder. Tutorial files are named by the number itself, and a
// negative scenario number gives an empty name.
TEST_F(ScenarioFiles, FileNames) {
    EXPECT_EQ(ScenarioFileName(0), (scratch / "data" / "D_Sce001.QV").string());
    EXPECT_EQ(ScenarioFileName(19), (scratch / "data" / "D_Sce020.QV").string());
    EXPECT_EQ(ScenarioFileName(20),
              (scratch / "Vesk" / "Keld Rm" / "Scedata" / "D_Sce021.QV").string());
    EXPECT_EQ(TutorialFileName(0), (scratch / "data" / "D_Ttrl00.QV").string());
    EXPECT_EQ(ScenarioFileName(-1), "");
}

TEST_F(ScenarioFiles, NamesAreFoundWhateverTheirCase) {
    fs::create_directories(scratch / "data");
    // These files are empty because only their names are looked at. The result has to be the name
    // as it stands on disk, since a file system that tells upper case from lower would not open
    // the usual spelling.
    fixtures::WriteText(scratch / "data" / "d_sce001.qv", "");
    fixtures::WriteText(scratch / "data" / "D_TTRL03.QV", "");
    fs::create_directories(scratch / "Vesk" / "Keld Rm" / "Scedata");
    fixtures::WriteText(scratch / "Vesk" / "Keld Rm" / "Scedata" / "D_SCE021.qv", "");
    EXPECT_EQ(ScenarioFileName(0), (scratch / "data" / "d_sce001.qv").string());
    EXPECT_EQ(TutorialFileName(3), (scratch / "data" / "D_TTRL03.QV").string());
    EXPECT_EQ(ScenarioFileName(20),
              (scratch / "Vesk" / "Keld Rm" / "Scedata" / "D_SCE021.qv").string());
    // Missing files keep the name looked for.
    EXPECT_EQ(ScenarioFileName(1), (scratch / "data" / "D_Sce002.QV").string());
    // No folder gives no name, never one in the working folder.
    fs::remove_all(scratch / "Vesk");
    // A plain file now holds the name the folder needs, so the folder can be neither found nor
    // created.
    fixtures::WriteText(scratch / "Vesk", "a file in the way");
    EXPECT_EQ(ScenarioFileName(20), "");
    SetInstalledDataFolder("");
    EXPECT_EQ(ScenarioFileName(0), "");
    EXPECT_EQ(TutorialFileName(3), "");
}

TEST_F(ScenarioFiles, ScenarioTakesTheRegisteredOfficersAndItemsTutorialDoesNot) {
    MakeWorld(CGameState::DayOf(190, 1, 1), 0);
    fs::create_directories(scratch / "data");
    // Both files are written from the same world before anything is registered, so the registered
    // officer and items found later cannot come from them, and the difference between the two
    // starts lies in how each is loaded.
    ASSERT_TRUE(fixtures::WriteScenarioFile((scratch / "data" / "D_Sce001.QV").string()));
    ASSERT_TRUE(fixtures::WriteScenarioFile((scratch / "data" / "D_Ttrl00.QV").string()));
    CTourokuPersonData& officer = *GetTourokuPersonData(3);
    officer.InitAsRegistered(3);
    officer.SetKey(900);
    officer.SetStatus(CPersonData::kStatusWaiting);
    officer.SetBirthYear(170);
    officer.SetGivenNameText("x");
    ASSERT_TRUE(SaveTourokuPersonFile());
    std::vector<const CItemData*> items;
    for (int i = kFirstRegisteredItem; i < kItemCount; ++i) {
        CItemData* item = GetItemData(i);
        // The record is emptied before it is given its index and names, so nothing from the world
        // made above gets into the item file.
        item->Clear();
        item->SetIndex(i);
        item->SetNameTexts(("item" + std::to_string(i)).c_str(), "sub");
        items.push_back(item);
    }
    // The list holds pointers into the global item table, so the bytes must be taken before a
    // start replaces the records.
    const std::vector<uint8_t> itemFile = fixtures::RegisteredItemFile(items);
    fixtures::WriteText(GetTItemFilePath("D_TItem.qv"),
                        std::string(itemFile.begin(), itemFile.end()));
    // Forgets the officer in memory, so that the start has to read him back from the file just
    // saved.
    ResetTourokuPersons();

    ASSERT_TRUE(StartScenario(0));
    // Registered officer 3 takes person record 703, his own number placed after the first 700.
    EXPECT_EQ(GetPersonData(703)->GetKey(), 900);
    EXPECT_TRUE(IsValidData(GetPersonData(703)));
    EXPECT_STREQ(GetItemData(105)->Name(), "item105");

    // Started right after the scenario, so the officer and the item names that the scenario
    // brought in must also be cleared away.
    ASSERT_TRUE(StartTutorial(0));
    EXPECT_FALSE(IsValidData(GetPersonData(703)));
    EXPECT_STREQ(GetItemData(105)->Name(), "");
}

TEST_F(ScenarioFiles, StreamSizeOfSeventeenChunks) {
    EXPECT_EQ(kScenarioChunks.size(), 17u);
    EXPECT_EQ(kScenarioChunks.back().count * kScenarioChunks.back().recordSize, 107200u);
    // The total takes no account of the map: a 10 x 10 world writes as many bytes as any other
    // size of map, with the size itself kept in the head.
    fixtures::SmallWorld world(10, 10);
    size_t total = 0;
    for (const fixtures::FileChunk& chunk : fixtures::ScenarioChunksFromWorld()) {
        total += chunk.data.size();
    }
    EXPECT_EQ(total, ScenarioStreamSize());
}

TEST_F(ScenarioFiles, StartScenarioStartsOnTheStartDayWithItsFlags) {
    MakeWorld(CGameState::DayOf(207, 10, 1), 0);
    fs::create_directories(scratch / "data");
    ASSERT_TRUE(fixtures::WriteScenarioFile(ScenarioFileName(0)));
    // A leftover day that the start must replace with the scenario's own.
    GetGameState().currentDay = 5;
    ASSERT_TRUE(StartScenario(0));
    EXPECT_EQ(GetGameState().currentDay, CGameState::DayOf(207, 10, 1));
    EXPECT_EQ(GetMapWidth(), 30);
    EXPECT_EQ(GetMapHeight(), 20);
    // Flags 1 to 5 are set by the start, while 0 and 8 are checked to be clear, so setting the
    // whole range would fail.
    for (int flag = 1; flag <= 5; ++flag) {
        EXPECT_TRUE(GetGameState().TestGameFlag(flag)) << flag;
    }
    EXPECT_FALSE(GetGameState().TestGameFlag(0));
    EXPECT_FALSE(GetGameState().TestGameFlag(8));
    EXPECT_TRUE(IsValidData(GetForceData(1)));
    EXPECT_EQ(GetForceData(1)->GetRuler(), GetPersonData(2));
}

TEST_F(ScenarioFiles, UserScenarioComesFromTheUserFolder) {
    MakeWorld(CGameState::DayOf(190, 1, 1), 0);
    ASSERT_TRUE(fixtures::WriteScenarioFile(ScenarioFileName(20)));
    ASSERT_TRUE(StartScenario(20));
    EXPECT_EQ(GetGameState().currentDay, CGameState::DayOf(190, 1, 1));
    std::vector<uint8_t> head;
    EXPECT_TRUE(ReadScenarioHead(&head, 20));
    EXPECT_EQ(head.size(), kScenarioHeadSize);
    // A missing buffer is refused even though the file exists; the next line has a buffer but no
    // file.
    EXPECT_FALSE(ReadScenarioHead(nullptr, 20));
    EXPECT_FALSE(ReadScenarioHead(&head, 21));
}

TEST_F(ScenarioFiles, DifficultyMultipliesComputerForcesStores) {
    struct Case {
        int difficulty;
        int funds;
        // Funds grow from 1000 by a fifth on difficulty 0 and by two fifths on 1. Food of 900000
        // would pass 1000000 even with the smaller factor, at 1080000, so it stops at the limit
        // both times.
        int food;
    } cases[] = {{0, 1200, 1000000}, {1, 1400, 1000000}};
    for (const Case& c : cases) {
        // The bonus is applied to the records in place, so each case needs a fresh world;
        // otherwise the second would multiply what the first had left.
        MakeWorld(CGameState::DayOf(190, 1, 1), c.difficulty);
        ApplyDifficulty();
        EXPECT_EQ(GetForceData(1)->GetFunds(), c.funds) << c.difficulty;
        EXPECT_EQ(GetForceData(1)->GetFood(), c.food) << c.difficulty;
        EXPECT_EQ(GetForceData(0)->GetFunds(), 1000) << "the player's force keeps its funds";
    }
}

// On the advanced level the garrisons of the computer realms' cities grow
// by 10,000; hidden and player realms' cities and unowned ones do not.
TEST_F(ScenarioFiles, AdvancedDifficultyStrengthensComputerCities) {
    for (int difficulty : {0, 1}) {
        SCOPED_TRACE(difficulty);
        fixtures::SmallWorld world(30, 20);
        GetGameState().difficulty = difficulty;
        CForceData* player = world.AddForce(0, world.AddPerson(1, kStatusRuler));
        player->SetPlayerControlled(true);
        CForceData* computer = world.AddForce(1, world.AddPerson(2, kStatusRuler));
        CForceData* hidden = world.AddForce(2, world.AddPerson(3, kStatusRuler));
        hidden->SetInfoHidden(true);
        hidden->SetFunds(1000);
        // Each place differs from the first in one respect: its owner is the player, a hidden
        // force or nobody, or it is a regional building instead of a city. The order must match
        // the expected numbers below.
        const CChiikiBuildingData* cities[] = {
            world.AddBuilding(3, computer, 0, 4, 4, 500),
            world.AddBuilding(4, player, 0, 10, 4, 500),
            world.AddBuilding(5, hidden, 0, 16, 4, 500),
            world.AddBuilding(6, nullptr, 0, 22, 4, 500),
            world.AddBuilding(60, computer, 1, 4, 12, 500),
        };
        // Only the computer force's city grows, from 500 to 10500, and only on difficulty 1.
        const int grown[] = {difficulty == 1 ? 10500 : 500, 500, 500, 500, 500};
        ApplyDifficulty();
        for (size_t i = 0; i < std::size(cities); ++i) {
            EXPECT_EQ(cities[i]->Garrison().GetSoldiers(), grown[i]) << cities[i]->GetNumber();
        }
        EXPECT_EQ(hidden->GetFunds(), 1000) << "a hidden realm keeps its funds";
    }
}

// In a new game every city's garrison, and every finished regional
// building's, takes its place's standing score as morale; a loaded save
// keeps the morale it had.
TEST_F(ScenarioFiles, NewGameGarrisonsTakeTheirPlacesStandingAsMorale) {
    for (bool newGame : {true, false}) {
        SCOPED_TRACE(newGame);
        fixtures::SmallWorld world(30, 20);
        CForceData* force = world.AddForce(0, world.AddPerson(1, kStatusRuler));
        force->SetBaseStanding(40);
        CChiikiBuildingData* city = world.AddBuilding(3, force, 0, 4, 4, 800);
        CChiikiBuildingData* building = world.AddBuilding(60, force, 1, 12, 4, 800);
        CChiikiBuildingData* site = world.AddBuilding(61, force, 1, 20, 4, 800);
        site->SetUnderConstruction(true);
        for (CChiikiBuildingData* place : {city, building, site}) {
            // A marker value that shows afterwards whether a garrison's morale was set or left
            // alone.
            place->Garrison().SetMorale(1);
        }
        RunAfterLoadSteps(newGame);
        // If a place's standing were 1 as well, the checks below could not tell a new morale from
        // the old one.
        ASSERT_NE(city->GetStandingScore(), 1);
        ASSERT_NE(building->GetStandingScore(), 1);
        EXPECT_EQ(city->Garrison().GetMorale(), newGame ? city->GetStandingScore() : 1);
        EXPECT_EQ(building->Garrison().GetMorale(), newGame ? building->GetStandingScore() : 1);
        // The site keeps its marker in a new game too, until it is finished.
        EXPECT_EQ(site->Garrison().GetMorale(), 1) << "a building under construction";
    }
}

// Every damaged file is refused with its reason before the world changes.
TEST_F(ScenarioFiles, DamagedFilesAreRefusedAndTheWorldIsUntouched) {
    MakeWorld(CGameState::DayOf(190, 1, 1), 0);
    // Taken once, before the loop replaces the global world; the cases work on copies.
    const std::vector<fixtures::FileChunk> good = fixtures::ScenarioChunksFromWorld();
    struct Case {
        const char* what;
        void (*damage)(std::vector<fixtures::FileChunk>&);
        // A chunk may be longer than its records need, and the extra bytes are ignored, but one
        // that is a single byte short is refused. The head holds the width at 28 and the height at
        // 30, low byte first, so setting byte 29 to 0xFF turns the width of 30 into 65310.
        bool ok;
    } cases[] = {
        {"whole", [](auto&) {}, true},
        {"longer chunk", [](auto& c) { c[16].data.resize(c[16].data.size() + 7); }, true},
        {"missing last chunk", [](auto& c) { c.pop_back(); }, false},
        {"missing head", [](auto& c) { c.erase(c.begin()); }, false},
        {"short squares", [](auto& c) { c[10].data.resize(c[10].data.size() - 1); }, false},
        {"empty persons", [](auto& c) { c[16].data.clear(); }, false},
        {"map width 0", [](auto& c) { c[0].data[28] = c[0].data[29] = 0; }, false},
        {"map height 0", [](auto& c) { c[0].data[30] = c[0].data[31] = 0; }, false},
        {"map too large", [](auto& c) { c[0].data[29] = 0xFF; }, false},
        {"map 65535 x 65535",
         [](auto& c) { std::fill(c[0].data.begin() + 28, c[0].data.begin() + 32, 0xFF); }, false},
    };
    // Reached by its path alone, so neither the data folder nor the user's folder takes part.
    const std::string path = (scratch / "D_Sce099.QV").string();
    for (const Case& c : cases) {
        std::vector<fixtures::FileChunk> chunks = good;
        c.damage(chunks);
        ASSERT_TRUE(fixtures::WriteRiffFile(path, "QVSC", chunks)) << c.what;
        // Made anew for each case, because a file that loads well leaves a map 30 wide behind. The
        // size of 7 and the day 77 differ from the file's own values, so they show whether a
        // refused load touched the world.
        fixtures::SmallWorld other(7, 7);
        GetGameState().currentDay = 77;
        std::vector<uint8_t> stream;
        // Reading only fills the stream; the world is changed by the load on the next line, and
        // both must give the same verdict.
        EXPECT_EQ(ReadScenarioFile(path, stream), c.ok) << c.what;
        EXPECT_EQ(LoadWorldFile(path), c.ok) << c.what;
        EXPECT_EQ(GetMapWidth(), c.ok ? 30 : 7) << c.what;
        EXPECT_EQ(GetGameState().currentDay, c.ok ? CGameState::DayOf(190, 1, 1) : 77) << c.what;
    }
    EXPECT_FALSE(StartScenario(5)) << "no such file";
}

}  // namespace
