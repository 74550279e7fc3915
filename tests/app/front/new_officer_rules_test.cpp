// The new-officer editor's rules without its screen: points and budget,
// the hidden values by type code, a new officer's defaults, the names that
// may register, registering (ordinary, predefined, unlimited) and the two
// family passes over a damaged file whose parent links form a ring.

#include "app/front/new_officer_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "app/front/front_end_layouts.h"
#include "app/front/startup_text.h"
#include "game/storage/byte_cursor.h"
#include "game/world/files/registered_files.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/world_tables.h"
#include "platform/disk_space.h"
#include "platform/service.h"
#include "tests/fixtures/fixed_disk_space.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/message_recorders.h"

namespace {

// The category of tactic t: the editor's row.
int RowOf(int t) {
    // Each entry is the first tactic of its row, and the closing 31 is one past the last tactic,
    // which gives row 8 an end. t must lie in 0..30, since 31 would lead the search beyond the
    // array. Tactic 18 passes the starts 3, 6, 9, 12 and 15, stops before 19 and so lies in row 5.
    constexpr int kRowStarts[] = {0, 3, 6, 9, 12, 15, 19, 23, 27, 31};
    int row = 0;
    while (t >= kRowStarts[row + 1]) {
        ++row;
    }
    return row;
}

// The edited officer, the unlimited flag and the registered places are shared state outside the
// fixture. SetUp() brings them to a known start and TearDown() resets them, so a test may leave
// them changed.
class NewOfficerRules : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTourokuPersons();
        // Tactics 0..30 in the categories of their rows.
        for (int t = 0; t < kEditorTacticCount; ++t) {
            // The record is zero except for byte 8, which carries the category. Registering gives
            // experience and aptitude per category, so with the byte left at zero the tactics
            // would all count for category 0.
            std::vector<uint8_t> record(CHeihouData::kScenarioRecordSize, 0);
            record[8] = static_cast<uint8_t>(RowOf(t));
            CByteCursor cursor(record.data(), record.size());
            GetHeihouData(t)->Load(cursor, t);
        }
        SetEditorUnlimitedFlag(0);
        EditedOfficer().InitAsRegistered(0);
        // A fixed seed makes the rolls the same from run to run.
        game_srand(7);
    }
    void TearDown() override {
        SetEditorUnlimitedFlag(0);
        EditedOfficer().InitAsRegistered(0);
        ResetTourokuPersons();
        ResetWorld();
    }

    // Registered place |i| in use, waiting, with the parent and face given.
    static CTourokuPersonData& Officer(int i, int parent = -1, int face = 686) {
        // Place i belongs to person number 700 + i. ApplyToPersonSlot() comes last because it
        // carries the finished record over to that person, which many checks read instead of the
        // record.
        CTourokuPersonData& officer = *GetTourokuPersonData(i);
        officer.InitAsRegistered(i);
        officer.SetStatus(kStatusWaiting);
        officer.SetParentNumber(parent);
        officer.SetFace(face);
        officer.SetBirthYear(180);
        officer.SetFamilyNameText("\xa4\xa4");
        officer.SetGivenNameText("\xa4\xe5");
        officer.ApplyToPersonSlot();
        return officer;
    }
    // The edited officer for place |i|, with names and tactics.
    static CTourokuPersonData& Edit(int i, const std::vector<int>& tactics = {}) {
        // RegisterOfficer() takes no argument and works on this shared officer, so a test calls
        // Edit() first and then registers. The officer is initialised anew here, hence a parent,
        // group or extra name has to be set after this call. Birth year 170 differs from the 175
        // of the scenario persons, which later shows whose year was registered.
        CTourokuPersonData& edited = EditedOfficer();
        edited.InitAsRegistered(i);
        edited.SetStatus(kStatusWaiting);
        edited.SetFamilyNameText("\xa4\xa4");
        edited.SetGivenNameText("\xa4\xe5");
        edited.SetBirthYear(170);
        for (int k = 0; k < 4; ++k) {
            edited.SetBaseAbility(k, 60);
        }
        for (int t : tactics) {
            edited.SetTacticKnown(t, true);
        }
        return edited;
    }

    fixtures::SmallWorld world_;
    // This list must stand before windows_: members are built in declared order, and the recorder
    // is handed the list when it is built.
    msgtest::CallList calls_;
    msgtest::DialogRecorder windows_{calls_};
};

