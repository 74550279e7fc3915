/*
 * Holds what the tutorials share: showing and repeating instructions, the step flags, moving
 * between steps, the deadline test and the ending. Progress lives in the game state's eventCounter
 * and flagWordB, while step_ is a copy taken at construction, so moving on for good has to change
 * both. A step such as tutorial 5's opening shows its text, sets kTutorialInstructed through
 * Instructed, and calls Advance once it finds that flag set. Ending a tutorial only sets
 * kTutorialOver, which OnEnd then acts on.
 */
#include "game/events/tutorial_event.h"

#include <algorithm>

#include "game/flow/process/game_mode.h"
#include "game/flow/process/map_screen.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/map_requests.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint32_t kFailureLostText = 9519;
constexpr uint32_t kFailureGoneText = 9520;
constexpr int kScrollOffset = 4;

}  // namespace

CTutorialEvent::CTutorialEvent(CProcess* parent, int32_t id)
    : CEvent(parent, id),
      step_(GetGameState().eventCounter),
      tutorialForce_(GetGameState().tutorialForce) {}

void CTutorialEvent::OnInit() {
    MapScreen().PlaySeasonBgm(tutorialForce_);
}

void CTutorialEvent::OnEnd() {
    // ClearFlags drops this bit too, so the flags must not be cleared between Over or
    // FinishTutorial and this test.
    if (TestFlag(kTutorialOver)) {
        LoadGameConfig();
        SetGameMode(kGameModeStartupReentered);
    }
}

bool CTutorialEvent::AskYesNoMessage(uint32_t id) {
    return WorldMessages().AskYesNo({id}, kMessagePosition);
}

void CTutorialEvent::ShowTutorialNarration(uint32_t id, int sound) {
    WorldMessages().ShowNarration({id}, sound, kDefaultStyle);
}

void CTutorialEvent::ShowTutorialSpeech(uint32_t id, CPersonData* person, int sound) {
    WorldMessages().ShowPersonMessage({id}, person, sound, 0, 1);
}

// currentMessage_ starts at 0 in each new event, so SetInstruction has to run before anything that
// repeats the instruction.
void CTutorialEvent::ShowCurrentMessage() {
    ShowTutorialNarration(currentMessage_, kMessagePosition);
}

bool CTutorialEvent::AskContinue() {
    return AskYesNoMessage(kTutorialContinueText);
}

void CTutorialEvent::ScrollToBuilding(CChiikiBuildingData* building) {
    if (!IsValidData(building)) {
        return;
    }
    const CIntPoint square = building->CenterSquare();
    // The inner max keeps the upper bound from falling below 0 on an empty map, since std::clamp
    // needs ordered bounds. On a map 200 wide, a building at x 198 gives 202, which is cut to 199.
    const int x = std::clamp(square.x + kScrollOffset, 0, std::max(GetMapWidth() - 1, 0));
    const int y = std::clamp(square.y + kScrollOffset, 0, std::max(GetMapHeight() - 1, 0));
    ScrollMapTo(GetSquareAtXY(x, y), 1);
}

void CTutorialEvent::SetDate(int year, int month, int day) {
    year_ = year;
    month_ = month;
    day_ = day;
}

bool CTutorialEvent::IsDateReached() const {
    // A year of -1 means that no date was set. The date is not kept in the game state, so each
    // event has to set it again.
    return year_ != -1 && IsCurrentDateOnOrAfter(year_, month_, day_);
}

void CTutorialEvent::ShowFailureLost(CPersonData* person) {
    if (IsValidData(person)) {
        Say(person, kFailureLostText);
    }
}

void CTutorialEvent::ShowFailureGone(CPersonData* person) {
    if (IsValidData(person)) {
        Say(person, kFailureGoneText);
    }
}

int CTutorialEvent::FinishTutorial(int success) {
    Narrate(success != 0 ? kTutorialSucceededText : kTutorialFailedText);
    SetFlag(kTutorialOver);
    return 0;
}

bool CTutorialEvent::IsTutorialGame(int n) {
    const CScenarioInfo& scenario = GetScenarioInfo();
    return scenario.scenarioKind == CScenarioInfo::kKindTutorial && scenario.scenarioNumber == n;
}

bool CTutorialEvent::TestFlag(uint16_t bit) {
    return (GetGameState().flagWordB & bit) != 0;
}

void CTutorialEvent::SetFlag(uint16_t bit) {
    GetGameState().SetFlagsB(bit, true);
}

void CTutorialEvent::ClearFlags() {
    CGameState& state = GetGameState();
    // The mask keeps a single bit: 0x4011 becomes 0x10.
    state.flagWordB &= kTutorialExtended;
}

int CTutorialEvent::Instructed() {
    SetFlag(kTutorialInstructed);
    ShowCurrentMessage();
    return 0;
}

void CTutorialEvent::AskAgain() {
    if (AskContinue()) {
        ShowCurrentMessage();
    }
}

void CTutorialEvent::Ask(uint32_t id) {
    if (AskYesNoMessage(id)) {
        ShowCurrentMessage();
    }
}

int CTutorialEvent::Advance() {
    ++step_;
    GetGameState().CountEvent();
    ClearFlags();
    return 1;
}

int CTutorialEvent::Over() {
    SetFlag(kTutorialOver);
    return 0;
}

// Unlike JumpTo, this lasts beyond the current event. Tutorial 5 uses it to go from step 4 to 8,
// past steps 5 to 7, which are its endings.
void CTutorialEvent::MoveCounterTo(int step) {
    step_ = step;
    GetGameState().eventCounter = step;
    ClearFlags();
}

bool ServesInForceOf(const CPersonData* person, const CPersonData* leader) {
    // The validity tests come first because both records are dereferenced after them.
    return IsValidData(person) && person->IsServing() && IsValidData(leader) &&
           leader->BelongsToForceOf(person);
}

CForceData* TopForceOf(const CPersonData* person) {
    return IsValidData(person) ? person->GetTopForce() : nullptr;
}

CUnitData* ServingUnitOf(const CPersonData* person) {
    return IsValidData(person) && person->IsServing() ? person->GetLocation() : nullptr;
}

// Each factory returns null for an id it does not make, so the first non-null result is the event.
CStepProcess* CreateTutorialEvent(CProcess* parent, int32_t id) {
    if (CStepProcess* event = CreateTutorialLesson(parent, id)) {
        return event;
    }
    if (CStepProcess* event = CreateTutorialCampaign(parent, id)) {
        return event;
    }
    return CreateTutorialFinal(parent, id);
}
