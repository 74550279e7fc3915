/*
 * Keeps one replaceable maker of mode processes, null until installed, never deleted here.
 */
#include "game/flow/mode_processes.h"

namespace {

IModeProcesses* g_modeProcesses = nullptr;

}  // namespace

void InstallModeProcesses(IModeProcesses* maker) {
    g_modeProcesses = maker;
}

IModeProcesses* CurrentModeProcesses() {
    return g_modeProcesses;
}
