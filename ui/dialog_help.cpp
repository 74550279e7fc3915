/*
 * Supplies the fallback help service, in which no dialog has a topic and showing one does nothing.
 */
#include "ui/dialog_help.h"

namespace {

class NoDialogHelp : public IDialogHelp {
public:
    int TopicOf(std::uint32_t) override { return -1; }
    void ShowTopic(int) override {}
};

}  // namespace

template <>
IDialogHelp& platform::Service<IDialogHelp>::Null() {
    static NoDialogHelp none;
    return none;
}
