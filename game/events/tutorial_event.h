#pragma once
// The tutorials: six ordinary games whose script is one event each (events
// 67 to 72 for tutorials 0 to 5), tried by the tutorial source in every play
// cycle. A tutorial moves on in steps kept in the game state (the tutorial
// step counter and flag word B), so that an event lives for one cycle only:
// it copies the counter, plays its step and ends, and the tutorial goes on
// with the next cycle's event.

#include <cstdint>

#include "game/events/event.h"
#include "game/world/records/world_messages.h"

class CChiikiBuildingData;
class CForceData;
class CPersonData;

// The bits of flag word B that the tutorials use.
inline constexpr uint16_t kTutorialInstructed = 0x1;
inline constexpr uint16_t kTutorialPrompted = 0x2;
inline constexpr uint16_t kTutorialOver = 0x8;
inline constexpr uint16_t kTutorialExtended = 0x10;
// Set by the commands: a fire attack ordered on regional building 27, an
// action on a captured officer ordered, a captive recruited, a player's
// fire attack carried out and its damage dealt.
inline constexpr uint16_t kTutorialFireOrdered = 0x400;
inline constexpr uint16_t kTutorialCaptiveAction = 0x1000;
inline constexpr uint16_t kTutorialCaptiveRecruited = 0x2000;
inline constexpr uint16_t kTutorialFireAttack = 0x4000;
inline constexpr uint16_t kTutorialFireDamage = 0x8000;

// The messages every tutorial shares.
inline constexpr uint32_t kTutorialSucceededText = 9156;
inline constexpr uint32_t kTutorialFailedText = 9157;
inline constexpr uint32_t kTutorialContinueText = 9153;

class CTutorialEvent : public CEvent {
public:
    // Copies the tutorial step counter and the tutorial force of the game state.
    CTutorialEvent(CProcess* parent, int32_t id);

    // The tutorial force's season music.
    void OnInit() override;
    // Once the tutorial is over, the options are read again and the game goes
    // back to the start-up scene.
    void OnEnd() override;
    // The tutorial's own test of its records, run before every step.
    virtual int IsAborted() { return 0; }

    bool AskYesNoMessage(uint32_t id);
    void ShowTutorialNarration(uint32_t id, int sound);
    void ShowTutorialSpeech(uint32_t id, CPersonData* person, int sound);
    // The current instruction again, as a narration.
    void ShowCurrentMessage();
    bool AskContinue();
    // Centres the main map four squares right of and below the building, kept
    // on the map.
    void ScrollToBuilding(CChiikiBuildingData* building);
    void SetDate(int year, int month, int day);
    // False without a date.
    bool IsDateReached() const;
    // The person, when valid, says that a needed officer has left / is gone.
    void ShowFailureLost(CPersonData* person);
    void ShowFailureGone(CPersonData* person);
    // The closing text of a won (nonzero) or lost tutorial; the tutorial is
    // over. Returns 0.
    int FinishTutorial(int success);

    int GetStep() const { return step_; }
    uint32_t GetCurrentMessage() const { return currentMessage_; }
    CForceData* GetTutorialForce() const { return tutorialForce_; }

protected:
    // The game is tutorial n.
    static bool IsTutorialGame(int n);
    static bool TestFlag(uint16_t bit);
    static void SetFlag(uint16_t bit);
    // Clears the step's flags. The extension of the deadline stays: it
    // holds for the rest of the tutorial, and a tutorial that forgot it
    // would ask again and reward a run that was extended.
    static void ClearFlags();

    // The step's narration / line, without sound.
    void Narrate(uint32_t id) { ShowTutorialNarration(id, kMessagePosition); }
    void Say(CPersonData* person, uint32_t id) { ShowTutorialSpeech(id, person, kMessagePosition); }
    // The step's instruction message becomes the current one.
    void SetInstruction(uint32_t id) { currentMessage_ = id; }
    // Sets flag 1 and repeats the current instruction; returns 0.
    int Instructed();
    // Asks to see the instruction again (message 9153), and repeats it on yes.
    void AskAgain();
    // Asks the message, and repeats the instruction on yes.
    void Ask(uint32_t id);
    // The next step plays at the event's next idle step: the step and the
    // step counter rise, the step's flags are cleared. Returns 1.
    int Advance();
    // The tutorial is over without a closing text. Returns 0.
    int Over();
    // Replaces the copied step (an abort, a deadline or a victory).
    void JumpTo(int step) { step_ = step; }
    // The step and the step counter both become `step`; the step's flags
    // are cleared.
    void MoveCounterTo(int step);

    int step_;

private:
    int year_ = -1;
    int month_ = -1;
    int day_ = -1;
    uint32_t currentMessage_ = 0;
    CForceData* tutorialForce_;
};

// The person serves, and the leader belongs to the person's force.
bool ServesInForceOf(const CPersonData* person, const CPersonData* leader);
// The valid record's top force, else null.
CForceData* TopForceOf(const CPersonData* person);
// The unit the person is in while he serves, else null.
CUnitData* ServingUnitOf(const CPersonData* person);

// The tutorial events 67..72 made with the parent; null for any other id.
CStepProcess* CreateTutorialEvent(CProcess* parent, int32_t id);
CStepProcess* CreateTutorialLesson(CProcess* parent, int32_t id);
CStepProcess* CreateTutorialCampaign(CProcess* parent, int32_t id);
CStepProcess* CreateTutorialFinal(CProcess* parent, int32_t id);
