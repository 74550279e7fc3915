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

#include "game/flow/process/diplomacy_scene.h"
#include "game/world/forces/data_dialogs.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "tests/fixtures/world_recorder.h"

namespace flowtest {

// The next answer of a dialog's script; a run past the script's end fails
// the test and answers `past`.
template <typename T>
T NextScripted(std::deque<T>& script, const char* what, T past) {
    if (script.empty()) {
        ADD_FAILURE() << "the " << what << " dialog ran past its script";
        return past;
    }
    T answer = script.front();
    script.pop_front();
    return answer;
}

class DiplomacySceneRecorder : public IDiplomacyScene {
public:
    explicit DiplomacySceneRecorder(fixtures::WorldRecorder& world) : world_(world) {}

    void RunGaikouDlg(int form, CForceData* force, const WorldMessage& first,
                      CPersonData* firstSpeaker, const WorldMessage& second,
                      CPersonData* secondSpeaker) override {
        world_.Note("RunGaikouDlg", first, {form, static_cast<int>(second.id)},
                    {force, firstSpeaker, secondSpeaker});
    }

    void RunGaikouTalk(const DiplomacyTalkScene& scene, IDiplomacyTalk& talk) override {
        world_.Note("RunGaikouTalk", {}, {scene.kind}, {scene.target, scene.envoy});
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

    int RunHanteiZouteiDlg(CPersonData* envoy, CForceData* giver, CForceData* receiver,
                           const CGoodsBundle&) override {
        world_.Note("RunHanteiZouteiDlg", {}, {}, {envoy, giver, receiver});
        return NextScripted(decisions, "gift answer", kDialogNotRun);
    }
    int RunHanteiKankokuDlg(CPersonData* envoy, CForceData* urging, CForceData* urged) override {
        world_.Note("RunHanteiKankokuDlg", {}, {}, {envoy, urging, urged});
        return NextScripted(decisions, "surrender answer", kDialogNotRun);
    }
    DiplomacyTerms RunJoukenYouseiDlg(CPersonData* envoy, CForceData* requesting, CForceData* asked,
                                      CChiikiBuildingData* place, int roll) override {
        world_.Note("RunJoukenYouseiDlg", {}, {roll}, {envoy, requesting, place, asked});
        return NextScripted(terms, "request terms", DiplomacyTerms{});
    }
    int RunHanteiYouseiDlg(CPersonData* envoy, CForceData* asked, CChiikiBuildingData* place,
                           int demanded) override {
        world_.Note("RunHanteiYouseiDlg", {}, {demanded}, {envoy, asked, place});
        return NextScripted(decisions, "request decision", kDialogNotRun);
    }
    DiplomacyTerms RunJoukenHenkanDlg(CPersonData* envoy, CForceData* asking, CForceData* holder,
                                      CPersonData* prisoner) override {
        world_.Note("RunJoukenHenkanDlg", {}, {}, {envoy, asking, prisoner, holder});
        return NextScripted(terms, "return terms", DiplomacyTerms{});
    }
    int RunHoryoHenkanDlg(CPersonData* envoy, CForceData* asked, CPersonData* prisoner,
                          int demanded) override {
        world_.Note("RunHoryoHenkanDlg", {}, {demanded}, {envoy, asked, prisoner});
        return NextScripted(decisions, "return decision", kDialogNotRun);
    }

    // The answers of the yes/no dialogs (1 accepts or consents) and of the
    // terms dialogs, in the order they run.
    std::deque<int> decisions;
    std::deque<DiplomacyTerms> terms;

private:
    void Line(const WorldMessage& text, CPersonData* speaker) {
        if (text.id != 0) {
            world_.Note("TalkLine", text, {}, {speaker});
        }
    }

    fixtures::WorldRecorder& world_;
    platform::ScopedService<IDiplomacyScene> scene_{*this};
};

}  // namespace flowtest
