// The encouragement, false-report, sow-discord and rumour dialogs as the
// player sees them: what each chooses first, what it shows of the target,
// when the strategist speaks, and which forces the rumour offers.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "commands/bases/select_for_order.h"
#include "commands/missions/order_gekirei_dlg.h"
#include "commands/missions/order_gihou_dlg.h"
#include "commands/missions/order_rikan_dlg.h"
#include "commands/missions/order_ryuugen_dlg.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "game/world/lists/person_list.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "tests/commands/personnel_dlgs_fixture.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/world_recorder.h"
#include "ui/lists/map_list_dlg.h"
#include "ui/text/keld_text_btn.h"

namespace {

using commandstest::PersonsOf;
using fixtures::kIntelligence;
// Builds small worlds, opens four order dialogs on them modally and plays a script of clicks, row
// picks and checks. The script is filled before DoModal and runs inside it; much of what its
// checks see is copied into locals and compared afterwards. Encouragement and false report aim at
// units, sow discord at a person, and the rumour at a force plus a second force as its goal, which
// can be chosen once a target is set. The recorder supplies the count of the strategist's messages
// as a running total over the test. DoModal returns 1 for execute and 2 for cancel.
constexpr int kRallyTactic = 28;

// "到達預定　　日"
const std::string kNoTravelDays = "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40\xa1\x40\xa4\xe9";

// A plate's text as the tests read it: spaces draw no glyph.
std::string Glyphs(const std::string& text) {
    std::string out;
    // The text is walked byte by byte. That cannot split a wide character, because the second byte
    // of a Big5 pair is 0x40 or higher and a blank is 0x20. Wide blanks are such pairs and stay.
    for (const char c : text) {
        if (c != ' ') {
            out.push_back(c);
        }
    }
    return out;
}

std::string Days(int days) {
    char text[64];
    // The percent sign ends the \x40 escape; a hexadecimal digit in its place would be read as
    // part of the escape. The number is padded to three columns and Glyphs removes the padding
    // again, so 4 stands directly behind the wide blank.
    std::snprintf(text, sizeof text, "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40%3d\xa4\xe9\xa1\x40",
                  days);
    return Glyphs(text);
}

// Keeps the order it is given, which the test on relations uses to pass the forces in an order
// other than the expected one.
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

class StratagemTargetDlgTest : public commandstest::PersonnelDlgTest {
protected:
    // The base set-up comes first because AddOfficer, force and the world behind them are used
    // right after it.
    void SetUp() override {
        PersonnelDlgTest::SetUp();
        // The pickers start with the list, where a script picks rows.
        options.SetFlag(kUnitListFirstBit, 1);
        // Reads the flag word back and adds one bit, so the other option bits, among them any just
        // set, are kept.
        options.Put(GameOption::kFlagData,
                    options.Get(GameOption::kFlagData) | CMapListDlg::kForceMapViewOffBit);
        adviser = Clever(30, 70);
        adviser->SetStatus(kStatusStrategist);
        force->SetStrategist(adviser);
        // Gives the tactic's record its own number, the same 28 that the encouragement test hands
        // to SetTacticKnown.
        GetHeihouData(kRallyTactic)->SetIndex(kRallyTactic);
    }

    // n must be unused within the test. 30 is taken by the adviser from SetUp, so the tests start
    // at 40 or above.
    CPersonData* Clever(int n, int intelligence) {
        CPersonData* person = AddOfficer(n);
        person->SetAbility(kIntelligence, intelligence);
        return person;
    }

    // How often the strategist has spoken so far.
    int Advice() const {
        int spoken = 0;
        for (const fixtures::WorldCall& call : recorder.CallsOf("ShowPersonMessage")) {
            // Messages with no record attached are skipped before records[0] is read, and messages
            // by other persons add 0.
            spoken += !call.records.empty() && call.records[0] == adviser ? 1 : 0;
        }
        return spoken;
    }

    // Whether a map preview lies in the dialog.
    static bool PreviewShown(COrderDlg& dialog) {
        // The preview is recognised by the size of its sprite; objects without a sprite are passed
        // over.
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            const CDIB* sprite = object->GetSprite();
            if (sprite != nullptr && sprite->GetWidth() == COrderPersonDlg::kPreviewWidth &&
                sprite->GetHeight() == COrderPersonDlg::kPreviewHeight) {
                return true;
            }
        }
        return false;
    }

    // The explanation a button now gives, for its usable or unusable look.
    static int Explanation(COrderDlg& dialog, int id) {
        auto* button = dynamic_cast<CKeldTextBtn*>(dialog.GetItemObject(id));
        // -1 is none of the ids expected here, so a control that is not a text button fails the
        // comparison.
        return button != nullptr ? button->GetExplanationId() : -1;
    }

