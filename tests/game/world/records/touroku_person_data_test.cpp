/*
 * Turns an officer record into its 231-byte stored form and back, copies it between places, and
 * passes it through export files that hold one officer each. MakeOfficer fills a place in the
 * shared officer table, StreamRecord writes that place out through a byte cursor, and the tests
 * compare those bytes, patch them, or load them into another place. An export file wraps the same
 * record in a four-byte tag and one padding byte, 236 bytes in all. Because the tables are global,
 * the fixture resets them first and redirects the documents folder and the free-space service.
 */
#include "game/world/records/touroku_person_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_tables.h"
#include "platform/disk_space.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/file_size_limit.h"
#include "tests/fixtures/fixed_disk_space.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/world/records_round_trip.h"

namespace {

using records_test::Big5;
using records_test::StoredField;

// Message number the world recorder receives when an export is turned down for lack of disk space.
constexpr uint32_t kNoRoomForExport = 7468;

using fixtures::FixedDiskSpace;

// A world of its own, the user data folder in a scratch folder.
class TourokuPerson : public ::testing::Test {
protected:
    // The officer and person tables outlive a single test. Without both resets, an officer or an
    // applied person left by an earlier test would make the "not valid" checks depend on the order
    // of the tests.
    void SetUp() override {
        records_test::FreshWorld();
        ResetTourokuPersons();
    }

    // Place `index` filled with an officer whose every stored field differs.
    static CTourokuPersonData& MakeOfficer(int index) {
        // This refers to the table's own object, so a second call with the same index refills what
        // an earlier reference still points at.
        CTourokuPersonData& officer = *GetTourokuPersonData(index);
        // This has to come before the setters: it numbers the key, face and names from the place
        // and empties the biography, so it would wipe values set earlier.
        officer.InitAsRegistered(index);
        officer.SetKey(1234);
        officer.SetFace(321);
        officer.SetParentNumber(12);
        officer.SetRelatedPerson(345);
        // Even categories get the talent and odd ones do not, which puts 1, 0 and 1 in record
        // bytes 38, 39 and 46. The experience values 1000 to 1008 fill nine two-byte fields from
        // byte 8.
        for (int k = 0; k < 9; ++k) {
            officer.SetCategoryExp(k, 1000 + k);
            officer.SetCategoryTalent(k, k % 2 == 0);
        }
        officer.SetBirthYear(170);
        officer.SetBaseAbility(0, 81);  // leadership
        officer.SetBaseAbility(1, 82);  // war
        officer.SetBaseAbility(2, 83);  // intelligence
        officer.SetBaseAbility(3, 84);  // politics
        officer.SetFemale(true);
        officer.SetTypeCode(3);
        officer.SetPersonality(2);
        officer.SetHonour(4);
        officer.SetAmbition(5);
        officer.SetGrade(6);
        officer.SetStatus(CPersonData::kStatusWaiting);
        // Tactics are packed eight to a byte from byte 47, lowest bit first. Tactic 0 sets bit 0
        // of byte 47, and tactic 40 sets bit 0 of byte 47 + 40 / 8 = 52, so both a first and a
        // later byte are covered.
        officer.SetTacticKnown(0, true);
        officer.SetTacticKnown(40, true);
        officer.SetFamilyNameText(Big5("甲").c_str());
        officer.SetGivenNameText(Big5("乙").c_str());
        officer.SetCourtesyNameText(Big5("丙丁").c_str());
        officer.SetExtraNameText("extra");
        officer.ReadBiography("a life");
        return officer;
    }

    // Writes the record into a buffer of exactly its size. The 0xCD fill keeps a byte that
    // SaveRecord skips from passing as a stored zero, and the two cursor checks catch a record
    // that comes out too long or too short.
    static std::vector<uint8_t> StreamRecord(const CTourokuPersonData& officer) {
        std::vector<uint8_t> bytes(CTourokuPersonData::kRecordSize, 0xCD);
        CByteCursor cursor(bytes.data(), bytes.size());
        officer.SaveRecord(cursor);
        EXPECT_TRUE(cursor.Ok());
        EXPECT_EQ(cursor.Remaining(), 0u);
        return bytes;
    }

