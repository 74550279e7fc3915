/*
 * Saves and reloads a small two-force world, checking the bytes in the slot file as well as the
 * records that come back. SetUp writes a scenario file and starts it, because a load also needs
 * the scenario or tutorial file that the save was made from. The tests then change the global
 * records, save, disturb the world and load, so that a load which did nothing would show. A fixed
 * clock stands in for the real one, which lets two saves of the same state be compared byte for
 * byte. Damaged files are made by splitting a good save into chunks, altering one and writing them
 * back.
 */
#include "game/world/files/save_file.h"

#include <gtest/gtest.h>

#include "game/world/files/after_load_steps.h"
#include "game/world/files/riff_file.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_tables.h"
#include "platform/diagnostics.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/file_size_limit.h"
#include "tests/fixtures/fixed_disk_space.h"
#include "tests/fixtures/scenario_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/small_world.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadText;
using fixtures::ScopedEnv;
using fixtures::ScratchFolder;

// Writes the low byte first, in place; the vector must already reach at + 1. Higher bits are
// dropped.
void Set16(std::vector<uint8_t>& data, size_t at, int value) {
    data[at] = static_cast<uint8_t>(value);
    data[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Set32(std::vector<uint8_t>& data, size_t at, uint32_t value) {
    // The low half goes first, which keeps the whole value little-endian.
    Set16(data, at, static_cast<int>(value & 0xFFFF));
    Set16(data, at + 2, static_cast<int>(value >> 16));
}

// Returns an unsigned value, low byte first: the bytes 34 12 in hex give 0x1234.
uint32_t Get16(const std::vector<uint8_t>& data, size_t at) {
    return data[at] | uint32_t{data[at + 1]} << 8;
}

class FixedClock : public ISaveClock {
public:
    // The tm structure counts years from 1900 and months from 0, so 11 is December and the save
    // header shows month 12.
    std::tm LocalNow() override {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 11;
        t.tm_mday = 14;
        t.tm_hour = 9;
        t.tm_min = 30;
        return t;
    }
};

// A scenario of two forces on a 20 x 20 map, installed as scenario 0 (and
// as tutorial 0, kind 2), started from its file.
class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to be set before ScenarioFileName is asked for a path, and the records
        // have to be filled before the scenario file is written from them.
        SetInstalledDataFolder(scratch / "data");
        fs::create_directories(scratch / "data");
        MakeScenario(1, 0);
        ASSERT_TRUE(fixtures::WriteScenarioFile(ScenarioFileName(0)));
        ASSERT_TRUE(StartScenario(0));
    }
    // The data folder is a global setting and would otherwise go on naming this test's scratch
    // folder in later tests.
    void TearDown() override { SetInstalledDataFolder("."); }

    // Fills the global records, which SetUp writes to a file after this function has returned.
    // Force 0 gets city 3 and unit 2, force 7 gets building 60 and unit 5, and person 9 rides as
    // an officer in unit 2, giving the reload test a link between records to check.
    static void MakeScenario(int kind, int number) {
        fixtures::SmallWorld world(20, 20);
        CScenarioInfo& info = GetScenarioInfo();
        info.scenarioNumber = number;
        info.scenarioKind = kind;
        info.startDay = CGameState::DayOf(207, 10, 1);
        info.SetTitle("Test");
        CPersonData* a = world.AddPerson(3, kStatusRuler);
        CPersonData* b = world.AddPerson(4, kStatusRuler);
        a->SetFace(17);
        CForceData* first = world.AddForce(0, a);
        CForceData* second = world.AddForce(7, b);
        second->SetFunds(5000);
        world.AddBuilding(3, first, 0, 4, 4, 800);
        world.AddBuilding(60, second, 1, 12, 12, 300);
        world.AddUnit(2, first, a, 1500, 8, 8);
        world.AddUnit(5, second, b, 700, 15, 3);
        CPersonData* officer = world.AddPerson(9, kStatusOfficer);
        GetUnitData(2)->AddOfficer(officer);
    }

    std::string SlotBytes(int slot) { return ReadText(GetSaveSlotPath(slot)); }

    // The order of these members matters: the environment variable takes its value from the
    // scratch folder, and the service refers to the clock, so each must be declared after what it
    // uses. They are destroyed in reverse order.
    ScratchFolder scratch;
    ScopedEnv documents{"XDG_DOCUMENTS_DIR", scratch.path().string()};
    FixedClock clock;
    platform::ScopedService<ISaveClock> useClock{clock};
};

