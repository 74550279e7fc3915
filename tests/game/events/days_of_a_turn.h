/*
 * Forwards the game's message and event-screen calls to an event scene's recorders, either at once
 * or through a list of closures. Calls that only show something go through Tell, which looks at
 * the current mode to choose between running the closure and storing it. Calls that return an
 * answer skip Tell, since their callers need the result straight away. The mode comes from
 * SetMessageListMode, and stored closures wait until the test calls PlayList, whatever the mode is
 * by then.
 */
#pragma once
// The game program's screen while the days of a turn are played, standing
// before an event scene's recorders: in message-list mode a text of game
// logic waits on the main map's list, which plays once the event is over
// (PlayList); otherwise its window shows it at once. Questions (yes/no, a
// choice, the recruiting dialog) are asked at once either way. So the
// scene's recorder lists what the player sees, in that order.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/events/event_screen.h"
#include "game/flow/process/front_end.h"
#include "game/world/records/world_messages.h"
#include "tests/game/events/event_scene.h"

namespace eventtest {

class DaysOfATurn : public IFlowFrontEnd, public IWorldMessages, public IEventScreen {
public:
    explicit DaysOfATurn(EventScene& scene) : world_(scene.recorder), screen_(scene.screen) {}

    // --- IFlowFrontEnd ----------------------------------------------------
    void SwitchView(FlowView) override {}
    // A caller that polls for the end of a movie goes on at its first ask.
    bool IsMoviePlaying() override { return false; }
    // Returns the mode it replaces, so a caller can put it back afterwards. Leaving list mode does
    // not play the list: what waits stays there until PlayList.
    int SetMessageListMode(int mode) override { return std::exchange(mode_, mode); }
    void ClearProgressLog() override {}

    // --- IWorldMessages ---------------------------------------------------
    void ShowNarration(const WorldMessage& text, int position, int style) override {
        // The capture copies the text, because the caller's reference may be gone by the time the
        // list plays. Records are captured as bare pointers, so they must live until then.
        Tell([=, this] { world_.ShowNarration(text, position, style); });
    }
    void ShowPersonMessage(const WorldMessage& text, CPersonData* person, int position, int a,
                           int b) override {
        Tell([=, this] { world_.ShowPersonMessage(text, person, position, a, b); });
    }
    void ShowStillNarrationEventStill(int still, const WorldMessage& text, int position,
                                      int style) override {
        Tell([=, this] { world_.ShowStillNarrationEventStill(still, text, position, style); });
    }
    void ShowStillNarrationFaceB(int face, const WorldMessage& text, int position,
                                 int style) override {
        Tell([=, this] { world_.ShowStillNarrationFaceB(face, text, position, style); });
    }
    void ShowNarrationOrQueue(const WorldMessage& window, const WorldMessage& list, int kind,
                              CGameData* square, CGameData* object, int position,
                              int style) override {
        Tell([=, this] {
            world_.ShowNarrationOrQueue(window, list, kind, square, object, position, style);
        });
    }
    void QueueMapMessageInListMode(const WorldMessage& text, int kind, CGameData* square,
                                   CGameData* object) override {
        Tell([=, this] { world_.QueueMapMessageInListMode(text, kind, square, object); });
    }
    void QueueMapPairMessage(const WorldMessage& text, CPersonData* speaker, CGameData* object,
                             int colour, int side) override {
        Tell([=, this] { world_.QueueMapPairMessage(text, speaker, object, colour, side); });
    }
    bool AskYesNo(const WorldMessage& text, int position) override {
        // In list mode a question overtakes waiting texts: narration A, then question Q, then
        // PlayList is recorded as Q, A.
        return world_.AskYesNo(text, position);
    }
    int RunSelectDlg(const std::vector<std::string>& items, const WorldMessage& caption,
                     int options) override {
        return world_.RunSelectDlg(items, caption, options);
    }
    void PauseMapSounds() override {
        // Goes through Tell like the texts, so a pause keeps its place among the messages around
        // it.
        Tell([this] { world_.PauseMapSounds(); });
    }
    void ResumeMapSounds() override {
        Tell([this] { world_.ResumeMapSounds(); });
    }

    // --- IEventScreen -----------------------------------------------------
    void ShowStillNarrationFaceA(CPersonData* face, const WorldMessage& text, int sound,
                                 int music) override {
        Tell([=, this] { screen_.ShowStillNarrationFaceA(face, text, sound, music); });
    }
    void ShowStillNarrationItem(CItemData* item, const WorldMessage& text, int sound,
                                int music) override {
        Tell([=, this] { screen_.ShowStillNarrationItem(item, text, sound, music); });
    }
    void PlayMovieOrQueue(int movie, bool firstTime) override {
        Tell([=, this] { screen_.PlayMovieOrQueue(movie, firstTime); });
    }
    int ChangeBgm(int track, bool loop) override { return screen_.ChangeBgm(track, loop); }
    // Not queued, so in list mode a refresh is recorded ahead of texts told before it.
    void RefreshMainMap() override { screen_.RefreshMainMap(); }
    int RunZaiyaTouyouDlg(CPersonData* person) override {
        return screen_.RunZaiyaTouyouDlg(person);
    }

    // The list plays what it holds.
    void PlayList() {
        // The closures call the recorders directly, not this object, so playing while the mode is
        // still queued adds nothing to the list during the loop.
        for (const std::function<void()>& show : list_) {
            show();
        }
        list_.clear();
    }
    int Mode() const { return mode_; }

private:
    void Tell(std::function<void()> show) {
        // Only this one mode stores; any other value shows at once.
        if (mode_ == kMessageListQueued) {
            list_.push_back(std::move(show));
        } else {
            show();
        }
    }

    // Neither recorder is owned: the scene must outlive this object.
    IWorldMessages& world_;
    IEventScreen& screen_;
    int mode_ = kMessageListModal;
    std::vector<std::function<void()>> list_;
    // Declared after the mode and the list, so these registrations are made once those members are
    // ready and end before they are destroyed.
    platform::ScopedService<IFlowFrontEnd> frontEnd_{*this};
    platform::ScopedService<IWorldMessages> messages_{*this};
    platform::ScopedService<IEventScreen> eventScreen_{*this};
};

}  // namespace eventtest