    // The order of these members matters: documents_ reads the path of scratch_ while it is being
    // constructed, and useDisk_ refers to disk_. Destruction runs in reverse, so each redirection
    // ends before the object it depends on is gone.
    fixtures::ScratchFolder scratch_;
    fixtures::ScopedEnv documents_{"XDG_DOCUMENTS_DIR", scratch_.path().string()};
    // One GiB free, so that exports in tests that are not about disk space have room.
    FixedDiskSpace disk_{1u << 30};
    platform::ScopedService<platform::IDiskSpace> useDisk_{disk_};
};

TEST_F(TourokuPerson, StreamRecordHoldsItsLayoutAndReadsBack) {
    const std::vector<uint8_t> bytes = StreamRecord(MakeOfficer(3));
    // Each entry is offset, width and value, with the low byte first: 0xD2A5 at byte 53 stands for
    // the bytes A5 D2 of the family name. The birth year is stored less 130, so 170 becomes 40 at
    // byte 26. Leadership is ability 0 but is stored behind the other three, at byte 30.
    records_test::ExpectStoredFields(
        bytes,
        {{0, 2, 1234},        {2, 2, 321},        {4, 2, 12},    {6, 2, 345},     {8, 2, 1000},
         {24, 2, 1008},       {26, 1, 40},        {27, 1, 82},   {28, 1, 83},     {29, 1, 84},
         {30, 1, 81},         {31, 1, 1},         {32, 1, 3},    {33, 1, 2},      {34, 1, 4},
         {35, 1, 5},          {36, 1, 6},         {37, 1, 7},    {38, 1, 1},      {39, 1, 0},
         {46, 1, 1},          {47, 1, 1},         {52, 1, 0x01}, {53, 2, 0xD2A5}, {58, 2, 0x41A4},
         {68, 4, 0x72747865}, {79, 4, 0x696C2061}});

    // Loading into a different place shows that the index and the person number come from the
    // argument and not from the bytes: place 9 gives 700 + 9 = 709.
    CTourokuPersonData& copy = *GetTourokuPersonData(9);
    copy.InitAsRegistered(9);
    CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(copy.LoadRecord(cursor, 9));
    EXPECT_EQ(cursor.Remaining(), 0u);
    EXPECT_EQ(copy.GetKind(), kKindTourokuPerson);
    EXPECT_EQ(copy.GetIndex(), 9);
    EXPECT_EQ(copy.GetPersonNumber(), 709);
    EXPECT_EQ(copy.GetDebutYear(), 184);  // birth year + 14
    EXPECT_EQ(copy.GetAbility(1), 82);
    EXPECT_EQ(copy.GetBaseAbility(0), 81);
    EXPECT_STREQ(copy.CourtesyName(), Big5("丙丁").c_str());
    EXPECT_STREQ(copy.Biography(), "a life");
    EXPECT_TRUE(copy.KnowsTactic(40));
    EXPECT_FALSE(copy.HasCategoryTalent(1));
    // Writing the copy out again compares all 231 bytes, which covers the fields not checked one
    // by one above.
    EXPECT_EQ(StreamRecord(copy), bytes);
}

// A number outside its range does not fail the load; that one field becomes -1. Status is accepted
// up to 9, parent and related person up to 799.
TEST_F(TourokuPerson, OutOfRangeNumbersLoadAsNone) {
    struct Case {
        size_t offset;
        uint16_t stored;
        int (*read)(const CTourokuPersonData&);
        int expected;
    };
    const auto status = [](const CTourokuPersonData& p) { return p.GetStatus(); };
    const auto parent = [](const CTourokuPersonData& p) { return p.GetParentNumber(); };
    const auto related = [](const CTourokuPersonData& p) { return p.GetRelatedPerson(); };
    const Case cases[] = {
        {37, 12, status, -1},  {37, 10, status, -1},    {37, 9, status, 9},
        {4, 800, parent, -1},  {4, 0xFFFF, parent, -1}, {4, 799, parent, 799},
        {6, 800, related, -1}, {6, 799, related, 799},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = StreamRecord(MakeOfficer(0));
        // Two-byte fields are patched low byte first, so 800 (0x0320) becomes 0x20, 0x03. Status
        // is a single byte, and writing a second one would overwrite the first talent at byte 38.
        bytes[c.offset] = static_cast<uint8_t>(c.stored);
        if (c.offset != 37) {
            bytes[c.offset + 1] = static_cast<uint8_t>(c.stored >> 8);
        }
        CTourokuPersonData& officer = *GetTourokuPersonData(1);
        officer.InitAsRegistered(1);
        CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), bytes.size());
        ASSERT_TRUE(officer.LoadRecord(cursor, 1));
        EXPECT_EQ(c.read(officer), c.expected) << "offset " << c.offset << " value " << c.stored;
    }
}

