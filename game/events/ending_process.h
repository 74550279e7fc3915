#pragma once
// The ending of mode 6: the epilogue of the reign over the ending view, the
// ending's mark in the options, the ending movie, and then the logo (mode 7).

#include <cstdint>

#include "game/flow/process/process.h"

class CEndingProcess : public CSubProcess {
public:
    static constexpr int32_t kEndingMovie = 3;

    explicit CEndingProcess(CProcess* parent) : CSubProcess(parent) {}

    void Step() override;

    int32_t GetState() const { return state_; }

private:
    int32_t state_ = kStateStart;
};

// The process of mode 6, for the program's mode maker.
CProcess* CreateEndingProcess(CProcess* parent);