    static int ExecuteExplanation(COrderDlg& dialog) {
        return Explanation(dialog, COrderDlg::kExecuteId);
    }

    // A realm of the other side with its ruler and |officers| more serving
    // officers in a city of its own.
    CForceData* Realm(int i, int officers) {
        // Realm i takes the persons from 100 + 10 * i on: Realm(2, 2) uses 120 for the ruler and
        // 121 and 122 for the officers. With more than nine officers it would run into the numbers
        // of realm i + 1.
        CPersonData* head = plain_->AddPerson(100 + 10 * i, kStatusRuler);
        CForceData* realm = plain_->AddForce(i, head);
        // The building shares the number i, and x grows with it, so realm 2 lies at 14 and realm 8
        // at 26.
        CChiikiBuildingData* city = plain_->AddBuilding(i, realm, 0, 10 + 2 * i, 30, 500);
        city->Garrison().AddOfficer(head);
        for (int k = 1; k <= officers; ++k) {
            city->Garrison().AddOfficer(plain_->AddPerson(100 + 10 * i + k, kStatusOfficer));
        }
        return realm;
    }

    // In the open list, the rows' records.
    static std::vector<CGameData*> Rows(CKeldListDlg& list) {
        // The pointers are copied out because the list dialog is closed by the time the tests
        // compare them.
        std::vector<CGameData*> rows;
        for (int i = 0; i < list.GetRowCount(); ++i) {
            rows.push_back(list.GetRows().GetRecord(i));
        }
        return rows;
    }

    fixtures::MemoryOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
    fixtures::WorldRecorder recorder;
    CPersonData* adviser = nullptr;
};

// --- Encouragement ---------------------------------------------------------------------------

TEST_F(StratagemTargetDlgTest, EncouragementPrefersTheCleverestAndAmongEqualsOneWhoCanRally) {
    struct Case {
        std::string name;
        std::vector<int> intelligence;
        std::vector<bool> rallies;
        int chosen;
    };
    // In the first case 90 wins although that officer cannot rally. In the second, 80 and 80 tie
    // and the rallying one stands second in the list, so coming first cannot explain the choice.
    // In the third, 81 beats a rallying 80.
    const Case cases[] = {
        {"the cleverest", {60, 90, 75}, {true, false, true}, 1},
        {"among equals the one who can rally", {80, 80, 70}, {false, true, false}, 1},
        {"rallying does not outweigh intelligence", {80, 81}, {true, false}, 1},
    };
    CUnitData* own = plain_->AddUnit(1, force, officers[0], 500, 8, 5);
    // Runs on over the cases, 40 to 42, 43 to 45, then 46 and 47, since persons of earlier cases
    // stay in the world.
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
        // Filled by the check while the dialog is open and compared after it has closed; a check
        // that did not run leaves null and empty texts, which the comparisons reject.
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
            .Click<COrderGekireiDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
        const std::size_t k = static_cast<std::size_t>(c.chosen);
        EXPECT_EQ(card, persons[k]);
        EXPECT_EQ(intelligence, std::to_string(c.intelligence[k]));
        EXPECT_EQ(rally, c.rallies[k] ? "\xa1\xb3" : "\xa1\xd1");  // ○ / ×
        EXPECT_EQ(dialog.GetResultOfficer(), nullptr) << "a cancel hands nobody over";
    }
}