TEST_F(NewOfficerRules, TheBudgetPaysForTacticsAndWhatIsLeftDecidesWhatCanBeBought) {
    struct Case {
        std::vector<int> known;
        int unlimited;
        int remaining;
        std::set<int> affordable;  // unknown tactics, when not every one
    };
    const std::set<int> all = [] {
        std::set<int> s;
        for (int t = 0; t < kEditorTacticCount; ++t) {
            s.insert(t);
        }
        return s;
    }();
    // The set comes in by value, so erasing from it leaves the full set of tactics whole for the
    // next case.
    auto without = [&](std::set<int> s, std::initializer_list<int> out) {
        for (int t : out) {
            s.erase(t);
        }
        return s;
    };
    // Tactics 2, 5 and 8 cost 16, 18 and 20. From a budget of 35 the first leaves 19 and the
    // second 1; the third brings the sum to 54, and the rest is held at 0. With the unlimited flag
    // the budget is 10000, so the same three leave 9946.
    const Case cases[] = {
        {{}, 0, 35, all},
        // "奮迅" 16 and "突擊" 18: 1 point, only "營造" left.
        {{2, 5}, 0, 1, {19}},
        // One given back: 19 points cover all but the 20s and 22s.
        {{2}, 0, 19, without(all, {2, 8, 14, 18, 26, 30})},
        // Never below 0.
        {{2, 5, 8}, 0, 0, {}},
        {{2, 5, 8}, 1, 10000 - 54, without(all, {2, 5, 8})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        // The flag chooses the budget, so it is set before the points are asked for, and set again
        // in each round because the last case turns it on.
        SetEditorUnlimitedFlag(c.unlimited);
        CTourokuPersonData& officer = Edit(0, c.known);
        EXPECT_EQ(RemainingTacticPoints(officer), c.remaining);
        std::set<int> affordable;
        for (int t = 0; t < kEditorTacticCount; ++t) {
            // A cost equal to the points left still counts as affordable: with 1 point left,
            // tactic 19 at 1 point can be bought.
            if (!officer.KnowsTactic(t) && TacticPointCost(t) <= c.remaining) {
                affordable.insert(t);
            }
        }
        EXPECT_EQ(affordable, c.affordable);
    }
    // Numbers just outside 0..30 cost 0. That does not mark a free tactic, for the cheapest real
    // one costs 1, so a caller has to check the range by itself.
    EXPECT_EQ(TacticPointCost(-1), 0);
    EXPECT_EQ(TacticPointCost(31), 0);
    EXPECT_EQ(TacticPointCost(19), 1);
}

// What each tactic takes from the budget, row by row as the editor shows
// them.
TEST_F(NewOfficerRules, EachTacticCostsItsPoints) {
    // Five rows of three and four rows of four make 31 tactics, split as in kRowStarts. The number
    // t runs on across the rows, so an inserted or dropped cost shifts the tactics behind it.
    const std::vector<int> rows[kTacticCategoryCount] = {
        {3, 8, 16},     {4, 10, 18},   {5, 12, 20},    {4, 10, 18},    {6, 10, 20},
        {6, 6, 12, 22}, {1, 6, 8, 14}, {2, 6, 12, 22}, {2, 8, 16, 22},
    };
    int t = 0;
    for (const std::vector<int>& row : rows) {
        for (int cost : row) {
            SCOPED_TRACE(t);
            EXPECT_EQ(TacticPointCost(t), cost);
            // With one tactic known at a time the floor at 0 cannot hide a wrong cost: the dearest
            // takes 22 and leaves 13 of 35.
            EXPECT_EQ(RemainingTacticPoints(Edit(0, {t})), kTacticBudget - cost);
            ++t;
        }
    }
    // Fails when the table above has a tactic too many or too few.
    EXPECT_EQ(t, kEditorTacticCount);
}

TEST_F(NewOfficerRules, EachTypeCodeRollsItsHiddenValuesOverTheirWholeRanges) {
    struct Case {
        int type;
        int aLow, aHigh, bLow, bHigh;
    };
    const Case cases[] = {{0, 11, 15, 11, 15},
                          {1, 11, 15, 0, 5},
                          {2, 6, 10, 6, 10},
                          {3, 6, 10, 11, 15},
                          {4, 0, 5, 11, 15}};
    CTourokuPersonData officer;
    officer.InitAsRegistered(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        officer.SetTypeCode(c.type);
        // The start values lie outside the possible ranges, so the first roll replaces all four.
        int aLow = 99, aHigh = -1, bLow = 99, bHigh = -1;
        // A range holds at most six values, so 300 rolls practically make sure that both its ends
        // turn up. A range that is too wide shows as well, since the extremes are compared
        // exactly.
        for (int i = 0; i < 300; ++i) {
            RollHiddenValues(officer);
            aLow = std::min(aLow, officer.GetParam(93));
            aHigh = std::max(aHigh, officer.GetParam(93));
            bLow = std::min(bLow, officer.GetParam(94));
            bHigh = std::max(bHigh, officer.GetParam(94));
        }
        EXPECT_EQ(std::make_tuple(aLow, aHigh, bLow, bHigh),
                  std::make_tuple(c.aLow, c.aHigh, c.bLow, c.bHigh));
    }
    // Code 5 has no ranges, so the honour and ambition set here must survive the call. They are
    // read back as parameters 93 and 94, which are the same two values.
    officer.SetTypeCode(5);
    officer.SetHonour(3);
    officer.SetAmbition(4);
    // The comparison relies on game_grand() showing the generator's state without moving it on. A
    // draw inside RollHiddenValues() would change that state.
    const int seed = game_grand();
    RollHiddenValues(officer);
    EXPECT_EQ(std::make_pair(officer.GetParam(93), officer.GetParam(94)), std::make_pair(3, 4));
    EXPECT_EQ(game_grand(), seed) << "no draw for another type code";
}

TEST_F(NewOfficerRules, ANewOfficerTakesTheDefaultsAndTheFirstFreeFace) {
    struct Case {
        std::vector<int> faces;
        int face;
    };
    std::vector<int> every;
    for (int f = 686; f < 786; ++f) {
        every.push_back(f);
    }
    // The search runs upward from 686 and stops at the first gap, so 686, 687 and 689 in use give
    // 688. Faces 10 and 800 lie outside 686..785 and block nothing. With the whole hundred taken
    // the officer gets 686 again, so a face can be shared.
    const Case cases[] = {{{}, 686}, {{686, 687, 689}, 688}, {{687, 10, 800}, 686}, {every, 686}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        ResetTourokuPersons();
        for (std::size_t i = 0; i < c.faces.size(); ++i) {
            Officer(static_cast<int>(i), -1, c.faces[i]);
        }
        CTourokuPersonData officer;
        // This officer is a local object, not a registered place, so the faces in use come from
        // Officer() above. Its name, biography and sex are filled first; otherwise empty results
        // would not prove that the defaults cleared them.
        officer.InitAsRegistered(99);
        officer.SetFamilyNameText("x");
        officer.ReadBiography("old");
        officer.SetFemale(true);
        officer.SetTypeCode(1);
        SetNewOfficerDefaults(officer);
        EXPECT_EQ(officer.GetFace(), c.face);
        EXPECT_EQ(officer.GetBirthYear(), 150);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(officer.GetBaseAbility(k), 50);
        }
        EXPECT_STREQ(officer.FamilyName(), "");
        EXPECT_STREQ(officer.Biography(), "");
        EXPECT_FALSE(officer.IsFemale());
        // Among the five type codes with ranges, these two bounds fit code 1 alone: 11 to 15 for
        // parameter 93 and 0 to 5 for 94.
        EXPECT_GE(officer.GetParam(93), 11);
        EXPECT_LE(officer.GetParam(94), 5);
    }
}

