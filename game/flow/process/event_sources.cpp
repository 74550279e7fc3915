/*
 * Connects the event sources to the installed event makers. A source walks its id list through
 * CSequenceProcess, AcceptId filters each id, and CreateById asks the service for the event,
 * passing the source as parent. Without installed events the service falls back to makers that
 * return null.
 */
#include "game/flow/process/event_sources.h"

#include <iterator>

namespace {

// Only the two source makers need a body here; the makers of single events already return null by
// default in the interface.
class NullGameEvents : public IGameEvents {
public:
    CProcess* NewHistoricalEventSource(CProcess*, const int32_t*, int32_t) override {
        return nullptr;
    }
    CProcess* NewTutorialEventSource(CProcess*) override { return nullptr; }
};

// The search lists end with the ordinary outcomes: a person, an item, money,
// nothing (which always plays).
constexpr int32_t kPlayerSearchEventIds[] = {2,  3,  9,  6,  7,  42, 32, 36, 31, 33, 34, 37, 38,
                                             39, 40, 41, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52,
                                             53, 55, 56, 57, 58, 59, 60, 61, 63, 64, 65, 66, -1};
// The closing outcomes of the player's list without 64, the item, so a computer force's search
// never turns one up.
constexpr int32_t kComputerSearchEventIds[] = {63, 65, 66, -1};
constexpr int32_t kTutorialEventIds[] = {67, 68, 69, 70, 71, 72, -1};

}  // namespace

template <>
IGameEvents& platform::Service<IGameEvents>::Null() {
    static NullGameEvents events;
    return events;
}

CProcess* CHistoricalEventSource::CreateById(int32_t id) {
    return platform::Service<IGameEvents>::Get().NewHistoricalEvent(this, id);
}

int CSearchEventSource::AcceptId(int32_t id) {
    // The early ids have gaps, so they are named one by one: 8 is refused, and the closing -1
    // fails both tests.
    const bool story = id == 2 || id == 3 || id == 6 || id == 7 || id == 9;
    return story || (id >= 30 && id <= 66) ? 1 : 0;
}

CProcess* CSearchEventSource::CreateById(int32_t id) {
    // The searching officer and the building go along with the id, since the list holds only
    // numbers.
    return platform::Service<IGameEvents>::Get().NewSearchEvent(this, id, actor_, target_);
}

CPlayerSearchEventSource::CPlayerSearchEventSource(CProcess* parent, CPersonData* actor,
                                                   CChiikiBuildingData* target)
    : CSearchEventSource(parent, kPlayerSearchEventIds, std::size(kPlayerSearchEventIds), actor,
                         target) {}

CComputerSearchEventSource::CComputerSearchEventSource(CProcess* parent, CPersonData* actor,
                                                       CChiikiBuildingData* target)
    : CSearchEventSource(parent, kComputerSearchEventIds, std::size(kComputerSearchEventIds), actor,
                         target) {}

// The size passed counts the closing -1 too, which AcceptId refuses.
CTutorialEventSource::CTutorialEventSource(CProcess* parent)
    : CSequenceProcess(parent, kTutorialEventIds, std::size(kTutorialEventIds)) {}

CProcess* CTutorialEventSource::CreateById(int32_t id) {
    return platform::Service<IGameEvents>::Get().NewTutorialEvent(this, id);
}
