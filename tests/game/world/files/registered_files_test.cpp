/*
 * Checks the user's registered files: the 100 officers, the 20 items and the face points, each
 * written to a scratch documents folder and read back into the global tables. Officer place i is
 * mirrored as person 700 + i, so most officer tests look at both tables. The rule behind the
 * failure tests is that a file which is there but damaged or unreadable is reported and leaves the
 * records as they were. Further tests cover the bond groups passed down family lines, biographies,
 * and the preset officers copied from a person of the world.
 */
#include "game/world/files/registered_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/world/records/item_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_tables.h"
#include "platform/disk_space.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/file_size_limit.h"
#include "tests/fixtures/fixed_disk_space.h"
#include "tests/fixtures/registered_file_writers.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

// The message expected when an officer save is turned down for want of disk space.
constexpr uint32_t kNoRoomForOfficers = 7467;

using fixtures::FixedDiskSpace;

// The iterator range keeps zero bytes, which the binary files contain.
std::string Bytes(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class RegisteredFiles : public ::testing::Test {
protected:
    // The tables are global and outlive a test, so each test starts by emptying them. The members
    // below are built before this runs, so the documents folder and the disk service are already
    // replaced.
    void SetUp() override {
        records_test::FreshWorld();
        ResetTourokuPersons();
        FreeFacePoints();
    }
    void TearDown() override { FreeFacePoints(); }

    // Place i in use as a waiting officer with the key and parent given.
    static CTourokuPersonData& Officer(int i, int key, int parent = -1) {
        CTourokuPersonData& officer = *GetTourokuPersonData(i);
        // This must come first: it numbers the place with the key 800 + i and leaves it empty, and
        // the setters below then overwrite the key and put the place in use.
        officer.InitAsRegistered(i);
        officer.SetKey(key);
        officer.SetStatus(CPersonData::kStatusWaiting);
        officer.SetParentNumber(parent);
        officer.SetBirthYear(180);
        officer.SetGivenNameText("x");
        return officer;
    }

    static std::filesystem::path OfficerFile() { return GetTPrsnFilePath("D_TPrsn.QV"); }

    // The environment variable below takes its value from this folder, so the folder must be
    // declared before it and outlive it.
    fixtures::ScratchFolder scratch_;
    fixtures::ScopedEnv documents_{"XDG_DOCUMENTS_DIR", scratch_.path().string()};
    // A fixed amount of free space, far more than the files need, keeps the saves independent of
    // the real disk.
    FixedDiskSpace disk_{1u << 30};
    platform::ScopedService<platform::IDiskSpace> useDisk_{disk_};
};

TEST_F(RegisteredFiles, OfficersSurviveSaveAndLoad) {
    Officer(0, 900);
    // The first and the last place are used, so an error in the start or length of the records
    // shows.
    Officer(99, 901).ReadBiography("last");
    ASSERT_TRUE(SaveTourokuPersonFile());
    const std::string file = fixtures::ReadText(OfficerFile());
    // The signature and the officers take 23104 bytes, and 100 zero bytes follow them as fill.
    ASSERT_EQ(file.size(), 23204u);
    EXPECT_EQ(file.substr(23104), std::string(100, '\0'));

    ResetTourokuPersons();
    ASSERT_EQ(LoadTourokuPersonFile(), TourokuFileLoad::kLoaded);
    EXPECT_EQ(GetTourokuPersonData(0)->GetKey(), 900);
    EXPECT_STREQ(GetTourokuPersonData(99)->Biography(), "last");
    // The debut year is 14 years after the birth year of 180 that the helper sets.
    EXPECT_EQ(GetTourokuPersonData(99)->GetDebutYear(), 194);
    EXPECT_TRUE(GetTourokuPersonData(50)->IsEmpty());
    // Loading also fills the persons. Place 99 becomes person 799, which keeps the index and kind
    // of an ordinary person instead of those of the registered place.
    EXPECT_EQ(GetPersonData(799)->GetKey(), 901);
    EXPECT_EQ(GetPersonData(799)->GetIndex(), 799);
    EXPECT_EQ(GetPersonData(799)->GetKind(), kKindPerson);
    // Loading must not touch the file, and saving what was loaded must give the same bytes again.
    EXPECT_EQ(fixtures::ReadText(OfficerFile()), file);
    ASSERT_TRUE(SaveTourokuPersonFile());
    EXPECT_EQ(fixtures::ReadText(OfficerFile()), file);
}

TEST_F(RegisteredFiles, AnotherSignatureIsRefusedAndChangesNothing) {
    Officer(3, 900);
    ASSERT_TRUE(SaveTourokuPersonFile());
    std::string file = fixtures::ReadText(OfficerFile());
    // One changed byte within the first four is enough for the file to be taken as foreign.
    file[3] = 0x40;
    fixtures::WriteText(OfficerFile(), file);
    // The key 777 differs from the 900 in the file, and person 750 is made by hand. If the loader
    // changed either table before refusing the file, one of the checks below would fail.
    Officer(3, 777);
    records_test::MakePerson(750);

    fixtures::DiagnosticRecorder diagnostics;
    EXPECT_EQ(LoadTourokuPersonFile(), TourokuFileLoad::kUnreadable);
    EXPECT_EQ(diagnostics.Errors(), std::vector<std::string>{OfficerFile().string() +
                                                             " is not a registered-officer file"});
    EXPECT_EQ(GetTourokuPersonData(3)->GetKey(), 777);
    EXPECT_TRUE(GetPersonData(750)->IsValid());
    EXPECT_EQ(fixtures::ReadText(OfficerFile()), file);

    // No file at all is no fault: nothing is reported, and the places and
    // persons 700..799 are emptied.
    std::filesystem::remove(OfficerFile());
    // A missing file has its own result, since it clears both tables where an unreadable one
    // leaves them alone.
    EXPECT_EQ(LoadTourokuPersonFile(), TourokuFileLoad::kNoOfficers);
    EXPECT_TRUE(GetTourokuPersonData(3)->IsEmpty());
    for (int n = 700; n < 800; ++n) {
        EXPECT_FALSE(GetPersonData(n)->IsValid()) << n;
    }
    EXPECT_EQ(diagnostics.Errors().size(), 1u);
}

TEST_F(RegisteredFiles, ShortOfficerFileChangesNothing) {
    Officer(3, 900);
    ASSERT_TRUE(SaveTourokuPersonFile());
    const std::string file = fixtures::ReadText(OfficerFile());
    // One byte less than the 23104 that the records need.
    fixtures::WriteText(OfficerFile(), file.substr(0, 23103));
    Officer(3, 777);
    records_test::MakePerson(750);

    {
        fixtures::DiagnosticRecorder diagnostics;
        EXPECT_EQ(LoadTourokuPersonFile(), TourokuFileLoad::kUnreadable);
        EXPECT_EQ(diagnostics.Errors(),
                  std::vector<std::string>{OfficerFile().string() +
                                           " holds 23103 bytes, fewer than its 100 officers need"});
    }
    EXPECT_EQ(GetTourokuPersonData(3)->GetKey(), 777);
    EXPECT_TRUE(GetPersonData(750)->IsValid());

    // Without the fill the records are all there.
    fixtures::WriteText(OfficerFile(), file.substr(0, 23104));
    EXPECT_EQ(LoadTourokuPersonFile(), TourokuFileLoad::kLoaded);
    EXPECT_EQ(GetTourokuPersonData(3)->GetKey(), 900);
}

TEST_F(RegisteredFiles, OfficerFileThatCannotBeReadChangesNothing) {
    // A folder in the file's place is there yet cannot be read, as a file
    // without read permission or with a read error.
    std::filesystem::create_directories(OfficerFile());
    Officer(3, 777);
    records_test::MakePerson(750);

    fixtures::DiagnosticRecorder diagnostics;
    EXPECT_EQ(LoadTourokuPersonFile(), TourokuFileLoad::kUnreadable);
    EXPECT_EQ(diagnostics.Errors().size(), 1u);
    EXPECT_EQ(GetTourokuPersonData(3)->GetKey(), 777);
    EXPECT_TRUE(GetPersonData(750)->IsValid());
}

TEST_F(RegisteredFiles, OfficerSaveNeedsRoomAndKeepsTheOldFile) {
    Officer(3, 900);
    ASSERT_TRUE(SaveTourokuPersonFile());
    const std::string before = fixtures::ReadText(OfficerFile());
    Officer(3, 901);
    {
        fixtures::WorldRecorder recorder;
        // The free space must exceed the file size: 23204 free bytes for a file of 23204 are
        // refused, and 23205 are enough.
        FixedDiskSpace full(23204);
        platform::ScopedService<platform::IDiskSpace> use(full);
        EXPECT_FALSE(SaveTourokuPersonFile());
        EXPECT_EQ(recorder.Ids(), std::vector<uint32_t>{kNoRoomForOfficers});
    }
    EXPECT_EQ(fixtures::ReadText(OfficerFile()), before);
    // The full disk is out of scope again, so the space check passes and the write itself fails at
    // 1000 bytes. The old file has to survive that too, so it must not be overwritten before the
    // new bytes are complete.
    EXPECT_TRUE(fixtures::RunWithFileSizeLimit(1000, [] { return !SaveTourokuPersonFile(); }));
    EXPECT_EQ(fixtures::ReadText(OfficerFile()), before);

    FixedDiskSpace room(23205);
    platform::ScopedService<platform::IDiskSpace> use(room);
    EXPECT_TRUE(SaveTourokuPersonFile());
    // The key 901 set above now reaches the file, which shows that the earlier saves failed for
    // lack of room and not for lack of a change.
    EXPECT_NE(fixtures::ReadText(OfficerFile()), before);
}

TEST_F(RegisteredFiles, BondGroupsFollowTheLines) {
    // 710 <- 711 <- 712 (grandchild); 720 is the child of person 30 outside
    // the registered places; 730 and 731 are each other's parents.
    Officer(10, 900);
    Officer(11, 901, 710);
    Officer(12, 902, 711);
    Officer(20, 903, 30);
    Officer(30, 904, 731);
    Officer(31, 905, 730);
    CPersonData* outside = records_test::MakePerson(30);
    // The group has to be set before the copy, because person 720 takes it over from this parent.
    outside->SetBondGroup(77);

    CopyRegisteredOfficersIntoPersons();
    // A person without a parent starts a group under his own number, and his line shares it: 712
    // gets 710 through 711.
    EXPECT_EQ(GetPersonData(710)->GetBondGroup(), 710);
    EXPECT_EQ(GetPersonData(711)->GetBondGroup(), 710);
    EXPECT_EQ(GetPersonData(712)->GetBondGroup(), 710);
    EXPECT_EQ(GetPersonData(720)->GetBondGroup(), 77);
    // The new group goes to the descendants and not to the person named, so 710 keeps his own
    // while 712 changes to 5.
    PassBondGroupDownLine(5, 710);
    EXPECT_EQ(GetPersonData(710)->GetBondGroup(), 710);
    EXPECT_EQ(GetPersonData(712)->GetBondGroup(), 5);
    // A ring of parents is passed round once and ends: the line holds each
    // person of the ring once.
    EXPECT_EQ(RegisteredDescendants(730), (std::vector<int>{731, 730}));
    // In a ring the starting person is also his own descendant, so 730 gets the new group here,
    // unlike 710 above.
    PassBondGroupDownLine(9, 730);
    EXPECT_EQ(GetPersonData(730)->GetBondGroup(), 9);
    EXPECT_EQ(GetPersonData(731)->GetBondGroup(), 9);
}

// A person's biography comes from the archive by his key, a registered
// person's from his place; emptying a registered place numbers it again.
TEST_F(RegisteredFiles, BiographiesAndVacatedPlaces) {
    // The message number is the person's key with the top bit set. The second entry serves key
    // 580, whose text lies seven places earlier: 580 - 7 = 573.
    records_test::MessageTable messages{{static_cast<int32_t>(0x80000000u | 12u), "甲"},
                                        {static_cast<int32_t>(0x80000000u | 573u), "乙"}};
    platform::ScopedService<IMessageTextSource> useMessages(messages);
    const struct {
        int key;
        const char* text;
    } cases[] = {{12, "甲"}, {580, "乙"}};
    for (const auto& c : cases) {
        CPersonData* person = records_test::MakePerson(40);
        person->SetKey(c.key);
        std::string text = "x";
        // The text is added behind what the string already holds, so the "x" must remain.
        person->AppendBiography(text);
        EXPECT_EQ(text, "x" + records_test::Big5(c.text)) << c.key;
    }
    SetRegisteredBiography(5, records_test::Big5("丙").c_str());
    // Person 705 stands for place 5, so his text comes from there and not from the message table.
    EXPECT_EQ(records_test::MakePerson(705)->BiographyText(), records_test::Big5("丙"));

    CTourokuPersonData& slot = *GetTourokuPersonData(5);
    slot.InitAsRegistered(5);
    slot.ReadBiography(records_test::Big5("丁").c_str());
    EXPECT_EQ(slot.BiographyText(), records_test::Big5("丁"));
    slot.SetKey(3);
    // The call goes through the base class on purpose: the place must still be emptied as a
    // registered one. Its key changes from 3 to 800 + 5 = 805, its kind stays, and its biography
    // is cleared.
    CPersonData& asPerson = slot;
    asPerson.Vacate();
    EXPECT_EQ(slot.GetKind(), kKindTourokuPerson);
    EXPECT_EQ(slot.GetKey(), 805);
    EXPECT_EQ(slot.BiographyText(), "");
}

TEST_F(RegisteredFiles, PresetOfficersCopyTheirPerson) {
    struct Case {
        bool (*preset)(CTourokuPersonData*);
        int number, key, relatedNumber, relatedKey;
        int32_t biography;
    };
    // Persons from 570 on have their biography seven messages earlier.
    const Case cases[] = {
        {PresetTourokuPersonA, 40, 664, 41, 4, static_cast<int32_t>(0x80000000u | 657u)},
        {PresetTourokuPersonB, 42, 665, 43, 45, static_cast<int32_t>(0x80000000u | 658u)},
    };
    for (const Case& c : cases) {
        records_test::MessageTable messages{{c.biography, "生平"}};
        platform::ScopedService<IMessageTextSource> useMessages(messages);
        CPersonData* person = records_test::MakePerson(c.number);
        person->SetKey(c.key);
        person->SetGivenNameText("p");
        // The slot stores the related person's number, not his key: in the first row the key 4 is
        // found at person 41, so 41 is expected.
        records_test::MakePerson(c.relatedNumber)->SetKey(c.relatedKey);
        CTourokuPersonData& slot = *GetTourokuPersonData(7);
        slot.InitAsRegistered(7);

        ASSERT_TRUE(c.preset(&slot)) << c.key;
        // The copy brings over the key and names, but the slot keeps its own kind and index, or it
        // would no longer match its place in the table.
        EXPECT_EQ(slot.GetKind(), kKindTourokuPerson);
        EXPECT_EQ(slot.GetIndex(), 7);
        EXPECT_EQ(slot.GetKey(), c.key);
        EXPECT_STREQ(slot.GivenName(), "p");
        EXPECT_EQ(slot.GetStatus(), CPersonData::kStatusWaiting);
        EXPECT_EQ(slot.GetTypeCode(), 1);
        EXPECT_EQ(slot.GetRelatedPerson(), c.relatedNumber);
        EXPECT_EQ(slot.Biography(), records_test::Big5("生平"));
        EXPECT_FALSE(c.preset(nullptr));
    }
}

TEST_F(RegisteredFiles, PresetWithoutItsPersonLeavesTheSlot) {
    CTourokuPersonData& slot = *GetTourokuPersonData(7);
    slot.InitAsRegistered(7);
    fixtures::DiagnosticRecorder diagnostics;
    // The fresh world holds no person to copy. The preset must find that out before it writes to
    // the slot, which therefore keeps its first key of 800 + 7 and stays empty.
    EXPECT_FALSE(PresetTourokuPersonA(&slot));
    EXPECT_EQ(diagnostics.Errors().size(), 1u);
    EXPECT_EQ(slot.GetKey(), 807);
    EXPECT_TRUE(slot.IsEmpty());
}

TEST_F(RegisteredFiles, KeysInUseIgnoreFreePlaces) {
    Officer(4, 900);
    CTourokuPersonData& free = Officer(5, 901);
    free.SetStatus(CPersonData::kStatusEmpty);
    EXPECT_TRUE(IsTourokuKeyInUse(900));
    EXPECT_FALSE(IsTourokuKeyInUse(901));
    // A freshly numbered place 6 carries the key 806, which must not count as taken while the
    // place is empty.
    EXPECT_FALSE(IsTourokuKeyInUse(806));
}

class RegisteredItems : public RegisteredFiles {
protected:
    // Fills the items from kFirstRegisteredItem on with values that follow from their number, so a
    // record read into the wrong place shows. The pointers returned lead into the global table, so
    // they have to be used before the next FreshWorld().
    static std::vector<const CItemData*> Items() {
        std::vector<const CItemData*> items;
        for (int i = kFirstRegisteredItem; i < kItemCount; ++i) {
            CItemData* item = GetItemData(i);
            item->Clear();
            item->SetIndex(i);
            item->SetState(CItemData::kStateAtPlace);
            item->SetValues(i % 13, 3, 7, -1);
            item->SetNameTexts(("item" + std::to_string(i)).c_str(), "sub");
            SetRegisteredItemText(i, ("text" + std::to_string(i)).c_str());
            items.push_back(item);
        }
        return items;
    }
    static std::filesystem::path ItemFile() { return GetTItemFilePath("D_TItem.qv"); }
};

TEST_F(RegisteredItems, FileFillsItems100To119) {
    const std::vector<uint8_t> file = fixtures::RegisteredItemFile(Items());
    ASSERT_EQ(file.size(), 2524u);
    fixtures::WriteText(ItemFile(), Bytes(file));
    // The file is already written, so clearing the world here means that the names and texts
    // checked below can come only from it.
    records_test::FreshWorld();

    ASSERT_TRUE(LoadRegisteredItemFile());
    EXPECT_STREQ(GetItemData(100)->Name(), "item100");
    EXPECT_STREQ(GetItemData(119)->Name(), "item119");
    // 119 % 13 is 2, the kind the helper gave to the last item.
    EXPECT_EQ(GetItemData(119)->GetItemKind(), 119 % 13);
    EXPECT_STREQ(GetRegisteredItemText(119), "text119");
    // The numbers on either side of 100 to 119 have no text and answer with an empty string.
    EXPECT_STREQ(GetRegisteredItemText(120), "");
    EXPECT_STREQ(GetRegisteredItemText(99), "");
}

TEST_F(RegisteredItems, DamagedFilesChangeNothing) {
    const std::string whole = Bytes(fixtures::RegisteredItemFile(Items()));
    std::string otherTag = whole;
    otherTag[0] = 0;
    // The three files are one byte too short, wrong in their first byte, and too short to hold the
    // four-byte tag. Each gives exactly one error.
    for (const std::string& file : {whole.substr(0, 2523), otherTag, whole.substr(0, 3)}) {
        fixtures::WriteText(ItemFile(), file);
        // The helper above left names and texts in the tables. They are cleared so that anything
        // found after the refused load would have come from the file.
        records_test::FreshWorld();
        fixtures::DiagnosticRecorder diagnostics;
        EXPECT_FALSE(LoadRegisteredItemFile()) << file.size();
        EXPECT_EQ(diagnostics.Errors().size(), 1u) << file.size();
        EXPECT_STREQ(GetItemData(100)->Name(), "") << file.size();
        EXPECT_STREQ(GetRegisteredItemText(100), "") << file.size();
    }
    std::filesystem::remove(ItemFile());
    EXPECT_FALSE(LoadRegisteredItemFile());
}

TEST_F(RegisteredFiles, FacePointsArePairsOfTheFile) {
    fixtures::WriteText(GetFaceFilePath("D_FacPnt.qv"),
                        Bytes(fixtures::FacePointFile({{1, 2}, {200, 255}, {7, 8}})) + "\x09");
    // Allocation and reading are two steps, and the first has to come before the second. Between
    // them the points read as zero.
    ASSERT_TRUE(AllocateFacePoints());
    EXPECT_EQ(GetFacePoint(1).x, 0);  // allocated, not yet read
    ASSERT_TRUE(LoadFacePoints());
    struct Case {
        int index, x, y;
    };
    // 7 bytes make 3 points: index 3 (size / 2) is past them.
    for (const Case& c :
         {Case{0, 1, 2}, Case{1, 200, 255}, Case{2, 7, 8}, Case{3, 0, 0}, Case{-1, 0, 0}}) {
        EXPECT_EQ(GetFacePoint(c.index).x, c.x) << c.index;
        EXPECT_EQ(GetFacePoint(c.index).y, c.y) << c.index;
    }
    FreeFacePoints();
    // After the release a lookup answers zero instead of the old x of 1, so callers may ask when
    // no points are held.
    EXPECT_EQ(GetFacePoint(0).x, 0);

    std::filesystem::remove(GetFaceFilePath("D_FacPnt.qv"));
    EXPECT_FALSE(LoadFacePoints());
    EXPECT_EQ(GetFacePoint(0).y, 0);

    // A face-point file that cannot be read is reported.
    std::filesystem::create_directory(GetFaceFilePath("D_FacPnt.qv"));
    fixtures::DiagnosticRecorder diagnostics;
    EXPECT_FALSE(LoadFacePoints());
    EXPECT_EQ(diagnostics.Errors().size(), 1u);
}

}  // namespace
