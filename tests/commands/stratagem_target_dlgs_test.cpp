// The encouragement, false-report, sow-discord and rumour dialogs as the
// player sees them: what each chooses first, what it shows of the target,
// when the strategist speaks, and which forces the rumour offers.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "commands/order_gekirei_dlg.h"
#include "commands/order_gihou_dlg.h"
#include "commands/order_rikan_dlg.h"
#include "commands/order_ryuugen_dlg.h"
#include "commands/select_for_order.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "game/world/force_data.h"
#include "game/world/heihou_data.h"
#include "game/world/person_list.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"
#include "game/world/world_tables.h"
#include "platform/codepage950.h"
#include "tests/commands/personnel_dlgs_fixture.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/world_recorder.h"
#include "ui/keld_text_btn.h"
#include "ui/map_list_dlg.h"

namespace {

// Opens four stratagem dialogs on small made-up worlds and checks their opening choice, the texts
// on their plates, which buttons can be used and what they hand back. Most tests queue looks and
// clicks in an OrderScript, run the dialog with DoModal, and compare afterwards what the looks
// copied into local variables. The strategist's advice is not seen in a dialog: the recorder notes
// the messages, and Advice counts those spoken by the adviser whom SetUp appoints. DoModal gives 1
// after execute and 2 after cancel, and results are expected only after a 1. The test of the
// rumour's reach needs no modal run, because the forces on offer are already settled once the
// dialog is constructed.
constexpr int kExecute = COrderDlg::kExecuteId;
constexpr int kCancel = COrderDlg::kCancelId;
// The ability number that Clever passes to SetAbility.
constexpr int kIntelligence = 2;
constexpr int kRallyTactic = 28;

// "到達預定　　日"
const std::string kNoDays = "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40\xa1\x40\xa4\xe9";

// A plate's text as the tests read it: spaces draw no glyph.
std::string Glyphs(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Drops only the one-byte space. The two-byte wide space in the travel text stays, and
        // going byte by byte cannot split a character, since no second byte in code page 950 has
        // the value of a space.
        if (c != ' ') {
            out.push_back(c);
        }
    }
    return out;
}

std::string Days(int days) {
    char text[64];
    // The number is padded to three places and Glyphs then removes the padding, so 5 days end up
    // as a bare 5 and 12 days as 12, between the wide space and the day sign. The percent sign
    // also ends the hex escape before it.
    std::snprintf(text, sizeof text, "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40%3d\xa4\xe9\xa1\x40",
                  days);
    return Glyphs(text);
}

CPersonList PersonsOf(const std::vector<CPersonData*>& persons) {
    CPersonList list;
    for (CPersonData* person : persons) {
        list.AddTail(person);
    }
    return list;
}

// Keeps the order given, which matters to the rumour tests: they expect the forces on offer and
// the goal rows in that same order.
CForceList ForcesOf(const std::vector<CForceData*>& forces) {
    CForceList list;
    for (CForceData* f : forces) {
        list.AddTail(f);
    }
    return list;
}

CUnitList UnitsOf(const std::vector<CUnitData*>& units) {
    CUnitList list;
    for (CUnitData* unit : units) {
        list.AddTail(unit);
    }
    return list;
}

// Adds an adviser, in-memory options and a message recorder to the personnel fixture. The adviser
// is person 30 with intelligence 70, so tests take other numbers for their own officers.
class StratagemDlgTest : public commandstest::PersonnelDlgTest {
protected:
    void SetUp() override {
        PersonnelDlgTest::SetUp();
        // The pickers start with the list, where a script picks rows.
        options.SetFlag(kUnitListFirstBit, 1);
        // The flags are read and written back with one bit added, so the bit set just before and
        // the rest of the flags survive.
        options.Put(GameOption::kFlagData,
                    options.Get(GameOption::kFlagData) | CMapListDlg::kForceMapViewOffBit);
        adviser = Clever(30, 70);
        adviser->SetStatus(kStatusStrategist);
        force->SetStrategist(adviser);
        GetHeihouData(kRallyTactic)->SetIndex(kRallyTactic);
    }

    // The number n picks the person record, so a test has to hand out a new one for each officer
    // it wants to keep apart.
    CPersonData* Clever(int n, int intelligence) {
        CPersonData* person = AddOfficer(n);
        person->SetAbility(kIntelligence, intelligence);
        return person;
    }

