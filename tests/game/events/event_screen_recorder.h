#pragma once
// Stands in for the events' screen, the diplomacy scene and the movie player
// in tests: every call goes into the world recorder's list of calls, so that
// the order of all the texts, scenes, movies and music of an event can be
// checked in one list.
// The recruiting dialog answers from a script; a run past the script's end
// fails the test (and declines) instead of going on with a made-up answer.

#include <gtest/gtest.h>

#include <deque>

#include "game/events/event_screen.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/forces/data_dialogs.h"
#include "game/world/records/item_data.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/diplomacy_scene_recorder.h"

namespace eventtest {

// The world's recorder, strict about its questions: a yes/no question or a
// choice past the end of its script fails the test (and answers no, row 0),
// so that a question asked again and again cannot run on unnoticed.
class StrictWorldRecorder : public fixtures::WorldRecorder {
public:
    bool AskYesNo(const WorldMessage& text, int position) override {
        if (yesNo.empty()) {
            ADD_FAILURE() << "yes/no question " << text.id << " past the end of the script";
        }
        return WorldRecorder::AskYesNo(text, position);
    }
    int RunSelectDlg(const std::vector<std::string>& items, const WorldMessage& caption,
                     int options) override {
        if (selectRows.empty()) {
            ADD_FAILURE() << "choice " << caption.id << " past the end of the script";
        }
        choiceItems.push_back(items);
        return WorldRecorder::RunSelectDlg(items, caption, options);
    }
    // The items each choice offered, in order.
    std::vector<std::vector<std::string>> choiceItems;
};

class EventScreenRecorder : public IEventScreen, public CNullMediaManager {
public:
    explicit EventScreenRecorder(fixtures::WorldRecorder& world) : world_(world) {}

    void ShowStillNarrationFaceA(CPersonData* face, const WorldMessage& text, int sound,
                                 int music) override {
        world_.Note("ShowStillNarrationFaceA", text, {sound, music}, {face});
    }
    void ShowStillNarrationItem(CItemData* item, const WorldMessage& text, int sound,
                                int music) override {
        world_.Note("ShowStillNarrationItem", text, {sound, music}, {item});
    }
    void PlayMovieOrQueue(int movie, bool firstTime) override {
        world_.Note("PlayMovieOrQueue", {}, {movie, firstTime ? 1 : 0}, {});
    }
    int ChangeBgm(int track, bool loop) override {
        world_.Note("ChangeBgm", {}, {track, loop ? 1 : 0}, {});
        const int previous = music;
        music = track;
        return previous;
    }
    // The media manager's form of the same request: one music plays.
    int ChangeBgm(int id, int repeat) override { return ChangeBgm(id, repeat != 0); }
    void RefreshMainMap() override { world_.Note("RefreshMainMap", {}, {}, {}); }
    int RunZaiyaTouyouDlg(CPersonData* person) override {
        world_.Note("RunZaiyaTouyouDlg", {}, {}, {person});
        return flowtest::NextScripted(zaiyaAnswers, "recruiting", kDialogNotRun);
    }
    bool PlayMovie(int movie, int abortable, int /*darken*/) override {
        world_.Note("PlayMovie", {}, {movie, abortable}, {});
        return true;
    }

    // The music playing, as ChangeBgm hands it back.
    int music = 3;
    std::deque<int> zaiyaAnswers;

private:
    fixtures::WorldRecorder& world_;
    platform::ScopedService<IEventScreen> screen_{*this};
    platform::ScopedService<IMediaManager> media_{*this};
    flowtest::DiplomacySceneRecorder diplomacy_{world_};
};

}  // namespace eventtest
