// Unfinished: the command menu's, the main-view functions' and the
// briefings' operations of the phase, until their own files replace these.
// Each answers what changes nothing: no menu, no function, no briefing.

#include "commands/command_phase.h"

void CCommandPhase::RunRightClickMenu(int /*packedPoint*/) {}

bool CCommandPhase::RunMainViewFunction(int /*id*/) {
    return false;
}

void CCommandPhase::GetFunctionAvailability(int /*id*/, std::string& text, bool& enabled) {
    text.clear();
    enabled = true;
}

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
