#pragma once
// The execution of a turn. After every force has given its orders, the turn
// master plays the days: each day the units carry out their military orders
// and the mission parties walk, the day end runs, then travel, combat, field
// works and stratagems, and the date moves on by one day. It stops on day 1,
// 11 or 21 of a month, lets the map play what was queued and ends the turn
// with the search and diplomacy missions and the returns of recalled
// officers. While the days run, every text of game logic goes to the map's
// message list instead of a window.

#include <cstdint>
#include <memory>

#include "game/flow/execution/command_process.h"
#include "game/flow/process/front_end.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/typed_list.h"

class CForceData;

// The turn stops when the date reaches one of these days of the month.
bool IsTurnEndDay(int dayOfMonth);

class CTurnMasterProcess : public CProcessNode {
public:
    explicit CTurnMasterProcess(CProcess* parent);

    // Announces the execution phase on the map: the force ranking hides, the
    // panel refreshes, the execution-phase notice is queued and the progress
    // log is cleared.
    int Start() override;
    void Step() override;

    // Whether the process holds its message-list-mode guard (while the days
    // run).
    bool HoldsListModeGuard() const { return listModeGuard_ != nullptr; }

private:
    // Holds a guard for the queued mode unless one is held.
    void HoldListModeGuard();
    // Drops the held guard, which restores the mode it found.
    void ReleaseListModeGuard();
    void Finish();

    int32_t state_ = kStateStart;
    // Owned, so that the mode is restored however the process ends: when it
    // finishes, when a process higher up replaces it or when it is destroyed.
    std::unique_ptr<CMessageListModeGuard> listModeGuard_;
};

// A force attacks the target (both top forces): a friendly relation turns to
// hostility at the price of standing and loyalty, a coalition between them is
// broken up and an alliance broken. The player's force says and hears so.
void DeclareHostility(CForceData* force, CForceData* target);

// The value of the execution-phase notice: 11 when a unit of a player force
// is engaged, else 13 when one has a military order, else 15; the first two
// gain 1 when some player force holds one of the three highest official
// ranks.
int ExecutionNoticeValue();
void QueueExecutionNotice();

// The units' military orders of one day, the units in their order of action,
// then one day's walk of every party on an officer mission (its arrival
// comes later in the day).
class CDailyUnitProcess : public CUnitOrderExecutor {
public:
    explicit CDailyUnitProcess(CProcess* parent);

    int Start() override;
    void Step() override;
    int GetResult() override;

    // limsub(255, formation value E) * 256 + order type: the lower value E
    // acts first, then the higher order type.
    static int KeyActionOrder(ListContext* context);
    // The units of the day still to act, in their order of action.
    const CUnitList& GetUnitsToAct() const { return units_; }

private:
    int32_t state_ = kStateStart;
    CUnitList units_;
};

// Travel, combat, field works and stratagems of one day.
class CDailyCombatProcess : public CUnitOrderExecutor {
public:
    explicit CDailyCombatProcess(CProcess* parent);

    // Refuses when no unit is active.
    int Start() override;
    void Step() override;
    int GetResult() override;

private:
    // The engaged and under-attack marks that no longer hold are cleared.
    static void ClearStaleMarks();
    // Some unit of the list (a garrison too, in any state) attacks the unit
    // from within one square (a garrison from its building).
    static bool HasAttackerNear(const CUnitList& units, const CUnitData& unit);
    // Takes the next unit of the list and links its execution process; false
    // when the list is empty.
    bool LinkNextFrom(CUnitList& list);

    // Takes the next attacked object of the day and links its combat
    // resolver; false when none is left.
    bool LinkNextCombat();

    int32_t state_ = kStateStart;
    CUnitList active_;
    CUnitList travelling_;
    CMapObjectList attacked_;
    CUnitList fieldWorks_;
    CUnitList stratagems_;
    // The units whose officers may use the daily tactics, by morale.
    CUnitList tacticCandidates_;
};

// The end of a turn's days: the captives are reviewed, the search and
// diplomacy missions carried out and the arrivals of recalled officers
// announced.
class CTurnEndUnitProcess : public CUnitOrderExecutor {
public:
    explicit CTurnEndUnitProcess(CProcess* parent);

    int Start() override;
    void Step() override;

    // The value of person parameter 30 of the unit's best officer (the
    // best-officer query's value), 1000 more for a diplomacy mission:
    // diplomacy goes first.
    static int KeyMissionOrder(ListContext* context);
    // Every captive marked for review is judged by the realm that holds him,
    // goes free, or stays a captive without a force when his own is gone.
    static void ReviewCaptives();
    // The officers of recall units that have arrived are announced for each
    // of the player's buildings they return to.
    static void AnnounceRecallArrivals();

private:
    int32_t state_ = kStateStart;
    CUnitList missions_;
    CUnitList recalls_;
};
