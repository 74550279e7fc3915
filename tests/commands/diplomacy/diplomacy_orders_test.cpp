// The diplomatic commands 33-36 given from the command phase: when each
// may be given from the player's city and what it offers its dialog, and
// the whole command as the player gives it (the menu item, the dialog, the
// mission the game tree runs); cancelled, nothing changes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/diplomacy/order_henkan_dlg.h"
#include "commands/diplomacy/order_kankoku_dlg.h"
#include "commands/diplomacy/order_yousei_dlg.h"
#include "commands/diplomacy/order_zoutei_dlg.h"
#include "commands/phase/command_entry.h"
#include "commands/phase/command_factory.h"
#include "commands/phase/diplomacy_entries.h"
#include "game/flow/execution/command_process.h"
#include "game/flow/execution/diplomacy.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "tests/commands/diplomacy_fixture.h"
#include "tests/commands/order_dlg_script.h"

namespace {

using ordertest::OrderScript;

// Gives the player's diplomatic commands 33-36 to the command phase and checks when they are
// available, what they list and what they do to the world. A test first arranges the realms, then
// either starts the phase and asks an entry directly, or scripts the dialog answers and calls
// RunCommand. RunCommand pumps the game tree until the phase waits again, so the records can be
// read right after it. The answers must be scripted before that call, because the dialogs open
// while it runs.
class DiplomacyOrderTest : public diplotest::DiplomacyTest {
protected:
    // The factory's entry of the code on the player's city, asked as the
    // menu asks it.
    std::unique_ptr<CCommandEntry> Entry(int code) {
        // The factory hands back a raw pointer that the caller owns. The phase must have been
        // started already, since it is passed in here.
        std::unique_ptr<CCommandEntry> entry(MakeCommandEntry(phase, force, code, home));
        // An ASSERT cannot stand in a function that returns a value, so a null entry is only
        // recorded here and the caller asserts again before using it.
        EXPECT_NE(entry, nullptr);
        return entry;
    }

    // The command from the menu, then the game tree runs until the phase
    // waits for the player again.
    void RunCommand(int code) {
        RunEntry(code);
        // The step limit turns a phase that never comes back to waiting into a failed expectation
        // instead of an endless loop.
        for (int i = 0; i < kTreeSteps && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
            root->Run();
        }
        EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    }
    static constexpr int kTreeSteps = 200;

