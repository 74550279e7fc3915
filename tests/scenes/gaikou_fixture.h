#pragma once
// The diplomacy scene run modally on SDL's dummy video driver over the demo
// data's "G_Gaikou.qv" and "P_Gaikou.qv", under a fake clock that each pass
// of the modal loop moves on by a millisecond. Two realms meet: realm A's
// envoy comes to realm B's ruler. The lines the scene shows, the music it
// plays and the talk's answers are recorded with the step the scene stood
// at.

#include <SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/flow/process/diplomacy_scene.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/city_data.h"
#include "game/world/records/person_data.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "scenes/diplomacy/gaikou_dlg.h"
#include "tests/fixtures/two_realms.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/message_windows.h"

namespace gaikoutest {

// The scene running now, for the recorders to read its step.
inline const CGaikouDlg*& Running() {
    static const CGaikouDlg* running = nullptr;
    return running;
}

inline int RunningStep() {
    return Running() != nullptr ? Running()->GetStep() : CGaikouDlg::kNoStep;
}

// One line the scene showed.
struct Line {
    int step;
    CPersonData* speaker;
    int sound;
    int position;
    int forceFlag;
    bool operator==(const Line&) const = default;
};

class LineRecorder : public IMessageWindows {
public:
    void RunNarration(const std::string&, int, int) override { ADD_FAILURE() << "narration"; }
    void RunPersonMessage(const std::string&, CPersonData* person, int sound, int position,
                          int forceFlag) override {
        lines.push_back({RunningStep(), person, sound, position, forceFlag});
    }
    void RunNamedMessage(const std::string&, int, const std::string&, int, int,
                         const std::string&) override {
        ADD_FAILURE() << "named message";
    }
    void RunStillNarration(int, int, const std::string&, int, int) override {
        ADD_FAILURE() << "still narration";
    }
    int RunSelectDlg(const std::vector<std::string>&, const std::string&,
                     const SelectCheck&) override {
        return -1;
    }
    bool AskYesNo(const std::string&) override { return false; }

    std::vector<Line> lines;
};

// The music: the track playing, and every change asked.
class MusicRecorder : public CNullMediaManager {
public:
    int ChangeBgm(int id, int) override {
        changes.push_back(id);
        const int previous = track;
        track = id;
        return previous;
    }
    int track = 7;
    std::vector<int> changes;
};

// A talk that answers from its script and notes each question with the
// step the scene stood at.
class NotedTalk : public IDiplomacyTalk {
public:
    NotedTalk(int answer, int consent, bool termsFor123)
        : answer_(answer), consent_(consent), terms_(termsFor123) {}

    int Answer() override {
        Note("answer");
        return answer_;
    }
    WorldMessage AnswerText(int answer) override {
        Note("answer text " + std::to_string(answer));
        return {answerTextId};
    }
    bool SetsTerms(int answer) override {
        Note("sets terms " + std::to_string(answer));
        return terms_ && answer >= 1 && answer <= 3;
    }
    int Consent(int answer) override {
        Note("consent " + std::to_string(answer));
        return consent_;
    }
    WorldMessage ConsentComment(int answer) override {
        Note("comment " + std::to_string(answer));
        return {commentId};
    }
    WorldMessage ReplyText(int answer, int consent) override {
        Note("reply " + std::to_string(answer) + " " + std::to_string(consent));
        return {replyId};
    }
    const CGoodsBundle* Goods() override { return nullptr; }

    std::uint32_t answerTextId = 901;
    std::uint32_t commentId = 902;
    std::uint32_t replyId = 903;
    std::vector<std::string> calls;
    std::vector<int> steps;

private:
    void Note(const std::string& call) {
        calls.push_back(call);
        steps.push_back(RunningStep());
    }

    int answer_;
    int consent_;
    bool terms_;
};

// The scene with a note of each step it entered and a hook run after every
// frame.
class Probe : public CGaikouDlg {
public:
    using CGaikouDlg::CGaikouDlg;

    int CreateItems() override {
        Running() = this;
        return CGaikouDlg::CreateItems();
    }
    void OnFrame() override {
        CGaikouDlg::OnFrame();
        if (GetStep() != CGaikouDlg::kNoStep && (steps.empty() || steps.back() != GetStep())) {
            steps.push_back(GetStep());
            enteredAt.push_back(platform::timeGetTime());
        }
        if (hook) {
            hook(*this);
        }
    }
    int DoModal() override {
        const int result = CGaikouDlg::DoModal();
        Running() = nullptr;
        return result;
    }

    std::vector<int> steps;
    std::vector<std::uint32_t> enteredAt;
    std::function<void(Probe&)> hook;
};

// A press or release of the left button, as the player gives it.
inline void PushLeftButton(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = keldtest::MainSdlWindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = 40;
    e.button.y = 700;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

class GaikouSceneTest : public keldtest::KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        envoy = realms.world.AddPerson(5, kStatusOfficer);
        realms.cityA->Garrison().AddOfficer(envoy);
        strategist = realms.world.AddPerson(6, kStatusStrategist);
        realms.cityB->Garrison().AddOfficer(strategist);
    }
    void TearDown() override {
        Running() = nullptr;
        KeldDlgTest::TearDown();
    }

    // Realm A's envoy at realm B's court; the strategist's pair when given.
    DiplomacyTalkScene Talk(int kind, bool withStrategist) const {
        DiplomacyTalkScene scene;
        scene.kind = kind;
        scene.target = realms.b;
        scene.envoy = envoy;
        scene.greeting = {801};
        scene.welcome = {802};
        scene.targetRuler = realms.rulerB;
        scene.proposal = {803};
        if (withStrategist) {
            scene.strategist = strategist;
            scene.strategistLine = {804};
        }
        return scene;
    }

    fixtures::TwoRealms realms;
    CPersonData* envoy = nullptr;
    CPersonData* strategist = nullptr;
    platform::FakeClock clock_{1000};
    platform::ScopedService<platform::Clock> clockUse_{clock_};
    MusicRecorder music_;
    platform::ScopedService<IMediaManager> musicUse_{music_};
    LineRecorder lines_;
    platform::ScopedService<IMessageWindows> linesUse_{lines_};
};

}  // namespace gaikoutest
