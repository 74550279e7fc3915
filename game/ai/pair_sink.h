#pragma once
// The sink of a plan that pairs one agent with one target: the picked
// candidate is the agent (a valid record of the agent's class, a person
// unless said otherwise), the reference it was picked for the target (a
// valid record of the target's class). Either stays null when the record
// offered is not of its kind.

#include "game/ai/ai_plan.h"
#include "game/world/records/person_data.h"

template <class Target, class Agent = CPersonData>
class CAIPairSink : public CAICandidateSink {
public:
    void Add(CGameData* record) override {
        agent_ = dynamic_cast<Agent*>(record);
        if (agent_ != nullptr && !agent_->IsValid()) {
            agent_ = nullptr;
        }
    }
    void Close(CGameData* reference) override {
        target_ = dynamic_cast<Target*>(reference);
        if (target_ != nullptr && !target_->IsValid()) {
            target_ = nullptr;
        }
    }

    Agent* GetAgent() const { return agent_; }
    Target* GetTarget() const { return target_; }

private:
    Agent* agent_ = nullptr;
    Target* target_ = nullptr;
};
