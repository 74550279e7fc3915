// The diplomacy service in the game program: its scene operations run the
// diplomacy scene over the application's screen, and the player's answer
// dialogs are the player commands'.

#include "app/shell/shell_diplomacy_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "commands/decisions/order_turn_dlg.h"
#include "game/flow/process/diplomacy_scene.h"
#include "game/flow/process/goods_bundle.h"
#include "tests/app/keld_app_fixture.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/ui/message_recorders.h"

namespace apptest {
namespace {

// A talk that accepts and notes what it is asked.
class AcceptingTalk : public IDiplomacyTalk {
public:
    // The 1 returned here, with the false from SetsTerms, takes the scene down the path the first
    // test expects: answer, answer text, sets terms, reply.
    int Answer() override {
        calls.push_back("answer");
        return 1;
    }
    // Message 7931 is what the test reads back as kQuitText, while ReplyText's 7930 comes back as
    // kLeaveChangedGameText, so the two lines can be told apart in the windows shown.
    WorldMessage AnswerText(int) override {
        calls.push_back("answer text");
        return {7931};
    }
    // With false here, the expected call list holds neither consent nor comment. The two methods
    // below still note their calls, so a scene that did ask for consent would fail the comparison.
    bool SetsTerms(int) override {
        calls.push_back("sets terms");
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

// Keeps one entry for each recorded window, in the order shown. A window without text gives an
// empty string and is not dropped, so the expected lists count silent windows too.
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
    // Stops the test early when the program has not put its own service in place, as the null
    // service would make the later checks meaningless.
    ASSERT_NE(&service, &platform::Service<IDiplomacyScene>::Null());
    TickingClock ticking;
    // Declared after the clock it installs, so that it is destroyed first and the service does not
    // outlast the clock.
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

    // Forgets the talk's five windows, so that the next check sees the dialog's two alone.
    windows.windows.clear();
    service.RunGaikouDlg(5, nullptr, {7930}, nullptr, {7931}, nullptr);
    EXPECT_EQ(SpokenTexts(windows), (std::vector<std::string>{kLeaveChangedGameText, kQuitText}));
}

// Each answer operation opens the player's answer dialog: "拒絕" refuses.
TEST_F(KeldAppTest, TheAnswerOperationsOpenThePlayersAnswerDialogs) {
    // One answer operation: refuse queues the click on the dialog's cancel button, run calls the
    // operation, and refusal is the value it must give back.
    struct Case {
        const char* name;
        std::function<void(ordertest::OrderScript&)> refuse;
        std::function<int(IDiplomacyScene&)> run;
        int refusal;
    };
    // The null pointer carries the dialog's type and nothing else: decltype reads D from it and it
    // is not dereferenced.
    const auto refuse = [](auto* dialog) {
        using D = std::remove_pointer_t<decltype(dialog)>;
        return [](ordertest::OrderScript& script) { script.Click<D>(COrderDlg::kCancelId); };
    };
    const Case cases[] = {
        {"gift", refuse(static_cast<COrderHanteiZouteiDlg*>(nullptr)),
         [](IDiplomacyScene& s) {
             return s.RunHanteiZouteiDlg(nullptr, nullptr, nullptr, CGoodsBundle{});
         },
         2},
        {"surrender", refuse(static_cast<COrderHanteiKankokuDlg*>(nullptr)),
         [](IDiplomacyScene& s) { return s.RunHanteiKankokuDlg(nullptr, nullptr, nullptr); }, 2},
        {"request terms", refuse(static_cast<COrderJoukenYouseiDlg*>(nullptr)),
         [](IDiplomacyScene& s) {
             // The two terms operations return a record rather than a number, so its kind is
             // compared with kAnswerRefuse.
             return s.RunJoukenYouseiDlg(nullptr, nullptr, nullptr, nullptr, 0).kind;
         },
         kAnswerRefuse},
        {"request consent", refuse(static_cast<COrderHanteiYouseiDlg*>(nullptr)),
         [](IDiplomacyScene& s) { return s.RunHanteiYouseiDlg(nullptr, nullptr, nullptr, 0); }, 2},
        {"prisoner terms", refuse(static_cast<COrderJoukenHenkanDlg*>(nullptr)),
         [](IDiplomacyScene& s) {
             return s.RunJoukenHenkanDlg(nullptr, nullptr, nullptr, nullptr).kind;
         },
         kAnswerRefuse},
        {"prisoner consent", refuse(static_cast<COrderHoryoHenkanDlg*>(nullptr)),
         [](IDiplomacyScene& s) { return s.RunHoryoHenkanDlg(nullptr, nullptr, nullptr, 0); }, 2},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ordertest::OrderScript script;
        // The click has to be queued before the operation runs, because the dialog is answered
        // while that call is still going on.
        c.refuse(script);
        EXPECT_EQ(c.run(DiplomacyScene()), c.refusal);
        // Shows that the queued click was used. Without this, an operation that returned the
        // refusal without opening its dialog would pass.
        EXPECT_TRUE(script.Done());
    }
}

}  // namespace
}  // namespace apptest
