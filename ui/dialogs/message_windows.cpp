/*
 * Supplies the fallback for message windows while none is installed: its calls return at once and
 * leave their arguments alone, so code that shows a text or asks a question needs no test for a
 * missing toolkit.
 */
#include "ui/dialogs/message_windows.h"

namespace {

class NullMessageWindows : public IMessageWindows {
public:
    void RunNarration(const std::string&, int, int) override {}
    void RunPersonMessage(const std::string&, CPersonData*, int, int, int) override {}
    void RunNamedMessage(const std::string&, int, const std::string&, int, int,
                         const std::string&) override {}
    void RunStillNarration(int, int, const std::string&, int, int) override {}
    int RunSelectDlg(const std::vector<std::string>&, const std::string&,
                     const SelectCheck&) override {
        // The check is not called, and -1 can't be mistaken for an index.
        return -1;
    }
    bool AskYesNo(const std::string&) override { return false; }
};

}  // namespace

template <>
IMessageWindows& platform::Service<IMessageWindows>::Null() {
    static NullMessageWindows windows;
    return windows;
}