TEST_F(SaveFiles, SaveIsTenChunksOfFixedSizeAndReloadsToTheSameBytes) {
    CGameState& state = GetGameState();
    state.PushPlayerForce(GetForceData(0));
    state.PushPlayerForce(GetForceData(7));
    // The scenario's title comes from the message archive; the save keeps
    // the one it was saved with.
    GetScenarioInfo().SetTitle("Test");
    ASSERT_TRUE(SaveGame(0, "first"));
    const std::string first = SlotBytes(0);
    // The size depends on neither the map nor the number of forces, as the chunks have fixed
    // sizes.
    ASSERT_EQ(first.size(), 162142u);
    EXPECT_EQ(first.substr(0, 4), "RIFF");
    EXPECT_EQ(first.substr(8, 4), "QVSV");

    // Changed after the save, so that finding 1500 again proves the load replaced the record.
    GetUnitData(2)->SetSoldiers(1234, 60000);
    ASSERT_TRUE(LoadSavedGame(0));
    EXPECT_EQ(GetScenarioInfo().GetTitle(), "Test");
    EXPECT_EQ(GetUnitData(2)->GetSoldiers(), 1500);
    // The officer's location must point at the unit record again, not merely hold a number.
    EXPECT_EQ(GetPersonData(9)->GetLocation(), GetUnitData(2));
    EXPECT_EQ(GetForceData(0)->CountOwnCities(), 1);
    ASSERT_EQ(state.GetPlayerForces().size(), 2u);
    // PushPlayerForce puts a force at the front: 0 was pushed first and 7 second, so 7 leads.
    EXPECT_EQ(state.GetPlayerForces()[0], GetForceData(7));
    EXPECT_EQ(state.GetPlayerForces()[1], GetForceData(0));
    // The name is stored in the header, so it has to match the first save's for the two slots to
    // be identical.
    ASSERT_TRUE(SaveGame(1, "first"));
    EXPECT_EQ(SlotBytes(1), first);

    SaveHeader header;
    ASSERT_TRUE(ReadSaveHeader(header, 0));
    EXPECT_EQ(header.year, 2026);
    EXPECT_EQ(header.month, 12);
    EXPECT_STREQ(header.name, "first");
    EXPECT_STREQ(header.title, "Test");
    EXPECT_EQ(header.startDay, CGameState::DayOf(207, 10, 1));
}

TEST_F(SaveFiles, TurnListBytesEndWith255) {
    GetGameState().PushPlayerForce(GetForceData(0));
    GetGameState().PushPlayerForce(GetForceData(7));
    ASSERT_TRUE(SaveGame(2, ""));
    const std::string bytes = SlotBytes(2);
    // RIFF header 12, head chunk 8 + 112, wrld header 8, then the list at 28.
    const size_t list = 12 + 8 + 112 + 8 + 28;
    // Characters may be signed, so a byte of 255 could compare as -1 without the cast.
    EXPECT_EQ(static_cast<uint8_t>(bytes[list]), 7);
    EXPECT_EQ(static_cast<uint8_t>(bytes[list + 1]), 0);
    for (size_t i = 2; i < 50; ++i) {
        EXPECT_EQ(static_cast<uint8_t>(bytes[list + i]), 255) << i;
    }
}

TEST_F(SaveFiles, EmptyTurnListWritesNoRuler) {
    ASSERT_TRUE(SaveGame(3, ""));
    const std::string bytes = SlotBytes(3);
    // The head chunk's data starts at 20, after the RIFF header and the chunk's own header.
    const size_t head = 12 + 8;
    EXPECT_EQ(static_cast<uint8_t>(bytes[head + 14]) | static_cast<uint8_t>(bytes[head + 15]) << 8,
              686);
    EXPECT_EQ(static_cast<uint8_t>(bytes[head + 27]), 255);
    EXPECT_EQ(static_cast<uint8_t>(bytes[head + 28]), 255);
    EXPECT_EQ(bytes.substr(head + 70, 10), std::string(10, '\0'));
}

TEST_F(SaveFiles, AutoSaveSlotsFollowTheDaysElapsed) {
    // The cases fit a slot number of days / 10, modulo 5: 10 days give slot 1, while 50 days give
    // 5, which wraps to 0.
    struct Case {
        int days;
        const char* name;
    } cases[] = {{0, "D_Auto00.QV"}, {10, "D_Auto01.QV"}, {50, "D_Auto00.QV"}};
    for (const Case& c : cases) {
        GetGameState().currentDay = GetScenarioInfo().startDay + c.days;
        // Days 0 and 50 share a file name, so the folder is emptied each time; otherwise the file
        // from the first case would satisfy the last one.
        fs::remove_all(scratch / "Vesk" / "Keld Rm" / "Savedata");
        ASSERT_TRUE(AutoSave());
        EXPECT_TRUE(fs::exists(scratch / "Vesk" / "Keld Rm" / "Savedata" / c.name)) << c.days;
    }
}

