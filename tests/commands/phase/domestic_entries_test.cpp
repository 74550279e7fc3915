// The entries of the city and building commands 0-8: when each command may
// be given from the clicked city or building, and which refusal or ready
// text the menu shows with it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "commands/phase/command_entry.h"
#include "commands/phase/command_factory.h"
#include "commands/phase/domestic_entries.h"
#include "game/flow/execution/city_commands.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/commands/phase_fixture.h"
#include "tests/fixtures/two_realms.h"

namespace {

using commandstest::NumberedMessages;

// Realm A is the player's; its city A (ruler in the garrison, idle) could
// take every command 0-7, and a field structure of realm A could be pulled
// down.
struct Scene {
    // Gives every value the entries 0-7 look at a passing one, so that a case changing one value
    // shows that value's refusal. Funds 1000 clear the limit of 50, food 1000 clears the market
    // rate of 10, public order 500 is below 1000, morale 50 is below 100, and commerce, farming
    // and durability stand under their maximums.
    Scene() {
        realms.a->SetPlayerControlled(true);
        realms.a->SetFunds(1000);
        realms.a->SetFood(1000);
        // The rate sits in the process-wide game state, not in this scene, so it outlives the
        // scene; the fixture's TearDown puts it back to 1.
        GetGameState().marketRate = 10;
        CCityData* city = realms.cityA;
        // The trade flag is the market that commands 6 and 7 need. Cases that overwrite the raw
        // flags without it are refused with 5839.
        city->SetRawCityFlags(CCityData::kFlagTradePermanent);
        city->SetPublicOrder(500);
        city->SetCommerce(100);
        city->SetMaxCommerce(200);
        city->SetFarming(100);
        city->SetMaxFarming(200);
        city->SetMaxDurability(1000);
        city->SetDurability(500);
        city->SetConscriptable(1000);
        city->Garrison().SetMorale(50);
        // A second building of realm A. Demolishing is refused with 5993 for a force's only
        // building, so the ready case of command 8 depends on this one.
        structure = realms.world.AddBuilding(60, realms.a, 3, 3, 1, 500);
    }

    fixtures::TwoRealms realms;
    CChiikiBuildingData* structure = nullptr;
};

// One row of the table: the command code handed to MakeCommandEntry, a change to the scene and the
// expected answers. A ready command stores a message as well, so a reason does not mean a refusal:
// patrol ready is available 1 with 5933, patrol with funds 49 is available 0 with 5819.
struct Case {
    std::string name;
    int code;
    // Changes the scene; the default target is city A.
    std::function<void(Scene&)> arrange;
    int available;
    int32_t reason;  // -1: none stored
};

// Funds and food belong to the force, not to the city. The number is the amount left afterwards,
// not a change to the scene's 1000.
void Funds(Scene& s, int v) {
    s.realms.a->SetFunds(v);
}
void Food(Scene& s, int v) {
    s.realms.a->SetFood(v);
}
// Adds one flag and leaves the scene's trade flag in place. That is why a food trade set here is
// refused with 6035, while the same flag written through SetRawCityFlags removes the market and
// gives 5839.
void CityFlag(Scene& s, uint32_t flag) {
    s.realms.cityA->SetCityFlags(flag, true);
}
// Repair and training keep their done marks among the period flags, while patrol, commerce,
// cultivation, conscription and the food trade use the city flags. A mark put in the wrong set
// does not block the command.
void PeriodFlag(Scene& s, int flag) {
    s.realms.cityA->SetPeriodFlags(flag);
}

class DomesticEntryTest : public ::testing::Test {
protected:
    // Scenes set the shared market rate to 10 and one case to 0; putting 1 back keeps those values
    // from tests that run later in the same process.
    void TearDown() override { GetGameState().marketRate = 1; }

    // Asks the factory's entry of the code about the target, as the menu
    // does; checks the result, the stored reason and the menu text.
    void Check(const Case& c, Scene& scene, CMapObjectData* target) {
        // The factory hands over a new entry that the caller owns. Making one for each check means
        // that no reason from an earlier case can be read here.
        std::unique_ptr<CCommandEntry> entry(
            MakeCommandEntry(nullptr, scene.realms.a, c.code, target));
        ASSERT_NE(entry, nullptr) << c.name;
        // Has to come before the two reads below, since they report the reason that this check
        // stores.
        EXPECT_EQ(entry->CheckAvailable(), c.available) << c.name;
        EXPECT_EQ(entry->GetRefusalMessageId(), c.reason) << c.name;
        std::string text;
        entry->GetReasonText(text);
        // The numbered engine writes message n as M and its number, so reason 5819 must read
        // M5819. With -1 stored the text must be empty.
        EXPECT_EQ(text, c.reason == -1 ? "" : std::string("M").append(std::to_string(c.reason)))
            << c.name;
    }

