#pragma once
// The event sources that the play cycle, the calendar and the search command
// link. A source holds a fixed list of event ids and tries them in order:
// the first event whose trigger passes plays and the source ends, so a
// source run plays at most one event. An id the source refuses (lists may
// close with -1), or one for which no event is made, ends the run at once.
// The tutorial event source runs the tutorial events that are due (and stays
// silent outside tutorial games). Each finishes by itself, and the process
// that linked it goes on.
//
// The events live above the game flow and install their makers here. With no
// maker installed nothing is made: the linking process links no child and
// goes on at its next step, which is what a source that found no event due
// would lead to.

#include <cstdint>

#include "game/flow/process/process.h"
#include "platform/service.h"

class CChiikiBuildingData;
class CPersonData;

// Historical events have ids 0..29; any other id (a list may close with -1)
// ends the list. The event of each id comes from the installed maker.
class CHistoricalEventSource : public CSequenceProcess {
public:
    static constexpr int32_t kLastEventId = 29;

    // The list is not owned and must outlive the source.
    CHistoricalEventSource(CProcess* parent, const int32_t* ids, int32_t count)
        : CSequenceProcess(parent, ids, count) {}

    int AcceptId(int32_t id) override { return id >= 0 && id <= kLastEventId ? 1 : 0; }
    CProcess* CreateById(int32_t id) override;
};

// The search events of an officer (the actor) searching a regional building
// (the target): ids 2, 3, 6, 7, 9 and 30..66.
class CSearchEventSource : public CSequenceProcess {
public:
    CSearchEventSource(CProcess* parent, const int32_t* ids, int32_t count, CPersonData* actor,
                       CChiikiBuildingData* target)
        : CSequenceProcess(parent, ids, count), actor_(actor), target_(target) {}

    int AcceptId(int32_t id) override;
    CProcess* CreateById(int32_t id) override;
    CPersonData* GetActor() const { return actor_; }
    CChiikiBuildingData* GetTarget() const { return target_; }

private:
    CPersonData* actor_;
    CChiikiBuildingData* target_;
};

// A player-controlled force's search: the whole search list.
class CPlayerSearchEventSource : public CSearchEventSource {
public:
    CPlayerSearchEventSource(CProcess* parent, CPersonData* actor, CChiikiBuildingData* target);
};

// A computer force's search meets only the ordinary outcomes: a person, money
// or nothing.
class CComputerSearchEventSource : public CSearchEventSource {
public:
    CComputerSearchEventSource(CProcess* parent, CPersonData* actor, CChiikiBuildingData* target);
};

// The tutorial events 67..72, each of which plays only in its own tutorial.
class CTutorialEventSource : public CSequenceProcess {
public:
    explicit CTutorialEventSource(CProcess* parent);

    int AcceptId(int32_t id) override { return id >= 67 && id <= 72 ? 1 : 0; }
    CProcess* CreateById(int32_t id) override;
};

class IGameEvents {
public:
    virtual ~IGameEvents() = default;
    // Each returns a new process made with `parent`, or null. The list is
    // one of the calendar's fixed lists, `count` entries long.
    virtual CProcess* NewHistoricalEventSource(CProcess* parent, const int32_t* ids,
                                               int32_t count) = 0;
    virtual CProcess* NewTutorialEventSource(CProcess* parent) = 0;

    // --- The events themselves (installed by the events) -------------------
    // Each returns a new event made with `parent`, or null when the id has no
    // event of that kind. The defaults make none.
    virtual CProcess* NewHistoricalEvent(CProcess* /*parent*/, int32_t /*id*/) { return nullptr; }
    // A search event of the actor at the target; also made outside a source
    // (the search advice asks events 2 and 3 whether they would play).
    virtual CStepProcess* NewSearchEvent(CProcess* /*parent*/, int32_t /*id*/,
                                         CPersonData* /*actor*/, CChiikiBuildingData* /*target*/) {
        return nullptr;
    }
    // The event the recruit command tries first: the recruiter and the person
    // he would recruit. The command tests its trigger (CheckAvailable) and
    // links it in place of its own outcome when it passes.
    virtual CStepProcess* NewRecruitEvent(CProcess* /*parent*/, CPersonData* /*recruiter*/,
                                          CPersonData* /*person*/) {
        return nullptr;
    }
    // A tutorial event 67..72.
    virtual CStepProcess* NewTutorialEvent(CProcess* /*parent*/, int32_t /*id*/) { return nullptr; }
};

// With none installed every maker returns null.
template <>
IGameEvents& platform::Service<IGameEvents>::Null();
