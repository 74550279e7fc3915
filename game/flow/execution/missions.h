#pragma once
// Officer missions (command codes 21..37): officers leave their home as a
// small mission party, walk across the map to a target, do something there
// and walk home.
//
// A mission process is made in two ways. Issued (mode 0) with the executing
// officers and the target, it forms the party and stores the mission as the
// party's order. Afterwards the daily passes make it again from that stored
// order: in the daily mode to walk the party one day's way, in the staged
// mode to test whether it has arrived and, if so, carry the mission out. The
// mission ends when the party receives its recall order home, and the
// recall ends when the party merges into its home.
//
// CMissionProcess holds what every mission shares (availability, the issue
// step, the pre-drawn roll, the day's walk, giving up, going home and the
// strategist's advice); CTravelMissionProcess is the base of the travel and
// personnel missions below. The stratagems and the diplomacy missions derive
// from CMissionProcess in their own headers.

#include <cstdint>
#include <memory>

#include "game/flow/execution/command_process.h"

class CChiikiBuildingData;
class CKeldDataList;
class CMapObjectData;
class COrderBase;
class CPersonData;
class CUnitData;
struct WorldMessage;

// Command codes of the travel and personnel missions (search and recall are
// in command_process.h).
inline constexpr int kSummonCode = 21;
inline constexpr int kMoveCode = 22;
inline constexpr int kRecruitCode = 24;

// The strategist's estimate of a mission.
inline constexpr int kAdviceImpossible = 0;
inline constexpr int kAdviceSuccess = 1;
inline constexpr int kAdviceFailure = 3;

class CMissionProcess : public CSimpleCommandProcess {
public:
    // A new mission (mode 0) of the officers; the first leads.
    CMissionProcess(CProcess* parent, int32_t code, const CKeldDataList& officers);
    // A mission resumed from the unit's stored order in the mode.
    CMissionProcess(CProcess* parent, int32_t code, CUnitData* unit, int32_t mode);

    // The command's test and a serving leader; when issued his home belongs
    // directly to his force, is a city, port, pass, camp, fort, arrow tower
    // or fortress whose garrison is at ease, and he has not acted yet; when
    // resumed in the staged mode the party's order is still this mission.
    int IsAvailable() override;
    // An arrived party gives the mission up and turns home (a player's party
    // says so); a home lost to another force is replaced by the nearest
    // place of the party's force first.
    void OnRefused() override;
    // The party has arrived: its days to arrival are used up.
    int CanExecute() override;
    // The strategist reads the mission's success value against his own
    // threshold with the mission's key: the same draw as the pre-drawn
    // roll on the day it was issued. Success (1) when both readings agree,
    // else failure (3); with speak set he says which.
    int Advise(int speak) override;

    // The leader (first executing officer when the process was made), null
    // without one. Kept, since the executing officers are replaced by any
    // command made while this one waits for a child.
    CPersonData* GetLeader() const { return leader_; }

protected:
    // The sound of the code when the acting force is the player's, then
    // every executing officer has acted.
    void IssueCommon();
    // The issue's first half: IssueCommon, the leader's speech when
    // `spoken`, then the mission's party. Null (and nothing marked) without
    // a free unit record.
    CUnitData* FormMissionParty(const WorldMessage& speech, bool spoken);
    // rnd(100) drawn on the key: the mission's pre-drawn roll.
    static int DrawRoll(int key);
    // The party takes the order (its type set by the caller) and its days
    // to arrival toward `destination`; the garrison of the home it left
    // chooses its leader again.
    void SendParty(CUnitData* unit, COrderBase& order, const CMapObjectData* destination);
    // One day's walk of the acting party toward the target point of its
    // stored order, read into `order` (the mission's order class).
    void WalkOneDay(COrderBase& order);
    // The mission is done: the party, unless already sent home, goes home
    // with its goods.
    void SendHome();
    // The base advice with the value, the key and the two messages.
    int AdviseWith(int value, int key, uint32_t successMessage, uint32_t failureMessage, int speak);
    // The strategist says the message (second record: the acting force's
    // leader).
    void SpeakAsStrategist(uint32_t message);
    // No executing officer has acted yet.
    bool NoOfficerHasActed() const;
    // The unit's stored order as it applies, copied into `order`; false
    // without a valid acting unit.
    bool ReadStoredOrder(COrderBase& order) const;

private:
    CPersonData* leader_ = nullptr;
};

// The base of summon, move, search, recruit and recall: the day's walk
// follows the order class of the mission.
class CTravelMissionProcess : public CMissionProcess {
public:
    using CMissionProcess::CMissionProcess;

