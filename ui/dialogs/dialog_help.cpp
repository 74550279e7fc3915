/*
 * Falls back to a help service whose ShowTopic does nothing and returns immediately.
 */
#include "ui/dialogs/dialog_help.h"

namespace {

class NoDialogHelp : public IDialogHelp {
public:
    void ShowTopic(int) override {}
};

}  // namespace

template <>
IDialogHelp& platform::Service<IDialogHelp>::Null() {
    static NoDialogHelp none;
    return none;
}