TEST_F(StratagemTargetDlgTest, AUnitChosenAgainRedrawsItsMapButOnlyAnotherOneBringsAdvice) {
    CUnitData* near = plain_->AddUnit(1, force, officers[0], 500, 8, 5);
    // Soldiers and place differ from those of near, so the plates and travel days tell which unit
    // the dialog shows.
    CUnitData* far = plain_->AddUnit(2, force, officers[1], 900, 36, 5);
    // Only a unit below full spirits can be encouraged.
    far->SetMorale(60);
    CPersonData* officer = Clever(40, 80);
    COrderGekireiDlg dialog(PersonsOf({officer}), UnitsOf({near, far}));
    int atStart = -1;
    int afterFirst = -1;
    int afterSame = -1;
    // Remembered as an address only, to see in a later check whether the same unit got a new
    // preview object.
    const CVisualObject* firstPreview = nullptr;
    bool redrawn = false;
    ordertest::OrderScript script;
    script.Check<COrderGekireiDlg>("nothing chosen", [&](COrderGekireiDlg& d) {
        atStart = Advice();
        EXPECT_EQ(d.GetTarget(), nullptr);
        EXPECT_FALSE(Usable(d, COrderDlg::kExecuteId));
        EXPECT_EQ(ExecuteExplanation(d), 7954);
        EXPECT_EQ(Text(d, COrderGekireiDlg::kTravelDaysId), kNoTravelDays);
        EXPECT_FALSE(PreviewShown(d));
    });
    script.Click<COrderGekireiDlg>(COrderUnitTargetDlg::kTargetButtonId);
    PickOne(script, far);
    script.Check<COrderGekireiDlg>("far chosen", [&](COrderGekireiDlg& d) {
        afterFirst = Advice();
        firstPreview = d.GetPreview();
        EXPECT_EQ(d.GetTarget(), far);
        EXPECT_EQ(Text(d, COrderGekireiDlg::kSoldiersId), "900");
        EXPECT_EQ(Text(d, COrderGekireiDlg::kMoraleId), "60");
        EXPECT_EQ(Text(d, COrderGekireiDlg::kStateId),
                  Glyphs(GetUnitStateName(far->GetDisplayState())));
        EXPECT_EQ(Text(d, COrderGekireiDlg::kTravelDaysId),
                  Days(TravelDays(home->CenterPoint(), far->CenterPoint())));
        EXPECT_TRUE(PreviewShown(d));
    });
    script.Click<COrderGekireiDlg>(COrderUnitTargetDlg::kTargetButtonId);
    PickOne(script, far);
    script.Check<COrderGekireiDlg>("far again", [&](COrderGekireiDlg& d) {
        afterSame = Advice();
        // Both conditions are needed: no preview at all would also differ from the first one.
        redrawn = d.GetPreview() != nullptr && d.GetPreview() != firstPreview;
    });
    script.Click<COrderGekireiDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(atStart, 0) << "no advice without a target";
    EXPECT_EQ(afterFirst, 1);
    EXPECT_EQ(afterSame, 1) << "the same unit again brings no advice";
    EXPECT_TRUE(redrawn) << "the map is shown again for the same unit";
    EXPECT_EQ(dialog.GetResultOfficer(), officer);
    EXPECT_EQ(dialog.GetResultTarget(), far);
}

TEST_F(StratagemTargetDlgTest, TheUnitPickersListTheirUnitsInTheCommandsOrder) {
    // Encouragement: the calmest first, then the higher morale; false
    // report: the unit whose cleverest officer is least clever first.
    CUnitData* steady = plain_->AddUnit(1, force, officers[0], 500, 8, 5);
    steady->SetMorale(60);
    CUnitData* keen = plain_->AddUnit(2, force, officers[1], 500, 9, 5);
    keen->SetMorale(80);
    CUnitData* confused = plain_->AddUnit(3, force, officers[2], 500, 10, 5);
    confused->SetMorale(90);
    confused->SetState(kUnitConfused);
    std::vector<CUnitData*> enemies;
    for (const int intelligence : {70, 30, 50}) {
        // The person number is 200 plus the intelligence, so the values in this loop must all be
        // different.
        CPersonData* leader = plain_->AddPerson(200 + intelligence, kStatusOfficer);
        leader->SetAbility(kIntelligence, intelligence);
        // The unit number is worked out before push_back grows the vector, so the units become 4,
        // 5 and 6, after the three own ones.
        enemies.push_back(
            plain_->AddUnit(4 + static_cast<int>(enemies.size()), other, leader, 500, 12, 12));
    }
    CPersonData* officer = Clever(40, 60);
    std::vector<CGameData*> encourageRows;
    std::vector<CGameData*> falseReportRows;
    // Queues a step that notes the rows and closes the list without picking one. rows is captured
    // by reference and filled inside DoModal, so it must outlive that call.
    const auto listRows = [](ordertest::OrderScript& script, std::vector<CGameData*>& rows) {
        script.On<CKeldListDlg>("rows", [&rows](CKeldListDlg& list) {
            rows = Rows(list);
            // The rows must be copied before the loop ends; the script then goes on with the order
            // dialog's cancel button.
            list.EndModalLoop(0);
            return true;
        });
    };
    {
        COrderGekireiDlg dialog(PersonsOf({officer}), UnitsOf({steady, confused, keen}));
        ordertest::OrderScript script;
        script.Click<COrderGekireiDlg>(COrderUnitTargetDlg::kTargetButtonId);
        listRows(script, encourageRows);
        script.Click<COrderGekireiDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
    }
    {
        COrderGihouDlg dialog(PersonsOf({officer}), UnitsOf(enemies));
        ordertest::OrderScript script;
        script.Click<COrderGihouDlg>(COrderUnitTargetDlg::kTargetButtonId);
        listRows(script, falseReportRows);
        script.Click<COrderGihouDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
    }
    // Encouragement: keen at 80 comes before steady at 60, and confused comes last although its 90
    // is the highest. False report: 30, 50, 70, which are enemies 1, 2 and 0. Both dialogs were
    // given their units in another order.
    EXPECT_EQ(encourageRows, (std::vector<CGameData*>{keen, steady, confused}));
    EXPECT_EQ(falseReportRows, (std::vector<CGameData*>{enemies[1], enemies[2], enemies[0]}));
}

