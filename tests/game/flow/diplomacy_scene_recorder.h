#pragma once
// Stands in for the diplomacy scene and the answer dialogs in tests: every
// call goes into the world recorder's list of calls, so that the order of
// the texts of a talk and of the messages around it can be checked in one
// list. A talk is played as the scene plays it: its fixed texts ("TalkLine",
// the speaker as subject), then the answer, the answer's text, the consent
// and the target strategist's comment when the answer sets terms, and the
// reply. The answer dialogs answer from
// their scripts; a run past a script's end fails the test and cancels.

#include <gtest/gtest.h>

#include <deque>

#include "game/flow/diplomacy_scene.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/data_dialogs.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "tests/fixtures/world_recorder.h"

namespace flowtest {

class DiplomacySceneRecorder : public IDiplomacyScene {
public:
    explicit DiplomacySceneRecorder(fixtures::WorldRecorder& world) : world_(world) {}

    void RunGaikouDlg(int form, CForceData* force, const WorldMessage& first,
                      CPersonData* firstSpeaker, const WorldMessage& second,
                      CPersonData* secondSpeaker) override {
        Note("RunGaikouDlg", first, {form, static_cast<int>(second.id)},
             {force, firstSpeaker, secondSpeaker});
    }

    void RunGaikouTalk(const DiplomacyTalkScene& scene, IDiplomacyTalk& talk) override {
        Note("RunGaikouTalk", {}, {scene.kind}, {scene.target, scene.envoy});
        Line(scene.greeting, scene.envoy);
        Line(scene.welcome, scene.targetRuler);
        Line(scene.proposal, scene.envoy);
        if (scene.strategist != nullptr) {
            Line(scene.strategistLine, scene.strategist);
        }
        const int answer = talk.Answer();
        Line(talk.AnswerText(answer), scene.targetRuler);
        int consent = 0;
        if (talk.SetsTerms(answer)) {
            consent = talk.Consent(answer);
            Line(talk.ConsentComment(answer), scene.strategist);
        }
        Line(talk.ReplyText(answer, consent), scene.envoy);
    }

    int RunHanteiZouteiDlg(CPersonData* envoy, CForceData* giver, const CGoodsBundle&) override {
        Note("RunHanteiZouteiDlg", {}, {}, {envoy, giver});
        return Next(decisions, "gift answer");
    }
    int RunHanteiKankokuDlg(CPersonData* envoy, CForceData* urging) override {
        Note("RunHanteiKankokuDlg", {}, {}, {envoy, urging});
        return Next(decisions, "surrender answer");
    }
    DiplomacyTerms RunJoukenYouseiDlg(CPersonData* envoy, CForceData* requesting,
                                      CChiikiBuildingData* place) override {
        Note("RunJoukenYouseiDlg", {}, {}, {envoy, requesting, place});
        return NextTerms("request terms");
    }
    int RunHanteiYouseiDlg(CPersonData* envoy, CForceData* asked, CChiikiBuildingData* place,
                           int demanded) override {
        Note("RunHanteiYouseiDlg", {}, {demanded}, {envoy, asked, place});
        return Next(decisions, "request decision");
    }
    DiplomacyTerms RunJoukenHenkanDlg(CPersonData* envoy, CForceData* asking,
                                      CPersonData* prisoner) override {
        Note("RunJoukenHenkanDlg", {}, {}, {envoy, asking, prisoner});
        return NextTerms("return terms");
    }
    int RunHoryoHenkanDlg(CPersonData* envoy, CForceData* asked, CPersonData* prisoner,
                          int demanded) override {
        Note("RunHoryoHenkanDlg", {}, {demanded}, {envoy, asked, prisoner});
        return Next(decisions, "return decision");
    }

    // The answers of the yes/no dialogs (1 accepts or consents) and of the
    // terms dialogs, in the order they run.
    std::deque<int> decisions;
    std::deque<DiplomacyTerms> terms;

private:
    void Line(const WorldMessage& text, CPersonData* speaker) {
        if (text.id != 0) {
            Note("TalkLine", text, {}, {speaker});
        }
    }
    int Next(std::deque<int>& script, const char* what) {
        if (script.empty()) {
            ADD_FAILURE() << "the " << what << " dialog ran past its script";
            return kDialogNotRun;
        }
        const int answer = script.front();
        script.pop_front();
        return answer;
    }
    DiplomacyTerms NextTerms(const char* what) {
        if (terms.empty()) {
            ADD_FAILURE() << "the " << what << " dialog ran past its script";
            return {};
        }
        const DiplomacyTerms answer = terms.front();
        terms.pop_front();
        return answer;
    }
    void Note(const char* op, const WorldMessage& text, std::vector<int> values,
              std::vector<const CGameData*> subjects) {
        fixtures::WorldCall call;
        call.op = op;
        call.id = text.id;
        call.records = text.records;
        call.numbers = text.numbers;
        call.values = std::move(values);
        call.subjects = std::move(subjects);
        world_.calls.push_back(std::move(call));
    }

    fixtures::WorldRecorder& world_;
    platform::ScopedService<IDiplomacyScene> scene_{*this};
};

}  // namespace flowtest
