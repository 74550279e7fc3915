/*
 * Supplies a front end without a screen, and a guard that changes the message list mode for one
 * scope and then restores it.
 */
#include "game/flow/front_end.h"

#include <utility>

namespace {

class NullFlowFrontEnd : public IFlowFrontEnd {
public:
    void SwitchView(FlowView) override {}
    bool IsMoviePlaying() override { return false; }
    // Returns the former mode, which the guard needs to restore even without a screen.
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
    : frontEnd_(platform::Service<IFlowFrontEnd>::Get()),
      previous_(frontEnd_.SetMessageListMode(mode)) {}

CMessageListModeGuard::~CMessageListModeGuard() {
    frontEnd_.SetMessageListMode(previous_);
}
