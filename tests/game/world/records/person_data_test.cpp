/*
 * Checks a person record against the world around it: its scenario and save byte forms, its name
 * texts, and the answers it works out from other records. The fixture refreshes the shared record
 * tables before each test and fills person 42, who sits in unit 17 and has force 2 as his home.
 * The byte tests write a record out, load the bytes and compare the results. The other tests
 * mostly change global records fetched by number and then question the person, so the steps inside
 * one test build on each other.
 */
#include "game/world/records/person_data.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/name_text.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/touroku_person_data.h"
#include "tests/fixtures/record_writers.h"
#include "tests/game/world/records_round_trip.h"

namespace {

using records_test::Big5;
using records_test::FreshWorld;
using records_test::MakePerson;
using records_test::MakeUnit;

class PersonDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshWorld();
        person = MakePerson(42);
        person->SetNameIds(710, 12, 13, 900);
        person->SetFace(321);
        person->SetKey(42);
        person->SetDebutYear(180);
        person->SetBirthYear(161);
        person->SetStatusYear(190);
        person->SetBaseAbility(0, 81);
        person->SetBaseAbility(1, 97);
        person->SetBaseAbility(2, 45);
        person->SetBaseAbility(3, 30);
        person->SetShakuiIndex(12);
        person->SetGrade(3);
        person->SetInjury(5);
        person->SetBondGroup(7);
        person->SetParentNumber(900);  // names no person, kept as read
        person->SetAffinity(75);
        person->SetHonour(15);
        person->SetAmbition(9);
        person->SetPersonality(2);
        person->SetCountdown(200);
        person->SetCategoryExp(0, 1000);
        person->SetCategoryExp(8, 17);
        person->SetOwnTacticIndex(31);
        person->SetEmblem(185);
        // Forces 0 and 49 are the two ends of the loyalty table, which takes the 50 bytes from
        // offset 56 to 105 of the save record.
        person->SetLoyaltyByte(0, 255);
        person->SetLoyaltyByte(49, 3);
        person->Tactics().Set(0, true);
        person->Tactics().Set(40, true);
        // These flags set bits 16 to 20 to ones, where the saved word carries the unit position.
        // With position 4 set afterwards the word must come out as 0x00045009, so leftover ones
        // would show.
        person->SetFlags(0x001F5009);
        person->SetUnitPosition(4);
        CUnitData* unit = MakeUnit(17);
        // Joining the unit is what gives the person his location; the byte tests expect it back as
        // unit 17.
        unit->AddOfficer(person);
        force = GetForceData(2);
        force->SetIndex(2);
        force->SetLeader(MakePerson(1));
        person->SetHomeForce(force);
    }

    CPersonData* person = nullptr;
    CForceData* force = nullptr;
};

TEST_F(PersonDataTest, ScenarioRecordRoundTripsByteExact) {
    const std::vector<uint8_t> bytes = fixtures::PersonScenarioRecord(*person);
    ASSERT_EQ(bytes.size(), 134u);
    // A loose object outside the person table, cleared first so that each value compared below
    // comes from the bytes.
    CPersonData loaded;
    loaded.Clear();
    records_test::LoadScenarioForm(loaded, bytes, 42);
    EXPECT_EQ(fixtures::PersonScenarioRecord(loaded), bytes);
    EXPECT_EQ(loaded.GetLocation(), GetUnitData(17));
    EXPECT_EQ(loaded.GetBirthYear(), 161);
    EXPECT_EQ(loaded.GetUnitPosition(), 4);
}

