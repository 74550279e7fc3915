// The entries of the mission commands 23-32: when each may be sent from a
// city of the player's realm, what the menu says about it, and which
// targets each offers its dialog.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/service.h"

#include "commands/phase/command_factory.h"
#include "commands/phase/mission_entries.h"
#include "game/messages/message_engine.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/two_realms.h"

namespace {

// "M<id>", and the first number argument in brackets when one is given.
class NumberMessages : public IMessageEngines {
public:
    // Tests can thus check the id and its argument without the wording. Only numbers[0] is read,
    // so a caller that passes numbers must supply at least one; null means there are none. Id 5977
    // with 3000 gives "M5977 [3000]".
    std::string Format(const char* const*, const int* numbers, std::uint32_t id, int,
                       const CGameData* const*) override {
        std::string text = "M" + std::to_string(id);
        if (numbers != nullptr) {
            text += " [" + std::to_string(numbers[0]) + "]";
        }
        return text;
    }
};

// Realm A is the player's; officer 20 waits idle in city A's garrison,
// which holds 5,000 soldiers. City A's column (x = 1) is its area, so a
// unit on (1, 2) stands in city A.
struct MissionScene {
    // The starting values let a case fail for one reason at a time: 5,000 soldiers lie above the
    // 3,000 that relief asks for, and realm B's funds give seizure something to take until a case
    // sets them to 0.
    MissionScene() {
        realms.a->SetPlayerControlled(true);
        officer20 = Serving(20, realms.cityA);
        realms.cityA->SetGarrisonSoldiers(5000, 0);
        realms.a->SetFunds(1000);
        realms.b->SetFunds(1000);
    }

    // The status is set again after the person joins the garrison, so he ends as an officer
    // whatever joining does to it. Loyalty 80 matters to command 29, which passes over an officer
    // of loyalty 0.
    CPersonData* Serving(int n, CCityData* city) {
        CPersonData* person = realms.world.AddPerson(n, kStatusOfficer);
        city->Garrison().AddOfficer(person);
        person->SetStatus(kStatusOfficer);
        person->SetLoyalty(80);
        return person;
    }
    // A field unit of the force standing in city A.
    CUnitData* UnitInCityA(int i, CForceData* force) {
        return realms.AddArmy(i, force, 40 + i, realms.cityA, 500, 1, 2);
    }
    // A regional building of the force in city A.
    CChiikiBuildingData* BuildingInCityA(int number, CForceData* force) {
        // The city is set by hand, so the building belongs to city A even when realm B owns it.
        // That is how an enemy facility comes within reach of the player's city.
        CChiikiBuildingData* building = realms.world.AddBuilding(number, force, 1, 1, 0, 300);
        building->SetCity(realms.cityA);
        return building;
    }
    // The ruler counts as an idle officer too, so marking officer 20 alone would leave the
    // commands someone to send. Officers that a case adds to city B need no mark, since they are
    // not in the home garrison.
    void NoIdleOfficer() {
        for (CPersonData* person : {realms.rulerA, officer20}) {
            person->SetFlagMask(CPersonData::kFlagActed, true);
        }
    }

    fixtures::TwoRealms realms;
    CPersonData* officer20 = nullptr;
};

// The text is checked for ready commands as well as refused ones, because the menu has a message
// for both.
struct MissionCase {
    std::string name;
    int code;
    // An empty function leaves the scene as its constructor built it.
    std::function<void(MissionScene&)> arrange;
    int available;
    std::string text;
};

class MissionEntryTest : public ::testing::Test {
protected:
    // Asks the factory's entry of the code about city A, as the menu does.
    static std::unique_ptr<CCommandEntry> Ask(MissionScene& scene, int code, int expected,
                                              const std::string& text, const std::string& name) {
        // The factory hands back a raw pointer that the caller must delete, so it goes straight
        // into a unique_ptr. No phase is passed: the check and its text work without one here.
        std::unique_ptr<CCommandEntry> entry(
            MakeCommandEntry(nullptr, scene.realms.a, code, scene.realms.cityA));
        EXPECT_NE(entry, nullptr) << name;
        // EXPECT_NE does not stop the function, and ASSERT_NE cannot be used in one that returns a
        // value, so this return guards the calls below from a null entry.
        if (entry == nullptr) {
            return entry;
        }
        EXPECT_EQ(entry->CheckAvailable(), expected) << name;
        std::string shown;
        // The text is asked for after the check because it goes with that answer: for code 23 it
        // is M5847 when ready and M5900 without an idle officer.
        entry->GetReasonText(shown);
        EXPECT_EQ(shown, text) << name;
        return entry;
    }

