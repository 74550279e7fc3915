/*
 * Turns what the flow code asks of the screen and the frame into text lines in `calls`, and
 * answers its questions from public fields that a test sets beforehand. Both interfaces write to
 * the same list, so the order between a map request and a frame request can be checked too. Polls
 * add no line, which keeps a waiting loop from flooding the list. Duel parameters are kept as
 * objects beside the text. Nothing here empties `calls`, so a test that wants the later lines
 * alone clears it first.
 */
#pragma once
// Stands in for the map screen and the application shell's frame in tests of
// the game flow: installs itself as both services while it lives and notes
// every request as a line of text, records named by their typed ids
// ("notify 10 13", "hide 123 null", "list mode 1"). It keeps the
// message-list mode, answers the animation-playback polls "still playing"
// as often as a test asks after each start, and holds an interrupt request
// that a test may set.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/process/front_end.h"
#include "game/flow/process/ikki_params.h"
#include "game/flow/process/map_screen.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/unit_data.h"
#include "platform/service.h"
#include "tests/fixtures/map_recorder.h"

namespace flowtest {

class MapScreenRecorder : public IMapScreen, public IFlowFrontEnd {
public:
    // Delegates to the map recorder so that both recorders name a record the same way, and a test
    // can build an expected line with the same function.
    static std::string Id(const CGameData* record) { return fixtures::MapRecorder::Id(record); }