TEST_F(NewOfficerRules, OnlyWholeBig5CharactersMakeANameThatRegisters) {
    struct Case {
        std::string text;
        bool whole;
    };
    // Text is judged in pairs: a lead byte from 0xA2 to 0xF9, then a trail byte from 0x40 to 0x7E
    // or 0xA1 to 0xFE. Empty text has no broken pair and passes. The literals ending in a letter a
    // are split, because a hex escape would otherwise take that letter as a further digit.
    const Case cases[] = {
        {"", true},
        {"\xa4\xa4\xa4\xe5", true},  // 中文
        {"\xf9\xfe\xa2\x40", true},  // the edges of lead and trail bytes
        {"\xa4\xa4\xa4", false},     // 中 and a lone lead byte
        {"\xa4\xa4"
         "a",
         false},              // 中a
        {"\xa4\x20", false},  // no trail byte
        {"\xa4\x7f", false},
        {"\xa4\xa0", false},
        {"\xa4\xff", false},
        {"\xa1\x40", false},  // a lead byte below 0xA2
        {"\xfa\x40", false},
        {"ab", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(IsDoubleByteText(c.text), c.whole);
    }
    struct Names {
        const char* family;
        const char* given;
        const char* style;
        bool registers;
    };
    // Family and given name must both be present, although the empty text counts as whole. The
    // style may stay empty, but once filled it has to consist of whole characters too.
    const Names names[] = {
        {"\xa4\xa4", "\xa4\xe5", "", true},
        {"\xa4\xa4", "\xa4\xe5", "ab", false},
        {"", "\xa4\xe5", "", false},
        {"\xa4\xa4", "", "", false},
        {"\xa4\xa4"
         "a",
         "\xa4\xe5", "", false},
    };
    for (const Names& n : names) {
        SCOPED_TRACE(testing::PrintToString(std::string(n.family) + "|" + n.given + "|" + n.style));
        CTourokuPersonData officer;
        officer.InitAsRegistered(1);
        officer.SetFamilyNameText(n.family);
        officer.SetGivenNameText(n.given);
        officer.SetCourtesyNameText(n.style);
        EXPECT_EQ(CanRegisterNames(officer), n.registers);
    }
}

TEST_F(NewOfficerRules, RegisteringSetsTheCategoriesByTheKnownTactics) {
    struct Case {
        const char* name;
        std::vector<int> tactics;
        int unlimited;
        // Per category: the lowest experience (-1: 0), and the aptitude.
        std::vector<int> low;
        std::vector<bool> aptitude;
    };
    const std::vector<int> none(9, -1);
    const std::vector<bool> no(9, false);
    const std::vector<bool> yes(9, true);
    // One known tactic in a category gives 200 to 299 experience and two give 400 to 499 with the
    // aptitude. Knowing none gives 500 to 599 and the aptitude everywhere, and one in each of the
    // nine categories gives the aptitude everywhere at 200. The unlimited flag overrides the
    // count: 900 to 949 for the whole row, whatever is known.
    const Case cases[] = {
        {"two of one category",
         {0, 2},
         0,
         {400, -1, -1, -1, -1, -1, -1, -1, -1},
         {true, false, false, false, false, false, false, false, false}},
        {"one each of two", {3, 27}, 0, {-1, 200, -1, -1, -1, -1, -1, -1, 200}, no},
        {"none", {}, 0, std::vector<int>(9, 500), yes},
        {"every category", {0, 3, 6, 9, 12, 15, 19, 23, 27}, 0, std::vector<int>(9, 200), yes},
        {"unlimited", {2}, 1, std::vector<int>(9, 900), yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Experience and grade have a random part, so the bounds are tried with several seeds.
        // Places and seed are reset in each round, which keeps the rounds independent.
        for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
            ResetTourokuPersons();
            game_srand(seed);
            SetEditorUnlimitedFlag(c.unlimited);
            Edit(4, c.tactics);
            RegisterOfficer();
            const CTourokuPersonData& record = *GetTourokuPersonData(4);
            const CPersonData& person = *GetPersonData(704);
            EXPECT_EQ(record.GetStatus(), kStatusWaiting);
            EXPECT_EQ(person.GetStatus(), kStatusWaiting);
            EXPECT_STREQ(person.GivenName(), "\xa4\xe5");
            for (int k = 0; k < 9; ++k) {
                SCOPED_TRACE(k);
                const int exp = record.GetCategoryExp(k);
                const int low = c.low[static_cast<std::size_t>(k)];
                // A category without experience must be exactly 0, with no random part added.
                if (low < 0) {
                    EXPECT_EQ(exp, 0);
                } else {
                    EXPECT_GE(exp, low);
                    EXPECT_LT(exp, low + (c.unlimited != 0 ? 50 : 100));
                }
                EXPECT_EQ(record.HasCategoryTalent(k), c.aptitude[static_cast<std::size_t>(k)]);
                // Registering must also bring the values to the person, not just to the record at
                // place 4.
                EXPECT_EQ(person.GetCategoryExp(k), exp);
            }
            const int grade = record.GetParam(86);
            if (c.unlimited != 0) {
                EXPECT_EQ(grade, 7);
            } else {
                EXPECT_GE(grade, 4);
                EXPECT_LE(grade, 7);
            }
        }
    }
}

class PresetOfficers : public NewOfficerRules {
protected:
    // The override replaces the base SetUp(), so it is called by hand, and first, so that the
    // persons join a prepared state.
    void SetUp() override {
        NewOfficerRules::SetUp();
        // The scenario persons of the two sets and their partners.
        Person(10, 665);
        // Persons 10 and 12 carry the keys of the predefined officers, 11 and 13 those of their
        // partners. The expected related person is the partner's number, 11 or 13, not its key.
        Person(11, 45);
        Person(12, 664);
        Person(13, 4);
    }
    void Person(int n, int key) {
        CPersonData* person = world_.AddPerson(n, 3);
        person->SetKey(key);
        person->SetBirthYear(175);
    }
};

TEST_F(PresetOfficers, TheAccessTextsRegisterThePredefinedOfficerWhileTheirPersonExists) {
    struct Case {
        const char* name;
        int fourth, family, given;  // StartupText indices; -1 keeps the edited name
        bool missingPerson;
        int keyInUse;
        int key;  // the registered key; -1: the edited officer's own
        int related;
    };
    // A set opens by its fourth name or by family and given name together; mixing names of two
    // sets opens neither. An opened set is passed over when no person has its key or a registered
    // officer already uses it. If no set remains, the edited officer is registered as an ordinary
    // one.
    const Case cases[] = {
        {"first set by its fourth name", 39, -1, -1, false, -1, 665, 11},
        {"first set by its names", -1, 40, 41, false, -1, 665, 11},
        {"second set, first given name", -1, 43, 44, false, -1, 664, 13},
        {"second set, second given name", -1, 43, 45, false, -1, 664, 13},
        {"second set by its fourth name", 42, -1, -1, false, -1, 664, 13},
        {"names of two sets", -1, 40, 44, false, -1, -1, -1},
        {"no person of the key", 39, -1, -1, true, -1, -1, -1},
        // The first set's person is missing: the second set the names open
        // is offered instead.
        {"no person of the first key, names of the second", 39, 43, 44, true, -1, 664, 13},
        {"already registered", 39, -1, -1, false, 665, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetTourokuPersons();
        windows_.windows.clear();
        // The persons live on from case to case, so the key is put back to 665 whenever the case
        // does not remove it. With 900 a search for 665 finds nobody.
        GetPersonData(10)->SetKey(c.missingPerson ? 900 : 665);
        if (c.keyInUse >= 0) {
            Officer(9).SetKey(c.keyInUse);
        }
        CTourokuPersonData& edited = Edit(2, {0});
        if (c.fourth >= 0) {
            edited.SetExtraNameText(std::string(StartupText(c.fourth)).c_str());
        }
        if (c.family >= 0) {
            edited.SetFamilyNameText(std::string(StartupText(c.family)).c_str());
            edited.SetGivenNameText(std::string(StartupText(c.given)).c_str());
        }
        // Read before registering, since a predefined officer brings a different key.
        const int ownKey = edited.GetKey();
        RegisterOfficer();
        const CTourokuPersonData& record = *GetTourokuPersonData(2);
        const CPersonData& person = *GetPersonData(702);
        EXPECT_EQ(record.GetStatus(), kStatusWaiting);
        if (c.key >= 0) {
            // Birth year 175 comes from the scenario person and replaces the edited 170, so it
            // tells a taken-over officer from one that merely received the key.
            EXPECT_EQ(record.GetKey(), c.key);
            EXPECT_EQ(person.GetKey(), c.key);
            EXPECT_EQ(record.GetTypeCode(), 1);
            EXPECT_EQ(record.GetRelatedPerson(), c.related);
            EXPECT_EQ(record.GetBirthYear(), 175);
            // The count is asserted because the next line would otherwise read an element that may
            // not exist.
            ASSERT_EQ(windows_.windows.size(), 1u);
            EXPECT_EQ(windows_.windows[0].values, (std::vector<int>{146, 27}));
        } else {
            EXPECT_EQ(record.GetKey(), ownKey);
            EXPECT_EQ(record.GetBirthYear(), 170);
            EXPECT_TRUE(windows_.windows.empty());
        }
    }
}

}  // namespace

namespace {

// The registered-officer file written with parent links that form a ring
// (700 -> 701 -> 700) and children below it, then read back as a new
// game's start reads it.
class DamagedOfficerFile : public PresetOfficers {
protected:
    void SetUp() override {
        PresetOfficers::SetUp();
        // The links: 700 and 702 are children of 701, 701 is a child of 700, and 703 is a child of
        // 702. Going down from either ring member therefore reaches all four officers and comes
        // back to the start.
        Officer(0, 701);
        Officer(1, 700);
        Officer(2, 701);
        Officer(3, 702);
        ASSERT_TRUE(SaveTourokuPersonFile());
        ResetTourokuPersons();
        ASSERT_EQ(LoadTourokuPersonFile(), TourokuFileLoad::kLoaded);
        // The ring must survive saving and loading. If loading cut it, the tests below would pass
        // without meeting the case they are for.
        ASSERT_EQ(GetPersonData(700)->GetParentNumber(), 701);
        ASSERT_EQ(GetPersonData(701)->GetParentNumber(), 700);
    }

    static std::vector<int> BondGroups() {
        std::vector<int> groups;
        for (int n = 700; n < 704; ++n) {
            groups.push_back(GetPersonData(n)->GetBondGroup());
            // The group is held in the record and in the person, and a pass has to change both.
            EXPECT_EQ(GetTourokuPersonData(n - 700)->GetBondGroup(), groups.back()) << n;
        }
        return groups;
    }

    // The order matters: the folder exists before its path goes into the environment, and the disk
    // before it is installed as a service. All stand ready before SetUp() saves the file.
    fixtures::ScratchFolder scratch_;
    fixtures::ScopedEnv documents_{"XDG_DOCUMENTS_DIR", scratch_.path().string()};
    fixtures::FixedDiskSpace disk_{1u << 30};
    platform::ScopedService<platform::IDiskSpace> useDisk_{disk_};
};

// The group goes down the line, a generation at a time; the ring's head
// is in its own line (two generations down from 700), and each officer
// takes the group once.
TEST_F(DamagedOfficerFile, RegisteringInsideTheRingPassesItsBondGroupToEachOfficerOnce) {
    CTourokuPersonData& edited = Edit(0, {0});
    // Edit() starts a fresh officer, so the link to 701 is set again; without it, registering
    // place 0 would open the ring.
    edited.SetParentNumber(701);
    edited.SetBondGroup(42);
    RegisterOfficer();
    EXPECT_EQ(BondGroups(), (std::vector<int>{42, 42, 42, 42}));

    struct Pass {
        int group;
        int from;
    };
    // From 701 the first generation is 700 and 702, the second 701 and 703. From 700 it is 701,
    // then 700 and 702, then 703. Without a memory of who has taken the group, the pass would go
    // round forever.
    for (const Pass pass : {Pass{9, 701}, Pass{5, 700}}) {
        std::vector<int> takers = PassBondGroupToRegisteredOfficers(pass.group, pass.from);
        // The order within a generation is left open. Sorting keeps duplicates, so an officer that
        // took the group twice would still make the comparison fail.
        std::sort(takers.begin(), takers.end());
        EXPECT_EQ(takers, (std::vector<int>{700, 701, 702, 703})) << pass.from;
        EXPECT_EQ(BondGroups(), std::vector<int>(4, pass.group)) << pass.from;
    }
}

TEST_F(DamagedOfficerFile, APredefinedOfficerInTheRingDetachesItsChildren) {
    CTourokuPersonData& edited = Edit(0, {0});
    // This fourth name opens the first predefined set, so place 0 becomes a different person and
    // can no longer be the parent of 701.
    edited.SetExtraNameText(std::string(StartupText(39)).c_str());
    RegisterOfficer();
    ASSERT_EQ(GetPersonData(700)->GetKey(), 665);
    // 701 lost its parent and leads a group of its own, which its children
    // take.
    EXPECT_EQ(GetPersonData(701)->GetParentNumber(), -1);
    EXPECT_EQ(GetTourokuPersonData(1)->GetParentNumber(), -1);
    // Place 0 is left out of the comparison, since it now holds the predefined officer. 702 and
    // 703 follow 701, one directly and one through 702.
    const std::vector<int> groups = BondGroups();
    EXPECT_EQ(std::vector<int>(groups.begin() + 1, groups.end()),
              (std::vector<int>{701, 701, 701}));

    // The same step one level lower: 702 loses its parent 701 and leads group 702, and its child
    // 703 takes that group.
    DetachRegisteredOfficersFrom(701);
    EXPECT_EQ(BondGroups()[2], 702);
    EXPECT_EQ(BondGroups()[3], 702);
}

}  // namespace
