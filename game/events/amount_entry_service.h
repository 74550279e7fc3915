#pragma once
// The number-entry dialog of the UI toolkit, through which an event asks
// the player for an amount. The toolkit installs it; with none installed the
// dialog cannot run: it ends with kDialogNotRun and leaves its initial value.

#include "platform/service.h"

class IAmountEntry {
public:
    virtual ~IAmountEntry() = default;
    // Runs the dialog modally over the caption with the amount between
    // minimum and maximum, starting at initial; its end code
    // (kDialogConfirmed when the player confirms), the amount in `value`.
    virtual int RunCalcDlg(const char* caption, int minimum, int maximum, int initial,
                           int& value) = 0;
};

template <>
IAmountEntry& platform::Service<IAmountEntry>::Null();
// The installed dialog, else the one that cannot run.
IAmountEntry& AmountEntry();