    NumberedMessages messages;
    // Declared after the engine it refers to: members are destroyed in reverse order, so this
    // registration ends while the engine still exists.
    platform::ScopedService<IMessageEngines> useMessages{messages};
};

// Rows that break one rule pin its message and its limit, such as funds 50 accepted and 49
// refused. Rows that break two rules pin the order of the checks, because the message that appears
// belongs to the check that ran first. Reordering the checks in an entry therefore fails here even
// when each rule still works.
TEST_F(DomesticEntryTest, EachCityCommandChecksItsRulesInOrder) {
    const Case cases[] = {
        // 0 patrol
        {"patrol ready", 0, nullptr, 1, 5933},
        {"patrol with funds 50", 0, [](Scene& s) { Funds(s, 50); }, 1, 5933},
        {"patrol with funds 49", 0, [](Scene& s) { Funds(s, 49); }, 0, 5819},
        {"patrol funds before the done flag", 0,
         [](Scene& s) {
             Funds(s, 49);
             CityFlag(s, CCityData::kFlagPatrolled);
         },
         0, 5819},
        {"patrol done", 0, [](Scene& s) { CityFlag(s, CCityData::kFlagPatrolled); }, 0, 5931},
        {"public order exactly 1000", 0, [](Scene& s) { s.realms.cityA->SetPublicOrder(1000); }, 0,
         5932},
        {"public order 999", 0, [](Scene& s) { s.realms.cityA->SetPublicOrder(999); }, 1, 5933},
        {"patrol done before the public order", 0,
         [](Scene& s) {
             // Both refusals apply and 5931 wins over 5932. With the row on funds above, the order
             // for patrol is funds, done flag, public order.
             CityFlag(s, CCityData::kFlagPatrolled);
             s.realms.cityA->SetPublicOrder(1000);
         },
         0, 5931},
        // 1 commerce
        {"commerce ready", 1, nullptr, 1, 5935},
        {"commerce with funds 49", 1, [](Scene& s) { Funds(s, 49); }, 0, 5819},
        {"commerce done", 1, [](Scene& s) { CityFlag(s, CCityData::kFlagCommerceDone); }, 0, 5931},
        {"commerce at its maximum", 1, [](Scene& s) { s.realms.cityA->SetCommerce(200); }, 0, 5934},
        {"commerce funds before the done flag", 1,
         [](Scene& s) {
             Funds(s, 49);
             CityFlag(s, CCityData::kFlagCommerceDone);
         },
         0, 5819},
        {"commerce done before its maximum", 1,
         [](Scene& s) {
             CityFlag(s, CCityData::kFlagCommerceDone);
             s.realms.cityA->SetCommerce(200);
         },
         0, 5931},
        // 2 cultivation
        {"cultivation ready", 2, nullptr, 1, 5937},
        {"cultivation with funds 49", 2, [](Scene& s) { Funds(s, 49); }, 0, 5819},
        {"cultivation done", 2, [](Scene& s) { CityFlag(s, CCityData::kFlagCultivated); }, 0, 5931},
        {"harvest at its maximum", 2, [](Scene& s) { s.realms.cityA->SetFarming(200); }, 0, 5936},
        {"cultivation funds before the done flag", 2,
         [](Scene& s) {
             Funds(s, 49);
             CityFlag(s, CCityData::kFlagCultivated);
         },
         0, 5819},
        {"cultivation done before the harvest", 2,
         [](Scene& s) {
             CityFlag(s, CCityData::kFlagCultivated);
             s.realms.cityA->SetFarming(200);
         },
         0, 5931},
        // 3 repair
        {"repair ready", 3, nullptr, 1, 5881},
        {"repair with funds 49", 3, [](Scene& s) { Funds(s, 49); }, 0, 5819},
        {"repair done", 3, [](Scene& s) { PeriodFlag(s, kPeriodRepaired); }, 0, 5931},
        {"a city's repair ignores the city's done flags", 3,
         [](Scene& s) { CityFlag(s, CCityData::kFlagPatrolled); }, 1, 5881},
        {"durability at its maximum", 3, [](Scene& s) { s.realms.cityA->SetDurability(1000); }, 0,
         5938},
        {"repair funds before the done flag", 3,
         [](Scene& s) {
             Funds(s, 49);
             PeriodFlag(s, kPeriodRepaired);
         },
         0, 5819},
        {"repair done before the durability", 3,
         [](Scene& s) {
             PeriodFlag(s, kPeriodRepaired);
             s.realms.cityA->SetDurability(1000);
         },
         0, 5931},
        // 4 conscription
        {"conscription ready", 4, nullptr, 1, 5838},
        {"conscription done", 4, [](Scene& s) { CityFlag(s, CCityData::kFlagConscripted); }, 0,
         5835},
        {"nobody to conscript", 4, [](Scene& s) { s.realms.cityA->SetConscriptable(0); }, 0, 5836},
        {"conscription without funds", 4, [](Scene& s) { Funds(s, 0); }, 0, 5837},
        {"conscription done before the people", 4,
         [](Scene& s) {
             // Conscription has an order of its own: done flag 5835, then people 5836, then funds
             // 5837. Commands 0-3 look at the funds first.
             CityFlag(s, CCityData::kFlagConscripted);
             s.realms.cityA->SetConscriptable(0);
         },
         0, 5835},
        {"the people before the funds", 4,
         [](Scene& s) {
             s.realms.cityA->SetConscriptable(0);
             Funds(s, 0);
         },
         0, 5836},
        {"conscription needs funds above 0 only", 4, [](Scene& s) { Funds(s, 1); }, 1, 5838},
        // 5 training
        {"training ready", 5, nullptr, 1, 5941},
        {"training without soldiers before the done flag", 5,
         [](Scene& s) {
             // A garrison without soldiers is refused with 5817 even when the training is already
             // done, so soldiers are looked at first, then the done mark, then the morale.
             s.realms.cityA->Garrison().SetSoldiers(0, 0);
             PeriodFlag(s, kPeriodTrained);
         },
         0, 5817},
        {"training done", 5, [](Scene& s) { PeriodFlag(s, kPeriodTrained); }, 0, 5931},
        {"morale 100", 5, [](Scene& s) { s.realms.cityA->Garrison().SetMorale(100); }, 0, 5940},
        {"training done before the morale", 5,
         [](Scene& s) {
             PeriodFlag(s, kPeriodTrained);
             s.realms.cityA->Garrison().SetMorale(100);
         },
         0, 5931},
        // 6 buying food
        {"purchase ready", 6, nullptr, 1, 6036},
        {"purchase without funds", 6, [](Scene& s) { Funds(s, 0); }, 0, 5818},
        {"food 1,000,000 with plenty of funds", 6,
         [](Scene& s) {
             // The funds are raised far above the scene's 1000 so that a lack of money cannot be
             // the cause; the refusal 6040 comes from the food alone.
             Funds(s, 900000);
             Food(s, 1000000);
         },
         0, 6040},
        {"purchase without a market", 6, [](Scene& s) { s.realms.cityA->SetRawCityFlags(0); }, 0,
         5839},
        {"purchase funds before the food", 6,
         [](Scene& s) {
             // The rows from here on fix the order for a purchase: funds 5818, food 6040, market
             // 5839, earlier trade 6035.
             Funds(s, 0);
             Food(s, 1000000);
         },
         0, 5818},
        {"purchase food before the market", 6,
         [](Scene& s) {
             Food(s, 1000000);
             s.realms.cityA->SetRawCityFlags(0);
         },
         0, 6040},
        {"purchase market before the trade", 6,
         [](Scene& s) { s.realms.cityA->SetRawCityFlags(CCityData::kFlagFoodTraded); }, 0, 5839},
        {"a market present for now", 6,
         [](Scene& s) { s.realms.cityA->SetRawCityFlags(CCityData::kFlagTradePresent); }, 1, 6036},
        {"purchase after a trade", 6, [](Scene& s) { CityFlag(s, CCityData::kFlagFoodTraded); }, 0,
         6035},
        // 7 selling food
        {"sale ready", 7, nullptr, 1, 6038},
        {"sale without food", 7, [](Scene& s) { Food(s, 0); }, 0, 6037},
        {"food below the rate", 7, [](Scene& s) { Food(s, 9); }, 0, 5841},
        {"food at the rate", 7, [](Scene& s) { Food(s, 10); }, 1, 6038},
        {"a stored rate of 0 counts as 1", 7,
         [](Scene& s) {
             // Food 1 is just enough at a rate of 1, as food 10 is at the scene's rate of 10.
             GetGameState().marketRate = 0;
             Food(s, 1);
         },
         1, 6038},
        {"funds 1,000,000", 7, [](Scene& s) { Funds(s, 1000000); }, 0, 6041},
        {"sale without a market", 7, [](Scene& s) { s.realms.cityA->SetRawCityFlags(0); }, 0, 5839},
        {"sale food below the rate before the funds", 7,
         [](Scene& s) {
             // The sale checks run in the order food 0, food below the rate, funds, market,
             // earlier trade. Food 0 is also below the rate of 10, yet the row above gets 6037 and
             // not 5841, so the empty store is tested before the rate.
             Food(s, 9);
             Funds(s, 1000000);
         },
         0, 5841},
        {"sale funds before the market", 7,
         [](Scene& s) {
             Funds(s, 1000000);
             s.realms.cityA->SetRawCityFlags(0);
         },
         0, 6041},
        {"sale market before the trade", 7,
         [](Scene& s) { s.realms.cityA->SetRawCityFlags(CCityData::kFlagFoodTraded); }, 0, 5839},
        {"sale after a trade", 7, [](Scene& s) { CityFlag(s, CCityData::kFlagFoodTraded); }, 0,
         6035},
    };
    for (const Case& c : cases) {
        // A new scene for each row keeps one row's changes from the next, and its constructor also
        // restores the rate of 10 after the row that stores 0.
        Scene scene;
        // Ready rows carry no change, and calling an empty std::function throws.
        if (c.arrange) {
            c.arrange(scene);
        }
        Check(c, scene, scene.realms.cityA);
    }
}

// Runs three garrison states against the eight codes, 24 checks in all. Each code must give the
// garrison's message and not one of its own.
TEST_F(DomesticEntryTest, TheGarrisonTestComesFirstForEveryCityCommand) {
    struct GarrisonCase {
        std::string name;
        std::function<void(Scene&)> arrange;
        int32_t reason;
    };
    const GarrisonCase garrisons[] = {
        {"confused and engaged",
         [](Scene& s) {
             // Confused and under attack at once: 5929 here, against 5930 for the attack alone,
             // shows that confusion is tested first.
             s.realms.cityA->SetGarrisonState(kUnitConfused);
             s.realms.cityA->Garrison().SetFlags(CUnitData::kFlagUnderAttack, true);
         },
         5929},
        {"engaged",
         [](Scene& s) { s.realms.cityA->Garrison().SetFlags(CUnitData::kFlagUnderAttack, true); },
         5930},
        {"everyone has acted",
         [](Scene& s) {
             // The ruler is the only officer in the garrison of city A, so once he has acted
             // nobody idle is left. The flag is or-ed in to keep his other flags.
             s.realms.rulerA->SetFlags(s.realms.rulerA->GetFlags() | CPersonData::kFlagActed);
         },
         5900},
    };
    for (int code = 0; code <= 7; ++code) {
        for (const GarrisonCase& g : garrisons) {
            Scene scene;
            // Every later check would refuse too: the garrison's comes first.
            Funds(scene, 0);
            // If the garrison were tested later, funds 0 would show 5819 for codes 0-3, 5837 for
            // code 4 and 5818 for code 6, and food 0 would show 6037 for code 7.
            Food(scene, 0);
            g.arrange(scene);
            Check({g.name + " code " + std::to_string(code), code, nullptr, 0, g.reason}, scene,
                  scene.realms.cityA);
        }
    }
}

// The garrison holds the ruler and two added officers, one of whom has acted. The entry must list
// two: the ruler and the idle one.
TEST_F(DomesticEntryTest, AnAvailableEntryNamesTheIdleOfficersOfTheGarrison) {
    Scene scene;
    CPersonData* idle = scene.realms.world.AddPerson(10, kStatusOfficer);
    CPersonData* acted = scene.realms.world.AddPerson(11, kStatusOfficer);
    acted->SetFlags(acted->GetFlags() | CPersonData::kFlagActed);
    scene.realms.cityA->Garrison().AddOfficer(idle);
    scene.realms.cityA->Garrison().AddOfficer(acted);
    CJunsatsuEntry entry(nullptr, scene.realms.a, scene.realms.cityA);
    // The officer list is read only after the check has answered 1; the assertion ends the test
    // otherwise.
    ASSERT_EQ(entry.CheckAvailable(), 1);
    EXPECT_EQ(entry.GetOfficers().GetCount(), 2);
    EXPECT_NE(entry.GetOfficers().Contains(scene.realms.rulerA), 0);
    EXPECT_NE(entry.GetOfficers().Contains(idle), 0);
    EXPECT_EQ(entry.GetOfficers().Contains(acted), 0);
}

TEST_F(DomesticEntryTest, DemolishNeedsAnotherBuildingBeforeTheGarrisonIsLookedAt) {
    struct DemolishCase {
        std::string name;
        // Returns the building to ask about, because one row asks about city A and the other four
        // about the structure.
        std::function<CChiikiBuildingData*(Scene&)> arrange;
        int available;
        int32_t reason;
    };
    const DemolishCase cases[] = {
        {"a structure beside the city", [](Scene& s) { return s.structure; }, 1, 5952},
        {"the force's only building, confused",
         [](Scene& s) {
             // Handing the structure to realm B leaves city A as the only building of realm A. The
             // city is confused as well, so 5993 instead of 5929 shows that the buildings are
             // counted before the garrison is looked at.
             s.structure->Garrison().SetForce(s.realms.b);
             s.realms.cityA->SetGarrisonState(kUnitConfused);
             return static_cast<CChiikiBuildingData*>(s.realms.cityA);
         },
         0, 5993},
        {"confused",
         [](Scene& s) {
             // Both garrison states are set, and confusion wins over the attack just as it does
             // for the city commands.
             s.structure->SetGarrisonState(kUnitConfused);
             s.structure->Garrison().SetFlags(CUnitData::kFlagUnderAttack, true);
             return s.structure;
         },
         0, 5929},
        {"engaged",
         [](Scene& s) {
             s.structure->Garrison().SetFlags(CUnitData::kFlagUnderAttack, true);
             return s.structure;
         },
         0, 5930},
        {"the structure needs no idle officer", [](Scene& s) { return s.structure; }, 1, 5952},
    };
    for (const DemolishCase& c : cases) {
        Scene scene;
        CChiikiBuildingData* target = c.arrange(scene);
        Check({c.name, 8, nullptr, c.available, c.reason}, scene, target);
    }
}

TEST_F(DomesticEntryTest, AnInvalidTargetIsRefusedWithoutText) {
    for (int code = 0; code <= 8; ++code) {
        Scene scene;
        // A building record whose slot was emptied.
        CChiikiBuildingData* gone = code == 8 ? scene.structure : scene.realms.cityA;
        CMapObjectData* target = gone;
        // The pointer stays valid and only the index marks the record as empty, so an entry has to
        // judge the record itself; a test for null would let it pass.
        gone->SetIndex(0xFFFF);
        Check({"code " + std::to_string(code), code, nullptr, 0, -1}, scene, target);
    }
    // The wrong kind of object gives the city entries no target either.
    Scene scene;
    // The structure is a valid building of the player's realm but no city, so patrol must treat it
    // like a missing target: available 0 and no reason.
    Check({"patrol on a structure", 0, nullptr, 0, -1}, scene, scene.structure);
}

TEST_F(DomesticEntryTest, OnlyThePlayersForceMayGiveTheCommands) {
    Scene scene;
    scene.realms.a->SetPlayerControlled(false);
    for (int code = 0; code <= 8; ++code) {
        // This refusal has a fixed text instead of a numbered message, so the entry is asked
        // directly; Check would expect M with a number, or nothing.
        std::unique_ptr<CCommandEntry> entry(
            MakeCommandEntry(nullptr, scene.realms.a, code, scene.realms.cityA));
        ASSERT_NE(entry, nullptr) << code;
        EXPECT_EQ(entry->CheckAvailable(), 0) << code;
        std::string text;
        entry->GetReasonText(text);
        EXPECT_EQ(text, kNotPlayerForceText) << code;
    }
}

}  // namespace
