// The entries of the personnel commands 13 and 15-19: when each may be
// given by the player's realm, what the menu says about it, and whom or
// what each offers its dialog.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/service.h"

#include "commands/phase/command_factory.h"
#include "commands/phase/personnel_entries.h"
#include "game/messages/message_engine.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/two_realms.h"

namespace {

// "M<id>", and the first number argument in brackets when one is given.
class PersonnelNumberMessages : public IMessageEngines {
public:
    // The numbers pointer may be null, and then the text is the bare id. Otherwise only numbers[0]
    // is read, so id 5958 with the number 100 becomes "M5958 [100]" and a case can check message
    // and argument in one string.
    std::string Format(const char* const*, const int* numbers, std::uint32_t id, int,
                       const CGameData* const*) override {
        std::string text = std::string("M").append(std::to_string(id));
        if (numbers != nullptr) {
            text += " [" + std::to_string(numbers[0]) + "]";
        }
        return text;
    }
};

// Realm A is the player's, with funds 1000; officers 20 and 21 serve in
// city A beside the ruler, both of intelligence 60 and loyalty 80, as the
// corps' commander does in his city.
struct PersonnelScene {
    // The realms member is already built when this body runs. Both officers get an intelligence of
    // 60, below the 70 that the strategist cases ask for, so an unchanged scene has no candidate
    // and a case needs to raise just one person.
    PersonnelScene() {
        realms.a->SetPlayerControlled(true);
        realms.a->SetFunds(1000);
        officer20 = Officer(20, kStatusOfficer, 60);
        officer21 = Officer(21, kStatusOfficer, 60);
        realms.commander->SetLoyalty(80);
    }

    // The status is given again after the person has joined the garrison, so the requested one is
    // in force at the end. Loyalty 80 leaves room below 100, which keeps him open to a reward
    // until a case changes that.
    CPersonData* Officer(int n, int status, int intelligence) {
        CPersonData* person = realms.world.AddPerson(n, status);
        realms.cityA->Garrison().AddOfficer(person);
        person->SetStatus(status);
        person->SetAbility(kIntelligence, intelligence);
        person->SetLoyalty(80);
        return person;
    }
    // Person n of realm B held in city A.
    CPersonData* Captive(int n) {
        CPersonData* person = realms.world.AddPerson(n, kStatusCaptive);
        person->SetHomeForce(realms.b);
        realms.cityA->AddCaptive(person);
        return person;
    }
    // The officer leads a field unit of realm A that is on a mission.
    CPersonData* AwayOfficer(int n) {
        // The unit number is fixed at 5, so one scene has room for one such officer. The army is
        // made from the person's number, which is why his record is looked up afterwards instead
        // of being passed in.
        CUnitData* unit = realms.AddArmy(5, realms.a, n, realms.cityA, 100, 3, 1);
        unit->SetFlags(CUnitData::kFlagMission, true);
        CPersonData* person = GetPersonData(n);
        person->SetLoyalty(80);
        return person;
    }
    // Works on record i of the item table itself, so the caller picks the item's place in table
    // order. Index and values are written before the item goes to its holder.
    CItemData* Treasure(int i, CPersonData* holder) {
        CItemData* item = GetItemData(i);
        item->SetIndex(i);
        item->SetValues(1, 10, 0, -1);
        item->GiveTo(holder);
        return item;
    }
    // Covers the three persons a reward can reach in an unchanged scene. The ruler is left out,
    // and so is anyone a case adds through Officer.
    void Everyone(const std::function<void(CPersonData*)>& change) {
        for (CPersonData* person : {officer20, officer21, realms.commander}) {
            change(person);
        }
    }
    // Every serving person of the realm leads a field unit on a mission.
    void NobodyAtHand() {
        // Units 10, 11 and 12 are used, clear of the 5 that AwayOfficer takes. Each person leaves
        // his garrison before he gets a unit, while GetLocation still leads to the building that
        // lists him. The ruler stays behind and does not count as somebody at hand.
        int unit = 10;
        for (CPersonData* person : {officer20, officer21, realms.commander}) {
            person->GetLocation()->RemoveOfficer(person);
            realms.world.AddUnit(unit++, realms.a, person, 100, 3, 1)
                ->SetFlags(CUnitData::kFlagMission, true);
        }
    }
    // Only the ruler stays in the realm's garrisons.
    void RulerAlone() {
        // The commander sits in the corps' city, so he has to be taken from another garrison than
        // the two officers.
        realms.cityA->Garrison().RemoveOfficer(officer20);
        realms.cityA->Garrison().RemoveOfficer(officer21);
        realms.corpsCity->Garrison().RemoveOfficer(realms.commander);
    }