TEST_F(PersonDataTest, SaveRecordRoundTripsByteExact) {
    const std::vector<uint8_t> bytes = records_test::SaveForm(*person, 112);
    // The bytes of person 42 go into a different slot, so a field that loading skips cannot match
    // by still holding its old value.
    CPersonData& reloaded = *GetPersonData(43);
    reloaded.Clear();
    records_test::LoadSaveForm(reloaded, bytes, 42);
    EXPECT_EQ(records_test::SaveForm(reloaded, 112), bytes);
    EXPECT_EQ(reloaded.GetHomeForce(), force);
    EXPECT_EQ(reloaded.GetCountdown(), 200);
    EXPECT_EQ(reloaded.GetParentNumber(), 900);
    EXPECT_EQ(reloaded.GetLocation(), GetUnitData(17));
}

// Pins the layout itself, which a round trip cannot do: a writer and a reader that moved a field
// together would still agree. Years are stored as one byte counted from 130, so 180 becomes 50.
// Ability 0 comes after abilities 1 to 3, at offset 49. Tactics are a bit mask from offset 106, so
// tactic 40 is bit 0 of byte 106 + 5 = 111.
TEST_F(PersonDataTest, SaveRecordPutsEachFieldAtItsOffset) {
    const std::vector<uint8_t> bytes = records_test::SaveForm(*person, 112);
    // The packed word 0xF93C8352 reads from its lowest hex digit up: personality 2, injury 5,
    // grade 3, countdown 0xC8 = 200, status 3, ambition 9, honour 15.
    records_test::ExpectStoredFields(bytes,
                                     {
                                         {0, 4, 0x00045009},  // flags, unit position 4
                                         {4, 4, 0xF93C8352},  // personality, injury, grade,
                                                              // countdown, status, ambition, honour
                                         {8, 2, 710},         // family-name id
                                         {10, 2, 12},         // given-name id
                                         {12, 2, 13},         // courtesy-name id
                                         {14, 2, 900},        // extra-name id
                                         {16, 2, 42},         // key
                                         {18, 2, 321},        // face
                                         {20, 2, 7},          // bond group
                                         {22, 2, 900},        // parent
                                         {24, 2, 250 + 17},   // location: field unit 17
                                         {26, 2, 1000},       // experience of category 0
                                         {26 + 16, 2, 17},    // experience of category 8
                                         {44, 1, 50},         // debut year 180
                                         {45, 1, 31},         // birth year 161
                                         {46, 1, 97},         // war
                                         {47, 1, 45},         // intelligence
                                         {48, 1, 30},         // politics
                                         {49, 1, 81},         // leadership
                                         {50, 1, 75},         // affinity
                                         {51, 1, 60},         // status year 190
                                         {52, 1, 12},         // noble rank
                                         {53, 1, 2},          // home force
                                         {54, 1, 31},         // own tactic
                                         {55, 1, 185},        // emblem
                                         {56, 1, 255},        // loyalty toward force 0
                                         {56 + 49, 1, 3},     // loyalty toward force 49
                                         {106, 1, 0x01},      // tactic 0
                                         {111, 1, 0x01},      // tactic 40
                                     });
}

TEST_F(PersonDataTest, EmptyRecordSavesStatusTenAndReadsBackEmpty) {
    CPersonData& empty = *GetPersonData(300);
    empty.SetIndex(300);
    const std::vector<uint8_t> bytes = records_test::SaveForm(empty, 112);
    // Byte 6 holds bits 16 to 23 of the packed word at offset 4, and the status is its upper half.
    // An empty person is written there as 10.
    EXPECT_EQ((bytes[6] >> 4) & 0xF, 10);
    CPersonData& reloaded = *GetPersonData(301);
    // Gives the target a real status, so the load has to overwrite it with the empty one.
    reloaded.SetStatus(CPersonData::kStatusOfficer);
    records_test::LoadSaveForm(reloaded, bytes, 301);
    EXPECT_EQ(reloaded.GetStatus(), CPersonData::kStatusEmpty);
    EXPECT_FALSE(reloaded.IsValid());
}

