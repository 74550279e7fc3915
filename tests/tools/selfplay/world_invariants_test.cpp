/*
 * Shows that the search for broken world rules is silent on a sound world and reports each kind of
 * damage in a table. A game started from seed 5 supplies the persons, units and forces to damage,
 * and the expected texts are composed from them. The loop starts the same game again before each
 * breakage, applies it and looks for its text among the findings.
 */
#include "tests/fixtures/world_invariants.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/param_word.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/tools/selfplay/demo_game.h"

namespace {

using fixtures::FindBrokenWorldInvariants;

// Ends each finding with a newline, so no findings give an empty string and a search can be tied
// to the end of a line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The first valid person of the status, in a list of a unit of the kind.
CPersonData* FirstWithStatus(int status) {
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        // A person without a location is passed over, because the breakages follow GetLocation()
        // without testing it.
        if (IsValidData(person) && person->GetStatus() == status &&
            person->GetLocation() != nullptr) {
            return person;
        }
    }
    return nullptr;
}

CUnitData* FirstFieldUnit() {
    for (int i = 0; i < kUnitCount; ++i) {
        if (IsValidData(GetUnitData(i))) {
            return GetUnitData(i);
        }
    }
    return nullptr;
}

// An officer in a city's garrison (not a unit leader), so that taking him
// out breaks only the rule under test.
CPersonData* GarrisonOfficer() {
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (IsValidData(person) && person->GetStatus() == kStatusOfficer &&
            person->GetLocation() != nullptr && person->GetLocation()->IsGarrison()) {
            return person;
        }
    }
    return nullptr;
}

// Touches the list alone: the person keeps his status and location, and that disagreement is what
// the breakages using it need. A person who is not in the list changes nothing.
void Remove(std::vector<CPersonData*>& list, const CPersonData* person) {
    std::erase(list, person);
}

// One row of damage to a sound world. The action runs long after the row is built, so whatever it
// captures must still be alive in the loop.
struct Breakage {
    const char* name;
    std::function<void()> breakIt;
    // A line that must be among the findings.
    std::string finding;
};

class WorldInvariants : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(demo_.Start(5)); }

    selfplaytest::DemoGame demo_;
};