// --- False report --------------------------------------------------------------------------

TEST_F(StratagemTargetDlgTest, FalseReportShowsTheCleverestOfTheUnitsOfficersAndNothingWithoutOne) {
    struct Case {
        std::string name;
        std::vector<int> officers;  // intelligence of each; empty: none
        std::string shown;
    };
    const Case cases[] = {
        {"the highest of its officers", {40, 75, 60}, "75"},
        {"a unit without officers leaves it empty", {}, ""},
    };
    // n serves both sides: the first case takes 200 to 202 for the enemy's officers and 203 and
    // 204 for the own ones, the second 205 and 206. The units are numbered 1 and 2 by i.
    int n = 200;
    int i = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unit is made without a leader so that the second case really has nobody; officers
        // come in through AddOfficers below.
        CUnitData* enemy = plain_->AddUnit(i++, other, nullptr, 700, 12, 12);
        enemy->SetMorale(45);
        std::vector<CPersonData*> persons;
        for (int intelligence : c.officers) {
            CPersonData* person = plain_->AddPerson(n++, kStatusOfficer);
            person->SetAbility(kIntelligence, intelligence);
            persons.push_back(person);
        }
        enemy->AddOfficers(persons);
        CPersonData* dull = Clever(n++, 55);
        CPersonData* sharp = Clever(n++, 70);
        // The duller officer stands first, so the card shows sharp because of his 70 and not
        // because he heads the list.
        COrderGihouDlg dialog(PersonsOf({dull, sharp}), UnitsOf({enemy}));
        std::string highest;
        std::string ruler;
        std::string intelligence;
        std::string soldiers;
        std::string morale;
        const CPersonData* card = nullptr;
        ordertest::OrderScript script;
        script
            .Check<COrderGihouDlg>("look",
                                   [&](COrderGihouDlg& d) {
                                       // Two intelligence plates are told apart here: this one
                                       // belongs to the enemy unit, kIntelligenceId to the officer
                                       // who is to go.
                                       highest = Text(d, COrderGihouDlg::kHighestIntelligenceId);
                                       ruler = Text(d, COrderGihouDlg::kRulerId);
                                       soldiers = Text(d, COrderGihouDlg::kSoldiersId);
                                       morale = Text(d, COrderGihouDlg::kMoraleId);
                                       intelligence = Text(d, COrderGihouDlg::kIntelligenceId);
                                       card = CardPerson(d, COrderUnitTargetDlg::kCardId);
                                   })
            .Click<COrderGihouDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
        // Without officers the plate is expected to be empty, not 0.
        EXPECT_EQ(highest, c.shown);
        EXPECT_EQ(ruler, other->RulerNameText());
        EXPECT_EQ(soldiers, "700");
        EXPECT_EQ(morale, "45");
        EXPECT_EQ(card, sharp) << "the cleverest officer goes first";
        EXPECT_EQ(intelligence, "70");
    }
}

// --- Sow discord ---------------------------------------------------------------------------

