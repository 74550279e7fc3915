// Unfinished: the tutorial's scripted turn start, until its scripts are
// built. It answers what changes nothing: the tutorial goes on.

#include "commands/command_phase.h"

int CCommandPhase::RunTutorialTurnStart() {
    return 0;
}
