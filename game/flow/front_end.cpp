#include "game/flow/front_end.h"

namespace {

class NullFlowFrontEnd : public IFlowFrontEnd {
public:
    void SwitchView(FlowView) override {}
    bool IsMoviePlaying() override { return false; }
};

}  // namespace

template <>
IFlowFrontEnd& platform::Service<IFlowFrontEnd>::Null() {
    static NullFlowFrontEnd frontEnd;
    return frontEnd;
}