TEST_F(StratagemTargetDlgTest, SowDiscordOpensOnTheLoneTargetWithTheCleverestOfficerAndAdvises) {
    CForceData* realm = Realm(2, 2);
    CPersonData* target = plain_->AddPerson(300, kStatusOfficer);
    // Standing in the ruler's city gives the target a known place; the travel days below are
    // worked out to that city.
    realm->GetRulerHome()->Garrison().AddOfficer(target);
    target->SetAbility(kIntelligence, 35);
    CPersonData* dull = Clever(40, 50);
    CPersonData* sharp = Clever(41, 90);
    COrderRikanDlg dialog(PersonsOf({dull, sharp}), PersonsOf({target}));
    int spoken = -1;
    ordertest::OrderScript script;
    script
        .Check<COrderRikanDlg>(
            "look",
            [&](COrderRikanDlg& d) {
                // Taken at opening and compared apart from the total after the dialog: 1 for the
                // preselected pair, 2 once dull replaces sharp.
                spoken = Advice();
                EXPECT_EQ(CardPerson(d, COrderRikanDlg::kTargetCardId), target);
                EXPECT_EQ(CardPerson(d, COrderRikanDlg::kOfficerCardId), sharp);
                EXPECT_EQ(Text(d, COrderRikanDlg::kIntelligenceId), "90");
                EXPECT_EQ(Text(d, COrderRikanDlg::kTargetIntelligenceId), "35");
                EXPECT_EQ(Text(d, COrderRikanDlg::kRulerId), realm->RulerNameText());
                EXPECT_EQ(
                    Text(d, COrderRikanDlg::kTravelDaysId),
                    Days(TravelDays(home->CenterPoint(), realm->GetRulerHome()->CenterPoint())));
                EXPECT_FALSE(Usable(d, COrderRikanDlg::kTargetButtonId));
                EXPECT_TRUE(Usable(d, COrderRikanDlg::kOfficerButtonId));
                EXPECT_TRUE(Usable(d, COrderDlg::kExecuteId));
            })
        .Click<COrderRikanDlg>(COrderRikanDlg::kOfficerButtonId);
    PickOne(script, dull);
    script.Click<COrderRikanDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(spoken, 1) << "the strategist speaks once the dialog is shown";
    EXPECT_EQ(Advice(), 2) << "and again for another officer";
    EXPECT_EQ(dialog.GetResultOfficer(), dull);
    EXPECT_EQ(dialog.GetResultTarget(), target);
}

// An officer whose loyalty his records do not tell.
class HiddenLoyaltyPerson : public CPersonData {
public:
    explicit HiddenLoyaltyPerson(const CPersonData& person) : CPersonData(person) {}
    // Answers kParamHidden for the loyalty code and passes other codes on, so the dialog meets an
    // ordinary person in all but this value.
    int GetParam(int code) const override {
        return code == kLoyaltyParam ? kParamHidden : CPersonData::GetParam(code);
    }
    static constexpr int kLoyaltyParam = 81;
};

TEST_F(StratagemTargetDlgTest, SowDiscordShowsTheLoyaltyOrItsHiddenForm) {
    CForceData* realm = Realm(2, 2);
    CPersonData* target = plain_->AddPerson(300, kStatusOfficer);
    realm->GetRulerHome()->Garrison().AddOfficer(target);
    target->SetLoyalty(64);
    // The copy is a local and not a record of the world, though the dialog's list gets a pointer
    // to it, so it has to outlive the dialog opened on it.
    HiddenLoyaltyPerson hidden(*target);
    // The expected text is asked of GetParamText instead of being written out; the assertion keeps
    // an empty text from matching an empty plate unnoticed.
    std::string asterisks;
    hidden.GetParamText(asterisks, HiddenLoyaltyPerson::kLoyaltyParam);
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
            .Click<COrderRikanDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(loyalty, c.shown);
        // The plate may lack digits exactly when the hidden person is shown: "64" contains digits,
        // the masked form must not.
        EXPECT_EQ(loyalty.find_first_of("0123456789") == std::string::npos, c.target == &hidden)
            << loyalty;
    }
}

TEST_F(StratagemTargetDlgTest, SowDiscordWithSeveralTargetsWaitsForThePlayersChoice) {
    CForceData* realm = Realm(2, 2);
    CPersonData* dull = plain_->AddPerson(300, kStatusOfficer);
    CPersonData* sharp = plain_->AddPerson(301, kStatusOfficer);
    for (CPersonData* person : {dull, sharp}) {
        realm->GetRulerHome()->Garrison().AddOfficer(person);
    }
    dull->SetAbility(kIntelligence, 30);
    sharp->SetAbility(kIntelligence, 85);
    CPersonData* officer = Clever(40, 70);
    // The cleverer person is passed first, so the rows come out as dull, sharp only if the picker
    // sorts them.
    COrderRikanDlg dialog(PersonsOf({officer}), PersonsOf({sharp, dull}));
    int atStart = -1;
    std::vector<CGameData*> rows;
    ordertest::OrderScript script;
    script.Check<COrderRikanDlg>("nothing targeted", [&](COrderRikanDlg& d) {
        atStart = Advice();
        EXPECT_EQ(d.GetTarget(), nullptr);
        EXPECT_FALSE(Usable(d, COrderDlg::kExecuteId));
        EXPECT_EQ(ExecuteExplanation(d), 7937);
        EXPECT_EQ(Text(d, COrderRikanDlg::kTravelDaysId), kNoTravelDays);
        EXPECT_TRUE(Usable(d, COrderRikanDlg::kTargetButtonId));
        // A single officer leaves nothing to choose, so this button is off while the target button
        // is on.
        EXPECT_FALSE(Usable(d, COrderRikanDlg::kOfficerButtonId));
        EXPECT_EQ(Explanation(d, COrderRikanDlg::kTargetButtonId), 8073);
        EXPECT_EQ(Explanation(d, COrderRikanDlg::kOfficerButtonId), 5976);
        EXPECT_EQ(Explanation(d, COrderDlg::kCancelId), 8071);
    });
    script.Click<COrderRikanDlg>(COrderRikanDlg::kTargetButtonId);
    // Reads the rows and leaves the list open, since the PickOne queued next works in the same
    // list.
    script.On<CKeldListDlg>("target rows", [&](CKeldListDlg& list) {
        rows = Rows(list);
        return true;
    });
    PickOne(script, sharp);
    script.Check<COrderRikanDlg>(
        "target chosen", [&](COrderRikanDlg& d) { EXPECT_EQ(ExecuteExplanation(d), 8122); });
    script.Click<COrderRikanDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(atStart, 0);
    EXPECT_EQ(rows, (std::vector<CGameData*>{dull, sharp})) << "the least clever first";
    EXPECT_EQ(Advice(), 1) << "a new target brings advice";
    EXPECT_EQ(dialog.GetResultTarget(), sharp);
    EXPECT_EQ(dialog.GetResultOfficer(), officer);
}