TEST_F(WorldInvariants, HoldForTheDemoWorldAndFindEachBrokenRule) {
    // A game just started from the demo scenario breaks no rule.
    ASSERT_EQ(Joined(FindBrokenWorldInvariants()), "");

    CForceData* force = GetForceData(0);
    CPersonData* officer = GarrisonOfficer();
    CPersonData* free = FirstWithStatus(kStatusFree);
    CPersonData* undiscovered = FirstWithStatus(kStatusUndiscovered);
    CUnitData* field = FirstFieldUnit();
    ASSERT_NE(officer, nullptr);
    ASSERT_NE(free, nullptr);
    ASSERT_NE(undiscovered, nullptr);
    ASSERT_NE(field, nullptr);
    const std::string officerName = "person " + std::to_string(officer->GetIndex());
    CCityData* owned = force->Cities().front();
    // Picks a force other than the unit's own: a unit of force 1 gets force 2, a unit of another
    // force gets force 1.
    CForceData* stranger = GetForceData(field->GetForce() == GetForceData(1) ? 2 : 1);
    const std::string fieldName = "unit " + std::to_string(field->GetIndex());
    // A garrison other than the officer's own.
    CUnitData& otherGarrison =
        GetCityData(officer->GetLocation() == &GetCityData(1)->Garrison() ? 2 : 1)->Garrison();
    const std::string otherName = "garrison " + std::to_string(otherGarrison.GetNumber());
    // Edits a copy of the force's present parameter word and stores its raw value back, so a row
    // names only the kind and the object index.
    const auto policy = [force](int kind, int index) {
        CParamWord word(force->GetParamWord());
        word.SetObjectRef(kind, index);
        force->SetParamWord(word.Raw());
    };

    // The texts are composed here, while the world is whole, and the actions run later in the
    // loop. That is why a text can ask for a location, force or ruler that its own action
    // disturbs. For a field unit, kMaxUnitSoldiers + 1 is the first count over the cap, expected
    // as 60001. The date row adds 4 to a turn that begins on day 1, giving day 5.
    const std::vector<Breakage> breakages = {
        {"funds above the cap",
         [force] {
             // From zero the sum is exactly 2000000, whatever the force started with; the higher
             // second argument leaves room for it.
             force->SetFunds(0);
             force->AddFunds(2000000, 3000000);
         },
         "force 0: funds 2000000"},
        {"food above the cap",
         [force] {
             force->SetFood(0);
             force->AddFood(2500000, 3000000);
         },
         "force 0: food 2500000"},
        {"a top force whose ruler lost status 0",
         [force] { force->GetRuler()->SetStatus(kStatusOfficer); },
         "force 0: a top force without a valid ruler of status 0"},
        {"a serving person in two units", [&] { otherGarrison.Officers().push_back(officer); },
         officerName + ": status 3, an officer in 2 lists"},
        {"a serving person in no unit",
         [&] { Remove(officer->GetLocation()->Officers(), officer); },
         officerName + ": status 3, an officer in 0 lists"},
        {"a serving person listed where he is not placed",
         [&] {
             // The officer stays in one list, so the count of lists is still right; his location
             // goes on naming the old garrison, and that is the rule broken.
             Remove(officer->GetLocation()->Officers(), officer);
             otherGarrison.Officers().push_back(officer);
         },
         officerName + ": an officer of " + otherName + " but placed elsewhere"},
        {"a captive in no captive list", [&] { free->SetStatus(kStatusCaptive); },
         "person " + std::to_string(free->GetIndex()) + ": status 4, a captive in 0 lists"},
        {"an undiscovered person in two lists",
         [&] { otherGarrison.UnknownPersons().push_back(undiscovered); },
         "person " + std::to_string(undiscovered->GetIndex()) +
             ": status 6, undiscovered in 2 lists"},
        {"a dead person in a list", [&] { free->SetStatus(kStatusDead); },
         "garrison " + std::to_string(free->GetLocation()->GetNumber()) + ": the dead person " +
             std::to_string(free->GetIndex()) + " is its free person"},
        {"a dead person out of the lists but still placed in his unit",
         [&] {
             // He leaves the list before he dies, so the finding concerns his remaining location
             // and not a dead member of a list. The erase needs find to succeed, so his unit must
             // list him as free.
             std::vector<CPersonData*>& list = free->GetLocation()->FreePersons();
             list.erase(std::find(list.begin(), list.end(), free));
             free->SetStatus(kStatusDead);
         },
         "person " + std::to_string(free->GetIndex()) + ": dead, still placed in garrison " +
             std::to_string(free->GetLocation()->GetNumber())},
        {"a force's unit list naming another force's unit",
         [field, stranger] {
             // The owner is read first and put back last, so the unit still names its own force
             // while the stranger's list holds it too.
             CForceData* owner = field->GetForce();
             stranger->AddUnit(field);
             field->SetForce(owner);
         },
         "force " + std::to_string(stranger->GetIndex()) +
             ": its unit list names a unit that is not its own"},
        {"a field unit over its soldier cap",
         [field] { field->SetSoldiers(kMaxUnitSoldiers + 1, kMaxUnitSoldiers + 10); },
         fieldName + ": soldiers 60001"},
        {"a garrison over its cap", [] { GetCityData(0)->Garrison().SetSoldiers(600000, 700000); },
         "garrison 0: soldiers 600000"},
        {"morale above 100", [field] { field->SetMorale(101); }, fieldName + ": morale 101"},
        {"negative morale", [field] { field->SetMorale(-1); }, fieldName + ": morale -1"},
        {"a policy code outside 0..6", [policy] { policy(7, -1); }, "force 0: policy code 7"},
        {"a policy aimed at a force that is gone",
         [policy] { policy(CParamWord::kObjectForce, kForceCount - 1); },
         "force 0: policy 2 aims at object 49, which is no valid record"},
        {"a turn that starts on day 5", [] { GetGameState().currentDay += 4; },
         "date: the turn starts on day 5"},
        {"a second person of status 0 in a realm", [officer] { officer->SetStatus(kStatusRuler); },
         officerName + ": status 0 in the realm of person " +
             std::to_string(officer->GetForce() != nullptr
                                ? officer->GetForce()->GetRuler()->GetIndex()
                                : -1)},
        {"a field unit without a home", [field] { field->SetHome(nullptr); },
         fieldName + ": a field unit without a valid home"},
        {"a field unit's reserve over the cap",
         [field] { field->SetReserveSoldiers(kMaxUnitSoldiers + 1, kMaxUnitSoldiers + 1); },
         fieldName + ": reserve soldiers 60001"},
        {"a city missing from its owner's list", [owned] { owned->GetForce()->RemoveCity(owned); },
         "city " + std::to_string(owned->GetIndex()) +
             ": missing from the city list of its force " +
             std::to_string(owned->GetForce()->GetIndex())},
        {"an ally that is gone", [force] { force->SetAlly(GetForceData(kForceCount - 1)); },
         "force 0: an ally that is no valid realm"},
    };
    for (const Breakage& breakage : breakages) {
        SCOPED_TRACE(breakage.name);
        // The same seed gives back the world the texts were composed from, and no breakage carries
        // over to the next.
        ASSERT_TRUE(demo_.Start(5));
        // Persons found before are the same records in the same places.
        breakage.breakIt();
        const std::string found = Joined(FindBrokenWorldInvariants());
        // Other findings may stand beside the expected one, since one action can break several
        // rules. The added newline keeps a text ending in 7 from matching 70.
        EXPECT_NE(found.find(breakage.finding + "\n"), std::string::npos) << found;
    }
}

}  // namespace
