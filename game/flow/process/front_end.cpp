/*
 * Stands in for the application shell when none is installed, and switches the message-list mode
 * for a scope by keeping the mode the setter returns and setting it again at the end.
 */
#include "game/flow/process/front_end.h"

#include <utility>

namespace {

class NullFlowFrontEnd : public IFlowFrontEnd {
public:
    void SwitchView(FlowView) override {}
    bool IsMoviePlaying() override { return false; }
    // Starting from 0, a guard for 1 with a guard for 0 inside it saves 0 and then 1, so the mode
    // unwinds to 1 and then back to 0.
    int SetMessageListMode(int mode) override { return std::exchange(mode_, mode); }
    void ClearProgressLog() override {}

private:
    int mode_ = kMessageListModal;
};

}  // namespace

template <>
IFlowFrontEnd& platform::Service<IFlowFrontEnd>::Null() {
    static NullFlowFrontEnd frontEnd;
    return frontEnd;
}

CMessageListModeGuard::CMessageListModeGuard(int mode)
    : previous_(platform::Service<IFlowFrontEnd>::Get().SetMessageListMode(mode)) {}

CMessageListModeGuard::~CMessageListModeGuard() {
    platform::Service<IFlowFrontEnd>::Get().SetMessageListMode(previous_);
}