// --- Rumour --------------------------------------------------------------------------------

TEST_F(StratagemTargetDlgTest, TheRumourNeverOffersForcesOutOfItsReach) {
    struct Case {
        std::string name;
        bool actorInCoalition;
        bool coalitionOffered;
    };
    const Case cases[] = {
        {"a coalition force is offered while the actor is outside", false, true},
        {"no coalition force while the actor is in the coalition", true, false},
    };
    // The forces differ in what decides their reach: ally is allied with the actor, lone has a
    // ruler and no further officers, partner and leader belong to the coalition, and sameRuler
    // stands under the fixture's ruler. Of these, ally, lone and sameRuler must be missing from
    // both lists in either case.
    CForceData* open = Realm(2, 2);
    CForceData* ally = Realm(3, 2);
    ally->SetAlly(force);
    CForceData* lone = Realm(4, 0);
    CForceData* partner = Realm(5, 2);
    partner->SetCoalitionMember(true);
    CForceData* leader = Realm(6, 2);
    leader->SetCoalitionLeader(true);
    CForceData* sameRuler = plain_->AddForce(7, ruler);
    CForceData* far = Realm(8, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is kept between the cases, so the membership is set afresh each time and the
        // officer gets a new number, 40 and then 41.
        force->SetCoalitionMember(c.actorInCoalition);
        COrderRyuugenDlg dialog(PersonsOf({Clever(40 + (c.actorInCoalition ? 1 : 0), 60)}),
                                ForcesOf({open, ally, lone, partner, leader, sameRuler, far}));
        std::vector<CGameData*> targetRows;
        std::vector<CGameData*> goalRows;
        ordertest::OrderScript script;
        script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kTargetButtonId);
        script.On<CKeldListDlg>("target rows", [&](CKeldListDlg& list) {
            targetRows = Rows(list);
            return true;
        });
        PickOne(script, open);
        script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kGoalButtonId);
        script.On<CKeldListDlg>("goal rows", [&](CKeldListDlg& list) {
            goalRows = Rows(list);
            list.EndModalLoop(0);
            return true;
        });
        script.Click<COrderRyuugenDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
        // Outside the coalition the goals are partner, leader and far; inside it far remains. The
        // target list is the same with open in front, because open is chosen as target and so
        // drops out of the goals.
        std::vector<CGameData*> goals{far};
        if (c.coalitionOffered) {
            goals = {partner, leader, far};
        }
        std::vector<CGameData*> targets{open};
        targets.insert(targets.end(), goals.begin(), goals.end());
        EXPECT_EQ(targetRows, targets);
        EXPECT_EQ(goalRows, goals);
    }
}

