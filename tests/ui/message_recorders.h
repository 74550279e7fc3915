/*
 * Three fakes append to one caller-owned list of strings, so a test can check the order of calls
 * across map, windows and media with a single comparison. Arguments that a line leaves out are in
 * part kept beside it in typed vectors, and the windows' answers come from queues the test fills
 * beforehand. The fakes hold the list by reference, so it must outlive them, and they must be
 * constructed before the code under test runs.
 */
#pragma once
// Recorders of what the message API does: the map screen's records and
// operations at once, the modal windows it opens and the media calls, all
// noted in one list in the order they came, as "Operation" or "Operation
// value" lines. Each installs itself for its lifetime.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/process/map_screen.h"
#include "game/world/files/media_manager_service.h"
#include "platform/service.h"
#include "ui/dialogs/message_windows.h"

namespace msgtest {

using CallList = std::vector<std::string>;

// The main map: installing it is what makes the map shown.
class MapScreenRecorder : public IMapScreen {
public:
    explicit MapScreenRecorder(CallList& calls) : calls_(calls), use_(*this) {}

    std::vector<AnimeMessage> messages;
    // The pointer is kept as passed and not followed here, so a test compares it by address.
    struct Log {
        std::string text;
        int level;
        CGameData* subject;
        int flagNumber;
    };
    // Grows by one for each "QueueAnimeLog" line, so entry i belongs to the i-th such line in the
    // shared list.
    std::vector<Log> logs;
    // The second argument of QueueAnimeNotify goes here and not into the line: a call with (3, 8)
    // notes "QueueAnimeNotify 3" and adds 8.
    std::vector<int> notifyValues;
    struct Pair {
        std::string text;
        CPersonData* speaker;
        CGameData* anchor;
        int a, b, c;
    };
    std::vector<Pair> pairs;

    // Stores a copy, so a test can still read the record after the caller's own has gone.
    void QueueAnimeMessage(const AnimeMessage& record) override {
        messages.push_back(record);
        Note("QueueAnimeMessage");
    }
    void QueueAnimeLog(const std::string& text, int level, CGameData* subject,
                       int flagNumber) override {
        logs.push_back({text, level, subject, flagNumber});
        Note("QueueAnimeLog");
    }
    void QueueAnimeMission(const CKeldDataList&) override { Note("QueueAnimeMission"); }
    void QueueAnimeMapMessage(const std::string& text, CPersonData* speaker, CGameData* anchor,
                              int a, int b, int c) override {
        pairs.push_back({text, speaker, anchor, a, b, c});
        Note("QueueAnimeMapMessage");
    }
    void QueueAnimeHideBuilding(CChiikiBuildingData*) override { Note("QueueAnimeHideBuilding"); }
    void QueueAnimeUnitEncounter(CUnitData*, CUnitData*) override {
        Note("QueueAnimeUnitEncounter");
    }
    // The square is dropped from the line: kind 2 with value -5 gives "QueueAnimePoint 2 -5".
    void QueueAnimePoint(int kind, CSquareData*, int value) override {
        Note("QueueAnimePoint " + std::to_string(kind) + " " + std::to_string(value));
    }
    void QueueAnimeTacticEffect(CGameData*, CMapObjectData*, int value) override {
        Note("QueueAnimeTacticEffect " + std::to_string(value));
    }
    // std::to_string turns the bool into a number, so remembering with flag 0 reads
    // "ScrollToSquare 1 0".
    void ScrollToSquare(CSquareData*, bool remember, int flag) override {
        Note("ScrollToSquare " + std::to_string(remember) + " " + std::to_string(flag));
    }
    void RefreshMainDlg() override { Note("RefreshMainDlg"); }
    void MarkSquareOnPanel(CSquareData*, int value) override {
        Note("MarkSquareOnPanel " + std::to_string(value));
    }
    void HideUnitNow(CUnitData*) override { Note("HideUnitNow"); }
    void HideBuildingNow(CChiikiBuildingData*) override { Note("HideBuildingNow"); }
    void UpdateBuildingNow(CChiikiBuildingData*) override { Note("UpdateBuildingNow"); }

    void QueueAnimeNotify(int code, int value) override {
        notifyValues.push_back(value);
        Note("QueueAnimeNotify " + std::to_string(code));
    }
    void QueueHideUnit(CUnitData*, CGameData*) override { Note("QueueHideUnit"); }
    void QueueAnimeBuildingUpdate(CChiikiBuildingData*) override {
        Note("QueueAnimeBuildingUpdate");
    }
    void QueueAnimeUnit(CUnitData*) override { Note("QueueAnimeUnit"); }
    void RefreshUnitFigure(CUnitData*) override { Note("RefreshUnitFigure"); }

