#pragma once
// A root for tests of one process: it links the process made by the test at
// its first step and counts the steps in which control is back with it (the
// process finished, or unwound to the root).

#include <functional>

#include "game/flow/process/process.h"

namespace flowtest {

class Host : public CProcess {
public:
    using Make = std::function<CProcess*(CProcess* parent)>;

    explicit Host(Make make) : make_(std::move(make)) {}

    void Step() override {
        if (!made_) {
            made_ = true;
            SetNextProcess(make_(this), 1);
            return;
        }
        ++returns;
    }

    // Runs until control is back, at most `limit` steps; the steps taken.
    int RunUntilBack(int limit = 1000) {
        int steps = 0;
        while (returns == 0 && steps < limit && Run() != 0) {
            ++steps;
        }
        return steps;
    }

    int returns = 0;

private:
    Make make_;
    bool made_ = false;
};

// Runs the process `make` makes until control is back; how often it came back.
inline int RunProcess(const Host::Make& make) {
    Host host(make);
    host.RunUntilBack();
    return host.returns;
}

}  // namespace flowtest
