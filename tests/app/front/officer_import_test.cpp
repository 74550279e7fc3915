// Importing registered officers from export files and from the previous
// product's system save: what is read and offered, the narrations, the
// faces the imported officers get, where the picks go, and that the
// officers already registered stay as they were saved whatever the player
// does.

#include "app/front/officer_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/world/files/previous_product_save.h"
#include "game/world/files/registered_files.h"
#include "game/world/records/person_data.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_tables.h"
#include "platform/profile_store.h"
#include "tests/app/registration_fixture.h"
#include "tests/fixtures/previous_product_save_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "ui/dialogs/message_windows.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"

namespace {

using registrationtest::RegistrationTest;

constexpr int kSound = 165;
// The narration texts: NumberEngines gives message n as (n mod 100) letters.
const std::string kNothingRead(25, 'a');  // 7425
const std::string kManyFiles(87, 'a');    // 8287
// 沒有新武將資料的空間。
const std::string kNoRoom =
    "\xa8S\xa6\xb3\xb7s\xaaZ\xb1N\xb8\xea\xae\xc6\xaa\xba\xaa\xc5\xb6\xa1\xa1"
    "C";

// The narrations shown, with their sound and music.
class NarrationRecorder : public IMessageWindows {
public:
    // Sound and music are kept with the text so that Texts() can check them later.
    struct Shown {
        std::string text;
        int sound;
        int music;
    };
    void RunNarration(const std::string& text, int sound, int music) override {
        shown.push_back({text, sound, music});
    }
    void RunPersonMessage(const std::string&, CPersonData*, int, int, int) override {}
    void RunNamedMessage(const std::string&, int, const std::string&, int, int,
                         const std::string&) override {}
    void RunStillNarration(int, int, const std::string&, int, int) override {}
    int RunSelectDlg(const std::vector<std::string>&, const std::string&,
                     const SelectCheck&) override {
        // The answers of the other windows stand for nothing chosen and no, so an unexpected
        // question does not set anything going.
        return -1;
    }
    bool AskYesNo(const std::string&) override { return false; }

    // Besides returning the texts, this checks sound and music of each narration, so a test that
    // compares texts covers them as well.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Shown& s : shown) {
            EXPECT_EQ(s.sound, kSound);
            EXPECT_EQ(s.music, kKeepMusic);
            texts.push_back(s.text);
        }
        return texts;
    }

    std::vector<Shown> shown;
};

std::string FullName(const CPersonData& person) {
    return std::string(person.FamilyName()) + person.GivenName();
}

// What the pick list offered, by the officers' names, and what it took.
struct Offer {
    std::vector<std::string> names;
    int prompt = -1;
};

class OfficerImport : public RegistrationTest {
protected:
    // An export file of an officer with the names given, linked to a parent
    // and a related person, with face 686 and its own biography.
    static void Export(const std::string& family, const std::string& given, bool female = false,
                       int status = CPersonData::kStatusWaiting) {
        // Index 40, the parent, group and related person belong to the exporting game and mean
        // nothing in the importing one; the tests check that they are replaced. The file is named
        // after family and given name, as with mnop.QVP, so two exports need different names. A
        // failed assertion here ends this helper, not the test that called it.
        CTourokuPersonData officer;
        officer.InitAsRegistered(40);
        officer.SetStatus(status);
        officer.SetFamilyNameText(family.c_str());
        officer.SetGivenNameText(given.c_str());
        officer.SetFemale(female);
        officer.SetParentNumber(12);
        officer.SetBondGroup(12);
        officer.SetRelatedPerson(13);
        officer.SetTypeCode(3);
        officer.SetBirthYear(175);
        officer.ReadBiography("exported life");
        ASSERT_TRUE(officer.ExportToFile());
    }

    // Places 0 and 2 in use with faces 686 and 756, saved; place 2 then
    // changed in memory only.
    void RegisterTwo() {
        // Place 1 stays free between the two, so picks go to places 1 and 3. Faces 686 and 756 are
        // the first a man and a woman would get, which forces the import to look further.
        Officer(0, 900, 686, "ab", "cd");
        Officer(2, 902, 756, "ef", "gh");
        ASSERT_TRUE(SaveTourokuPersonFile());
        // The file still holds the old year. If the import read it back without saving first, the
        // 201 would be lost, and ExpectTheTwoAsSaved() would notice.
        GetTourokuPersonData(2)->SetBirthYear(201);
        GetTourokuPersonData(2)->ApplyToPersonSlot();
    }