    static constexpr int kIntelligence = 2;
    // Owns the world in which the officer pointers below live, so they are good only as long as
    // the scene.
    fixtures::TwoRealms realms;
    CPersonData* officer20 = nullptr;
    CPersonData* officer21 = nullptr;
};

// One row of the rule table: the command's code, a change to the fresh scene, and the answer and
// text expected after it. The text is checked for allowed commands as well as for refused ones.
struct PersonnelCase {
    std::string name;
    int code;
    // May be null for a case that wants the scene unchanged. The loop tests it first, because
    // calling an empty std::function throws.
    std::function<void(PersonnelScene&)> arrange;
    int available;
    std::string text;
};

class PersonnelEntryTest : public ::testing::Test {
protected:
    // Asks the factory's entry of the code, as the menu does.
    static void Ask(PersonnelScene& scene, int code, int expected, const std::string& text,
                    const std::string& name) {
        // Going through the factory also checks that the code has an entry at all. A failed ASSERT
        // leaves only this function, so the loop in the calling test still goes on to its next
        // case.
        std::unique_ptr<CCommandEntry> entry(
            MakeCommandEntry(nullptr, scene.realms.a, code, nullptr));
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->CheckAvailable(), expected) << name;
        std::string shown;
        entry->GetReasonText(shown);
        EXPECT_EQ(shown, text) << name;
    }

    // Copies the list so that one comparison covers its length, its order and the identity of each
    // record, since the elements are compared as pointers.
    static std::vector<CGameData*> Elements(const CKeldDataList& list) {
        return std::vector<CGameData*>(list.begin(), list.end());
    }

    // Must stay above useMessages: members are destroyed in reverse order, so the service is
    // withdrawn before the object it refers to is gone.
    PersonnelNumberMessages messages;
    platform::ScopedService<IMessageEngines> useMessages{messages};
};

