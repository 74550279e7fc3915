#pragma once
// Stand-ins for the subsystems whose processes the play cycle links: the
// computer player, the player's command phase and the events. While a
// FlowStandIns lives it is installed as all three services; every process it
// makes notes itself on the shared log when it steps and finishes at once,
// and each historical event source notes the ids of its list up to the first
// one the source refuses.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/flow/process/computer_player.h"
#include "game/flow/process/event_sources.h"
#include "game/flow/process/player_turn_process.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "platform/service.h"

namespace flowtest {

using CallLog = std::vector<std::string>;

inline std::string ForceName(const CForceData* force) {
    return force != nullptr ? std::to_string(force->GetIndex()) : "null";
}

class FlowStandIns;

// Notes `line` at its first step and finishes.
template <class Base>
class FinishingProcess : public Base {
public:
    template <class... Args>
    FinishingProcess(FlowStandIns& owner, std::string line, Args&&... args)
        : Base(std::forward<Args>(args)...), owner_(owner), line_(std::move(line)) {}

    void Step() override;
    // The think processes' maker: these stand-ins make nothing.
    CProcess* CreateById(int32_t /*code*/) override { return nullptr; }

private:
    FlowStandIns& owner_;
    std::string line_;
};

// A historical event source that runs no event: it notes the ids of its list
// that it accepts, in order, and finishes.
class NotingEventSource : public CHistoricalEventSource {
public:
    NotingEventSource(FlowStandIns& owner, CProcess* parent, const int32_t* ids, int32_t count);
    void Step() override;

private:
    FlowStandIns& owner_;
    std::vector<int32_t> accepted_;
};

class FlowStandIns : public IComputerPlayer, public IPlayerCommands, public IGameEvents {
public:
    // --- IComputerPlayer ----------------------------------------------------
    CThinkProcess* NewPreparation(CProcess* parent) override {
        return new FinishingProcess<CThinkProcess>(*this, "preparation", parent);
    }
    CForceActorProcess* NewThinker(CProcess* parent, CForceData* force) override {
        return new FinishingProcess<CForceActorProcess>(*this, "thinker " + ForceName(force),
                                                        parent, force);
    }
    // --- IPlayerCommands ------------------------------------------------------
    CPlayerTurnProcess* NewCommandPhase(CProcess* parent, CForceData* force,
                                        bool resumed) override {
        return new FinishingProcess<CPlayerTurnProcess>(
            *this, "command phase " + ForceName(force) + (resumed ? " resumed" : ""), parent, force,
            resumed);
    }
    // --- IGameEvents ------------------------------------------------------------
    CProcess* NewHistoricalEventSource(CProcess* parent, const int32_t* ids,
                                       int32_t count) override {
        return new NotingEventSource(*this, parent, ids, count);
    }
    CProcess* NewTutorialEventSource(CProcess* parent) override {
        return new FinishingProcess<CTutorialEventSource>(*this, "tutorial events", parent);
    }
    CallLog log;
    // The lists of the historical event sources made, as they accept them.
    std::vector<std::vector<int32_t>> eventLists;
    // Called when a process that finishes at once steps, with its line.
    std::function<void(const std::string&)> onStep;
    // Called when a historical event source runs, with its list and the
    // process that linked it.
    std::function<void(const std::vector<int32_t>&, CProcess* linker)> onEvents;

private:
    platform::ScopedService<IComputerPlayer> computer_{*this};
    platform::ScopedService<IPlayerCommands> commands_{*this};
    platform::ScopedService<IGameEvents> events_{*this};
};

template <class Base>
void FinishingProcess<Base>::Step() {
    owner_.log.push_back(line_);
    if (owner_.onStep) {
        owner_.onStep(line_);
    }
    this->SetNextProcess(this->GetParent(), 0);
}

inline NotingEventSource::NotingEventSource(FlowStandIns& owner, CProcess* parent,
                                            const int32_t* ids, int32_t count)
    : CHistoricalEventSource(parent, ids, count), owner_(owner) {
    for (int32_t i = 0; i < count && AcceptId(ids[i]) != 0; ++i) {
        accepted_.push_back(ids[i]);
    }
    owner_.eventLists.push_back(accepted_);
}

inline void NotingEventSource::Step() {
    std::string line = "events";
    for (int32_t id : accepted_) {
        line.append(" ").append(std::to_string(id));
    }
    owner_.log.push_back(line);
    if (owner_.onEvents) {
        owner_.onEvents(accepted_, GetParent());
    }
    SetNextProcess(GetParent(), 0);
}

}  // namespace flowtest