    // What the message API never calls.
    void RefreshAll() override { Note("RefreshAll"); }
    // Overrides with an empty body leave no trace, so a list without their names does not prove
    // that they were not called.
    void ShowForceRanking(bool) override {}
    void RefreshMapAtTurnEnd() override {}
    void FlushMapMessageList() override {}
    void RequestSeasonCheck() override {}
    void SetExecutionDisplay(bool, bool) override {}
    void ArmInterrupt(bool) override {}
    bool IsInterruptRequested() override { return false; }
    bool IsTakeOverRequested() override { return false; }
    void BlinkObjectOnSmallMap(CGameData*) override { Note("BlinkObjectOnSmallMap"); }
    void ScrollMapToObject(CGameData*, bool) override { Note("ScrollMapToObject"); }
    void RefreshObjectOnMap(CGameData*) override { Note("RefreshObjectOnMap"); }
    int RunSlideShow() override { return 0; }
    void PlaySeasonBgm(CForceData*) override { Note("PlaySeasonBgm"); }
    void StartMainmapAnime() override {}
    // True at the first question, so code that polls for the end of the animation does not keep
    // waiting on this fake.
    bool IsMainmapAnimeDone() override { return true; }
    void QueueAnimeIdou(int, int, CUnitData*) override {}
    void QueueAnimeKousaku(CUnitData*, CChiikiBuildingData*, bool) override {}
    void QueueAnimeBuilding(CChiikiBuildingData*) override {}
    void QueueAnimeKougeki(CUnitData*, CUnitData*, int) override {}
    void QueueAnimeHakai(CUnitData*, CMapObjectData*, bool) override {}
    void QueueAnimeMapDamage(CGameData*, CGameData*, int) override {}
    void QueueAnimeHeihouEffect(CUnitData*, const std::vector<CUnitData*>&, int) override {
        Note("QueueAnimeHeihouEffect");
    }
    void QueueAnimeDynamicEffect(CUnitData*, CUnitData*, int) override {}
    void QueueAnimeZoomIn(const TacticZoomIn&) override {}
    // The parameters are taken by value and not stored, so they are destroyed with this call.
    void QueueAnimeIkki(CUnitData*, CUnitData*, std::unique_ptr<IkkiParams>) override {}
    void QueueUnitAnimation(CUnitData*, CUnitData*, int) override {}
    void QueueOrderDemo(CGameData*, int) override {}

private:
    void Note(std::string call) { calls_.push_back(std::move(call)); }

    CallList& calls_;
    // As the last member it is constructed after the list reference and the vectors and destroyed
    // before them, so no call arrives through the service while something the overrides write to
    // is missing.
    platform::ScopedService<IMapScreen> use_;
};

// The modal windows: what each was opened with, and scripted answers.
class DialogRecorder : public IMessageWindows {
public:
    explicit DialogRecorder(CallList& calls) : calls_(calls), use_(*this) {}

    // The order of the numbers in values depends on the window: index 0 is the sound for
    // RunNarration and RunPersonMessage, but the face for RunNamedMessage and the picture for
    // RunStillNarration. Fields a window has no argument for stay empty or null.
    struct Window {
        std::string text;
        std::string name;
        std::string secondName;
        CPersonData* person = nullptr;
        std::vector<int> values;
        std::vector<std::string> items;
    };
    std::vector<Window> windows;
    // Used up from the front, one per list choice: with {2, 1} the first run returns 2, the second
    // 1 and later ones 0.
    std::deque<int> selectAnswers;
    // One is used per question; once the queue is empty each further question is answered with no.
    std::deque<bool> yesNoAnswers;

    void RunNarration(const std::string& text, int sound, int music) override {
        Open("RunNarration", {text, {}, {}, nullptr, {sound, music}, {}});
    }
    void RunPersonMessage(const std::string& text, CPersonData* person, int sound, int position,
                          int forceFlag) override {
        Open("RunPersonMessage", {text, {}, {}, person, {sound, position, forceFlag}, {}});
    }
    void RunNamedMessage(const std::string& name, int face, const std::string& text, int sound,
                         int position, const std::string& secondName) override {
        // The text comes first in the record although the name comes first in the call, and the
        // face is put ahead of the sound.
        Open("RunNamedMessage", {text, name, secondName, nullptr, {face, sound, position}, {}});
    }
    void RunStillNarration(int picture, int kind, const std::string& text, int sound,
                           int music) override {
        Open("RunStillNarration", {text, {}, {}, nullptr, {picture, kind, sound, music}, {}});
    }
    // The values: 1 when a check was given.
    int RunSelectDlg(const std::vector<std::string>& items, const std::string& caption,
                     const SelectCheck& check) override {
        // The check is only tested for presence and never run, so it cannot alter the scripted
        // answer as it could in a real window.
        Open("RunSelectDlg", {caption, {}, {}, nullptr, {check ? 1 : 0}, items});
        return Take(selectAnswers, 0);
    }
    bool AskYesNo(const std::string& text) override {
        Open("AskYesNo", {text, {}, {}, nullptr, {}, {}});
        return Take(yesNoAnswers, false);
    }

private:
    // Adds to both lists in one place, which keeps the windows in the same order as their lines
    // among the calls.
    void Open(const char* call, Window window) {
        calls_.push_back(call);
        windows.push_back(std::move(window));
    }
    template <class T>
    static T Take(std::deque<T>& answers, T otherwise) {
        // front() on an empty deque is undefined, so a test that scripts no answer gets the
        // fallback.
        if (answers.empty()) {
            return otherwise;
        }
        // Copied out first, because pop_front destroys the element.
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }

    CallList& calls_;
    platform::ScopedService<IMessageWindows> use_;
};

// The media manager's saved states and movies.
class MediaRecorder : public CNullMediaManager {
public:
    // Media calls that are not overridden below go to the base class and leave no line in the
    // list.
    explicit MediaRecorder(CallList& calls) : calls_(calls), use_(*this) {}

    // Both state calls report 1 whatever happened before; a save that also stops reads
    // "SaveMediaState 1".
    int SaveMediaState(bool stop) override {
        calls_.push_back("SaveMediaState " + std::to_string(stop));
        return 1;
    }
    int RestoreMediaState() override {
        calls_.push_back("RestoreMediaState");
        return 1;
    }
    // Only the movie number is noted, so a test cannot see the other two arguments in the list.
    bool PlayMovie(int movie, int, int) override {
        calls_.push_back("PlayMovie " + std::to_string(movie));
        return true;
    }

private:
    CallList& calls_;
    platform::ScopedService<IMediaManager> use_;
};

}  // namespace msgtest