    static void ExpectTheTwoAsSaved() {
        EXPECT_EQ(FullName(*GetTourokuPersonData(0)), "abcd");
        EXPECT_EQ(FullName(*GetPersonData(700)), "abcd");
        EXPECT_EQ(FullName(*GetPersonData(702)), "efgh");
        // The change in memory was saved before the import.
        EXPECT_EQ(GetPersonData(702)->GetBirthYear(), 201);
    }

    // The next pick list: records what it offers, then clicks the rows
    // given and confirms (no rows: cancels).
    void PickRows(Offer& offer, std::vector<int> rows) {
        // The step is queued before the import starts and runs once the list is open. The offer is
        // held by reference and has to outlive the import, while the rows are copied.
        modalsteps::Push<CKeldListDlg>([&offer, rows](CKeldListDlg& d) {
            CKeldDataList all;
            // This asks for the full list, not the selected rows, so the offer is known before a
            // click changes anything. Names are stored in row order, so names[3] belongs to row 3.
            d.GetSelection(all, CListBaseDlg::kSelectAllRows);
            for (int i = 0; i < all.GetCount(); ++i) {
                offer.names.push_back(FullName(*static_cast<CPersonData*>(all.GetAtIndex(i))));
            }
            // Cancelling must return at once, or the confirmation below would still be sent.
            if (rows.empty()) {
                d.NotifyCommand(CKeldListDlg::kCancelId);
                return;
            }
            for (int row : rows) {
                // A row is clicked through a command number, counted from the first line's.
                d.NotifyCommand(CGameListDlg::kFirstLineId + row);
            }
            d.NotifyCommand(CKeldListDlg::kOkId);
        });
    }

    // The registered officers in use, by name.
    static std::set<std::string> InUse() {
        // A set drops duplicates, so officers with the same full name would count as one; the
        // tests use different names for that reason.
        std::set<std::string> names;
        for (int i = 0; i < kTourokuPersonCount; ++i) {
            if (!GetTourokuPersonData(i)->IsEmpty()) {
                names.insert(FullName(*GetTourokuPersonData(i)));
            }
        }
        return names;
    }

    // Saves and exports go to docs and the profile to config, both inside the scratch folder, so a
    // test does not touch the user's own files. The recorder is declared before the service that
    // uses it and therefore outlives it.
    fixtures::ScratchFolder scratch_;
    fixtures::ScopedEnv documents_{"XDG_DOCUMENTS_DIR", (scratch_.path() / "docs").string()};
    fixtures::ScopedEnv config_{"XDG_CONFIG_HOME", (scratch_.path() / "config").string()};
    NarrationRecorder narrations_;
    platform::ScopedService<IMessageWindows> useNarrations_{narrations_};
};

TEST(ChooseFaceNumber, TakesTheFirstFreeFaceFromTheSexsStart) {
    struct Case {
        std::vector<int> used;  // indices
        bool female;
        int face;
    };
    std::vector<int> womensFaces;
    for (int i = 70; i < 100; ++i) {
        womensFaces.push_back(i);
    }
    std::vector<int> allButFive;
    for (int i = 0; i < 100; ++i) {
        if (i != 5) {
            allButFive.push_back(i);
        }
    }
    // Mark i stands for face 686 + i. A man's search starts at mark 0, a woman's at 70, which is
    // 756. With 70 and 71 used she gets 72, face 758. With 70 to 99 used she goes round to mark 0,
    // face 686. When just mark 5 is free, both arrive at 691.
    const Case cases[] = {
        {{}, false, 686},
        {{}, true, 756},
        {{0, 1, 2}, false, 689},
        {{70, 71}, true, 758},
        // A woman goes round to the first faces when hers are taken.
        {womensFaces, true, 686},
        {allButFive, true, 691},
        {allButFive, false, 691},
    };
    for (const Case& c : cases) {
        RegistrationFaceMarks marks{};
        for (int i : c.used) {
            marks[static_cast<size_t>(i)] = true;
        }
        EXPECT_EQ(ChooseFaceNumber(marks, c.female), c.face) << c.female << " " << c.used.size();
    }
}

