#pragma once
// The processes of the game modes whose code lives outside the flow library:
// the start-up scene and the logo (application shell) and the ending
// (events); the root makes the play cycle itself. The program installs its maker at start-up; with
// none installed the root makes nothing for those modes and moves on to the next.

#include <cstdint>

#include "platform/service.h"

class CProcess;

class IModeProcesses {
public:
    virtual ~IModeProcesses() = default;
    // Each returns a new process made with `parent`, or null.
    // The start-up scene of modes 2 (fresh) and 3 (re-entered).
    virtual CProcess* NewStartupScene(CProcess* parent, bool reentered) = 0;
    // The ending of mode 6.
    virtual CProcess* NewEndingProcess(CProcess* parent) = 0;
    // The maker's logo of mode 7.
    virtual CProcess* NewLogoProcess(CProcess* parent) = 0;
};

// With none installed every maker returns null.
template <>
IModeProcesses& platform::Service<IModeProcesses>::Null();
