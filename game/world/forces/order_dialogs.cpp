/*
 * Lets the world's rules ask for order dialogs at any time: until some are installed, the null set
 * answers every call with kDialogNotRun.
 */
#include "game/world/forces/order_dialogs.h"

#include "game/world/forces/data_dialogs.h"

namespace {

class NullOrderDialogs : public IOrderDialogs {
public:
    int RunHoryoShoguuDlg(CPersonData*) override { return kDialogNotRun; }
    int RunShikanShoguuDlg(CPersonData*, CForceData*) override { return kDialogNotRun; }
};

}  // namespace

template <>
IOrderDialogs& platform::Service<IOrderDialogs>::Null() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static NullOrderDialogs dialogs;
    return dialogs;
}

IOrderDialogs& OrderDialogs() {
    return platform::Service<IOrderDialogs>::Get();
}
