// Unfinished: the command menu's, the main-view functions' and the
// briefings' operations of the phase, until their own files replace these.
// Each answers what changes nothing: no menu, no function, no briefing.

#include "commands/command_phase.h"

void CCommandPhase::GiveFirstTurnGreeting(CForceData* /*force*/) {}

void CCommandPhase::GiveStrategistReports(CForceData* /*force*/) {}

int CCommandPhase::RunTutorialTurnStart() {
    return 0;
}

void CCommandPhase::ShowTutorialHint() {}

bool CCommandPhase::IsStoryEventDue(CForceData* /*force*/) {
    return false;
}

void CCommandPhase::PlayStoryEventLines() {}

void CCommandPhase::ApplyStoryEvent() {}