TEST_F(TourokuPerson, ValuesBeyondTheirFieldAreStoredAsTheNearestItHolds) {
    CTourokuPersonData& officer = MakeOfficer(0);
    // 400 - 130 = 270 does not fit a byte and is stored as 255, which reads back as 130 + 255 =
    // 385.
    officer.SetBirthYear(400);  // stored form 270
    officer.SetFace(70000);
    officer.SetBaseAbility(1, 300);
    officer.SetHonour(-5);
    // The empty status is written as 255, and the load turns that back into the empty status.
    officer.SetStatus(CPersonData::kStatusEmpty);
    const std::vector<uint8_t> bytes = StreamRecord(officer);
    records_test::ExpectStoredFields(
        bytes, {{2, 2, 0xFFFF}, {26, 1, 255}, {27, 1, 255}, {34, 1, 0}, {37, 1, 255}});

    CTourokuPersonData& copy = *GetTourokuPersonData(1);
    copy.InitAsRegistered(1);
    CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(copy.LoadRecord(cursor, 1));
    EXPECT_EQ(copy.GetBirthYear(), 385);
    EXPECT_EQ(copy.GetStatus(), CPersonData::kStatusEmpty);
}

TEST_F(TourokuPerson, ShortRecordIsRefusedUntouched) {
    const std::vector<uint8_t> bytes = StreamRecord(MakeOfficer(0));
    CTourokuPersonData& officer = *GetTourokuPersonData(4);
    officer.InitAsRegistered(4);
    // The cursor is told of 230 bytes although the record needs 231. The load must notice this
    // before it changes a field, so the key is still the initial 800 + 4 and the officer still
    // counts as empty.
    CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), bytes.size() - 1);
    EXPECT_FALSE(officer.LoadRecord(cursor, 4));
    EXPECT_EQ(officer.GetKey(), 804);
    EXPECT_TRUE(officer.IsEmpty());
}

TEST_F(TourokuPerson, InitAsRegisteredNumbersThePlace) {
    CTourokuPersonData& officer = MakeOfficer(5);
    // Starting from a filled officer shows that old values are cleared and not merely left alone.
    // The new numbers follow the place: key 800 + 5, face 686 + 5, and 700 + 5 shared by all four
    // names.
    officer.InitAsRegistered(5);
    EXPECT_EQ(officer.GetKey(), 805);
    EXPECT_EQ(officer.GetFace(), 691);
    EXPECT_EQ(officer.GetFamilyNameId(), 705);
    EXPECT_EQ(officer.GetGivenNameId(), 705);
    EXPECT_EQ(officer.GetCourtesyNameId(), 705);
    EXPECT_EQ(officer.GetExtraNameId(), 705);
    EXPECT_EQ(officer.GetKind(), kKindTourokuPerson);
    EXPECT_EQ(officer.GetTypeCode(), 0);
    EXPECT_EQ(officer.GetRelatedPerson(), -1);
    EXPECT_STREQ(officer.Biography(), "");
    EXPECT_TRUE(officer.IsEmpty());
    EXPECT_FALSE(officer.IsValid());
}