// Pairs the last accepted number with the first refused one where both are listed: noble rank 75
// and 76, status 9 and 10, bond group 999 and 1000, parent 1030 and 1031. A refused number reads
// as -1 and does not stop the rest of the record from loading.
TEST_F(PersonDataTest, ScenarioNumbersOutsideTheirRangesReadAsNone) {
    struct Case {
        size_t offset;
        uint16_t stored;
        int (CPersonData::*get)() const;
        int expected;
    };
    const Case cases[] = {
        {38, 75, &CPersonData::GetShakuiIndex, 75},
        {38, 76, &CPersonData::GetShakuiIndex, -1},
        {38, 77, &CPersonData::GetShakuiIndex, -1},
        {28, 9, &CPersonData::GetStatus, 9},
        {28, 10, &CPersonData::GetStatus, -1},
        {44, 999, &CPersonData::GetBondGroup, 999},
        {44, 1000, &CPersonData::GetBondGroup, -1},
        {46, 1030, &CPersonData::GetParentNumber, 1030},
        {46, 1031, &CPersonData::GetParentNumber, -1},
        {74, 41, &CPersonData::GetOwnTacticIndex, -1},
        {76, 0xFFFF, &CPersonData::GetEmblem, -1},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of the good record, so just one field differs from
        // it.
        std::vector<uint8_t> bytes = fixtures::PersonScenarioRecord(*person);
        // Numbers are stored low byte first: 1030 is 0x0406, so offset 46 gets 06 and offset 47
        // gets 04.
        bytes[c.offset] = static_cast<uint8_t>(c.stored);
        bytes[c.offset + 1] = static_cast<uint8_t>(c.stored >> 8);
        CPersonData loaded;
        loaded.Clear();
        records_test::LoadScenarioForm(loaded, bytes, 42);
        EXPECT_EQ((loaded.*c.get)(), c.expected) << "offset " << c.offset << " value " << c.stored;
    }
}

TEST_F(PersonDataTest, RegisteredIdsKeepTheirTextsAndLargeIdsEmptyThem) {
    // Both texts are set before the refresh, so the test can tell a text that is kept from one
    // that is emptied.
    person->SetFamilyNameText(Big5("劉").c_str());
    person->SetExtraNameText("abc");
    person->RefreshFamilyName();  // id 710: a registered officer's own text
    person->RefreshExtraName();   // id 900: no such name
    EXPECT_EQ(person->FamilyName(), Big5("劉"));
    EXPECT_STREQ(person->ExtraName(), "");
    EXPECT_TRUE(person->IsFamilyLiu());
}

TEST_F(PersonDataTest, NameSettersNeverWritePastTheirFields) {
    // Four double-byte characters do not fit a five-byte field: two stay.
    const std::string text = Big5("松柏青山") + std::string("\0next", 5);
    // The setter returns the place after the source's terminator even when the text is cut: four
    // characters of two bytes and the zero make 9. A caller can thus step through texts packed one
    // after another.
    const char* after = person->SetFamilyNameText(text.c_str());
    EXPECT_EQ(person->FamilyName(), Big5("松柏"));
    EXPECT_EQ(after, text.c_str() + 9);
    EXPECT_STREQ(after, "next");
    // A double-byte character that would straddle the end is left out.
    person->SetGivenNameText(Big5("a松柏").c_str());
    // Four text bytes fit before the terminator. Here the second double-byte character would need
    // bytes 3 and 4, and byte 4 belongs to the terminator, so it is dropped whole.
    EXPECT_EQ(person->GivenName(), Big5("a松"));
    person->SetCourtesyNameText(Big5("abc松").c_str());
    EXPECT_STREQ(person->CourtesyName(), "abc");
    person->SetExtraNameText("0123456789ABCDEF");
    // The extra name has a larger field of 11 bytes, which leaves room for ten characters.
    EXPECT_STREQ(person->ExtraName(), "0123456789");
}