    // The lines that start with `prefix`, in order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            // `rfind` with position 0 tries a match at the start of the line and nowhere else. An
            // empty prefix therefore matches every line, and "building" also finds "building
            // update" lines; include the following space and id to tell them apart.
            if (call.rfind(prefix, 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }

    // --- IMapScreen ----------------------------------------------------------
    void RefreshAll() override { calls.push_back("refresh all"); }
    void ShowForceRanking(bool show) override {
        calls.push_back("ranking " + std::to_string(show ? 1 : 0));
    }
    void RefreshMapAtTurnEnd() override { calls.push_back("turn end refresh"); }
    void FlushMapMessageList() override { calls.push_back("flush"); }
    void RequestSeasonCheck() override { calls.push_back("season check"); }
    void SetExecutionDisplay(bool on, bool animate) override {
        calls.push_back("execution display " + std::to_string(on ? 1 : 0) + " " +
                        std::to_string(animate ? 1 : 0));
    }
    // Disarming withdraws both pending requests, as a request must not outlive the phase that
    // listens for it. Arming leaves the flags alone, so a test may set one before the flow code
    // arms and it will still be seen.
    void ArmInterrupt(bool on) override {
        calls.push_back("arm " + std::to_string(on ? 1 : 0));
        armed = on;
        if (!on) {
            interruptRequested = false;
            takeOverRequested = false;
        }
    }
    // Asking does not consume the request: the answer stays true until the flow code disarms or
    // the test resets the flag.
    bool IsInterruptRequested() override { return interruptRequested; }
    bool IsTakeOverRequested() override { return takeOverRequested; }
    void BlinkObjectOnSmallMap(CGameData* object) override {
        calls.push_back("blink " + Id(object));
    }
    void ScrollMapToObject(CGameData* object, bool remember) override {
        calls.push_back("scroll to " + Id(object) + " " + std::to_string(remember ? 1 : 0));
    }
    void RefreshObjectOnMap(CGameData* record) override {
        calls.push_back("refresh object " + Id(record));
    }
    void RefreshUnitFigure(CUnitData* unit) override { calls.push_back("figure " + Id(unit)); }
    // The answer comes from `slideShowResult`, which must be set before the flow code reaches this
    // call.
    int RunSlideShow() override {
        calls.push_back("slide show");
        return slideShowResult;
    }
    void PlaySeasonBgm(CForceData* force) override { calls.push_back("bgm " + Id(force)); }
    // Reloads the countdown at each start, so a later change to `busyPolls` takes effect at the
    // next start and not during a running playback.
    void StartMainmapAnime() override {
        calls.push_back("anime start");
        pollsLeft_ = busyPolls;
    }
    // Counts down one per poll: with `busyPolls` at 2 a start is followed by false, false, true,
    // and then true until the next start. Before the first start the countdown is 0, so the answer
    // is true at once.
    bool IsMainmapAnimeDone() override {
        ++animePolls;
        if (pollsLeft_ > 0) {
            --pollsLeft_;
            return false;
        }
        return true;
    }
    void QueueAnimeNotify(int code, int value) override {
        calls.push_back("notify " + std::to_string(code) + " " + std::to_string(value));
    }
    void QueueHideUnit(CUnitData* unit, CGameData* cause) override {
        calls.push_back("hide " + Id(unit) + " " + Id(cause));
    }
    // The line names the unit first although the call passes it last: unit 123 sent to x 4, y 5
    // gives "move 123 4 5".
    void QueueAnimeIdou(int x, int y, CUnitData* unit) override {
        calls.push_back("move " + Id(unit) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void QueueAnimeKousaku(CUnitData* unit, CChiikiBuildingData* building, bool begin) override {
        calls.push_back("works " + Id(unit) + " " + Id(building) + " " +
                        std::to_string(begin ? 1 : 0));
    }
    void QueueAnimeBuilding(CChiikiBuildingData* building) override {
        calls.push_back("building " + Id(building));
    }
    void QueueAnimeBuildingUpdate(CChiikiBuildingData* building) override {
        calls.push_back("building update " + Id(building));
    }

    // --- IMapScreen: map combat ---------------------------------------------
    void QueueAnimeUnit(CUnitData* unit) override { calls.push_back("unit " + Id(unit)); }
    void QueueAnimeKougeki(CUnitData* striker, CUnitData* struck, int kind) override {
        calls.push_back("kougeki " + Id(striker) + " " + Id(struck) + " " + std::to_string(kind));
    }
    void QueueAnimeHakai(CUnitData* unit, CMapObjectData* structure, bool distant) override {
        calls.push_back("hakai " + Id(unit) + " " + Id(structure) + " " +
                        std::to_string(distant ? 1 : 0));
    }
    void QueueAnimeMapDamage(CGameData* side, CGameData* struck, int change) override {
        calls.push_back("damage " + Id(side) + " " + Id(struck) + " " + std::to_string(change));
    }

    // --- IMapScreen: officers' tactics and duels -------------------------------
    void QueueAnimeHeihouEffect(CUnitData* side, const std::vector<CUnitData*>& units,
                                int taskIndex) override {
        // The task index goes before the units because their number varies; with no units the line
        // simply ends after the index.
        std::string line = "effect ";
        line.append(Id(side)).append(" ").append(std::to_string(taskIndex));
        for (CUnitData* unit : units) {
            line.append(" ").append(Id(unit));
        }
        calls.push_back(line);
    }
    void QueueAnimeDynamicEffect(CUnitData* side, CUnitData* opponent, int taskIndex) override {
        calls.push_back("dynamic " + Id(side) + " " + Id(opponent) + " " +
                        std::to_string(taskIndex));
    }
    void QueueAnimeZoomIn(const TacticZoomIn& zoom) override {
        // The order of the numbers is fixed by this line alone, so expected strings in tests must
        // change together with it.
        calls.push_back("zoom " + Id(zoom.side) + " " + Id(zoom.opponent) + " " +
                        std::to_string(zoom.taskIndex) + " " + std::to_string(zoom.damage) + " " +
                        std::to_string(zoom.shownDamage) + " " + std::to_string(zoom.withinReach) +
                        " " + std::to_string(zoom.notCountered) + " " +
                        std::to_string(zoom.critical) + " " + std::to_string(zoom.sniped));
    }
    // Takes ownership of the parameters and keeps them until the recorder dies, so a test can
    // inspect them after the flow code has finished. The nth "duel" line belongs to `duels[n]`,
    // counting from 0, as long as the test has not cleared one list without the other.
    void QueueAnimeIkki(CUnitData* side, CUnitData* opponent,
                        std::unique_ptr<IkkiParams> params) override {
        calls.push_back("duel " + Id(side) + " " + Id(opponent));
        duels.push_back(std::move(params));
    }
    // The duel scenes the queue took over.
    std::vector<std::unique_ptr<IkkiParams>> duels;

    // --- IMapScreen: officer missions ------------------------------------------
    void QueueUnitAnimation(CUnitData* unit, CUnitData* target, int number) override {
        calls.push_back("unit animation " + Id(unit) + " " + Id(target) + " " +
                        std::to_string(number));
    }
    void QueueOrderDemo(CGameData* object, int code) override {
        calls.push_back("order demo " + Id(object) + " " + std::to_string(code));
    }

    // --- IFlowFrontEnd -------------------------------------------------------
    void SwitchView(FlowView view) override {
        calls.push_back("view " + std::to_string(static_cast<int>(view)));
    }
    // Films are over at once here, so code that waits for one does not hang.
    bool IsMoviePlaying() override { return false; }
    // Returns the mode that was in force before, which lets a caller put it back later. The line
    // is written even when the mode does not change.
    int SetMessageListMode(int mode) override {
        calls.push_back("list mode " + std::to_string(mode));
        return std::exchange(listMode, mode);
    }
    void ClearProgressLog() override { calls.push_back("clear log"); }

    std::vector<std::string> calls;
    int listMode = kMessageListModal;
    // How many polls after each start of the playback answer "still playing".
    int busyPolls = 0;
    // Total of polls over the recorder's whole life; a new start does not reset it, unlike the
    // countdown.
    int animePolls = 0;
    bool armed = false;
    bool interruptRequested = false;
    bool takeOverRequested = false;
    int slideShowResult = 0;

private:
    int pollsLeft_ = 0;
    // The two registrations are declared last on purpose of order: members are built top to bottom
    // and destroyed bottom to top, so the recorder's lists and flags exist before it is installed
    // and are still there while it is being removed. A field added below them would lose that.
    platform::ScopedService<IMapScreen> screenInstalled_{*this};
    platform::ScopedService<IFlowFrontEnd> frontEndInstalled_{*this};
};

}  // namespace flowtest