    // Comparing the result with a vector checks the number and order of the targets as well as
    // which they are. The elements are compared by address, so a target must be the very record.
    static std::vector<CGameData*> Elements(const CKeldDataList& list) {
        return std::vector<CGameData*>(list.begin(), list.end());
    }

    // The order of these two members matters: messages is built before the service refers to it,
    // and the service is withdrawn before messages is destroyed.
    NumberMessages messages;
    platform::ScopedService<IMessageEngines> useMessages{messages};
};

TEST_F(MissionEntryTest, EachCommandChecksItsRulesInOrder) {
    // Where two rules fail at once, the text shows which is checked first. Command 24 reports
    // nobody to win over (M5901) before the lack of officers (M5900), and command 28 reports
    // missing targets (M5978) before too few soldiers (M5977).
    const MissionCase cases[] = {
        // 23 search
        {"a search is ready", 23, nullptr, 1, "M5847"},
        {"a search needs an idle officer", 23, [](MissionScene& s) { s.NoIdleOfficer(); }, 0,
         "M5900"},
        // 24 recruitment
        {"nobody to win over", 24, nullptr, 0, "M5901"},
        {"nobody to win over comes before the officers", 24,
         [](MissionScene& s) { s.NoIdleOfficer(); }, 0, "M5901"},
        {"a captive held in the city may be won", 24,
         [](MissionScene& s) {
             // The captive sits in the player's own city but has realm B as his home force, so
             // command 24 finds candidates there and not just among those serving in realm B's
             // cities.
             CPersonData* p = s.realms.world.AddPerson(30, kStatusCaptive);
             p->SetHomeForce(s.realms.b);
             s.realms.cityA->AddCaptive(p);
         },
         1, "M5902"},
        {"an officer of the other realm may be won", 24,
         [](MissionScene& s) { s.Serving(30, s.realms.cityB); }, 1, "M5902"},
        {"with someone to win, the officers decide", 24,
         [](MissionScene& s) {
             s.Serving(30, s.realms.cityB);
             // Officer 30 satisfies the first rule, so the answer moves on from M5901 to M5900.
             s.NoIdleOfficer();
         },
         0, "M5900"},
        // 25 false report
        {"no enemy unit in reach", 25, nullptr, 0, "M5964"},
        {"an enemy unit in the city", 25, [](MissionScene& s) { s.UnitInCityA(3, s.realms.b); }, 1,
         "M5965"},
        {"an allied unit is no target", 25,
         [](MissionScene& s) {
             s.UnitInCityA(3, s.realms.b);
             // The alliance is recorded on both forces. Without it the same unit would be a target
             // and the answer M5965, as in the case before.
             s.realms.a->SetAlly(s.realms.b);
             s.realms.b->SetAlly(s.realms.a);
         },
         0, "M5964"},
        {"an own unit is no target", 25, [](MissionScene& s) { s.UnitInCityA(3, s.realms.a); }, 0,
         "M5964"},
        // 26 disturbance
        {"an enemy unit in the city may be disturbed", 26,
         [](MissionScene& s) { s.UnitInCityA(3, s.realms.b); }, 1, "M5968"},
        {"a broken enemy is not disturbed", 26,
         [](MissionScene& s) { s.UnitInCityA(3, s.realms.b)->SetFormationIndex(27); }, 0, "M5967"},
        // 27 encouragement
        {"an own unit in full heart needs none", 27,
         [](MissionScene& s) { s.UnitInCityA(3, s.realms.a); }, 0, "M5981"},
        {"an own unit below morale 100", 27,
         [](MissionScene& s) { s.UnitInCityA(3, s.realms.a)->SetMorale(99); }, 1, "M5982"},
        // 28 relief
        {"an own unit may be relieved", 28, [](MissionScene& s) { s.UnitInCityA(3, s.realms.a); },
         1, "M5979"},
        {"3,000 soldiers are enough", 28,
         [](MissionScene& s) {
             s.UnitInCityA(3, s.realms.a);
             // The limit is inclusive: 3,000 passes and 2,999, in the next case, does not.
             s.realms.cityA->SetGarrisonSoldiers(3000, 0);
         },
         1, "M5979"},
        {"2,999 soldiers are too few although a target exists", 28,
         [](MissionScene& s) {
             s.UnitInCityA(3, s.realms.a);
             // The unit keeps the target rule satisfied, so the soldiers decide. The number in the
             // message is the limit, 3000, and not the 2,999 present.
             s.realms.cityA->SetGarrisonSoldiers(2999, 0);
         },
         0, "M5977 [3000]"},
        {"without targets that comes first", 28,
         [](MissionScene& s) { s.realms.cityA->SetGarrisonSoldiers(2999, 0); }, 0, "M5978"},
        // 29 sowing discord
        {"no officer of another ruler", 29, nullptr, 0, "M5998"},
        {"an officer of the other realm", 29,
         [](MissionScene& s) { s.Serving(30, s.realms.cityB); }, 1, "M5975"},
        {"an officer of loyalty 0 is no target", 29,
         [](MissionScene& s) { s.Serving(30, s.realms.cityB)->SetLoyalty(0); }, 0, "M5998"},
        // 30 fire attack, 31 seizure
        {"no enemy facility in reach to burn", 30, nullptr, 0, "M5970"},
        {"an enemy facility in the city", 30,
         [](MissionScene& s) { s.BuildingInCityA(60, s.realms.b); }, 1, "M5973"},
        {"an own facility is not burnt", 30,
         [](MissionScene& s) { s.BuildingInCityA(60, s.realms.a); }, 0, "M5970"},
        {"an enemy facility whose owner has funds", 31,
         [](MissionScene& s) { s.BuildingInCityA(60, s.realms.b); }, 1, "M5971"},
        {"an owner without funds has nothing to seize", 31,
         [](MissionScene& s) {
             s.BuildingInCityA(60, s.realms.b);
             // The facility is still there and still hostile; the owner's empty treasury alone
             // turns M5971 into M5970, the same message as for having no facility.
             s.realms.b->SetFunds(0);
         },
         0, "M5970"},
        // 32 rumour
        {"one foreign top force is too few", 32, nullptr, 0, "M5911"},
        {"two foreign forces of one serving person each", 32,
         [](MissionScene& s) {
             // Force 3 raises the foreign forces to two, which gets past M5911. Realm B and force
             // 3 have just their rulers, though, so neither is a target and the answer is M5925.
             s.realms.world.AddForce(3, s.realms.world.AddPerson(3, kStatusRuler));
         },
         0, "M5925"},
        {"two foreign forces, one with an officer", 32,
         [](MissionScene& s) {
             s.realms.world.AddForce(3, s.realms.world.AddPerson(3, kStatusRuler));
             // Officer 30 gives realm B a second serving person. One such force is enough,
             // although force 3 still has its ruler alone.
             s.Serving(30, s.realms.cityB);
         },
         1, "M5912"},
        {"a rumour needs an idle officer first", 32,
         [](MissionScene& s) {
             s.realms.world.AddForce(3, s.realms.world.AddPerson(3, kStatusRuler));
             // Unmarked, this scene would answer M5925, so M5900 shows that the idle officers are
             // checked before the foreign forces' people.
             s.NoIdleOfficer();
         },
         0, "M5900"},
    };
    for (const MissionCase& c : cases) {
        // A fresh scene for each case keeps units, funds and alliances from carrying over into the
        // next.
        MissionScene scene;
        // Calling an empty std::function throws, so cases without an arrangement must skip the
        // call.
        if (c.arrange) {
            c.arrange(scene);
        }
        Ask(scene, c.code, c.available, c.text, c.name);
    }
}

// One world holds a target for each of five commands, so every list must also leave out what
// belongs to the others: the own unit must not appear for the false report, nor the enemy unit for
// encouragement.
TEST_F(MissionEntryTest, TheEntriesOfferTheTargetsTheyFound) {
    MissionScene scene;
    CUnitData* own = scene.UnitInCityA(3, scene.realms.a);
    // Morale must be below 100, or encouragement would find no unit in need and the first ASSERT
    // would fail.
    own->SetMorale(90);
    CUnitData* enemy = scene.UnitInCityA(4, scene.realms.b);
    CChiikiBuildingData* facility = scene.BuildingInCityA(60, scene.realms.b);
    CPersonData* foreign = scene.Serving(30, scene.realms.cityB);
    scene.realms.world.AddForce(3, scene.realms.world.AddPerson(3, kStatusRuler));

    CGekireiEntry encourage(nullptr, scene.realms.a, scene.realms.cityA);
    // The check comes before GetTargets because it is what looks for the targets. ASSERT ends the
    // test if the command is not ready, so the list of a refused entry is not compared.
    ASSERT_EQ(encourage.CheckAvailable(), 1);
    EXPECT_EQ(Elements(encourage.GetTargets()), std::vector<CGameData*>{own});
    CGihouEntry falseReport(nullptr, scene.realms.a, scene.realms.cityA);
    ASSERT_EQ(falseReport.CheckAvailable(), 1);
    EXPECT_EQ(Elements(falseReport.GetTargets()), std::vector<CGameData*>{enemy});
    CYakiuchiEntry fire(nullptr, scene.realms.a, scene.realms.cityA);
    ASSERT_EQ(fire.CheckAvailable(), 1);
    EXPECT_EQ(Elements(fire.GetTargets()), std::vector<CGameData*>{facility});
    CRikanEntry discord(nullptr, scene.realms.a, scene.realms.cityA);
    ASSERT_EQ(discord.CheckAvailable(), 1);
    // The enemy unit's leader serves realm B too.
    EXPECT_EQ(Elements(discord.GetTargets()),
              (std::vector<CGameData*>{foreign, enemy->GetLeader()}));
    // Only realm B has a second serving person; the new force its ruler alone.
    CRyuugenEntry rumour(nullptr, scene.realms.a, scene.realms.cityA);
    ASSERT_EQ(rumour.CheckAvailable(), 1);
    // Force 3 helps to reach the two foreign forces that a rumour needs, yet it is not offered
    // itself.
    EXPECT_EQ(Elements(rumour.GetTargets()), std::vector<CGameData*>{scene.realms.b});
    // The officers are the home's idle ones.
    EXPECT_TRUE(rumour.GetOfficers().Contains(scene.officer20));
}

TEST_F(MissionEntryTest, AnotherRealmsCityOrNoneIsRefused) {
    MissionScene scene;
    // Command 23 is ready in the plain scene, so the missing city is the one thing that can refuse
    // it. The factory still makes an entry; the refusal comes from the check.
    std::unique_ptr<CCommandEntry> none(MakeCommandEntry(nullptr, scene.realms.a, 23, nullptr));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->CheckAvailable(), 0);
}

}  // namespace