// With a field of 4 bytes, three are left for text. In "ab" plus a double-byte character the lead
// byte would fall on index 2 and its partner on the terminator, so only "ab" stays. A source that
// itself ends on a lone lead byte loses that byte too.
TEST(NameText, ACutTextNeverEndsOnALeadByte) {
    char field[4];
    const struct {
        std::string text;
        std::string kept;
    } cases[] = {
        {"abc", "abc"}, {"abcd", "abc"}, {Big5("ab松"), "ab"}, {Big5("a松"), Big5("a松")},
        {"a\x81", "a"}, {"", ""},
    };
    for (const auto& c : cases) {
        // Fills the field with a non-zero byte, so the zero found at its end must have been
        // written by the copy, even for an empty text.
        std::memset(field, 0x55, sizeof field);
        CopyNameText(field, sizeof field, c.text.c_str());
        EXPECT_EQ(field, c.kept) << c.text;
        EXPECT_EQ(field[sizeof field - 1], '\0');
    }
}

TEST_F(PersonDataTest, RegisteredTextsRoundTripAndAreTerminatedOnLoading) {
    CPersonData& slot = *MakePerson(705);
    slot.SetFamilyNameText(Big5("林").c_str());
    slot.SetGivenNameText(Big5("森").c_str());
    slot.SetExtraNameText(Big5("東山").c_str());
    SetRegisteredBiography(5, "A short life.");
    // The block of 178 bytes is three names of 5 bytes, the extra name of 11 and the biography of
    // 152.
    std::vector<uint8_t> bytes(178);
    CByteCursor writer(bytes.data(), bytes.size());
    slot.SaveRegisteredTexts(writer);
    // The cursor must be used up exactly; a shorter write would leave the end of the block unset
    // and shift whatever is stored behind it.
    ASSERT_EQ(writer.Remaining(), 0u);

    // Biographies are kept outside the person, by registered number: person 705 has biography 5.
    // Clearing them proves that the text checked below came from the bytes.
    ClearRegisteredBiographies();
    CPersonData& other = *MakePerson(705);
    CByteCursor reader(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    other.LoadRegisteredTexts(reader);
    EXPECT_EQ(other.FamilyName(), Big5("林"));
    EXPECT_STREQ(RegisteredBiography(5), "A short life.");
    std::vector<uint8_t> again(178);
    CByteCursor rewriter(again.data(), again.size());
    other.SaveRegisteredTexts(rewriter);
    // Comparing the whole block also covers the given and courtesy names, which are not checked
    // one by one here.
    EXPECT_EQ(again, bytes);

    // Texts that fill their whole fields are cut at the field's last byte.
    std::vector<uint8_t> full(178, 'x');
    CByteCursor fullReader(static_cast<const uint8_t*>(full.data()), full.size());
    other.LoadRegisteredTexts(fullReader);
    EXPECT_STREQ(other.FamilyName(), "xxxx");
    EXPECT_STREQ(other.ExtraName(), "xxxxxxxxxx");
    EXPECT_EQ(std::strlen(RegisteredBiography(5)), 151u);

    // A double-byte character cut by the field's end is dropped whole, not
    // left as a lone lead byte.
    std::vector<uint8_t> cut(178, 0);
    const std::string family = Big5("a松柏");  // 5 bytes: the second character is cut
    std::memcpy(cut.data(), family.data(), 5);
    const std::string extra = Big5("abcdefghi松");  // 11 bytes
    // Offset 15 is the extra name, behind the three names of 5 bytes. The double-byte character
    // sits on bytes 9 and 10 of the field; the terminator takes byte 10, so byte 9 must go as
    // well.
    std::memcpy(cut.data() + 15, extra.data(), 11);
    CByteCursor cutReader(static_cast<const uint8_t*>(cut.data()), cut.size());
    other.LoadRegisteredTexts(cutReader);
    EXPECT_EQ(other.FamilyName(), Big5("a松"));
    EXPECT_STREQ(other.ExtraName(), "abcdefghi");
}

TEST_F(PersonDataTest, ForceFollowsTheUnitOrTheHomeForceOfACaptive) {
    CUnitData* unit = GetUnitData(17);
    unit->SetForce(force);
    EXPECT_EQ(person->GetForce(), force);
    EXPECT_EQ(person->GetTopForce(), force);
    // A captive still sits in the unit that holds him, so his force is taken from his home force
    // and not from that unit.
    person->SetStatus(CPersonData::kStatusCaptive);
    CForceData* home = GetForceData(8);
    home->SetIndex(8);
    home->SetLeader(MakePerson(2));
    person->SetHomeForce(home);
    EXPECT_EQ(person->GetForce(), home);
    // A free person has no force, although he is still in unit 17 and still has a home force.
    person->SetStatus(CPersonData::kStatusFree);
    EXPECT_EQ(person->GetForce(), nullptr);
}

// The second argument chooses how the mask is read. For mask 15 modes 1 and 2 give opposite
// answers, and so do modes 4 and 5.
TEST_F(PersonDataTest, StatusMaskModes) {
    person->SetStatus(CPersonData::kStatusStrategist);
    EXPECT_TRUE(person->TestStatusMask(15, 1));
    EXPECT_FALSE(person->TestStatusMask(15, 2));
    EXPECT_TRUE(person->TestStatusMask(4, 2));
    EXPECT_TRUE(person->TestStatusMask(1, 3));
    EXPECT_TRUE(person->TestStatusMask(15, 4));
    EXPECT_FALSE(person->TestStatusMask(15, 5));
    // Status 12 lies above 9, the highest a scenario record may hold, and fails mode 3 even with
    // all sixteen mask bits set.
    person->SetStatus(12);
    EXPECT_FALSE(person->TestStatusMask(0xFFFF, 3));
}

}  // namespace