    // How often the strategist has spoken so far.
    int Advice() const {
        // A running total that is not reset within a test. Tests take it at several moments and
        // compare: 0, then 1, then still 1 means that the last step brought no advice.
        int spoken = 0;
        for (const fixtures::WorldCall& call : recorder.CallsOf("ShowPersonMessage")) {
            // The check for an empty list comes first, because a message may have been recorded
            // without a person and records[0] would then not exist.
            spoken += !call.records.empty() && call.records[0] == adviser ? 1 : 0;
        }
        return spoken;
    }

    // Whether a map preview lies in the dialog.
    static bool PreviewShown(COrderDlg& dialog) {
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            const CDIB* sprite = object->GetSprite();
            // The preview is recognised by the size of its picture alone; objects without a
            // picture are passed over.
            if (sprite != nullptr && sprite->GetWidth() == COrderPersonDlg::kPreviewWidth &&
                sprite->GetHeight() == COrderPersonDlg::kPreviewHeight) {
                return true;
            }
        }
        return false;
    }

    // Gives -1 when the execute item is not a text button, a value that matches none of the
    // expected explanation ids, so the test fails with a readable message.
    static int ExecuteExplanation(COrderDlg& dialog) {
        auto* button = dynamic_cast<CKeldTextBtn*>(dialog.GetItemObject(kExecute));
        return button != nullptr ? button->GetExplanationId() : -1;
    }

    // A realm of the other side with its ruler and |officers| more serving
    // officers in a city of its own.
    CForceData* Realm(int i, int officers) {
        // The number i spaces the realms apart: realm 2 has ruler 120 and officers 121 and 122,
        // realm 3 starts at 130. With more than nine officers a realm would run into the ruler of
        // the next one. The same i also numbers the force and its city, so it must not repeat
        // within a test.
        CPersonData* head = plain_->AddPerson(100 + 10 * i, kStatusRuler);
        CForceData* realm = plain_->AddForce(i, head);
        CChiikiBuildingData* city = plain_->AddBuilding(i, realm, 0, 10 + 2 * i, 30, 500);
        city->Garrison().AddOfficer(head);
        // Starts at 1 because offset 0 is the ruler, who is already in the garrison.
        for (int k = 1; k <= officers; ++k) {
            city->Garrison().AddOfficer(plain_->AddPerson(100 + 10 * i + k, kStatusOfficer));
        }
        return realm;
    }

    // In the open list, the rows' records.
    static std::vector<CGameData*> Rows(CKeldListDlg& list) {
        // Hands out a copy of the row order, so that a test can compare it after the list has
        // closed.
        std::vector<CGameData*> rows;
        for (int i = 0; i < list.GetRowCount(); ++i) {
            rows.push_back(list.GetRows().GetRecord(i));
        }
        return rows;
    }

    fixtures::MemoryOptions options;
    // Has to follow the options it refers to, so that the service is withdrawn before they are
    // destroyed.
    platform::ScopedService<IGameOptions> useOptions{options};
    fixtures::WorldRecorder recorder;
    CPersonData* adviser = nullptr;
};

// --- Encouragement ---------------------------------------------------------------------------