TEST_F(SaveFiles, ChunkOrderDoesNotMatter) {
    ASSERT_TRUE(SaveGame(0, "x"));
    CSaveFile file;
    ASSERT_EQ(file.Open(GetSaveSlotPath(0), kMmioRead), 1);
    std::vector<fixtures::FileChunk> chunks;
    for (const SaveChunk& chunk : kSaveChunks) {
        std::vector<uint8_t> data;
        ASSERT_GT(file.ReadChunk(MakeFourCC(chunk.id), nullptr, data), 0);
        // Inserting at the front reverses the order of the chunks.
        chunks.insert(chunks.begin(), {chunk.id, data});
    }
    file.Close();
    ASSERT_TRUE(fixtures::WriteRiffFile(GetSaveSlotPath(5), "QVSV", chunks));
    ASSERT_TRUE(LoadSavedGame(5));
    // Saving the reloaded world under the same name turns the comparison of two worlds into a
    // comparison of two files.
    ASSERT_TRUE(SaveGame(6, "x"));
    EXPECT_EQ(SlotBytes(6), SlotBytes(0));
}

// The save keeps the stamp's low 16 bits, and the load picks the latest day up to today that has
// them. Day 70000 is 65536 + 4464: the low bits 4454 of stamp 69990 are not above 4464, so 65536
// is added back, whereas 6000 is above it and stays 6000. On day 30000, the low bits 30100 would
// need a day below zero, so the result is -1.
TEST_F(SaveFiles, EventDayStampIsTheLatestDayWithItsLowBits) {
    CGameState& state = GetGameState();
    struct Case {
        int32_t today;
        int32_t stamp;
        int32_t restored;
    } cases[] = {
        {70000, 69990, 69990},
        {70000, 65536 + 5, 65536 + 5},
        {70000, 6000, 6000},
        // More than 65,536 days back cannot be told from the latest day
        // with the same low bits.
        {70000, 3, 65536 + 3},
        // A stamp after today names no day.
        {30000, 30100, -1},
        {30000, -1, -1},
    };
    for (const Case& c : cases) {
        state.currentDay = c.today;
        state.eventDayStamp = c.stamp;
        ASSERT_TRUE(SaveGame(7, ""));
        ASSERT_TRUE(LoadSavedGame(7));
        EXPECT_EQ(state.currentDay, c.today);
        EXPECT_EQ(state.eventDayStamp, c.restored) << c.today << " " << c.stamp;
    }
}

// The game ends at the first turn of its last year: a save holds a day up
// to that year's last, and is read back whole.
TEST_F(SaveFiles, TheLastDayOfTheYearTheGameEndsInIsSavedAndLoaded) {
    const int last = CGameState::DayOf(CGameState::kYearLimit, 12, 30);
    // Day 30 of month 12 is the year's last: one day more already belongs to the next year.
    ASSERT_EQ(CGameState::YearOfDays(last + 1), CGameState::kYearLimit + 1);
    GetGameState().currentDay = last;
    ASSERT_TRUE(SaveGame(7, ""));
    SaveHeader header;
    EXPECT_TRUE(ReadSaveHeader(header, 7));
    // Cleared so that the value checked below can only come from the file.
    GetGameState().currentDay = 0;
    ASSERT_TRUE(LoadSavedGame(7));
    EXPECT_EQ(GetGameState().currentDay, last);
}

TEST_F(SaveFiles, FullDiskRefusesTheSaveAndKeepsTheOldOne) {
    ASSERT_TRUE(SaveGame(0, "old"));
    const std::string old = SlotBytes(0);
    // One byte below the 0x30000 (196608) bytes that a save asks for. That is more than the 162142
    // bytes of the file itself, so a disk that could just hold the file is still refused.
    fixtures::FixedDiskSpace disk(0x30000 - 1);
    platform::ScopedService<platform::IDiskSpace> use(disk);
    EXPECT_FALSE(SaveGame(0, "new"));
    EXPECT_EQ(SlotBytes(0), old);
    disk.SetBytes(0x30000);
    EXPECT_TRUE(SaveGame(0, "new"));
    EXPECT_NE(SlotBytes(0), old);
}