namespace {

TEST_F(PersonDataTest, ServiceAgeAndKindOneGames) {
    // Days are counted from the year 130 with 360 days to a year.
    GetGameState().currentDay = (250 - 130) * 360;  // year 250
    const struct {
        int birth;
        bool ofAge;
    } cases[] = {{237, false}, {236, true}, {161, true}, {160, false}};
    for (const auto& c : cases) {
        person->SetBirthYear(c.birth);
        EXPECT_EQ(person->IsOfServiceAge(), c.ofAge) << c.birth;
    }
    // The loop leaves the birth year at 160, which has just been refused as too old, so these
    // answers come from the scenario kind alone.
    GetScenarioInfo().scenarioKind = 1;
    EXPECT_TRUE(person->IsOfServiceAge());
    EXPECT_TRUE(person->IsNotTooOld());
}

TEST_F(PersonDataTest, UnitRowNeedsAMilitaryOrderAndARealFormation) {
    CUnitData* unit = GetUnitData(17);
    person->SetUnitPosition(7);
    // Without a military order the formation is not consulted and position 7 gives row 3. With
    // order 38 and formation 3 the same position gives row 2.
    EXPECT_EQ(person->GetUnitRow(), 3);
    unit->SetOrderType(38, false);
    unit->SetFormationIndex(3);
    EXPECT_EQ(person->GetUnitRow(), 2);
    // These formation numbers count as no real formation, so the row falls back to the 3 seen
    // before the order was given.
    for (int formation : {12, 27}) {
        unit->SetFormationIndex(formation);
        EXPECT_EQ(person->GetUnitRow(), 3) << formation;
    }
}

TEST_F(PersonDataTest, TheHealthClassOfEveryInjuryLevel) {
    // 0 good, 1..4 light, 5 and above heavy: a stored 8 shows as 7 does.
    const int expected[] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    for (int level = 0; level <= 9; ++level) {
        EXPECT_EQ(InjuryHealthClass(level), expected[level]) << level;
        person->SetInjury(level);
        // Compares with the injury read back, not with the level passed in, because the person
        // need not hold each level unchanged.
        EXPECT_EQ(person->GetHealthClass(), InjuryHealthClass(person->GetInjury())) << level;
    }
    // A negative level counts as good health and does not fall into another class.
    EXPECT_EQ(InjuryHealthClass(-3), 0);
}

TEST_F(PersonDataTest, Relatives) {
    GetGameState().currentDay = (200 - 130) * 360;
    CPersonData* father = MakePerson(50);
    CPersonData* elder = MakePerson(51);
    CPersonData* younger = MakePerson(52);
    father->SetBirthYear(150);
    elder->SetBirthYear(175);
    younger->SetBirthYear(180);
    // Family ties rest on the parent number alone. Nothing is set on the father, whose children
    // are counted from the records that name him.
    elder->SetParentNumber(50);
    younger->SetParentNumber(50);
    EXPECT_EQ(father->CountChildren(), 2);
    EXPECT_TRUE(father->IsParentOf(elder));
    EXPECT_TRUE(elder->IsChildOf(father));
    EXPECT_TRUE(elder->IsSiblingOf(younger));
    // Between siblings the earlier birth year is the senior one: 175 comes before 180.
    EXPECT_TRUE(elder->IsSeniorRelativeOf(younger));
    EXPECT_TRUE(younger->IsJuniorRelativeOf(elder));
    // Parent number 900 names nobody, so the fixture's person shares no parent with anyone here.
    EXPECT_FALSE(father->IsSiblingOf(person));
    EXPECT_EQ(elder->GetParent(), father);
}

}  // namespace