TEST_F(StratagemDlgTest, EncouragementPrefersTheCleverestAndAmongEqualsOneWhoCanRally) {
    struct Case {
        std::string name;
        std::vector<int> intelligence;
        std::vector<bool> rallies;
        int chosen;
    };
    // In the first case 90 wins although that officer cannot rally. In the second, two officers
    // share 80 and the one who can rally is taken, though he comes later in the list. In the
    // third, a single point, 81 against 80, already outweighs the ability to rally.
    const Case cases[] = {
        {"the cleverest", {60, 90, 75}, {true, false, true}, 1},
        {"among equals the one who can rally", {80, 80, 70}, {false, true, false}, 1},
        {"rallying does not outweigh intelligence", {81, 80}, {false, true}, 0},
    };
    CUnitData* own = plain_->AddUnit(1, force, officers[0], 500, 8, 5);
    // Runs on across the cases, so each case gets fresh officers and none keeps a tactic or an
    // ability from the case before.
    int n = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CPersonData*> persons;
        for (std::size_t i = 0; i < c.intelligence.size(); ++i) {
            CPersonData* person = Clever(n++, c.intelligence[i]);
            person->SetTacticKnown(kRallyTactic, c.rallies[i]);
            persons.push_back(person);
        }
        COrderGekireiDlg dialog(PersonsOf(persons), UnitsOf({own}));
        // Filled by the look step while the dialog is open and checked after it has closed.
        const CPersonData* card = nullptr;
        std::string intelligence;
        std::string rally;
        ordertest::OrderScript script;
        script
            .Check<COrderGekireiDlg>("look",
                                     [&](COrderGekireiDlg& d) {
                                         card = CardPerson(d, COrderUnitTargetDlg::kCardId);
                                         intelligence = Text(d, COrderGekireiDlg::kIntelligenceId);
                                         rally = Text(d, COrderGekireiDlg::kRallyId);
                                     })
            .Click<COrderGekireiDlg>(kCancel);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
        const std::size_t k = static_cast<std::size_t>(c.chosen);
        EXPECT_EQ(card, persons[k]);
        EXPECT_EQ(intelligence, std::to_string(c.intelligence[k]));
        EXPECT_EQ(rally, c.rallies[k] ? "\xa1\xb3" : "\xa1\xd1");  // ○ / ×
        EXPECT_EQ(dialog.GetResultOfficer(), nullptr) << "a cancel hands nobody over";
    }
}

// Follows one dialog through two picks of the same unit. The first has to bring the map, the
// figures and one piece of advice, the second only a new map.
TEST_F(StratagemDlgTest, AUnitChosenAgainRedrawsItsMapButOnlyAnotherOneBringsAdvice) {
    CUnitData* near = plain_->AddUnit(1, force, officers[0], 500, 8, 5);
    CUnitData* far = plain_->AddUnit(2, force, officers[1], 900, 36, 5);
    // Only a unit below full spirits can be encouraged.
    far->SetMorale(60);
    CPersonData* officer = Clever(40, 80);
    COrderGekireiDlg dialog(PersonsOf({officer}), UnitsOf({near, far}));
    // A count can never be -1, so a look that did not run would be told apart from one that
    // counted no advice.
    int atStart = -1;
    int afterFirst = -1;
    int afterSame = -1;
    const CVisualObject* firstPreview = nullptr;
    bool redrawn = false;
    ordertest::OrderScript script;
    script.Check<COrderGekireiDlg>("nothing chosen", [&](COrderGekireiDlg& d) {
        atStart = Advice();
        EXPECT_EQ(d.GetTarget(), nullptr);
        EXPECT_FALSE(Usable(d, kExecute));
        EXPECT_EQ(ExecuteExplanation(d), 7954);
        EXPECT_EQ(Text(d, COrderGekireiDlg::kTravelDaysId), kNoDays);
        EXPECT_FALSE(PreviewShown(d));
    });
    // The target button opens the unit list, and PickOne queues the choice made in it. The next
    // look runs when the encouragement dialog is in front again.
    script.Click<COrderGekireiDlg>(COrderUnitTargetDlg::kTargetButtonId);
    PickOne(script, far);
    script.Check<COrderGekireiDlg>("far chosen", [&](COrderGekireiDlg& d) {
        afterFirst = Advice();
        firstPreview = d.GetPreview();
        EXPECT_EQ(d.GetTarget(), far);
        EXPECT_EQ(Text(d, COrderGekireiDlg::kSoldiersId), "900");
        // The days are reckoned from the centre of the officers' home to the centre of the unit.
        EXPECT_EQ(Text(d, COrderGekireiDlg::kTravelDaysId),
                  Days(TravelDays(home->CenterPoint(), far->CenterPoint())));
        EXPECT_TRUE(PreviewShown(d));
    });
    script.Click<COrderGekireiDlg>(COrderUnitTargetDlg::kTargetButtonId);
    PickOne(script, far);
    script.Check<COrderGekireiDlg>("far again", [&](COrderGekireiDlg& d) {
        afterSame = Advice();
        // The dialog has to hold a preview object other than the one noted after the first pick;
        // the mere presence of a map would not show that it was made anew.
        redrawn = d.GetPreview() != nullptr && d.GetPreview() != firstPreview;
    });
    script.Click<COrderGekireiDlg>(kExecute);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(atStart, 0) << "no advice without a target";
    EXPECT_EQ(afterFirst, 1);
    EXPECT_EQ(afterSame, 1) << "the same unit again brings no advice";
    EXPECT_TRUE(redrawn) << "the map is shown again for the same unit";
    EXPECT_EQ(dialog.GetResultOfficer(), officer);
    EXPECT_EQ(dialog.GetResultTarget(), far);
}

