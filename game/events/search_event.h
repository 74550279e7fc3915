#pragma once
// The shape the player's search events share. Each is met by an officer of
// a player-controlled force (the actor) searching a regional building (the
// place); its trigger test checks its conditions in order and stops at the
// first that fails, so a chance draws a number only when everything before
// it holds. The scene shows every text in one step and records its outcome
// in the event's own fields; the effects read them in OnEnd and end with
// CPersonEvent::OnEnd.
//
// Names: the *force* is the actor's top force as it was when the event was
// made; the *direct force* is the force the actor serves directly at the time
// of use (a corps or the top force); the *merchant* (person key 671) speaks
// for the common people in many scenes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/events/event.h"
#include "game/world/records/world_messages.h"

class CForceData;

// Five tactics offered in order; the fifth may be 41, no tactic.
using TacticLesson = std::array<int, 5>;

class CSearchEvent : public CPersonEvent {
public:
    using CPersonEvent::CPersonEvent;

    // The abilities by index.
    static constexpr int kLeadership = 0;
    static constexpr int kWar = 1;
    static constexpr int kIntelligence = 2;
    static constexpr int kPolitics = 3;
    // The pick of a lesson that has nothing left to teach.
    static constexpr int kNoTacticToTeach = 41;

    // The percent chance of value / n, truncated: below n it is 0 and never
    // passes.
    static int ChanceOf(int value, int n) { return value / n; }
    // rnd(range) on the global stream.
    static int Draw(int range);

protected:
    // The sounds of the scenes' outcomes.
    static constexpr int kSuccessSound = 8;
    static constexpr int kFailureSound = 9;
    static constexpr int kGainSound = 5;
    static constexpr int kLossSound = 6;
    // The health class of a heavy wound, which keeps an officer from the
    // encounters that may wound.
    static constexpr int kHeavyWound = 2;
    // Games of this scenario kind keep the officers' grades and have no
    // physician's treatment.
    static constexpr int kFreeScenarioKind = 1;

    // The season is a or b.
    static bool IsSeason(int a, int b);
    // The text group of a message holding the one text.
    static std::vector<std::string> TextArg(const char* text) { return {text}; }
    // A choice item built from a format with one number.
    static std::string ItemWithNumber(const char* format, int n);

    // --- Trigger tests ------------------------------------------------------
    // The force is valid and player-controlled.
    bool PassesCommonTest() const;
    // kakuritsu(percent) on the global stream.
    static bool Roll(int percent);
    // kakuritsu(value / n).
    static bool Chance(int value, int n) { return Roll(ChanceOf(value, n)); }
    // The place's top force is the (valid) force.
    bool IsPlaceOfForce() const;
    // The place's number, -1 without a valid place.
    int PlaceNumber() const;
    // The direct force when valid, else null.
    CForceData* GetDirectForce() const;
    // The direct force is valid and holds more than n funds.
    bool DirectForceHasFundsAbove(int n) const;
    // The force's base standing (0 without a valid force).
    int BaseStanding() const;
    // The actor's health class (0 good, 1 light wound, 2 heavy wound).
    int Health() const;
    // The actor's current and stored abilities.
    int Ability(int k) const;
    int BaseAbility(int k) const;
    // The ruler of the actor's top force, null without one.
    CPersonData* ActorForceRuler() const;

    // --- Scenes -------------------------------------------------------------
    static CPersonData* Merchant();
    static bool Ask(const WorldMessage& question);
    // Narrations 7756 and 7757 over the force's standing.
    void ShowStandingUp() const;
    void ShowStandingDown() const;
    // The actor's wound as the scene announces it (level 7).
    void ShowWounding() const;
    // The tactic of the lesson the actor would learn, 41 when none; the scene
    // names a tactic to learn in narration 7138.
    int PickLesson(const TacticLesson& lesson) const;
    int ShowLesson(const TacticLesson& lesson) const;

    // --- Effects ------------------------------------------------------------
    // The actor learns the lesson's tactic, if any.
    void LearnLesson(const TacticLesson& lesson) const;
    // The actor's injury becomes 7 and his abilities follow it.
    void Wound() const;
    // +n / -n base standing of the force (capped at 1000, floored at 0).
    void RaiseStanding(int n) const;
    void LowerStanding(int n) const;
    // The force pays n funds (floored at 0).
    void Pay(int n) const;
    // The force or the direct force gains funds up to the store limit.
    void GainFunds(int n) const;
    void DirectForceGainsFunds(int n) const;
};

// The factories of the three groups of them (null for an id of another
// group).
CStepProcess* CreateStudySearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                     CChiikiBuildingData* target);
CStepProcess* CreateRoadSearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                    CChiikiBuildingData* target);
CStepProcess* CreateWildSearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                    CChiikiBuildingData* target);
CStepProcess* CreateMeetingSearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                       CChiikiBuildingData* target);