TEST(ChooseFaceNumber, WithEveryFaceTakenTheLastChoiceIsGivenAgain) {
    RegistrationFaceMarks marks{};
    marks.fill(true);
    marks[42] = false;
    // Mark 42 is the one free face, so this call must return 686 + 42 = 728. It also sets the
    // remembered choice, which makes the checks below independent of faces chosen by earlier
    // tests.
    ASSERT_EQ(ChooseFaceNumber(marks, false), 728);
    marks[42] = true;
    // The remembered choice is not kept by sex: a woman receives the face last given to a man.
    EXPECT_EQ(ChooseFaceNumber(marks, true), 728);
    EXPECT_EQ(ChooseFaceNumber(marks, false), 728);
}

TEST_F(OfficerImport, AHundredExportFilesAreAllReadAndOffered) {
    // The numbers run from 100 to 200 and have three digits throughout, so name order equals
    // number order, and f200 is the file that falls outside the first hundred.
    for (int i = 0; i < 101; ++i) {
        Export("f", std::to_string(100 + i));
    }
    // Not export files: another extension, a folder with the name of one.
    fixtures::WriteText(GetTPrsnFilePath("other.QV"), "x");
    std::filesystem::create_directory(GetTPrsnFilePath("folder.QVP"));
    Offer offer;
    PickRows(offer, {3, 7});
    EXPECT_EQ(ImportExportedOfficers(), 2);
    // 101 files: the first 100 in name order are read.
    EXPECT_EQ(offer.names.size(), 100u);
    EXPECT_EQ(std::set<std::string>(offer.names.begin(), offer.names.end()).count("f200"), 0u);
    // The narration about too many files does not end the import; the list still opens and the
    // picks are registered.
    EXPECT_EQ(narrations_.Texts(), std::vector<std::string>{kManyFiles});
    // Rows 3 and 7 must lead to exactly the officers shown there, which proves that a row number
    // is matched to the right record.
    EXPECT_EQ(InUse(), (std::set<std::string>{offer.names[3], offer.names[7]}));
}

TEST_F(OfficerImport, PicksGoIntoTheFreePlacesAsNewFamilies) {
    // Places 0 and 2 are taken, so the two picks land in 1 and 3.
    RegisterTwo();
    Export("ij", "kl");
    Export("mn", "op", true);
    // Lower-case names are export files too.
    std::filesystem::rename(GetTPrsnFilePath("mnop.QVP"), GetTPrsnFilePath("mnop.qvp"));
    Offer offer;
    PickRows(offer, {0, 1});
    EXPECT_EQ(ImportExportedOfficers(), 2);
    // Compared as a set, because the order of the rows is not what is tested here.
    EXPECT_EQ(std::set<std::string>(offer.names.begin(), offer.names.end()),
              (std::set<std::string>{"ijkl", "mnop"}));
    EXPECT_TRUE(narrations_.shown.empty());
    ExpectTheTwoAsSaved();
    // Collected as a set, since which of the two officers goes to place 1 is left open.
    std::set<int> faces;
    for (int place : {1, 3}) {
        SCOPED_TRACE(place);
        const CTourokuPersonData& officer = *GetTourokuPersonData(place);
        ASSERT_FALSE(officer.IsEmpty());
        const CPersonData& person = *GetPersonData(700 + place);
        EXPECT_EQ(FullName(person), FullName(officer));
        // The export carried parent 12, group 12 and related person 13. In the new game each
        // officer leads a group under its own number, 701 or 703, and both links are cleared to
        // -1.
        EXPECT_EQ(person.GetBondGroup(), 700 + place);
        EXPECT_EQ(officer.GetParentNumber(), -1);
        EXPECT_EQ(officer.GetRelatedPerson(), -1);
        // Type code, biography and birth year come over unchanged; key and face are given anew.
        EXPECT_EQ(officer.GetTypeCode(), 3);
        EXPECT_STREQ(officer.Biography(), "exported life");
        EXPECT_EQ(person.GetBirthYear(), 175);
        EXPECT_EQ(officer.GetKey(), 800 + place);
        faces.insert(officer.GetFace());
    }
    // Faces the registered officers do not have: the man from the first,
    // the woman from her own.
    EXPECT_EQ(faces, (std::set<int>{687, 757}));
    EXPECT_EQ(InUse(), (std::set<std::string>{"abcd", "efgh", "ijkl", "mnop"}));
}