    // Resumed, the stored order must still make sense for the party (its
    // target exists and is on the side the mission needs).
    int IsAvailable() override;
    void ExecuteDaily() override;

protected:
    // An empty order of the mission's class.
    virtual std::unique_ptr<COrderBase> NewOrder() const = 0;
};

// Code 21: officers of the force are called to one of its buildings; each
// group of officers from the same home walks as its own party.
class CYobiyoseProcess : public CTravelMissionProcess {
public:
    CYobiyoseProcess(CProcess* parent, const CKeldDataList& officers,
                     CChiikiBuildingData* destination);
    CYobiyoseProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    int IsAvailable() override;
    void Execute() override;
    // The party enters the destination.
    void OnFinish() override;

    CChiikiBuildingData* GetDestination() const { return destination_; }

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;

private:
    CChiikiBuildingData* destination_ = nullptr;
};

// Code 22: officers move to another building. A ruler moving into a
// building of another of his forces takes it (and its units) into his own.
class CIdouProcess : public CTravelMissionProcess {
public:
    CIdouProcess(CProcess* parent, const CKeldDataList& officers, CChiikiBuildingData* destination);
    CIdouProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    int IsAvailable() override;
    void Execute() override;
    void OnFinish() override;

    CChiikiBuildingData* GetDestination() const { return destination_; }

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;

private:
    CChiikiBuildingData* destination_ = nullptr;
};

// Code 37: a party returns home. Made only from stored orders: by the daily
// pass (announced arrival) and by the turn's end (quiet arrival, which the
// turn's end announces for all arrivals at once).
class CRecallProcess : public CTravelMissionProcess {
public:
    CRecallProcess(CProcess* parent, CUnitData* unit, int32_t mode, int quiet = 0);

    int IsAvailable() override;
    void OnFinish() override;

    CChiikiBuildingData* GetHome() const { return home_; }
    int IsQuiet() const { return quiet_; }

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;

private:
    CChiikiBuildingData* home_ = nullptr;
    int quiet_ = 0;
};

// Code 23: an officer searches a region of his realm for free officers,
// items or funds; the search itself is an event source run on arrival.
class CTansakuProcess : public CTravelMissionProcess {
public:
    CTansakuProcess(CProcess* parent, const CKeldDataList& officers, CChiikiBuildingData* region);
    CTansakuProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    int IsAvailable() override;
    void Execute() override;
    // The search event source of the acting force's kind.
    CProcess* CreateStageProcess() override;
    // The search events have done the work and sent the party home; a
    // party that met no event goes home here.
    void OnFinish() override;
    // The key of the roll: region, leader and the day.
    int GetThreshold() override;
    // With free officers or items in the region, success (1) when finding
    // one of them and the strategist's reading agree; otherwise failure
    // (3). A scripted pair of search events may answer instead.
    int Advise(int speak) override;

    CChiikiBuildingData* GetRegion() const { return region_; }

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;

private:
    CChiikiBuildingData* region_ = nullptr;
};

// The chance (percent) that a search by the officer turns up one of
// `persons` undiscovered persons (0 without any) or one of `items` items; it
// grows with their number and his politics.
int PersonFindChance(int persons, const CPersonData* officer);
int ItemFindChance(int items, const CPersonData* officer);
// The same for the persons waiting undiscovered in the region and the items
// lying there.
int PersonFindValue(const CPersonData* officer, CChiikiBuildingData* region);
int ItemFindValue(const CPersonData* officer, CChiikiBuildingData* region);

// Code 24: an officer travels to a person of another force, a captive or a
// free officer and tries to win him over. It runs its own states: the
// arrival (1001), the offer (1002) and the outcome (1003).
class CTouyouProcess : public CTravelMissionProcess {
public:
    CTouyouProcess(CProcess* parent, const CKeldDataList& officers, CPersonData* target);
    CTouyouProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    int IsAvailable() override;
    void Step() override;
    void Execute() override;
    int GetSuccessValue() override;
    int GetThreshold() override;
    int Advise(int speak) override;

    CPersonData* GetTarget() const { return target_; }
    bool Succeeded() const { return success_; }

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;

private:
    void Arrive();
    void MakeOffer();
    void Conclude();
    void WinOver();
    void WinOverUnit(CUnitData* unit);
    void Reject();

    CPersonData* target_ = nullptr;
    int32_t step_ = kStateStart;
    bool success_ = false;
    int32_t successValue_ = 0;
};

// The scripted recruit event of the pair would play now.
bool IsScriptedRecruitReady(CProcess* parent, CPersonData* recruiter, CPersonData* target);
