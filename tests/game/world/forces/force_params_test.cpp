/*
 * Checks the numbers and texts a force gives for its parameter codes, and the sort codes and
 * column descriptors that go with them. Many tests ask twice, through GetParam for the raw value
 * and through GetParamText for what is shown, because a raw marker such as kParamHidden and its
 * text are separate answers. What is revealed depends on whose force is asked, so the fixture
 * makes force 0 the player's before each of its tests. The last test builds its own small world
 * and compares soldier figures with the totals of the cities.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"
#include "tests/game/world/records_round_trip.h"

namespace {

using fixtures::kCampType;
using fixtures::SmallWorld;
using records_test::Big5;
using records_test::FreshWorld;
using records_test::MakePerson;

// Three rulers: the player's force 0, a computer force 1 and a computer
// force 2, each a top force with a named ruler.
class ForceParamsTest : public ::testing::Test {
protected:
    // Ruler numbers 10, 20 and 30 differ from force numbers 0, 1 and 2, so a code that answers
    // with one in place of the other is noticed. PushPlayerForce makes force 0 the player's, which
    // the alliance, relation and corps policy tests rely on.
    void SetUp() override {
        FreshWorld();
        player = MakeForce(0, 10, "林", "森");
        other = MakeForce(1, 20, "江", "河");
        third = MakeForce(2, 30, "石", "岩");
        GetGameState().PushPlayerForce(player);
    }

    // Fills the shared force record in place. Each Big5 string is a temporary that dies at the end
    // of its statement, so the name setters have to take the text during the call.
    static CForceData* MakeForce(int index, int ruler, const char* family, const char* given) {
        CForceData* force = GetForceData(index);
        force->SetIndex(index);
        CPersonData* person = MakePerson(ruler);
        person->SetStatus(CPersonData::kStatusRuler);
        person->SetFamilyNameText(Big5(family).c_str());
        person->SetGivenNameText(Big5(given).c_str());
        force->SetLeader(person);
        return force;
    }

    // The string starts empty, so a code that writes nothing yields "" and not the text of an
    // earlier call.
    static std::string Text(const CForceData* force, int code) {
        std::string text;
        force->GetParamText(text, code);
        return text;
    }

    CForceData* player = nullptr;
    CForceData* other = nullptr;
    CForceData* third = nullptr;
};

TEST_F(ForceParamsTest, Code8IsNoneButShowsTheRulersName) {
    // The raw value is a marker while the text still names the ruler, so one cannot be derived
    // from the other. Codes 7 and 9 both reflect ruler 20: as 20 itself, and as 780, which is 800
    // - 20, so that a lower number ranks higher.
    EXPECT_EQ(other->GetParam(8), kParamNone);
    EXPECT_EQ(Text(other, 8), Big5("江河"));
    EXPECT_EQ(other->GetParam(7), 20);
    EXPECT_EQ(other->GetParam(9), 780);
}

// The alliance figures of a force are the player's business only when the
// force is his own or allied to him.
TEST_F(ForceParamsTest, AllianceCodesAreHiddenUnlessMineOrAlliedToMe) {
    other->SetAlly(third);
    other->SetAllianceTerm(3);
    struct Case {
        int code;
        const char* hidden;
    };
    // The mask differs by code: four and five full-width asterisks, two bytes each in Big5, for
    // 131 and 132, but three plain ones for 134.
    const Case cases[] = {{131, "＊＊＊＊"}, {132, "＊＊＊＊＊"}, {134, "***"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(other->GetParam(c.code), kParamHidden);
        EXPECT_EQ(Text(other, c.code), Big5(c.hidden));
    }

    // With the player as ally the same codes open up. Code 131 gives his force number 0, and the
    // term of 3 set earlier outlives the change of ally and reads as 30.
    other->SetAlly(player);
    EXPECT_EQ(other->GetParam(131), 0);
    EXPECT_EQ(Text(other, 131), Big5("林森"));
    EXPECT_EQ(other->GetParam(134), 30);
    EXPECT_EQ(other->GetParam(132), CGameData::TypedIdSortKey(kNoTypedId));

    // The player's own force without an ally.
    EXPECT_EQ(player->GetParam(131), kParamNone);
    // Two markers are in use for a force without an ally: kParamNone for code 131,
    // kParamNotApplicable for 134. Neither is kParamHidden, since these are the player's own
    // figures.
    EXPECT_EQ(player->GetParam(134), kParamNotApplicable);
    EXPECT_EQ(Text(player, 131), "");
}

TEST_F(ForceParamsTest, HiddenComputerForceShowsAsterisksButKeepsItsBaseStanding) {
    other->SetInfoHidden(true);
    other->SetBaseStanding(321);
    other->SetFunds(5000);
    // Code 12, codes 15 to 22 and codes 159 to 174 make 25 hidden codes in all.
    std::vector<int> hidden = {12};
    for (int code = 15; code <= 22; ++code) {
        hidden.push_back(code);
    }
    for (int code = 159; code <= 174; ++code) {
        hidden.push_back(code);
    }
    for (int code : hidden) {
        SCOPED_TRACE(code);
        EXPECT_EQ(other->GetParam(code), kParamHidden);
        const std::string text = Text(other, code);
        // Without this check an empty text would pass the next comparison, as it equals a string
        // of zero asterisks.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text, std::string(text.size(), '*'));
    }
    EXPECT_EQ(other->GetParam(11), 321);
    EXPECT_EQ(Text(other, 11), "321");

    // The same force visible shows its figures.
    other->SetInfoHidden(false);
    EXPECT_EQ(other->GetParam(19), 5000);
    EXPECT_EQ(other->GetParam(15), 5000);
}

TEST_F(ForceParamsTest, Code2PutsHiddenForcesLastAndLowerRulersFirst) {
    player->SetStanding(100);
    other->SetStanding(100);
    third->SetStanding(0);
    // Equal standing: the lower-numbered ruler (10 before 20) sorts higher.
    EXPECT_GT(player->GetParam(2), other->GetParam(2));
    EXPECT_GT(other->GetParam(2), third->GetParam(2));
    // Standing plus one sits above the low 12 bits, which hold 800 minus the ruler's number:
    // standing 100 and ruler 20 give 101 * 4096 + 780 = 414476. The added one keeps a visible
    // force of standing 0 at 4096 or more, ahead of a hidden force, whose upper part is zero and
    // which is left with 780.
    EXPECT_EQ(other->GetParam(2), (101 << 12) | 780);

    other->SetInfoHidden(true);
    EXPECT_LT(other->GetParam(2), third->GetParam(2));
    EXPECT_EQ(other->GetParam(2), 780);

    // A corps answers with its top force's standing and ruler.
    CForceData* corps = GetForceData(7);
    corps->SetIndex(7);
    // The corps gets a ruler number of its own, 77, so an answer built from its own leader would
    // differ from the player's.
    corps->SetLeader(MakePerson(77));
    corps->SetTopForce(player);
    EXPECT_EQ(corps->GetParam(2), player->GetParam(2));

    // Columns 1 and 2 are sorted by code 154 and columns 0 and 4 by code 155, while code 12 is its
    // own sort code.
    EXPECT_EQ(other->GetSortCode(2), 154);
    EXPECT_EQ(other->GetSortCode(1), 154);
    EXPECT_EQ(other->GetSortCode(0), 155);
    EXPECT_EQ(other->GetSortCode(4), 155);
    EXPECT_EQ(other->GetSortCode(12), 12);
}

TEST_F(ForceParamsTest, StateTitleOrder) {
    struct Case {
        int title;
        int order;
    };
    // The order does not follow the title number: title 8 gives 0 while title 0 gives 19. No
    // title, -1, gives a marker and not an order.
    const Case cases[] = {
        {-1, kParamNotApplicable}, {9, 5}, {4, 4}, {8, 0}, {0, 19}, {3, 16}, {10, 15}, {19, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        other->SetKokugouIndex(c.title);
        for (int code : {3, 6, 149}) {
            EXPECT_EQ(other->GetParam(code), c.order) << "code " << code;
        }
    }
}

TEST_F(ForceParamsTest, RelationCodesTowardThePlayer) {
    // Index 0 is the player's force, so this is the feeling of force 1 toward him. Codes 80 and
    // 176 give the 39 itself; code 130 turns it into grade 1 with a word for its text.
    other->SetRelationByte(0, 39);
    EXPECT_EQ(other->GetParam(80), 39);
    EXPECT_EQ(Text(other, 80), "39");
    EXPECT_EQ(other->GetParam(130), 1);
    EXPECT_EQ(other->GetParam(176), 39);
    EXPECT_EQ(Text(other, 130), Big5("不和"));
    EXPECT_EQ(player->GetParam(130), kParamNotApplicable);
    EXPECT_EQ(Text(player, 130), Big5("－－"));
}

TEST_F(ForceParamsTest, CorpsPolicyCodesOnlyForTheOwner) {
    CForceData* corps = GetForceData(8);
    corps->SetIndex(8);
    corps->SetLeader(MakePerson(88));
    corps->SetTopForce(other);
    corps->SetCorpsPolicy(2);
    // The target is force 2, whose ruler's name is expected as the text of code 79 once the player
    // owns the corps.
    corps->SetPolicyTarget(MakeTypedId(kKindForce, 2));
    // Three cases are told apart: a top force has no corps policy at all, another realm's corps
    // hides it, and the player's corps shows it.
    EXPECT_EQ(other->GetParam(78), kParamNotApplicable);
    EXPECT_EQ(Text(other, 78), Big5("－－－－"));
    EXPECT_EQ(corps->GetParam(78), kParamHidden);
    EXPECT_EQ(Text(corps, 79), Big5("＊＊＊＊"));

    corps->SetTopForce(player);
    EXPECT_EQ(corps->GetParam(78), 2);
    EXPECT_EQ(Text(corps, 78), Big5("打倒敵勢"));
    EXPECT_EQ(corps->GetParam(79), CGameData::TypedIdSortKey(MakeTypedId(kKindForce, 2)));
    EXPECT_EQ(Text(corps, 79), Big5("石岩"));
}

TEST_F(ForceParamsTest, DescriptorsFollowTheColumnTable) {
    struct Case {
        int code;
        int width;
        int align;
    };
    const Case cases[] = {{0, 2, 1},   {2, 8, 2},   {13, 1, 1},   {15, 7, 1},   {72, 4, 2},
                          {80, 3, 1},  {129, 3, 1}, {132, 10, 2}, {154, 10, 0}, {156, 12, 2},
                          {174, 7, 1}, {184, 2, 2}, {186, 10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ParamDesc desc;
        other->GetParamDesc(c.code, desc);
        EXPECT_EQ(desc.code, c.code);
        // Labels run parallel to the codes, so code 132 has label 964 + 132 = 1096. A code
        // inserted in the middle would shift the labels after it.
        EXPECT_EQ(desc.label, 964 + c.code);
        EXPECT_EQ(desc.width, c.width);
        EXPECT_EQ(desc.align, c.align);
    }
    // Code 186 is the last one checked with a column; 187 lies past it and must leave width and
    // label at zero.
    ParamDesc outside;
    other->GetParamDesc(187, outside);
    EXPECT_EQ(outside.width, 0);
    EXPECT_EQ(outside.label, 0);
}

TEST_F(ForceParamsTest, MarkupTextsWrapNames) {
    EXPECT_EQ(Text(other, 151), "\x1b[1b" + Big5("江河") + "\x1b[b");
    EXPECT_EQ(Text(other, 153), "\x1b[4b" + Big5("江河") + "\x1b[b");
    EXPECT_EQ(Text(other, 152), "");
    // Tactic 5 is reported under code 36, as 1 for the value and a circle for the text.
    other->Tactics().Set(5, true);
    EXPECT_EQ(other->GetParam(36), 1);
    EXPECT_EQ(Text(other, 36), Big5("○"));
    EXPECT_EQ(other->GetParam(72), 36);
}

// A realm's soldiers are those of its field units and of the garrisons of
// its cities and sites: its soldier and reserve figures hold what the
// totals of all its cities count, and a corps' own figures what its cities
// count; their captives are those its garrisons and units hold.
TEST(CityTotals, AForcesSoldiersAreWhatItsCitiesAndUnitsHold) {
    SmallWorld world(8, 1);
    CForceData* realm = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    CForceData* corps = world.AddForce(1, world.AddPerson(1, kStatusOfficer));
    corps->SetTopForce(realm);
    auto* home = static_cast<CCityData*>(world.AddBuilding(0, realm, 0, 0, 0, 8000));
    home->SetGarrisonReserveSoldiers(700, 0);
    CChiikiBuildingData* camp = world.AddBuilding(60, realm, kCampType, 1, 0, 600);
    // The camp belongs to the city and the field unit to the camp, so both count toward the city's
    // totals though neither stands in it.
    camp->SetCity(home);
    auto* delegated = static_cast<CCityData*>(world.AddBuilding(1, corps, 0, 3, 0, 9000));
    delegated->SetGarrisonReserveSoldiers(400, 0);
    CUnitData* field = world.AddUnit(1, realm, world.AddPerson(5, kStatusOfficer), 3000, 5, 0);
    field->SetReserveSoldiers(50, kMaxUnitSoldiers);
    field->SetHome(camp);
    CUnitData* corpsField = world.AddUnit(2, corps, world.AddPerson(6, kStatusOfficer), 2000, 6, 0);
    corpsField->SetHome(delegated);

    // The realm figure takes in its corps: 22600 soldiers and 1150 reserves. The own figures leave
    // the corps out, so the realm's own soldiers come to 11600 and the corps' to 11000.
    EXPECT_EQ(realm->GetParam(fixtures::kSoldiersParam), 8000 + 600 + 9000 + 3000 + 2000);
    EXPECT_EQ(realm->GetParam(fixtures::kReserveParam), 700 + 400 + 50);
    EXPECT_EQ(realm->GetParam(fixtures::kOwnSoldiersParam), 8000 + 600 + 3000);
    EXPECT_EQ(corps->GetParam(fixtures::kOwnSoldiersParam), 9000 + 2000);
    EXPECT_EQ(corps->GetParam(fixtures::kOwnReserveParam), 400);

    // Captives are held by garrisons as by units in the field.
    home->Garrison().AddCaptive(world.AddPerson(10, kStatusCaptive));
    delegated->Garrison().AddCaptive(world.AddPerson(11, kStatusCaptive));
    field->AddCaptive(world.AddPerson(12, kStatusCaptive));
    EXPECT_EQ(realm->GetParam(fixtures::kCaptivesParam), 3);
    EXPECT_EQ(realm->GetParam(fixtures::kOwnCaptivesParam), 2);
    EXPECT_EQ(corps->GetParam(fixtures::kOwnCaptivesParam), 1);

    struct Case {
        const char* name;
        CForceData* force;
        bool realmWide;
    };
    const Case cases[] = {{"the realm", realm, true}, {"the corps", corps, false}};
    for (const Case& c : cases) {
        CCityList cities;
        if (c.realmWide) {
            c.force->CollectRulerCities(cities);
        } else {
            c.force->CollectOwnCities(cities);
        }
        // Declared inside the loop so that the second case starts from zero again.
        int officers = 0;
        int troops = 0;
        int funds = 0;
        int food = 0;
        cities.SumCityTotals(officers, troops, funds, food);
        const int held = c.realmWide ? c.force->GetParam(fixtures::kSoldiersParam) +
                                           c.force->GetParam(fixtures::kReserveParam)
                                     : c.force->GetParam(fixtures::kOwnSoldiersParam) +
                                           c.force->GetParam(fixtures::kOwnReserveParam);
        // The city totals count soldiers and reserves together: 22600 + 1150 = 23750 for the
        // realm, 11000 + 400 = 11400 for the corps.
        EXPECT_EQ(held, troops) << c.name;
    }
}

}  // namespace