// Where a command has several reasons to refuse, some rows break two rules at once or meet all but
// one, so that the text shows which rule answered.
TEST_F(PersonnelEntryTest, EachCommandChecksItsRulesInOrder) {
    const PersonnelCase cases[] = {
        // 13 strategist
        {"an officer of intelligence 70 may be strategist", 13,
         [](PersonnelScene& s) { s.officer20->SetAbility(PersonnelScene::kIntelligence, 70); }, 1,
         "M5825"},
        {"intelligence 69 is too little", 13,
         [](PersonnelScene& s) { s.officer20->SetAbility(PersonnelScene::kIntelligence, 69); }, 0,
         "M5820"},
        {"intelligence 115 is the most", 13,
         [](PersonnelScene& s) { s.officer20->SetAbility(PersonnelScene::kIntelligence, 115); }, 1,
         "M5825"},
        {"intelligence 116 is past it", 13,
         [](PersonnelScene& s) { s.officer20->SetAbility(PersonnelScene::kIntelligence, 116); }, 0,
         "M5820"},
        {"the strategist in office is no candidate", 13,
         [](PersonnelScene& s) { s.Officer(30, kStatusStrategist, 90); }, 0, "M5820"},
        {"a viceroy is no candidate", 13,
         [](PersonnelScene& s) { s.Officer(30, kStatusCommander, 90); }, 0, "M5820"},
        {"an officer of the other realm is no candidate", 13,
         [](PersonnelScene& s) {
             // His intelligence of 90 lies well inside the range of 70 to 115, so only his realm
             // can rule him out.
             CPersonData* p = s.realms.world.AddPerson(30, kStatusOfficer);
             s.realms.cityB->Garrison().AddOfficer(p);
             p->SetAbility(PersonnelScene::kIntelligence, 90);
         },
         0, "M5820"},
        // 15 reward
        {"a reward is ready", 15, nullptr, 1, "M5962"},
        {"funds 99 cannot pay one reward", 15, [](PersonnelScene& s) { s.realms.a->SetFunds(99); },
         0, "M5958 [100]"},
        {"funds 100 pay one", 15, [](PersonnelScene& s) { s.realms.a->SetFunds(100); }, 1, "M5962"},
        {"funds come before anyone", 15,
         [](PersonnelScene& s) {
             // Two rules are broken here. Loyalty 100 alone would give M5960, so M5958 shows that
             // the funds are looked at first.
             s.realms.a->SetFunds(99);
             s.Everyone([](CPersonData* p) { p->SetLoyalty(100); });
         },
         0, "M5958 [100]"},
        {"nobody at hand", 15, [](PersonnelScene& s) { s.NobodyAtHand(); }, 0, "M5959"},
        {"every officer at loyalty 100", 15,
         [](PersonnelScene& s) { s.Everyone([](CPersonData* p) { p->SetLoyalty(100); }); }, 0,
         "M5960 [100]"},
        {"everyone rewarded already", 15,
         [](PersonnelScene& s) {
             // Loyalty stays at 80, so the flag alone stops the reward and the text is M5961, not
             // M5960.
             s.Everyone([](CPersonData* p) { p->SetFlagMask(CPersonData::kFlagRewarded, true); });
         },
         0, "M5961"},
        // 16 grant
        {"the ruler holds no treasure", 16, nullptr, 0, "M5828"},
        {"the ruler may grant his treasure", 16,
         [](PersonnelScene& s) { s.Treasure(5, s.realms.rulerA); }, 1, "M5829"},
        {"nobody at hand to receive it", 16,
         [](PersonnelScene& s) {
             // The ruler needs a treasure here, or the refusal could be M5828 for having nothing
             // to grant.
             s.Treasure(5, s.realms.rulerA);
             s.NobodyAtHand();
         },
         0, "M5959"},
        // 17 confiscation
        {"nobody holds a treasure", 17, nullptr, 0, "M5830"},
        {"the ruler's own treasure is not confiscated", 17,
         [](PersonnelScene& s) { s.Treasure(5, s.realms.rulerA); }, 0, "M5830"},
        {"an officer's treasure", 17, [](PersonnelScene& s) { s.Treasure(5, s.officer20); }, 1,
         "M5831"},
        {"a captive's treasure", 17, [](PersonnelScene& s) { s.Treasure(5, s.Captive(30)); }, 1,
         "M5831"},
        {"the only holder is on a mission", 17,
         [](PersonnelScene& s) { s.Treasure(5, s.AwayOfficer(30)); }, 0, "M6033"},
        {"a treasure of the other realm's officer", 17,
         [](PersonnelScene& s) {
             // The answer is the same as when no treasure is held at all, and not M6033, which is
             // kept for a holder of the own realm who is away.
             CPersonData* p = s.realms.world.AddPerson(30, kStatusOfficer);
             s.realms.cityB->Garrison().AddOfficer(p);
             s.Treasure(5, p);
         },
         0, "M5830"},
        // 18 beheading
        {"no captive", 18, nullptr, 0, "M5821"},
        {"a captive held in the realm", 18, [](PersonnelScene& s) { s.Captive(30); }, 1, "M5822"},
        {"a captive held by the other realm is not ours", 18,
         [](PersonnelScene& s) {
             // He is listed in city B, and the place that holds him decides whose captive he is.
             CPersonData* p = s.realms.world.AddPerson(30, kStatusCaptive);
             s.realms.cityB->AddCaptive(p);
         },
         0, "M5821"},
        // 19 exile
        {"officers may be exiled", 19, nullptr, 1, "M5824"},
        {"the ruler alone may not", 19, [](PersonnelScene& s) { s.RulerAlone(); }, 0, "M5823"},
        {"a captive with the ruler alone", 19,
         [](PersonnelScene& s) {
             // With the officers gone the answer would be M5823, so the captive alone makes the
             // command available again.
             s.RulerAlone();
             s.Captive(30);
         },
         1, "M5824"},
    };
    for (const PersonnelCase& c : cases) {
        // A new scene for each row keeps funds, flags and treasures of one case from reaching the
        // next.
        PersonnelScene scene;
        if (c.arrange) {
            c.arrange(scene);
        }
        Ask(scene, c.code, c.available, c.text, c.name);
    }
}

// Rewards, beheading and exile (15, 18 and 19) would all be open to the player in this scene, so
// for them the refusal rests on who controls the realm.
TEST_F(PersonnelEntryTest, AComputersRealmGivesNoPersonnelCommand) {
    PersonnelScene scene;
    scene.realms.a->SetPlayerControlled(false);
    scene.Captive(30);
    for (int code : {13, 15, 16, 17, 18, 19}) {
        std::unique_ptr<CCommandEntry> entry(
            MakeCommandEntry(nullptr, scene.realms.a, code, nullptr));
        // The factory still hands out an entry for a computer's realm; it is CheckAvailable that
        // says no.
        ASSERT_NE(entry, nullptr) << code;
        EXPECT_EQ(entry->CheckAvailable(), 0) << code;
    }
}

