/*
 * Stands in for the toolkit's dialogs: the force list returns false at once and leaves the result
 * list untouched.
 */
#include "game/flow/flow_dialogs.h"

namespace {

class NullFlowDialogs : public IFlowDialogs {
public:
    bool RunForceListDlg(CKeldDataList&, const CKeldDataList&, int, int, int) override {
        return false;
    }
};

}  // namespace

template <>
IFlowDialogs& platform::Service<IFlowDialogs>::Null() {
    static NullFlowDialogs dialogs;
    return dialogs;
}
