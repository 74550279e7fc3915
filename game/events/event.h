#pragma once
// The base of every event: a step process made with its event id that tests
// its trigger (IsAvailable), plays its scene (OnStep, usually one call that
// shows every text modally and returns 0) and applies its effects (OnEnd).
// Events keep nothing across turns; what lasts lives in the game state's
// flags and in the records.
//
// Person events are those of one officer (the actor) at a place (the
// target: for the search events the searched regional building); person
// pair events those of two persons. Both keep the top forces of their persons
// as they were when the event was made.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/flow/process/process.h"
#include "game/world/records/world_messages.h"

class CChiikiBuildingData;
class CForceData;
class CGameData;
class CPersonData;
class CUnitData;

class CEvent : public CStepProcess {
public:
    CEvent(CProcess* parent, int32_t id) : CStepProcess(parent, id) {}
    int32_t GetEventId() const { return GetStepId(); }
};

class CPersonEvent : public CEvent {
public:
    CPersonEvent(CProcess* parent, int32_t id, CPersonData* actor, CChiikiBuildingData* target);

    // Ends the actor's search mission: the officers of the unit he is with go
    // home when it is on a mission; any other unit stays as it is.
    // Overriding events call it last.
    void OnEnd() override;

    // The target is valid and its number is n (cities 0..49, buildings
    // 50..249).
    bool IsTargetNumber(int n) const;
    // The actor is valid and his person key is `key`.
    bool IsActorKey(int key) const;
    // The choice dialog over two items; the chosen row.
    int AskChoice2(const std::vector<std::string>& items, uint32_t caption,
                   std::initializer_list<const CGameData*> records);
    // The choice dialog over the items (two or three) under the caption,
    // which cannot be cancelled; the chosen row from 0.
    int AskChoice(const std::vector<std::string>& items, const WorldMessage& caption);
    // The first of t1..t4 the actor does not know; else 41 (no tactic) when
    // t5 is 41 or known, t5 itself when not.
    int PickUnknownTactic(int t1, int t2, int t3, int t4, int t5) const;
    // The bandits of the target's area: their class 0..4 and its name.
    int GetBanditClass() const;
    const char* GetBanditName() const;

    CPersonData* GetActor() const { return actor_; }
    CChiikiBuildingData* GetTarget() const { return target_; }
    CForceData* GetActorForce() const { return actorForce_; }

private:
    CPersonData* actor_;
    CChiikiBuildingData* target_;
    CForceData* actorForce_;
};

class CPersonPairEvent : public CEvent {
public:
    CPersonPairEvent(CProcess* parent, int32_t id, CPersonData* first, CPersonData* second);

    // The second person is valid and his person key is `key`.
    bool IsSecondKey(int key) const;

    CPersonData* GetFirst() const { return first_; }
    CPersonData* GetSecond() const { return second_; }
    CForceData* GetFirstForce() const { return firstForce_; }
    CForceData* GetSecondForce() const { return secondForce_; }

private:
    CPersonData* first_;
    CPersonData* second_;
    CForceData* firstForce_;
    CForceData* secondForce_;
};

// The bandit class of an area 0..14 or -1 (a place whose city has no area).
// The table's entry for area 14 names a class without a name, and a place
// without an area has no entry: both meet the plain robbers (class 3).
int BanditClassOfArea(int area);
// The name of a bandit class 0..4; the robbers' name for any other class.
const char* BanditNameOfClass(int banditClass);