TEST_F(PersonnelEntryTest, TheRewardOffersOnlyOfficersWhoseLoyaltyMayRise) {
    PersonnelScene scene;
    // Each of the three added officers fails for one reason only: the first has full loyalty, the
    // second keeps loyalty 80 but has been rewarded, the third is on a mission.
    CPersonData* loyal = scene.Officer(30, kStatusOfficer, 50);
    loyal->SetLoyalty(100);
    CPersonData* rewarded = scene.Officer(31, kStatusOfficer, 50);
    rewarded->SetFlagMask(CPersonData::kFlagRewarded, true);
    scene.AwayOfficer(32);
    CHoubiEntry entry(nullptr, scene.realms.a);
    ASSERT_EQ(entry.CheckAvailable(), 1);
    // The comparison is strict about order. The commander of the corps comes before the two
    // officers here, while the exile list puts him after them.
    EXPECT_EQ(Elements(entry.GetOfficers()),
              (std::vector<CGameData*>{scene.realms.commander, scene.officer20, scene.officer21}));
}

TEST_F(PersonnelEntryTest, ConfiscationOffersTheTreasuresOfTheHoldersAtHandInTableOrder) {
    PersonnelScene scene;
    CPersonData* captive = scene.Captive(30);
    // The captive gets item 7 before the officer gets 5 and 6, so a list in order of giving would
    // differ from the expected order by item index.
    CItemData* fromCaptive = scene.Treasure(7, captive);
    CItemData* first = scene.Treasure(5, scene.officer21);
    CItemData* second = scene.Treasure(6, scene.officer21);
    // Item 8 has an absent holder and item 9 belongs to the ruler, so both are left out. An absent
    // holder does not block the command as long as another holder is at hand.
    scene.Treasure(8, scene.AwayOfficer(32));
    scene.Treasure(9, scene.realms.rulerA);
    CBosshuuEntry entry(nullptr, scene.realms.a);
    ASSERT_EQ(entry.CheckAvailable(), 1);
    EXPECT_EQ(Elements(entry.GetItems()), (std::vector<CGameData*>{first, second, fromCaptive}));
}

TEST_F(PersonnelEntryTest, ExileOffersTheOfficersThenTheCaptivesButNeverTheRuler) {
    PersonnelScene scene;
    // The ruler stands between his officers in the garrison's list.
    scene.realms.cityA->Garrison().RemoveOfficer(scene.officer20);
    scene.realms.cityA->Garrison().RemoveOfficer(scene.officer21);
    scene.realms.cityA->Garrison().RemoveOfficer(scene.realms.rulerA);
    // The garrison's list becomes officer 20, ruler, officer 21, so leaving out the ruler must not
    // disturb his neighbours on either side.
    scene.realms.cityA->Garrison().AddOfficer(scene.officer20);
    scene.realms.cityA->Garrison().AddOfficer(scene.realms.rulerA);
    scene.realms.cityA->Garrison().AddOfficer(scene.officer21);
    // The captive is added before the corps' officer yet expected after him: the officers of both
    // cities are listed before any captive.
    CPersonData* captive = scene.Captive(30);
    CPersonData* corpsOfficer = scene.realms.world.AddPerson(31, kStatusOfficer);
    scene.realms.corpsCity->Garrison().AddOfficer(corpsOfficer);
    CTsuihouEntry entry(nullptr, scene.realms.a);
    ASSERT_EQ(entry.CheckAvailable(), 1);
    EXPECT_EQ(Elements(entry.GetPersons()),
              (std::vector<CGameData*>{scene.officer20, scene.officer21, scene.realms.commander,
                                       corpsOfficer, captive}));
}

TEST_F(PersonnelEntryTest, StrategistCandidatesAreTheRealmsCleverOfficers) {
    PersonnelScene scene;
    // Officer 21 keeps 60 and the commander is a viceroy, so neither appears. The corps' officer
    // has 90 but stands after officer 20 with 80, which shows that the list is not sorted by
    // intelligence.
    scene.officer20->SetAbility(PersonnelScene::kIntelligence, 80);
    CPersonData* corpsOfficer = scene.realms.world.AddPerson(31, kStatusOfficer);
    scene.realms.corpsCity->Garrison().AddOfficer(corpsOfficer);
    corpsOfficer->SetAbility(PersonnelScene::kIntelligence, 90);
    CGunshiEntry entry(nullptr, scene.realms.a);
    ASSERT_EQ(entry.CheckAvailable(), 1);
    EXPECT_EQ(Elements(entry.GetCandidates()),
              (std::vector<CGameData*>{scene.officer20, corpsOfficer}));
}

}  // namespace