TEST_F(SaveFiles, FailedWriteLeavesTheOldSlotByteIdentical) {
    ASSERT_TRUE(SaveGame(0, "old"));
    const std::string old = SlotBytes(0);
    // The day and the name both differ from the old save, so a slot that had been overwritten
    // could not compare equal.
    GetGameState().currentDay += 30;
    // The limit lies below the 162142 bytes of a save, so writing starts and then fails partway.
    bool refused = fixtures::RunWithFileSizeLimit(100000, [] { return !SaveGame(0, "new"); });
    EXPECT_TRUE(refused) << "the failed save was reported as written";
    EXPECT_EQ(SlotBytes(0), old);
    // Nothing else may be left in the folder, such as a half-written file under another name.
    for (const auto& entry : fs::directory_iterator(fs::path(GetSaveSlotPath(0)).parent_path())) {
        EXPECT_EQ(entry.path().filename(), "D_Sav000.QV");
    }
}

// Damaged saves are refused before the world changes, each with a report.
TEST_F(SaveFiles, DamagedSavesAreRefusedAndTheWorldIsUntouched) {
    ASSERT_TRUE(SaveGame(0, "good"));
    CSaveFile file;
    ASSERT_EQ(file.Open(GetSaveSlotPath(0), kMmioRead), 1);
    std::vector<fixtures::FileChunk> good;
    // The chunks are collected in the order of kSaveChunks, and the cases below pick them by that
    // position: 0 is the header and 1 holds the map size at 20 and 22 and the turn list at 28.
    for (const SaveChunk& chunk : kSaveChunks) {
        std::vector<uint8_t> data;
        ASSERT_GT(file.ReadChunk(MakeFourCC(chunk.id), nullptr, data), 0);
        good.push_back({chunk.id, data});
    }
    file.Close();
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*damage)(std::vector<fixtures::FileChunk>&);
    };
    // Each case breaks one rule of the format and leaves the rest of the save good, so a refusal
    // can be traced to that rule. The day is a 32-bit value at offset 8 of the header and the
    // start day a 16-bit one at 12, which is why the case before the start day reads 12 and writes
    // 8.
    const Case cases[] = {
        {"missing chunk", [](auto& c) { c.erase(c.begin() + 6); }},
        {"short chunk", [](auto& c) { c[7].data.pop_back(); }},
        {"oversized chunk", [](auto& c) { c[4].data.push_back(0); }},
        {"short header", [](auto& c) { c[0].data.resize(100); }},
        {"old version", [](auto& c) { c[0].data[0] = 0x30; }},
        {"map width 0", [](auto& c) { Set16(c[1].data, 20, 0); }},
        {"map height 0", [](auto& c) { Set16(c[1].data, 22, 0); }},
        {"map other than the scenario's", [](auto& c) { Set16(c[1].data, 20, 19); }},
        {"map larger than the table", [](auto& c) { Set16(c[1].data, 20, 2001); }},
        {"map 65535 x 65535",
         [](auto& c) {
             // The product of these two sides, 4294836225, does not fit a signed 32-bit integer,
             // so a size check that multiplied them in one could be fooled.
             Set16(c[1].data, 20, 0xFFFF);
             Set16(c[1].data, 22, 0xFFFF);
         }},
        {"turn list index", [](auto& c) { c[1].data[28] = 50; }},
        {"turn list naming a force twice",
         [](auto& c) {
             // Both forces exist, so only the repeat of force 0 is wrong here.
             c[1].data[28] = 0;
             c[1].data[29] = 7;
             c[1].data[30] = 0;
         }},
        {"day -30", [](auto& c) { Set32(c[0].data, 8, 0xFFFFFFE2u); }},
        {"day before the start day",
         [](auto& c) { Set32(c[0].data, 8, Get16(c[0].data, 12) - 1u); }},
        {"day past year 65535", [](auto& c) { Set32(c[0].data, 8, 0x7FFFFFF0u); }},
        {"day in the year after the game's end",
         [](auto& c) {
             // This is the day right after the last one that can be saved and loaded.
             Set32(c[0].data, 8,
                   static_cast<uint32_t>(CGameState::DayOf(CGameState::kYearLimit + 1, 1, 1)));
         }},
        // A header no save of this game can have.
        {"saved in year 65535", [](auto& c) { Set16(c[0].data, 16, 65535); }},
        {"saved in month 13", [](auto& c) { c[0].data[23] = 13; }},
        {"saved on day 0", [](auto& c) { c[0].data[24] = 0; }},
        {"saved at hour 24", [](auto& c) { c[0].data[25] = 24; }},
        {"saved at minute 60", [](auto& c) { c[0].data[26] = 60; }},
        {"255 players", [](auto& c) { c[0].data[22] = 255; }},
        {"difficulty 2", [](auto& c) { c[0].data[20] = 2; }},
        {"event mode 7", [](auto& c) { c[0].data[21] = 7; }},
        {"missing scenario", [](auto& c) { c[0].data[18] = 9; }},
    };
    // A marker set after the good save was made; it must survive each refused load.
    GetGameState().currentDay = 4321;
    for (const Case& c : cases) {
        // Damage is done to a fresh copy, so it does not build up from case to case.
        std::vector<fixtures::FileChunk> chunks = good;
        c.damage(chunks);
        ASSERT_TRUE(fixtures::WriteRiffFile(GetSaveSlotPath(9), "QVSV", chunks)) << c.what;
        // A new recorder for each case, so a report from an earlier one cannot count for this one.
        fixtures::DiagnosticRecorder diagnostics;
        EXPECT_FALSE(LoadSavedGame(9)) << c.what;
        EXPECT_EQ(GetGameState().currentDay, 4321) << c.what;
        EXPECT_EQ(GetMapWidth(), 20) << c.what;
        EXPECT_FALSE(diagnostics.seen.empty()) << c.what;
    }
    EXPECT_FALSE(LoadSavedGame(33)) << "a missing slot";
}

