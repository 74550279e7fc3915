/*
 * Provides the fallback maker for the mode processes: one shared static object that answers every
 * request with null, so callers must test what they get.
 */
#include "game/flow/process/mode_processes.h"

namespace {

class NullModeProcesses : public IModeProcesses {
public:
    CProcess* NewStartupScene(CProcess*, bool) override { return nullptr; }
    CProcess* NewEndingProcess(CProcess*) override { return nullptr; }
    CProcess* NewLogoProcess(CProcess*) override { return nullptr; }
};

}  // namespace

template <>
IModeProcesses& platform::Service<IModeProcesses>::Null() {
    static NullModeProcesses modes;
    return modes;
}