TEST_F(StratagemTargetDlgTest, TheRumourListsTheForcesByTheirRelationWithThePlayerWorstFirst) {
    CForceData* friendly = Realm(2, 2);
    CForceData* hostile = Realm(3, 2);
    CForceData* cool = Realm(4, 2);
    // Relations of 90, 10 and 30 in this list order must come out as 10, 30, 90. After hostile is
    // chosen as the target, the goals left are 30 and 90.
    friendly->SetRelationBoth(force, 90);
    hostile->SetRelationBoth(force, 10);
    cool->SetRelationBoth(force, 30);
    // The relation bands are read against the player's force.
    GetGameState().PushPlayerForce(force);
    COrderRyuugenDlg dialog(PersonsOf({Clever(40, 60)}), ForcesOf({friendly, hostile, cool}));
    std::vector<CGameData*> targetRows;
    std::vector<CGameData*> goalRows;
    ordertest::OrderScript script;
    script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kTargetButtonId);
    script.On<CKeldListDlg>("target rows", [&](CKeldListDlg& list) {
        targetRows = Rows(list);
        return true;
    });
    PickOne(script, hostile);
    script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kGoalButtonId);
    script.On<CKeldListDlg>("goal rows", [&](CKeldListDlg& list) {
        goalRows = Rows(list);
        list.EndModalLoop(0);
        return true;
    });
    script.Click<COrderRyuugenDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(targetRows, (std::vector<CGameData*>{hostile, cool, friendly}));
    EXPECT_EQ(goalRows, (std::vector<CGameData*>{cool, friendly}));
    // The game state is not part of the fixture, so the push above must be undone for the tests
    // that follow. The expectations in between are of the non-fatal kind; an ASSERT could return
    // before this line.
    GetGameState().PopPlayerForce();
}

TEST_F(StratagemTargetDlgTest, TheRumourGoalNeverSharesTheTargetsRulerAndANewTargetClearsIt) {
    CForceData* target = Realm(2, 2);
    // A second force under the target's ruler. It is offered to the dialog but must be missing
    // from the goals, which are expected to be goal and third.
    CForceData* targetsCorps = plain_->AddForce(3, target->GetRuler());
    CForceData* goal = Realm(4, 2);
    CForceData* third = Realm(5, 2);
    target->GetRuler()->SetAbility(kIntelligence, 77);
    // Number 130 would belong to Realm(3), but force 3 is made with AddForce here, so it is free.
    CPersonData* schemer = plain_->AddPerson(130, kStatusStrategist);
    schemer->SetAbility(kIntelligence, 66);
    target->GetRulerHome()->Garrison().AddOfficer(schemer);
    target->SetStrategist(schemer);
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
        // The goal depends on the target, so its button stays off until one is chosen, and both it
        // and the execute button give explanation 7938 until then.
        EXPECT_FALSE(Usable(d, COrderRyuugenDlg::kGoalButtonId));
        EXPECT_FALSE(Usable(d, COrderDlg::kExecuteId));
        EXPECT_EQ(ExecuteExplanation(d), 7938);
        EXPECT_EQ(Explanation(d, COrderRyuugenDlg::kTargetButtonId), 8080);
        EXPECT_EQ(Explanation(d, COrderRyuugenDlg::kGoalButtonId), 7938);
        EXPECT_EQ(Explanation(d, COrderRyuugenDlg::kOfficerButtonId), 5912);
        EXPECT_EQ(Explanation(d, COrderDlg::kCancelId), 8071);
        EXPECT_EQ(Text(d, COrderRyuugenDlg::kTravelDaysId), kNoTravelDays);
        EXPECT_EQ(Text(d, COrderRyuugenDlg::kIntelligenceId), "60");
    });
    script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kTargetButtonId);
    PickOne(script, target);
    script.Check<COrderRyuugenDlg>("target chosen", [&](COrderRyuugenDlg& d) {
        EXPECT_TRUE(Usable(d, COrderRyuugenDlg::kGoalButtonId));
        // The target is set and the goal is missing, so the id has moved from 7938 to 7955; a goal
        // brings it to 8125.
        EXPECT_EQ(ExecuteExplanation(d), 7955);
        EXPECT_EQ(Text(d, COrderRyuugenDlg::kTargetRulerId), target->RulerNameText());
        EXPECT_EQ(Text(d, COrderRyuugenDlg::kRulerIntelligenceId), "77");
        EXPECT_EQ(Text(d, COrderRyuugenDlg::kStrategistIntelligenceId), "66");
        EXPECT_EQ(Text(d, COrderRyuugenDlg::kTravelDaysId),
                  Days(TravelDays(home->CenterPoint(), target->GetRulerHome()->CenterPoint())));
    });
    script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kGoalButtonId);
    script.On<CKeldListDlg>("goal rows", [&](CKeldListDlg& list) {
        goalRows = Rows(list);
        return true;
    });
    PickOne(script, goal);
    script.Check<COrderRyuugenDlg>("goal chosen", [&](COrderRyuugenDlg& d) {
        afterGoal = Advice();
        EXPECT_EQ(d.GetGoalForce(), goal);
        EXPECT_TRUE(Usable(d, COrderDlg::kExecuteId));
        EXPECT_EQ(ExecuteExplanation(d), 8125);
        EXPECT_EQ(Explanation(d, COrderRyuugenDlg::kGoalButtonId), 8081);
    });
    script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kTargetButtonId);
    PickOne(script, target);
    script.Check<COrderRyuugenDlg>("same target again", [&](COrderRyuugenDlg& d) {
        afterSameTarget = Advice();
        EXPECT_EQ(d.GetGoalForce(), goal) << "the same target keeps the goal";
    });
    script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kTargetButtonId);
    PickOne(script, third);
    script.Check<COrderRyuugenDlg>("another target", [&](COrderRyuugenDlg& d) {
        // goal could serve the new target as well, yet it is cleared and has to be picked again
        // before execute becomes usable.
        EXPECT_EQ(d.GetGoalForce(), nullptr);
        EXPECT_EQ(Text(d, COrderRyuugenDlg::kGoalRulerId), "");
        EXPECT_FALSE(Usable(d, COrderDlg::kExecuteId));
    });
    script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kGoalButtonId);
    PickOne(script, goal);
    script.Click<COrderRyuugenDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    // Noted at the first goal list, when target was still the target; that is why third is among
    // the rows.
    EXPECT_EQ(goalRows, (std::vector<CGameData*>{goal, third}));
    EXPECT_EQ(atStart, 0) << "the rumour gives no advice when shown";
    EXPECT_EQ(afterGoal, 1);
    EXPECT_EQ(afterSameTarget, 1);
    EXPECT_EQ(dialog.GetResultOfficer(), officer);
    EXPECT_EQ(dialog.GetResultTarget(), third);
    EXPECT_EQ(dialog.GetResultGoal(), goal);
}