TEST_F(TourokuPerson, RegistrationAnswersGiveTypeAndPersonality) {
    struct Case {
        int a, b, type, personality;
    };
    // Neighbouring pairs stand on either side of a border. For the type, (10,10) gives 2, (11,10)
    // gives 1 and (11,11) gives 0. For the personality, (2,4) gives 3, (2,5) gives 0 and (3,4)
    // gives 2, while the larger pairs give 1.
    const Case cases[] = {
        {11, 10, 1, 1}, {11, 11, 0, 1}, {5, 20, 4, 1}, {6, 11, 3, 1},
        {10, 10, 2, 1}, {2, 4, 4, 3},   {2, 5, 4, 0},  {3, 4, 4, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTourokuPersonData::DeriveTypeCode(c.a, c.b), c.type) << c.a << "," << c.b;
        // DeriveTypeCode is static and returns its answer, but DerivePersonality stores it in the
        // record, so each row gets a fresh officer.
        CTourokuPersonData officer;
        officer.DerivePersonality(c.a, c.b);
        EXPECT_EQ(officer.GetPersonality(), c.personality) << c.a << "," << c.b;
    }
}

TEST_F(TourokuPerson, CopiesKeepTheirPlace) {
    const CTourokuPersonData& source = MakeOfficer(2);
    CTourokuPersonData& target = *GetTourokuPersonData(6);
    target.InitAsRegistered(6);
    target.Assign(source);
    EXPECT_EQ(target.GetIndex(), 6);
    EXPECT_EQ(target.GetKind(), kKindTourokuPerson);
    EXPECT_EQ(target.GetKey(), 1234);
    EXPECT_EQ(target.GetTypeCode(), 3);
    EXPECT_EQ(target.GetRelatedPerson(), 345);
    EXPECT_STREQ(target.Biography(), "a life");

    // A plain person gives only what a person has.
    CPersonData& person = *records_test::MakePerson(40);
    // The status shows that the person's fields arrived. The type code 3 is left over from the
    // copy before, because a plain person has none to give.
    target.Assign(person);
    EXPECT_EQ(target.GetIndex(), 6);
    EXPECT_EQ(target.GetStatus(), CPersonData::kStatusOfficer);
    EXPECT_EQ(target.GetTypeCode(), 3);

    // Through a person reference the copy is still the record's own.
    CPersonData& asPerson = target;
    // The call now goes through the base type. Kind and index must still be the target's own, or
    // the entry at place 6 would present itself as another record.
    asPerson.CopyFrom(source);
    EXPECT_EQ(target.GetKind(), kKindTourokuPerson);
    EXPECT_EQ(target.GetIndex(), 6);
    EXPECT_STREQ(target.Biography(), "a life");
    asPerson.Assign(person);
    EXPECT_EQ(target.GetKind(), kKindTourokuPerson);
    EXPECT_EQ(target.GetIndex(), 6);

    // Place 2 writes to person 700 + 2. The slot receives the officer's values but keeps its own
    // kind and index, so it remains a plain person.
    source.ApplyToPersonSlot();
    const CPersonData& slot = *GetPersonData(702);
    EXPECT_EQ(slot.GetKind(), kKindPerson);
    EXPECT_EQ(slot.GetIndex(), 702);
    EXPECT_EQ(slot.GetKey(), 1234);
    EXPECT_TRUE(slot.IsValid());
}