TEST_F(OfficerImport, NothingChosenOrNothingReadLeavesTheOfficersAsSaved) {
    struct Case {
        bool withFile;
        std::vector<std::string> narrations;
    };
    for (const Case& c : {Case{true, {}}, Case{false, {kNothingRead}}}) {
        SCOPED_TRACE(c.withFile);
        // Clears the files of the previous case, or its export would still be found in the case
        // that expects none. RegisterTwo() then writes the officers' file again.
        std::filesystem::remove_all(GetRegisteredPersonFolder());
        narrations_.shown.clear();
        RegisterTwo();
        Offer offer;
        if (c.withFile) {
            Export("ij", "kl");
            fixtures::WriteText(GetTPrsnFilePath("bad.QVP"), "not an officer file at all");
            // A whole file whose place is empty: no officer to offer.
            Export("qr", "st", false, CPersonData::kStatusEmpty);
            // Queued for the case with a file only, because without an officer to offer no list
            // opens that could use up the step.
            PickRows(offer, {});
        }
        EXPECT_EQ(ImportExportedOfficers(), 0);
        EXPECT_EQ(offer.names,
                  c.withFile ? std::vector<std::string>{"ijkl"} : std::vector<std::string>{});
        // Cancelling is silent. Unreadable and empty files are skipped without a word as long as
        // at least one officer can be offered.
        EXPECT_EQ(narrations_.Texts(), c.narrations);
        ExpectTheTwoAsSaved();
        EXPECT_EQ(InUse(), (std::set<std::string>{"abcd", "efgh"}));
        // Place 1 would have been the first to receive a pick, so its person must remain unused.
        EXPECT_FALSE(GetPersonData(701)->IsValid());
    }
}

