#pragma once
// Small processes for the tests: each counts the live instances of its kind
// so that a test can check that the tree released everything, and runs a
// scripted step.

#include "game/flow/process/process.h"

#include <functional>
#include <string>
#include <vector>

namespace flowtest {

// Live processes made by the tests; every test ends with 0.
inline int g_live = 0;

struct LiveCount {
    LiveCount() { ++g_live; }
    ~LiveCount() { --g_live; }
    LiveCount(const LiveCount&) = delete;
    LiveCount& operator=(const LiveCount&) = delete;
};

// A process whose start answer, result and step are set by the test.
class Probe : public CProcess {
public:
    using StepFn = std::function<void(Probe&)>;

    explicit Probe(CProcess* parent = nullptr, std::string name = "probe")
        : CProcess(parent), name(std::move(name)) {}

    int Start() override {
        ++starts;
        return startAnswer;
    }
    void Step() override {
        ++steps;
        resultsSeen.push_back(GetResultValue());
        if (onStep) {
            onStep(*this);
        }
    }
    int GetResult() override { return result; }
    void OnLinked() override { ++linked; }
    int OnMenuCommand(int id) override {
        lastMenu = id;
        return id + 1;
    }
    void OnNotify(int code, int value, int flags) override { lastNotify = {code, value, flags}; }

    std::string name;
    int startAnswer = 1;
    int result = 1;
    int starts = 0;
    int steps = 0;
    int linked = 0;
    int lastMenu = 0;
    std::vector<int> lastNotify;
    std::vector<int32_t> resultsSeen;  // the result field at each step
    StepFn onStep;

private:
    LiveCount live_;
};

// Links a new child probe and returns it (the parent keeps no ownership).
inline Probe* LinkChild(CProcess& parent, const std::string& name = "child") {
    auto* child = new Probe(&parent, name);
    parent.SetNextProcess(child, 1);
    return child;
}

inline void FinishToParent(Probe& p) {
    p.SetNextProcess(p.GetParent(), 0);
}

// Runs the process `make` gives (from its parent) as the child of a root
// probe, at most `runs` runs; true when it handed back to the root.
template <typename Make>
bool RunAsChild(Make make, int runs) {
    Probe root;
    root.onStep = [&make](Probe& p) {
        if (p.steps == 1) {
            p.SetNextProcess(make(&p), 1);
        }
    };
    for (int i = 0; i < runs && root.steps < 2; ++i) {
        root.Run();
    }
    return root.steps == 2;
}

}  // namespace flowtest