// --- False report --------------------------------------------------------------------------

TEST_F(StratagemDlgTest, FalseReportShowsTheCleverestOfTheUnitsOfficersAndNothingWithoutOne) {
    struct Case {
        std::string name;
        std::vector<int> officers;  // intelligence of each; empty: none
        std::string shown;
    };
    // The highest value stands in the middle of the list, so taking the first or the last officer
    // would give 40 or 60 and fail.
    const Case cases[] = {
        {"the highest of its officers", {40, 75, 60}, "75"},
        {"a unit without officers leaves it empty", {}, ""},
    };
    int n = 200;
    int i = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUnitData* enemy = plain_->AddUnit(i++, other, nullptr, 700, 12, 12);
        std::vector<CPersonData*> persons;
        for (int intelligence : c.officers) {
            CPersonData* person = plain_->AddPerson(n++, kStatusOfficer);
            person->SetAbility(kIntelligence, intelligence);
            persons.push_back(person);
        }
        enemy->AddOfficers(persons);
        // The sender's 70 is neither 75 nor an empty text, so showing his intelligence in place of
        // the unit's would fail in both cases.
        COrderGihouDlg dialog(PersonsOf({Clever(n++, 70)}), UnitsOf({enemy}));
        std::string highest;
        std::string ruler;
        ordertest::OrderScript script;
        script
            .Check<COrderGihouDlg>("look",
                                   [&](COrderGihouDlg& d) {
                                       highest = Text(d, COrderGihouDlg::kHighestIntelligenceId);
                                       ruler = Text(d, COrderGihouDlg::kRulerId);
                                   })
            .Click<COrderGihouDlg>(kCancel);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(highest, c.shown);
        // The ruler is expected in both cases, since he belongs to the unit's force and does not
        // depend on its officers.
        EXPECT_EQ(ruler, other->RulerNameText());
    }
}

// --- Sow discord ---------------------------------------------------------------------------

TEST_F(StratagemDlgTest, SowDiscordOpensOnTheLoneTargetWithTheCleverestOfficerAndAdvises) {
    CForceData* realm = Realm(2, 2);
    CPersonData* target = plain_->AddPerson(300, kStatusOfficer);
    realm->GetRulerHome()->Garrison().AddOfficer(target);
    // The target has 35 and the two officers 50 and 90, all different, so a text on a plate tells
    // whose value it shows.
    target->SetAbility(kIntelligence, 35);
    CPersonData* dull = Clever(40, 50);
    CPersonData* sharp = Clever(41, 90);
    // The duller officer comes first, so opening on the sharp one proves a choice by intelligence
    // and not by position.
    COrderRikanDlg dialog(PersonsOf({dull, sharp}), PersonsOf({target}));
    int spoken = -1;
    ordertest::OrderScript script;
    script
        .Check<COrderRikanDlg>(
            "look",
            [&](COrderRikanDlg& d) {
                spoken = Advice();
                EXPECT_EQ(CardPerson(d, COrderRikanDlg::kTargetCardId), target);
                EXPECT_EQ(CardPerson(d, COrderRikanDlg::kOfficerCardId), sharp);
                EXPECT_EQ(Text(d, COrderRikanDlg::kIntelligenceId), "90");
                EXPECT_EQ(Text(d, COrderRikanDlg::kTargetIntelligenceId), "35");
                EXPECT_EQ(Text(d, COrderRikanDlg::kRulerId), realm->RulerNameText());
                // A person has no place of his own on the map here: the journey is reckoned to his
                // ruler's home, where he was put into the garrison.
                EXPECT_EQ(
                    Text(d, COrderRikanDlg::kTravelDaysId),
                    Days(TravelDays(home->CenterPoint(), realm->GetRulerHome()->CenterPoint())));
                // With one target there is nothing to choose, so its button is off, while two
                // officers leave theirs usable.
                EXPECT_FALSE(Usable(d, COrderRikanDlg::kTargetButtonId));
                EXPECT_TRUE(Usable(d, COrderRikanDlg::kOfficerButtonId));
                EXPECT_TRUE(Usable(d, kExecute));
            })
        .Click<COrderRikanDlg>(kExecute);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(spoken, 1) << "the strategist speaks once the dialog is shown";
    EXPECT_EQ(dialog.GetResultOfficer(), sharp);
    EXPECT_EQ(dialog.GetResultTarget(), target);
}

