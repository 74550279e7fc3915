#include "ui/message_windows.h"

namespace {

class NullMessageWindows : public IMessageWindows {
public:
    int RunSelectDlg(const std::vector<std::string>&, const std::string&,
                     const SelectCheck&) override {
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
