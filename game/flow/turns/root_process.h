#pragma once
// The root of the document's process tree and the processes of the game
// modes. The root steps whenever no mode process is active: it takes a
// pending mode request, else the mode its last process left as next, and
// makes that mode's process its child.

#include "game/flow/process/process.h"

// A root that makes one mode process at a time.
class CModeSwitchProcess : public CProcess {
public:
    explicit CModeSwitchProcess(IGameDocument* document) : CProcess(nullptr, document) {}

    void Step() override;
    // Makes and links the process of `mode`; returns the mode to use when
    // that process finishes.
    virtual int32_t CreateForMode(int32_t mode) = 0;

    int32_t GetCurrentMode() const { return currentMode_; }

private:
    int32_t currentMode_ = -1;
};

// The document's root process: the table of which mode makes which process
// and what mode follows.
class CGameRootProcess : public CModeSwitchProcess {
public:
    explicit CGameRootProcess(IGameDocument* document) : CModeSwitchProcess(document) {}

    int32_t CreateForMode(int32_t mode) override;
};

// The opening movies: the maker's logo movie, the theme and the opening. The
// theme can be cut short only once it has been seen in full (bit 0x80 of the
// options' flag word).
class CMovieProcess : public CSubProcess {
public:
    static constexpr int32_t kStateDone = 1005;
    static constexpr int32_t kThemeSeenFlag = 0x80;

    // `finished`: made done, so that it plays nothing (mode 0).
    explicit CMovieProcess(CProcess* parent, bool finished = false)
        : CSubProcess(parent), state_(finished ? kStateDone : kStateStart) {}

    void Step() override;

    int32_t GetState() const { return state_; }

private:
    int32_t state_;
};
