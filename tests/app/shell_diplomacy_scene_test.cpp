// The diplomacy service in the game program: its scene operations run the
// diplomacy scene over the application's screen, and the player's answer
// dialogs, which this program does not have yet, refuse and say so.

#include "app/shell_diplomacy_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/flow/diplomacy_scene.h"
#include "game/flow/goods_bundle.h"
#include "game/world/data_dialogs.h"
#include "platform/diagnostics.h"
#include "tests/app/keld_app_fixture.h"
#include "tests/ui/message_recorders.h"

namespace apptest {
namespace {

// Starts the application, takes the diplomacy service it registered, and checks its two sides:
// scenes that run through to their spoken texts, and answer dialogs that return a refusal with one
// warning. A talk that notes each question and a recorder of dialog windows show the order in
// which a scene asks and speaks. This class hears the warnings. It is the diagnostic sink from its
// construction to its destruction, so it has to exist before the call whose warning is counted.
class DiplomacyWarnings : public platform::IDiagnosticSink {
public:
    void Report(const platform::Diagnostic& d) override {
        // Reports of other kinds are dropped, so that what the rest of the application says does
        // not disturb the count of one.
        if (d.severity == platform::Severity::kWarning && d.category == "diplomacy") {
            warnings.push_back(d.text);
        }
    }
    std::vector<std::string> warnings;

private:
    // Declared after the list on purpose: members are built in order and destroyed in reverse, so
    // the list exists for as long as reports can arrive.
    platform::ScopedService<platform::IDiagnosticSink> use_{*this};
};

// A talk that accepts and notes what it is asked.
class AcceptingTalk : public IDiplomacyTalk {
public:
    int Answer() override {
        calls.push_back("answer");
        return 1;
    }
    WorldMessage AnswerText(int) override {
        calls.push_back("answer text");
        // In the recorded windows 7931 reads as kQuitText and 7930 as kLeaveChangedGameText, so
        // the texts show who spoke first.
        return {7931};
    }
    bool SetsTerms(int) override {
        calls.push_back("sets terms");
        // With false the scene skips the consent: the expected calls go from "sets terms" straight
        // to "reply", with no "consent" or "comment" between them.
        return false;
    }
    int Consent(int) override {
        calls.push_back("consent");
        return 0;
    }
    WorldMessage ConsentComment(int) override {
        calls.push_back("comment");
        return {};
    }
    WorldMessage ReplyText(int, int) override {
        calls.push_back("reply");
        return {7930};
    }
    const CGoodsBundle* Goods() override { return nullptr; }

    std::vector<std::string> calls;
};

std::vector<std::string> SpokenTexts(const msgtest::DialogRecorder& windows) {
    std::vector<std::string> texts;
    for (const auto& window : windows.windows) {
        texts.push_back(window.text);
    }
    return texts;
}

TEST_F(KeldAppTest, TheDiplomacyServiceRunsTheSceneForTheTalksAndTheEventsScenes) {
    ASSERT_TRUE(Start());
    IDiplomacyScene& service = DiplomacyScene();
    // Rules out the service's null object, which would prove nothing about the scene the
    // application runs.
    ASSERT_NE(&service, &platform::Service<IDiplomacyScene>::Null());
    TickingClock ticking;
    platform::ScopedService<platform::Clock> useTicking(ticking);
    msgtest::CallList calls;
    msgtest::DialogRecorder windows(calls);

    AcceptingTalk talk;
    DiplomacyTalkScene scene;
    scene.kind = kGiftTalk;
    service.RunGaikouTalk(scene, talk);
    EXPECT_EQ(talk.calls,
              (std::vector<std::string>{"answer", "answer text", "sets terms", "reply"}));
    // The greeting, the welcome and the proposal have no text; the ruler
    // answers and the envoy replies.
    EXPECT_EQ(SpokenTexts(windows),
              (std::vector<std::string>{"", "", "", kQuitText, kLeaveChangedGameText}));

    // Drops the windows of the talk, so that the next list holds the second scene alone.
    windows.windows.clear();
    // This scene gets its texts as arguments and asks no talk. They are spoken in argument order,
    // 7930 before 7931.
    service.RunGaikouDlg(5, nullptr, {7930}, nullptr, {7931}, nullptr);
    EXPECT_EQ(SpokenTexts(windows), (std::vector<std::string>{kLeaveChangedGameText, kQuitText}));
}

// One answer dialog: the phrase its warning must contain, the call that runs it, and the value
// that means refusal. The name becomes the end of the test's name, where googletest takes letters,
// digits and underscores.
struct AnswerDialogCase {
    const char* name;
    const char* dialog;
    std::function<int(IDiplomacyScene&)> run;
    int refusal;
};

class AnswerDialogTest : public KeldAppTest,
                         public ::testing::WithParamInterface<AnswerDialogCase> {};

TEST_P(AnswerDialogTest, AnAnswerDialogNotHereYetRefusesAndWarns) {
    const AnswerDialogCase& c = GetParam();
    ASSERT_TRUE(Start());
    DiplomacyWarnings warnings;
    EXPECT_EQ(c.run(DiplomacyScene()), c.refusal);
    // Both silence and a second warning fail here, and the next line can then read the first
    // entry.
    ASSERT_EQ(warnings.warnings.size(), 1u);
    EXPECT_NE(warnings.warnings[0].find(c.dialog), std::string::npos) << warnings.warnings[0];
}

// The two dialogs that settle terms return a record, so their lambdas pass on its kind and expect
// kAnswerRefuse; the other four return a number and expect kDialogNotRun. All pointers passed are
// null, so the refusal must come without needing them.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, AnswerDialogTest,
    ::testing::Values(
        AnswerDialogCase{"Gift", "gift's answer",
                         [](IDiplomacyScene& s) {
                             return s.RunHanteiZouteiDlg(nullptr, nullptr, CGoodsBundle{});
                         },
                         kDialogNotRun},
        AnswerDialogCase{"Surrender", "surrender's answer",
                         [](IDiplomacyScene& s) { return s.RunHanteiKankokuDlg(nullptr, nullptr); },
                         kDialogNotRun},
        AnswerDialogCase{
            "RequestTerms", "request's terms",
            [](IDiplomacyScene& s) { return s.RunJoukenYouseiDlg(nullptr, nullptr, nullptr).kind; },
            kAnswerRefuse},
        AnswerDialogCase{
            "RequestConsent", "request's consent",
            [](IDiplomacyScene& s) { return s.RunHanteiYouseiDlg(nullptr, nullptr, nullptr, 0); },
            kDialogNotRun},
        AnswerDialogCase{
            "PrisonerTerms", "prisoner's terms",
            [](IDiplomacyScene& s) { return s.RunJoukenHenkanDlg(nullptr, nullptr, nullptr).kind; },
            kAnswerRefuse},
        AnswerDialogCase{
            "PrisonerConsent", "prisoner's consent",
            [](IDiplomacyScene& s) { return s.RunHoryoHenkanDlg(nullptr, nullptr, nullptr, 0); },
            kDialogNotRun}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace apptest
