/*
 * Provides the default event maker, a single static object created on the first call to Null and
 * shared by later calls.
 */
#include "game/flow/event_sources.h"

namespace {

class NullGameEvents : public IGameEvents {
public:
    CProcess* NewHistoricalEventSource(CProcess*, const int32_t*, int32_t) override {
        return nullptr;
    }
    CProcess* NewTutorialEventSource(CProcess*) override { return nullptr; }
};

}  // namespace

template <>
IGameEvents& platform::Service<IGameEvents>::Null() {
    static NullGameEvents events;
    return events;
}
