#pragma once
// The event sources that the play cycle and the calendar link: a historical
// event source runs, in list order, the historical event of each id of a
// fixed list; the tutorial event source runs the tutorial events that are
// due (and stays silent outside tutorial games). Each finishes by itself,
// and the process that linked it goes on. The events live above the game
// flow and install their maker here.
//
// With no maker installed nothing is made: the linking process links no
// child and goes on at its next step, which is what a source that found no
// event due would lead to.

#include <cstdint>

#include "game/flow/process.h"
#include "platform/service.h"

// Historical events have ids 0..29; any other id (a list may close with -1)
// ends the list.
class CHistoricalEventSource : public CSequenceProcess {
public:
    static constexpr int32_t kLastEventId = 29;

    // The list is not owned and must outlive the source.
    CHistoricalEventSource(CProcess* parent, const int32_t* ids, int32_t count)
        : CSequenceProcess(parent, ids, count) {}

    int AcceptId(int32_t id) override { return id >= 0 && id <= kLastEventId ? 1 : 0; }
};

class CTutorialEventSource : public CSubProcess {
public:
    explicit CTutorialEventSource(CProcess* parent) : CSubProcess(parent) {}
};

class IGameEvents {
public:
    virtual ~IGameEvents() = default;
    // Each returns a new process made with `parent`, or null. The list is
    // one of the calendar's fixed lists, `count` entries long.
    virtual CProcess* NewHistoricalEventSource(CProcess* parent, const int32_t* ids,
                                               int32_t count) = 0;
    virtual CProcess* NewTutorialEventSource(CProcess* parent) = 0;
};

// With none installed every maker returns null.
template <>
IGameEvents& platform::Service<IGameEvents>::Null();