// An officer whose loyalty his records do not tell.
class HiddenLoyaltyPerson : public CPersonData {
public:
    explicit HiddenLoyaltyPerson(const CPersonData& person) : CPersonData(person) {}
    // Only the loyalty code is answered differently; other codes go to the copied person, so the
    // rest of the dialog sees ordinary values.
    int GetParam(int code) const override {
        return code == kLoyaltyParam ? kParamHidden : CPersonData::GetParam(code);
    }
    static constexpr int kLoyaltyParam = 81;
};

TEST_F(StratagemDlgTest, SowDiscordShowsTheLoyaltyOrItsHiddenForm) {
    CForceData* realm = Realm(2, 2);
    CPersonData* target = plain_->AddPerson(300, kStatusOfficer);
    realm->GetRulerHome()->Garrison().AddOfficer(target);
    target->SetLoyalty(64);
    // Copied after the loyalty is set, so the real 64 is still inside and would show up if the
    // dialog read it past GetParam.
    HiddenLoyaltyPerson hidden(*target);
    std::string asterisks;
    hidden.GetParamText(asterisks, HiddenLoyaltyPerson::kLoyaltyParam);
    // The expected text is asked from the record and not spelled out. It must not be empty, or a
    // blank plate would pass as the hidden form.
    ASSERT_FALSE(asterisks.empty());
    struct Case {
        std::string name;
        CPersonData* target;
        std::string shown;
    };
    const Case cases[] = {
        {"known", target, "64"},
        {"hidden", &hidden, Glyphs(asterisks)},
    };
    int n = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COrderRikanDlg dialog(PersonsOf({Clever(n++, 60)}), PersonsOf({c.target}));
        std::string loyalty;
        ordertest::OrderScript script;
        script
            .Check<COrderRikanDlg>(
                "look", [&](COrderRikanDlg& d) { loyalty = Text(d, COrderRikanDlg::kLoyaltyId); })
            .Click<COrderRikanDlg>(kCancel);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(loyalty, c.shown);
        // Holds both ways: the text is free of digits exactly when the person is the hidden one.
        // For 64 both sides are false, for the hidden form both are true.
        EXPECT_EQ(loyalty.find_first_of("0123456789") == std::string::npos, c.target == &hidden)
            << loyalty;
    }
}

// --- Rumour --------------------------------------------------------------------------------

TEST_F(StratagemDlgTest, TheRumourNeverOffersForcesOutOfItsReach) {
    struct Case {
        std::string name;
        bool actorInCoalition;
        bool coalitionOffered;
    };
    const Case cases[] = {
        {"a coalition force is offered while the actor is outside", false, true},
        {"no coalition force while the actor is in the coalition", true, false},
    };
    // Each force stands for one rule: an ordinary realm, an ally of the actor, a ruler without
    // further officers, a member and a leader of the coalition, and a force without a ruler of its
    // own. Only the first is offered in both cases.
    CForceData* open = Realm(2, 2);
    CForceData* ally = Realm(3, 2);
    ally->SetAlly(force);
    CForceData* lone = Realm(4, 0);
    CForceData* partner = Realm(5, 2);
    partner->SetCoalitionMember(true);
    CForceData* leader = Realm(6, 2);
    leader->SetCoalitionLeader(true);
    CForceData* sameRuler = plain_->AddForce(7, ruler);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each round, in both directions, because the acting force is shared by the cases.
        force->SetCoalitionMember(c.actorInCoalition);
        COrderRyuugenDlg dialog(PersonsOf({Clever(40 + (c.actorInCoalition ? 1 : 0), 60)}),
                                ForcesOf({open, ally, lone, partner, leader, sameRuler}));
        // Copied as plain record pointers, so the comparison covers which forces are offered and
        // also their order.
        std::vector<CGameData*> offered(dialog.GetForces().begin(), dialog.GetForces().end());
        std::vector<CGameData*> expected{open};
        if (c.coalitionOffered) {
            expected = {open, partner, leader};
        }
        EXPECT_EQ(offered, expected);
    }
}