// --- Cancel ---------------------------------------------------------------------------------

TEST_F(StratagemTargetDlgTest, ACancelAfterChoicesAndAdviceLeavesTheWorldAsItWas) {
    CUnitData* own = plain_->AddUnit(1, force, officers[0], 500, 8, 5);
    own->SetMorale(60);
    CUnitData* enemy =
        plain_->AddUnit(2, other, plain_->AddPerson(200, kStatusOfficer), 700, 12, 12);
    CForceData* target = Realm(2, 2);
    CForceData* goal = Realm(3, 2);
    CPersonData* turncoat = plain_->AddPerson(300, kStatusOfficer);
    target->GetRulerHome()->Garrison().AddOfficer(turncoat);
    // The records are made before the first snapshot and the cases just open dialogs on them, so a
    // difference in the stream comes from a dialog.
    CPersonData* officer = Clever(40, 80);
    const CPersonList party = PersonsOf({officer, Clever(41, 50)});
    struct Case {
        std::string name;
        // Builds its dialog inside the call, so the dialog is destroyed before the world is
        // compared. The return value is that of DoModal.
        std::function<int(ordertest::OrderScript&)> run;
    };
    const Case cases[] = {
        {"encouragement",
         [&](ordertest::OrderScript& script) {
             COrderGekireiDlg dialog(party, UnitsOf({own}));
             // The lone unit is aimed at on opening and advice is given at once, so the cancel
             // click can come first.
             script.Click<COrderGekireiDlg>(COrderDlg::kCancelId);
             return dialog.DoModal();
         }},
        {"false report",
         [&](ordertest::OrderScript& script) {
             COrderGihouDlg dialog(party, UnitsOf({enemy}));
             script.Click<COrderGihouDlg>(COrderDlg::kCancelId);
             return dialog.DoModal();
         }},
        {"sow discord",
         [&](ordertest::OrderScript& script) {
             COrderRikanDlg dialog(party, PersonsOf({turncoat}));
             script.Click<COrderRikanDlg>(COrderDlg::kCancelId);
             return dialog.DoModal();
         }},
        {"rumour",
         [&](ordertest::OrderScript& script) {
             COrderRyuugenDlg dialog(party, ForcesOf({target, goal}));
             // Two forces leave target and goal open and the rumour is silent when shown, so both
             // have to be picked to bring the advice expected below.
             script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kTargetButtonId);
             PickOne(script, target);
             script.Click<COrderRyuugenDlg>(COrderRyuugenDlg::kGoalButtonId);
             PickOne(script, goal);
             script.Click<COrderRyuugenDlg>(COrderDlg::kCancelId);
             return dialog.DoModal();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> before = SaveStream();
        const std::vector<std::int32_t> words = LinkWords();
        // The recorder keeps the messages of earlier cases, so the difference is what counts:
        // exactly one message from the strategist per case.
        const int spokenBefore = Advice();
        ordertest::OrderScript script;
        EXPECT_EQ(c.run(script), 2);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(Advice(), spokenBefore + 1) << "the strategist has spoken";
        // Compared as a plain truth value, so a mismatch does not print two whole streams.
        EXPECT_TRUE(SaveStream() == before);
        EXPECT_EQ(LinkWords(), words);
    }
}

}  // namespace