// The officers' file fails them: a first save that cannot be written stops
// the import before anything is emptied or offered; a file spoilt while the
// player picks leaves the officers as they were in memory, the picks added.
TEST_F(OfficerImport, AFileThatFailsKeepsTheOfficersInMemory) {
    struct Case {
        bool saveFails;
        int imported;
        std::set<std::string> inUse;
    };
    const Case cases[] = {
        {true, 0, {"abcd", "efgh"}},
        {false, 1, {"abcd", "efgh", "ijkl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saveFails);
        std::filesystem::remove_all(GetRegisteredPersonFolder());
        narrations_.shown.clear();
        RegisterTwo();
        const std::filesystem::path file = GetTPrsnFilePath("D_TPrsn.QV");
        Offer offer;
        if (c.saveFails) {
            // No export file either: going on would narrate that none was read.
            std::filesystem::remove(file);
            std::filesystem::create_directory(file);
        } else {
            Export("ij", "kl");
            // The first step spoils the file but leaves the list open, so the second one still
            // finds it and makes the pick. By then the first save has succeeded, and reading the
            // file back is what fails.
            modalsteps::Push<CKeldListDlg>(
                [&file](CKeldListDlg&) { fixtures::WriteText(file, "spoilt"); });
            PickRows(offer, {0});
        }
        EXPECT_EQ(ImportExportedOfficers(), c.imported);
        EXPECT_TRUE(narrations_.shown.empty());
        ExpectTheTwoAsSaved();
        EXPECT_EQ(InUse(), c.inUse);
        // Person 701 belongs to the first free place, so it is in use exactly when the pick was
        // registered.
        EXPECT_EQ(GetPersonData(701)->IsValid(), !c.saveFails);
    }
}

TEST_F(OfficerImport, NoFreePlaceImportsNothing) {
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        Officer(i, 900 + i);
    }
    // There is something to import, so the refusal can come from the lack of places alone. No pick
    // is queued, because the list must not open.
    Export("ij", "kl");
    EXPECT_EQ(ImportExportedOfficers(), 0);
    EXPECT_EQ(narrations_.Texts(), std::vector<std::string>{kNoRoom});
    // Nothing was saved either.
    EXPECT_FALSE(std::filesystem::exists(GetTPrsnFilePath("D_TPrsn.QV")));
}

TEST_F(OfficerImport, NoMoreArePickedThanThereArePlaces) {
    // One place short of full, so the last one is free.
    for (int i = 0; i < kTourokuPersonCount - 1; ++i) {
        Officer(i, 900 + i);
    }
    Export("ij", "kl");
    Export("mn", "op");
    Offer offer;
    // Both rows are clicked, but a single officer is taken. The limit applies to the picks and not
    // to the offer, which still shows both.
    PickRows(offer, {0, 1});
    EXPECT_EQ(ImportExportedOfficers(), 1);
    EXPECT_EQ(offer.names.size(), 2u);
    EXPECT_EQ(CountUsedTourokuPersons(), kTourokuPersonCount);
}

class PreviousProductImport : public OfficerImport {
protected:
    void WriteSave(const std::vector<fixtures::PreviousProductRecord>& records, size_t size = 0) {
        std::filesystem::create_directories(game_);
        // A size other than 0 asks for a save of that length, which is how the test of a short
        // file gets one.
        const std::vector<uint8_t> bytes = fixtures::PreviousProductSave(records, size);
        fixtures::WriteText(game_ / "SVD_SYS.SAV", std::string(bytes.begin(), bytes.end()));
        platform::ProfileStore store(*platform::ProfileStore::DefaultFile());
        // The profile holds a command line with a program name and arguments, not a bare folder.
        // The import has to cut it down to the folder before it can find SVD_SYS.SAV there.
        ASSERT_TRUE(store.WriteString(kPreviousProductSection, kPreviousProductFolderKey,
                                      (game_ / "Uninst.exe -a *x").string()));
    }

    std::filesystem::path game_ = scratch_.path() / "old";
};

TEST_F(PreviousProductImport, RecordsBecomeWaitingOfficers) {
    fixtures::PreviousProductRecord man;
    man.family = "\xb1\x69";
    man.given = "\xad\xb8";
    man.style = "\xaf\x71";
    // Birth years are stored 100 lower than the game counts them: 90 becomes 190, and the woman's
    // 60 becomes 160.
    man.birthYear = 90;
    man.war = 80;
    man.intelligence = 31;
    man.politics = 42;
    man.fourthAbility = 60;
    // The upper half of the byte, 0xC, gives 12 and the lower half gives 7. Bit 5 lies inside the
    // upper half, so the sex shares a bit with parameter 93.
    man.hiddenValues = 0xC7;  // 93 = 12, 94 = 7, bit 5 clear: a man
    man.personality = 0xD4;   // a = 6, b = 5
    fixtures::PreviousProductRecord woman;
    woman.family = "xy";
    woman.given = "zw";
    woman.fourth = "fourth";
    woman.birthYear = 60;
    // Upper half 2, lower half 0xC. The bit that makes up the 2 is bit 5, the one that marks a
    // woman.
    woman.hiddenValues = 0x2C;  // 93 = 2, 94 = 12, female
    woman.personality = 0x1C;   // a = 0, b = 7
    fixtures::PreviousProductRecord nameless;
    // With no given name this record is not offered. It stands first, so the test also shows that
    // a skipped record does not stop the ones behind it.
    nameless.family = "q";
    WriteSave({nameless, man, woman});
    RegisterTwo();
    ASSERT_TRUE(PreviousProductSaveExists());

    Offer offer;
    PickRows(offer, {0, 1});
    EXPECT_TRUE(ImportPreviousProductOfficers());
    EXPECT_EQ(std::set<std::string>(offer.names.begin(), offer.names.end()),
              (std::set<std::string>{"\xb1\x69\xad\xb8", "xyzw"}));
    ExpectTheTwoAsSaved();
    const CTourokuPersonData* first = GetTourokuPersonData(1);
    const CTourokuPersonData* second = GetTourokuPersonData(3);
    // Which of them got place 1 depends on the order of the list, so they are told apart by sex
    // before the values are compared.
    if (first->IsFemale()) {
        std::swap(first, second);
    }
    struct Expected {
        const CTourokuPersonData* officer;
        int birth, war, intelligence, politics, hidden93, hidden94, personality, type, face;
        const char* fourth;
    };
    // The man's record has no fourth name, and he receives a single space instead of an empty
    // text. The faces are 687 and 757 because the two registered officers hold 686 and 756.
    for (const Expected& e : {Expected{first, 190, 80, 31, 42, 12, 7, 1, 1, 687, " "},
                              Expected{second, 160, 0, 0, 0, 2, 12, 0, 4, 757, "fourth"}}) {
        const CTourokuPersonData& o = *e.officer;
        SCOPED_TRACE(FullName(o));
        const CPersonData& person = *GetPersonData(o.GetPersonNumber());
        EXPECT_EQ(person.GetBirthYear(), e.birth);
        EXPECT_EQ(person.GetBaseAbility(1), e.war);
        EXPECT_EQ(person.GetBaseAbility(2), e.intelligence);
        EXPECT_EQ(person.GetBaseAbility(3), e.politics);
        EXPECT_EQ(person.GetHonour(), e.hidden93);
        EXPECT_EQ(person.GetAmbition(), e.hidden94);
        EXPECT_EQ(person.GetPersonality(), e.personality);
        EXPECT_EQ(o.GetTypeCode(), e.type);
        EXPECT_EQ(person.GetFace(), e.face);
        EXPECT_STREQ(person.ExtraName(), e.fourth);
        EXPECT_EQ(person.GetStatus(), CPersonData::kStatusWaiting);
        EXPECT_EQ(person.GetBondGroup(), o.GetPersonNumber());
        EXPECT_STREQ(o.Biography(), "");
        EXPECT_EQ(o.GetKey(), 800 + o.GetIndex());
    }
    EXPECT_STREQ(first->CourtesyName(), "\xaf\x71");
    // Leadership: half of war and the fourth ability, and up to 9 more.
    EXPECT_GE(first->GetBaseAbility(0), 70);
    EXPECT_LE(first->GetBaseAbility(0), 79);
    // The current ability has to follow the computed base value.
    EXPECT_EQ(first->GetAbility(0), first->GetBaseAbility(0));
    EXPECT_LE(second->GetBaseAbility(0), 9);
}

TEST_F(PreviousProductImport, LeadershipNeverPassesAHundred) {
    fixtures::PreviousProductRecord strong;
    strong.family = "a";
    strong.given = "b";
    // Half of 200 + 200 is 200 before the random part, so the limit must apply whatever is rolled.
    strong.war = 200;
    strong.fourthAbility = 200;
    WriteSave({strong});
    Offer offer;
    PickRows(offer, {0});
    EXPECT_TRUE(ImportPreviousProductOfficers());
    EXPECT_EQ(GetTourokuPersonData(0)->GetBaseAbility(0), 100);
}

TEST_F(PreviousProductImport, AMissingOrShortSaveImportsNothing) {
    EXPECT_FALSE(PreviousProductSaveExists());
    RegisterTwo();
    EXPECT_FALSE(ImportPreviousProductOfficers());

    fixtures::PreviousProductRecord one;
    one.family = "a";
    one.given = "b";
    WriteSave({one}, 14823);
    // The check for existence does not look at the length. The import does, so a save can be
    // reported as present and still import nothing.
    EXPECT_TRUE(PreviousProductSaveExists());
    EXPECT_FALSE(ImportPreviousProductOfficers());
    ExpectTheTwoAsSaved();
    EXPECT_EQ(GetTourokuPersonData(2)->GetBirthYear(), 201);
    // Neither the missing nor the short save is narrated; the caller learns of the failure from
    // the returned false.
    EXPECT_TRUE(narrations_.shown.empty());

    // A save with no officer in use: nothing read.
    WriteSave({});
    EXPECT_FALSE(ImportPreviousProductOfficers());
    EXPECT_EQ(narrations_.Texts(), std::vector<std::string>{kNothingRead});
    ExpectTheTwoAsSaved();
}

}  // namespace