TEST_F(StratagemDlgTest, TheRumourGoalNeverSharesTheTargetsRulerAndANewTargetClearsIt) {
    CForceData* target = Realm(2, 2);
    // A second force under the target's ruler. It is offered as a target like the others but must
    // be missing from the goal rows.
    CForceData* targetsCorps = plain_->AddForce(3, target->GetRuler());
    CForceData* goal = Realm(4, 2);
    CForceData* third = Realm(5, 2);
    CPersonData* officer = Clever(40, 60);
    COrderRyuugenDlg dialog(PersonsOf({officer}), ForcesOf({target, targetsCorps, goal, third}));
    std::vector<CGameData*> goalRows;
    int atStart = -1;
    int afterGoal = -1;
    int afterSameTarget = -1;
    ordertest::OrderScript script;
    script.Check<COrderRyuugenDlg>("nothing chosen", [&](COrderRyuugenDlg& d) {
        atStart = Advice();
        EXPECT_EQ(d.GetTargetForce(), nullptr);
        EXPECT_EQ(d.GetOfficer(), officer);
        EXPECT_FALSE(Usable(d, COrderRyuugenDlg::kGoalButtonId));
        EXPECT_FALSE(Usable(d, kExecute));
        EXPECT_EQ(ExecuteExplanation(d), 7938);
    });
    script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kTargetButtonId);
    PickOne(script, target);
    script.Check<COrderRyuugenDlg>("target chosen", [&](COrderRyuugenDlg& d) {
        EXPECT_TRUE(Usable(d, COrderRyuugenDlg::kGoalButtonId));
        // The reason moves on with the choices: 7938 while no target is chosen, 7955 once only the
        // goal is lacking.
        EXPECT_EQ(ExecuteExplanation(d), 7955);
        EXPECT_EQ(Text(d, COrderRyuugenDlg::kTargetRulerId), target->RulerNameText());
    });
    script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kGoalButtonId);
    // Reads the rows while the goal list is open; the pick queued next closes it.
    script.On<CKeldListDlg>("goal rows", [&](CKeldListDlg& list) {
        goalRows = Rows(list);
        return true;
    });
    PickOne(script, goal);
    script.Check<COrderRyuugenDlg>("goal chosen", [&](COrderRyuugenDlg& d) {
        afterGoal = Advice();
        EXPECT_EQ(d.GetGoalForce(), goal);
        EXPECT_TRUE(Usable(d, kExecute));
    });
    script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kTargetButtonId);
    PickOne(script, target);
    script.Check<COrderRyuugenDlg>("same target again", [&](COrderRyuugenDlg& d) {
        afterSameTarget = Advice();
        EXPECT_EQ(d.GetGoalForce(), goal) << "the same target keeps the goal";
    });
    script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kTargetButtonId);
    // The third force was a possible goal until now. Making it the target has to clear the old
    // goal, even though that goal would still be allowed, and so execute is off until a goal is
    // picked again.
    PickOne(script, third);
    script.Check<COrderRyuugenDlg>("another target", [&](COrderRyuugenDlg& d) {
        EXPECT_EQ(d.GetGoalForce(), nullptr);
        EXPECT_EQ(Text(d, COrderRyuugenDlg::kGoalRulerId), "");
        EXPECT_FALSE(Usable(d, kExecute));
    });
    script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kGoalButtonId);
    PickOne(script, goal);
    script.Click<COrderRyuugenDlg>(kExecute);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    // Of the four forces, the target and the one sharing its ruler drop out, which leaves these
    // two in their original order.
    EXPECT_EQ(goalRows, (std::vector<CGameData*>{goal, third}));
    EXPECT_EQ(atStart, 0) << "the rumour gives no advice when shown";
    EXPECT_EQ(afterGoal, 1);
    EXPECT_EQ(afterSameTarget, 1);
    EXPECT_EQ(dialog.GetResultOfficer(), officer);
    // The results follow the last choices: the first target was replaced, and the goal is the one
    // picked after that change.
    EXPECT_EQ(dialog.GetResultTarget(), third);
    EXPECT_EQ(dialog.GetResultGoal(), goal);
}

}  // namespace