TEST_F(SaveFiles, TutorialSaveReloadsItsTutorialFile) {
    // Replaces the scenario that SetUp started with one of the tutorial kind, which the save
    // records and the load uses to choose the file.
    MakeScenario(CScenarioInfo::kKindTutorial, 0);
    ASSERT_TRUE(fixtures::WriteScenarioFile(TutorialFileName(0)));
    ASSERT_TRUE(StartTutorial(0));
    EXPECT_EQ(GetScenarioInfo().scenarioKind, CScenarioInfo::kKindTutorial);
    ASSERT_TRUE(AutoSave());
    // Scenario 0's file is gone: only the tutorial file can serve.
    fs::remove(ScenarioFileName(0));
    EXPECT_TRUE(LoadSaveFile(AutoSavePath(0)));
}

// The header counts the player-controlled realms, whatever the turn list
// holds.
TEST_F(SaveFiles, HeaderCountsThePlayerRealms) {
    GetGameState().PushPlayerForce(GetForceData(0));
    GetGameState().PushPlayerForce(GetForceData(7));
    for (int players : {0, 1, 2}) {
        // Force 7 is switched on from one player and force 0 from two. The turn list holds both
        // forces throughout, so a header that counted the list would give 2 each time.
        GetForceData(0)->SetPlayerControlled(players >= 2);
        GetForceData(7)->SetPlayerControlled(players >= 1);
        ASSERT_TRUE(SaveGame(4, ""));
        EXPECT_EQ(static_cast<uint8_t>(SlotBytes(4)[12 + 8 + 22]), players);
        SaveHeader header;
        ASSERT_TRUE(ReadSaveHeader(header, 4));
        EXPECT_EQ(header.playerForceCount, players);
    }
}

// Names are cut to their fields between characters, never inside one: the
// 41-byte name field keeps 40 bytes, the header record 37.
TEST_F(SaveFiles, LongBig5NamesAreCutBetweenCharacters) {
    std::string wide;
    for (int i = 0; i < 20; ++i) {
        // The second byte of this Big5 character, 0x40, is also the ASCII sign @, so a cut cannot
        // be judged from the last byte alone; the text has to be walked from its start.
        wide += "\xA4\x40";
    }
    // Twenty two-byte characters fill the 40 bytes exactly, but 37 would split one, so 36 are read
    // back. With a leading "A" the characters start at odd offsets: 40 would split one and 39 are
    // kept, while 37 falls on a boundary.
    struct Case {
        std::string name;
        size_t written;
        size_t read;
    } cases[] = {
        {wide, 40, 36},
        {"A" + wide, 39, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        ASSERT_TRUE(SaveGame(5, c.name));
        const std::string field = SlotBytes(5).substr(12 + 8 + 29, 41);
        // What is left of the field is filled with zeros, so no bytes of a cut character remain
        // behind the name.
        EXPECT_EQ(field, c.name.substr(0, c.written) + std::string(41 - c.written, '\0'));
        SaveHeader header;
        ASSERT_TRUE(ReadSaveHeader(header, 5));
        EXPECT_EQ(std::string(header.name), c.name.substr(0, c.read));
    }
}

}  // namespace
