// The encouragement, false-report, sow-discord and rumour dialogs as the
// player sees them: what each chooses first, what it shows of the target,
// when the strategist speaks, and which forces the rumour offers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/order_gekirei_dlg.h"
#include "commands/order_gihou_dlg.h"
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

namespace {

constexpr int kExecute = COrderDlg::kExecuteId;
constexpr int kCancel = COrderDlg::kCancelId;
constexpr int kIntelligence = 2;
constexpr int kRallyTactic = 28;

// "到達預定　　日"
const std::string kNoDays = "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40\xa1\x40\xa4\xe9";

std::string Days(int days) {
    char text[64];
    std::snprintf(text, sizeof text, "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40%3d\xa4\xe9\xa1\x40",
                  days);
    return text;
}

CPersonList PersonsOf(const std::vector<CPersonData*>& persons) {
    CPersonList list;
    for (CPersonData* person : persons) {
        list.AddTail(person);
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

class StratagemDlgTest : public commandstest::PersonnelDlgTest {
protected:
    void SetUp() override {
        PersonnelDlgTest::SetUp();
        // The pickers start with the list, where a script picks rows.
        options.SetFlag(kUnitListFirstBit, 1);
        adviser = Clever(30, 70);
        adviser->SetStatus(kStatusStrategist);
        force->SetStrategist(adviser);
        GetHeihouData(kRallyTactic)->SetIndex(kRallyTactic);
    }

    CPersonData* Clever(int n, int intelligence) {
        CPersonData* person = AddOfficer(n);
        person->SetAbility(kIntelligence, intelligence);
        return person;
    }

    // How often the strategist has spoken so far.
    int Advice() const {
        int spoken = 0;
        for (const fixtures::WorldCall& call : recorder.CallsOf("ShowPersonMessage")) {
            spoken += !call.records.empty() && call.records[0] == adviser ? 1 : 0;
        }
        return spoken;
    }

    // Whether a map preview lies in the dialog.
    static bool PreviewShown(COrderDlg& dialog) {
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            const CDIB* sprite = object->GetSprite();
            if (sprite != nullptr && sprite->GetWidth() == COrderPersonDlg::kPreviewWidth &&
                sprite->GetHeight() == COrderPersonDlg::kPreviewHeight) {
                return true;
            }
        }
        return false;
    }

    static int ExecuteExplanation(COrderDlg& dialog) {
        auto* button = dynamic_cast<CKeldTextBtn*>(dialog.GetItemObject(kExecute));
        return button != nullptr ? button->GetExplanationId() : -1;
    }

    fixtures::MemoryOptions options;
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
    const Case cases[] = {
        {"the cleverest", {60, 90, 75}, {true, false, true}, 1},
        {"among equals the one who can rally", {80, 80, 70}, {false, true, false}, 1},
        {"rallying does not outweigh intelligence", {81, 80}, {false, true}, 0},
    };
    CUnitData* own = plain_->AddUnit(1, force, officers[0], 500, 8, 5);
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

}  // namespace