namespace {

TEST_F(PersonDataTest, NameColumnsSortByNameOrder) {
    person->SetNameOrder(12);
    EXPECT_EQ(person->GetSortValue(3), 12);
    EXPECT_EQ(person->GetSortCode(0), 5);
    EXPECT_EQ(person->GetSortDirection(90), 1);
    // A missing parent sorts by the largest int, which puts such persons last in ascending order.
    EXPECT_EQ(person->GetSortValue(90), 0x7FFFFFFF);  // parent 900 is nobody
    // Columns 16 and 18 need the unit to have a force: both give the name order of its leader,
    // person 1, and not the person's own 12.
    GetUnitData(17)->SetForce(force);
    GetPersonData(1)->SetNameOrder(3);
    EXPECT_EQ(person->GetSortValue(16), 3);
    EXPECT_EQ(person->GetSortValue(18), 3);
}

}  // namespace

namespace {

TEST_F(PersonDataTest, PlaceOfAPersonFollowsHisUnit) {
    CUnitData* unit = GetUnitData(17);
    unit->SetCenterSquare(8, 9);
    CIntPoint centre;
    person->GetCentre(centre);
    // A square is 5 units wide and its centre lies 2 units in: 8 * 5 + 2 = 42 and 9 * 5 + 2 = 47.
    EXPECT_EQ(centre, CIntPoint(42, 47));
    EXPECT_EQ(person->GetMapSquare(), GetSquareAtXY(8, 9));
    EXPECT_EQ(person->GetOrderType(), -1);

    CCityData* city = GetCityData(3);
    city->SetIndex(3);
    city->SetCenterSquare(1, 1);
    // Joining the garrison is enough to move the person: his centre, city and square now come from
    // city 3, with no separate step to leave unit 17.
    city->Garrison().AddOfficer(person);
    person->GetCentre(centre);
    EXPECT_EQ(centre, CIntPoint(7, 7));
    EXPECT_EQ(person->GetStationedCity(), city);
    EXPECT_EQ(person->GetMapSquare(), GetSquareAtXY(1, 1));
}

}  // namespace

namespace {

TEST(PersonRegisteredPlaces, EachPlaceLinksToItsRegisteredRecord) {
    // This test does not use the person fixture, so it has to refresh the shared tables itself.
    records_test::FreshWorld();
    const struct {
        int number;
        int record;  // -1: none
    } cases[] = {{0, -1}, {699, -1}, {700, 0}, {745, 45}, {799, 99}};
    for (const auto& c : cases) {
        CPersonData* person = GetPersonData(c.number);
        person->SetIndex(c.number);
        EXPECT_EQ(person->IsRegisteredSlot(), c.record >= 0) << c.number;
        EXPECT_EQ(person->GetRegisteredRecord(),
                  c.record >= 0 ? GetTourokuPersonData(c.record) : nullptr)
            << c.number;
    }
}

}  // namespace