    // Copies the list's pointers in list order, so that one comparison checks both the members and
    // their sequence. The records stay owned by the world.
    static std::vector<CGameData*> Records(const CKeldDataList& list) {
        return std::vector<CGameData*>(list.begin(), list.end());
    }
};

// What a case sets up before the entry is asked.
enum class Arrangement {
    kNothing,
    kPoor,
    kPoorWithTreasure,
    kNoFunds,
    kAlly,
    kThirdRealm,
    kOnlyTheCoalitionsTarget,
    kCaptive,
    kFellowCoalitionSide,
};

// |available| is what CheckAvailable must return and |reason| what GetRefusalMessageId must
// return. The id is compared for ready commands too, so a row with 1 still needs its id.
struct AvailabilityCase {
    const char* name;
    int code;
    Arrangement setup;
    int available;
    int reason;
};

// The gift rows bracket the limits: 999 funds with 9999 food is refused, the same stores with a
// treasure are accepted, and no funds with the fixture's food untouched is accepted as well.
const AvailabilityCase kAvailabilityCases[] = {
    {"GiftWithFunds", 33, Arrangement::kNothing, 1, 5985},
    {"GiftWith999And9999", 33, Arrangement::kPoor, 0, 5984},
    {"GiftWith999And9999AndATreasure", 33, Arrangement::kPoorWithTreasure, 1, 5985},
    {"GiftWithFoodOnly", 33, Arrangement::kNoFunds, 1, 5985},
    {"GiftToAnAlly", 33, Arrangement::kAlly, 1, 5985},
    {"RequestWithBuildingsOfOneForeignRealm", 34, Arrangement::kNothing, 0, 5970},
    {"RequestWithBuildingsOfTwo", 34, Arrangement::kThirdRealm, 1, 5916},
    {"RequestWhereTheOnlyOtherRealmIsTheCoalitionsTarget", 34,
     Arrangement::kOnlyTheCoalitionsTarget, 0, 5915},
    {"ReturnWithNobodyHeld", 35, Arrangement::kNothing, 0, 5919},
    {"ReturnWithOneHeld", 35, Arrangement::kCaptive, 1, 5920},
    {"SurrenderWithATarget", 36, Arrangement::kNothing, 1, 5987},
    {"SurrenderWithOnlyAnAlly", 36, Arrangement::kAlly, 0, 5915},
    {"SurrenderWithOnlyAFellowCoalitionSide", 36, Arrangement::kFellowCoalitionSide, 0, 5915},
};

class DiplomacyAvailabilityTest : public DiplomacyOrderTest,
                                  public testing::WithParamInterface<AvailabilityCase> {
protected:
    void Arrange(Arrangement setup) {
        switch (setup) {
            case Arrangement::kNothing:
                break;
            case Arrangement::kPoorWithTreasure:
                // The treasure is added before falling into the poor case, so both cases have the
                // same 999 funds and 9999 food and differ by the item alone.
                GiveTreasure(5, 1, ruler);
                [[fallthrough]];
            case Arrangement::kPoor:
                force->SetFunds(999);
                force->SetFood(9999);
                break;
            case Arrangement::kNoFunds:
                force->SetFunds(0);
                break;
            case Arrangement::kAlly:
                force->SetAlly(other);
                break;
            case Arrangement::kThirdRealm:
                AddThirdRealm();
                break;
            case Arrangement::kOnlyTheCoalitionsTarget:
                // The player's realm joins the coalition and the other realm is its target, which
                // leaves a request nobody to ask.
                force->SetCoalitionMember(true);
                other->SetCoalitionTarget(true);
                break;
            case Arrangement::kCaptive:
                AddCaptive(30, otherHome);
                break;
            case Arrangement::kFellowCoalitionSide:
                // Member and leader stand on the same side here, so the only other realm is no
                // longer a target for command 36.
                force->SetCoalitionMember(true);
                other->SetCoalitionLeader(true);
                break;
        }
    }
};

TEST_P(DiplomacyAvailabilityTest, IsReadyOrRefusedWithItsReason) {
    const AvailabilityCase& c = GetParam();
    Arrange(c.setup);
    // The arrangement comes before the phase starts, so the phase and the entry both meet the
    // finished world.
    ASSERT_NE(StartPhase(force, false), nullptr);
    std::unique_ptr<CCommandEntry> entry = Entry(c.code);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->CheckAvailable(), c.available);
    EXPECT_EQ(entry->GetRefusalMessageId(), c.reason);
    if (c.available == 1) {
        auto* diplomacy = dynamic_cast<CDiplomacyEntry*>(entry.get());
        ASSERT_NE(diplomacy, nullptr);
        // The officers of the player's city plus the ruler. A captive held elsewhere does not
        // raise the count.
        EXPECT_EQ(diplomacy->GetOfficers().GetCount(), kOfficerCount + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes33To36, DiplomacyAvailabilityTest,
                         testing::ValuesIn(kAvailabilityCases),
                         [](const testing::TestParamInfo<AvailabilityCase>& info) {
                             // The name becomes part of the test's name, so each row needs a
                             // unique one made of letters and digits.
                             return std::string(info.param.name);
                         });

// Persons 30 and 32 are held by the third realm and 31 by the other realm. The third realm must
// appear once despite its two captives, and after the other realm although it holds the
// lowest-numbered captive.
TEST_F(DiplomacyOrderTest, TheReturnListsEachHoldingForceOnceInCaptiveOrder) {
    AddThirdRealm();
    CPersonData* a = AddCaptive(30, thirdHome);
    CPersonData* b = AddCaptive(31, otherHome);
    CPersonData* c = AddCaptive(32, thirdHome);
    ASSERT_NE(StartPhase(force, false), nullptr);
    // Built directly instead of through the factory, because the test reads lists that belong to
    // this entry type.
    CHenkanEntry entry(phase, force, home);
    ASSERT_EQ(entry.CheckAvailable(), 1);
    EXPECT_EQ(entry.GetCaptives().GetCount(), 3);
    for (CPersonData* held : {a, b, c}) {
        EXPECT_NE(entry.GetCaptives().Contains(held), 0);
    }
    // The other realm's captive comes first in the realms' order.
    EXPECT_EQ(Records(entry.GetForces()), (std::vector<CGameData*>{other, third}));
}

// The player's and the third realm are both coalition members, so the third realm's city is
// missing from the facilities to attack, while the cities of the other and the fourth realm are
// offered. The third realm itself still appears among the forces that can be asked.
TEST_F(DiplomacyOrderTest, TheRequestOffersTheForeignFacilitiesOfStrangersToItsCoalition) {
    AddThirdRealm();
    CForceData* fourth = plain_->AddForce(3, plain_->AddPerson(3, kStatusRuler));
    CChiikiBuildingData* fourthHome = plain_->AddBuilding(3, fourth, 0, 5, 30, 1000);
    force->SetCoalitionMember(true);
    third->SetCoalitionMember(true);
    ASSERT_NE(StartPhase(force, false), nullptr);
    CYouseiEntry entry(phase, force, home);
    ASSERT_EQ(entry.CheckAvailable(), 1);
    EXPECT_EQ(Records(entry.GetFacilities()), (std::vector<CGameData*>{otherHome, fourthHome}));
    EXPECT_EQ(entry.GetForces().Contains(third) != 0, true);
}

class DiplomacyRunTest : public DiplomacyOrderTest, public testing::WithParamInterface<int> {};

TEST_P(DiplomacyRunTest, TheEnvoyLeadsAPartyTowardTheOtherRuler) {
    const int code = GetParam();
    // The other realm is the only one the command may aim at; a request
    // asks it to attack the third realm's city, the coalition's target.
    if (code == kRequestCode) {
        AddThirdRealm();
        force->SetCoalitionMember(true);
        third->SetCoalitionTarget(true);
    }
    if (code == kReturnCode) {
        AddCaptive(30, otherHome);
    }
    // Read before the command runs, as the reference for the gift's cost below.
    const int funds = force->GetFunds();
    OrderScript script;
    if (code == kGiftCode) {
        // The gift needs something to give: its funds button opens the number entry, which is
        // answered with 2000.
        script.Click<COrderZouteiDlg>(COrderZouteiDlg::kFundsButtonId).EnterNumber(2000);
    }
    // The step names the dialogs' common base, so one line serves the four commands.
    script.Click<COrderPersonDlg>(COrderDlg::kExecuteId);
    RunCommand(code);
    EXPECT_TRUE(script.Done());
    // The script picks nobody, so the envoy is the one the dialog proposes by itself.
    CPersonData* envoy = officers[0];
    CUnitData* party = envoy->GetLocation();
    ASSERT_NE(party, nullptr);
    // The envoy's location is now a unit other than the city's garrison, which shows that the
    // party has set out.
    EXPECT_NE(party, &home->Garrison());
    EXPECT_EQ(party->GetOrderType(), code);
    EXPECT_EQ(party->GetOrderTargetId(), other->GetTypedId());
    EXPECT_NE(envoy->GetFlags() & CPersonData::kFlagActed, 0u);
    // Only the gift is paid for: its 2000 leave the funds at once, and the other three commands
    // leave them as they were.
    EXPECT_EQ(force->GetFunds(), code == kGiftCode ? funds - 2000 : funds);
    // The request carries the facility to attack, the third realm's lone city.
    if (code == kRequestCode) {
        EXPECT_EQ(party->GetOrder().GetSecondBuilding(), thirdHome);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes33To36, DiplomacyRunTest,
                         testing::Values(kGiftCode, kRequestCode, kReturnCode, kSurrenderCode));

// The third realm and the captive are there so that commands 34 and 35 are available and really
// open their dialogs.
TEST_F(DiplomacyOrderTest, ACancelledCommandChangesNothing) {
    AddThirdRealm();
    AddCaptive(30, otherHome);
    struct Case {
        int code;
        int button;
    };
    const Case cases[] = {
        {33, COrderDlg::kCancelId},
        {34, COrderDlg::kCloseId},
        {35, COrderDlg::kCancelId},
        {36, COrderDlg::kCloseId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Both snapshots are taken anew for each command, so a difference is reported under the
        // code that caused it.
        const std::vector<std::uint8_t> before = SaveStream();
        const std::vector<std::int32_t> links = LinkWords();
        OrderScript script;
        // The step is bound to the common base of the order dialogs and sends either the cancel or
        // the close id, so both ways out are covered.
        script.On<COrderDlg>("cancel", [&c](COrderDlg& d) {
            d.NotifyCommand(c.button);
            return true;
        });
        RunCommand(c.code);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(SaveStream() == before);
        EXPECT_EQ(LinkWords(), links);
    }
}

}  // namespace
