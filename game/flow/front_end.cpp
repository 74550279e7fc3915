#include "game/flow/front_end.h"

namespace {

class NullFlowFrontEnd : public IFlowFrontEnd {
public:
    void SwitchView(FlowView) override {}
    void PlayMovie(int32_t, bool) override {}
    bool IsMoviePlaying() override { return false; }
    int32_t GetFlagData() override { return 0; }
    int32_t SetFlag(int32_t, bool) override { return 0; }
};

}  // namespace

template <>
IFlowFrontEnd& platform::Service<IFlowFrontEnd>::Null() {
    static NullFlowFrontEnd frontEnd;
    return frontEnd;
}