TEST_F(TourokuPerson, ExportFileIsNamedAfterTheOfficer) {
    fixtures::WorldRecorder recorder;
    const CTourokuPersonData& officer = MakeOfficer(3);
    ASSERT_TRUE(officer.ExportToFile());
    EXPECT_EQ(officer.ExportFileName(), "甲乙.QVP");
    const std::filesystem::path file = GetTPrsnFilePath("甲乙.QVP");
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string bytes = fixtures::ReadText(file);
    // Four tag bytes, 231 record bytes and one padding byte.
    ASSERT_EQ(bytes.size(), 236u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x11\x12\x22\x39", 4));
    const std::vector<uint8_t> record = StreamRecord(officer);
    EXPECT_EQ(bytes.substr(4, 231), std::string(record.begin(), record.end()));
    EXPECT_EQ(bytes[235], '\0');
    // A successful export raises no message; the recorder has been listening since before the
    // call.
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(TourokuPerson, ExportNamesStayInTheFolder) {
    struct Case {
        std::string family, given, file;
    };
    // Each dot, slash or backslash becomes one underscore, so ".." followed by "/x" gives "___x".
    // The replacement has to go by whole characters, since a search through the raw bytes would
    // take the trail byte 0x5C for a backslash.
    const Case cases[] = {
        {"..", "/x", "___x.QVP"},
        {Big5("許"), "a", "許a.QVP"},  // its trail byte is 0x5C
        {"a\\", "..", "a___.QVP"},
    };
    for (const Case& c : cases) {
        CTourokuPersonData& officer = MakeOfficer(1);
        officer.SetFamilyNameText(c.family.c_str());
        officer.SetGivenNameText(c.given.c_str());
        EXPECT_EQ(officer.ExportFileName(), c.file);
        ASSERT_TRUE(officer.ExportToFile()) << c.file;
        EXPECT_TRUE(std::filesystem::exists(GetTPrsnFilePath(c.file))) << c.file;
    }
    CTourokuPersonData& nameless = MakeOfficer(1);
    // The courtesy and extra names set by MakeOfficer do not step in when the family and given
    // names are both empty.
    nameless.SetFamilyNameText("");
    nameless.SetGivenNameText("");
    EXPECT_FALSE(nameless.ExportToFile());
    // A lone lead byte is no code page 950 text and names no file.
    nameless.SetGivenNameText("a\xFF");
    EXPECT_EQ(nameless.ExportFileName(), "");
    EXPECT_FALSE(nameless.ExportToFile());
}

TEST_F(TourokuPerson, ExportNeedsMoreThan236FreeBytes) {
    const CTourokuPersonData& officer = MakeOfficer(3);
    const std::filesystem::path file = GetTPrsnFilePath(officer.ExportFileName());
    {
        // The braces end the recorder and the full disk before the second attempt. Space equal to
        // the file size is refused with one message and no file, and a single byte more is enough.
        fixtures::WorldRecorder recorder;
        FixedDiskSpace full(236);
        platform::ScopedService<platform::IDiskSpace> use(full);
        EXPECT_FALSE(officer.ExportToFile());
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_EQ(recorder.calls.size(), 1u);
        EXPECT_EQ(recorder.calls[0].id, kNoRoomForExport);
        EXPECT_EQ(recorder.calls[0].values, (std::vector<int>{165, 165}));
    }
    FixedDiskSpace room(237);
    platform::ScopedService<platform::IDiskSpace> use(room);
    EXPECT_TRUE(officer.ExportToFile());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(TourokuPerson, FailedExportLeavesTheOldFile) {
    CTourokuPersonData& officer = MakeOfficer(3);
    ASSERT_TRUE(officer.ExportToFile());
    const std::filesystem::path file = GetTPrsnFilePath(officer.ExportFileName());
    const std::string before = fixtures::ReadText(file);
    // The new key makes the next export differ from the old file. The names stay the same, so both
    // exports aim at the same path.
    officer.SetKey(999);
    // The limit of 100 bytes stops the 236-byte file partway. An export that emptied the old file
    // before writing would fail the comparison below.
    EXPECT_TRUE(fixtures::RunWithFileSizeLimit(100, [&] { return !officer.ExportToFile(); }));
    EXPECT_EQ(fixtures::ReadText(file), before);
}

TEST_F(TourokuPerson, ImportPlacesTheOfficer) {
    const CTourokuPersonData& exported = MakeOfficer(3);
    ASSERT_TRUE(exported.ExportToFile());
    const std::filesystem::path file = GetTPrsnFilePath(exported.ExportFileName());

    // -1 keeps the record's own place; without apply the persons stay.
    CTourokuPersonData& own = *GetTourokuPersonData(8);
    own.InitAsRegistered(8);
    ASSERT_TRUE(own.ImportFromFile(file, false, -1));
    EXPECT_EQ(own.GetIndex(), 8);
    EXPECT_EQ(own.GetKey(), 1234);
    EXPECT_STREQ(own.Biography(), "a life");
    EXPECT_FALSE(GetPersonData(708)->IsValid());

    CTourokuPersonData& other = *GetTourokuPersonData(20);
    other.InitAsRegistered(20);
    // The object stays at table place 20 but takes index 30, and applying it writes person 700 +
    // 30, not 720.
    ASSERT_TRUE(other.ImportFromFile(file, true, 30));
    EXPECT_EQ(other.GetIndex(), 30);
    EXPECT_EQ(GetPersonData(730)->GetKey(), 1234);
    EXPECT_EQ(GetPersonData(730)->GetIndex(), 730);
}

TEST_F(TourokuPerson, ImportRefusesBadFilesAndPlaces) {
    const CTourokuPersonData& exported = MakeOfficer(3);
    ASSERT_TRUE(exported.ExportToFile());
    const std::filesystem::path good = GetTPrsnFilePath(exported.ExportFileName());
    const std::string bytes = fixtures::ReadText(good);
    // Only one tag byte is altered, so length and record are still good and the tag alone causes
    // the refusal.
    std::string wrongTag = bytes;
    wrongTag[0] = 0x12;
    fixtures::WriteText(scratch_ / "tag.QVP", wrongTag);
    // 234 bytes are the tag and 230 record bytes, one too few.
    fixtures::WriteText(scratch_ / "short.QVP", bytes.substr(0, 234));
    std::filesystem::create_directory(scratch_ / "folder.QVP");
    struct Case {
        std::filesystem::path file;
        int index;
    };
    // The first three rows pair a good file with a place that is refused, the others a bad file
    // with a valid place.
    const Case cases[] = {
        {good, 100},
        {good, -2},
        {good, 1000},
        {scratch_ / "tag.QVP", 0},
        {scratch_ / "short.QVP", 0},
        {scratch_ / "missing.QVP", 0},
        {scratch_ / "folder.QVP", 0},
    };
    for (const Case& c : cases) {
        // Starting each row from a fresh place gives the key 800 + 11 to compare with. A refusal
        // must report exactly one error and leave the index and key as they were.
        CTourokuPersonData& officer = *GetTourokuPersonData(11);
        officer.InitAsRegistered(11);
        fixtures::DiagnosticRecorder diagnostics;
        EXPECT_FALSE(officer.ImportFromFile(c.file, true, c.index)) << c.file << " " << c.index;
        EXPECT_EQ(diagnostics.Errors().size(), 1u) << c.file << " " << c.index;
        EXPECT_EQ(officer.GetIndex(), 11);
        EXPECT_EQ(officer.GetKey(), 811);
        EXPECT_FALSE(GetPersonData(711)->IsValid());
    }
    // The padding byte is not needed.
    fixtures::WriteText(scratch_ / "unpadded.QVP", bytes.substr(0, 235));
    EXPECT_TRUE(GetTourokuPersonData(11)->ImportFromFile(scratch_ / "unpadded.QVP", false, 11));
}

// An export file whose names and biography have no terminator: each text
// stops inside its field.
TEST_F(TourokuPerson, ImportBoundsTextsWithoutTheirTerminator) {
    const CTourokuPersonData& exported = MakeOfficer(3);
    ASSERT_TRUE(exported.ExportToFile());
    std::string bytes = fixtures::ReadText(GetTPrsnFilePath(exported.ExportFileName()));
    // Behind the tag: the names from byte 53 of the record, then the
    // biography to its end.
    const size_t names = 4 + CTourokuPersonData::kRecordSize - 152 - 26;
    for (size_t i = names; i < 4 + CTourokuPersonData::kRecordSize; ++i) {
        bytes[i] = 'x';
    }
    fixtures::WriteText(scratch_ / "open.QVP", bytes);
    CTourokuPersonData& officer = *GetTourokuPersonData(11);
    officer.InitAsRegistered(11);
    ASSERT_TRUE(officer.ImportFromFile(scratch_ / "open.QVP", true, -1));
    // Each text stops one byte short of its field to leave room for the terminator: 4 of 5, 10 of
    // 11, and 151 of 152. Without that bound a name would run on into the next field.
    EXPECT_STREQ(officer.FamilyName(), "xxxx");
    EXPECT_STREQ(officer.GivenName(), "xxxx");
    EXPECT_STREQ(officer.CourtesyName(), "xxxx");
    EXPECT_STREQ(officer.ExtraName(), "xxxxxxxxxx");
    EXPECT_EQ(std::string(officer.Biography()), std::string(151, 'x'));
    EXPECT_EQ(officer.GetKey(), 1234);  // the fields before the names as written
}

}  // namespace
