#include "game/events/amount_entry_service.h"

#include "game/world/forces/data_dialogs.h"

namespace {

class NullAmountEntry : public IAmountEntry {
public:
    int RunCalcDlg(const char*, int, int, int initial, int& value) override {
        value = initial;
        return kDialogNotRun;
    }
};

}  // namespace

template <>
IAmountEntry& platform::Service<IAmountEntry>::Null() {
    static NullAmountEntry entry;
    return entry;
}

IAmountEntry& AmountEntry() {
    return platform::Service<IAmountEntry>::Get();
}