namespace {

TEST_F(PersonDataTest, HomeForceGivesItsTopForceAndRuler) {
    CForceData* corps = GetForceData(6);
    corps->SetIndex(6);
    corps->SetLeader(MakePerson(3));
    corps->SetTopForce(force);
    person->SetHomeForce(corps);
    EXPECT_EQ(person->GetHomeTopForce(), force);
    // The ruler is the leader of the top force, person 1, and not person 3, who leads the corps
    // that is the home force.
    EXPECT_EQ(person->GetHomeRuler(), GetPersonData(1));
    // Without a home force both questions answer null, so callers must be ready for that.
    person->SetHomeForce(nullptr);
    EXPECT_EQ(person->GetHomeTopForce(), nullptr);
    EXPECT_EQ(person->GetHomeRuler(), nullptr);
}

// Forces are compared by their top force. The person's unit serves force 2 and the corps, force 6,
// stands under force 2, so the corps unit counts as his own side; force 9 has no such tie.
TEST_F(PersonDataTest, BelongingToTheForceOfARecord) {
    CForceData* corps = GetForceData(6);
    corps->SetIndex(6);
    corps->SetLeader(MakePerson(3));
    corps->SetTopForce(force);
    CForceData* stranger = GetForceData(9);
    stranger->SetIndex(9);
    stranger->SetLeader(MakePerson(4));
    GetUnitData(17)->SetForce(force);
    CUnitData* corpsUnit = MakeUnit(30);
    corpsUnit->SetForce(corps);
    CUnitData* strangerUnit = MakeUnit(31);
    strangerUnit->SetForce(stranger);
    EXPECT_TRUE(person->BelongsToForceOf(corpsUnit));
    EXPECT_FALSE(person->BelongsToForceOf(strangerUnit));
    EXPECT_FALSE(person->BelongsToForceOf(nullptr));
    corpsUnit->Clear();  // no longer valid
    // The force is set again after clearing, so the refusal below can only come from the unit no
    // longer being valid.
    corpsUnit->SetForce(corps);
    EXPECT_FALSE(person->BelongsToForceOf(corpsUnit));
}

TEST_F(PersonDataTest, ParentNameIsEmptyWithoutAParent) {
    EXPECT_EQ(person->ParentNameText(), "");  // parent number 900 names nobody
    CPersonData* father = MakePerson(50);
    father->SetFamilyNameText("Yew");
    father->SetGivenNameText("Pine");
    person->SetParentNumber(50);
    // The family and given names are joined with no space between them.
    EXPECT_EQ(person->ParentNameText(), "YewPine");
}

TEST_F(PersonDataTest, TacticsByRecord) {
    CHeihouData* tactic = GetHeihouData(7);
    // The index makes the record valid and also says which tactic it stands for: record 7 is
    // tactic 7, which the fixture's person does not know yet.
    tactic->SetIndex(7);
    ASSERT_TRUE(IsValidData(tactic));
    EXPECT_FALSE(person->KnowsTacticOf(tactic));
    person->SetTacticKnownByRecord(tactic, true);
    EXPECT_TRUE(person->KnowsTactic(7));
    EXPECT_TRUE(person->KnowsTacticOf(tactic));
    person->SetTacticKnownByRecord(tactic, false);
    EXPECT_FALSE(person->KnowsTactic(7));
    person->SetTacticKnownByRecord(nullptr, true);  // ignored
    // Asking about a null record is allowed and answers false, in step with the ignored write
    // above.
    EXPECT_FALSE(person->KnowsTacticOf(nullptr));
}

}  // namespace
