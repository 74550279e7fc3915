#pragma once
// The toolkit's number entry as the amount an event asks the player for:
// the number entry in its first look, with cancel allowed and no preview
// rows. CAmountEntryInstall installs it for its own life and puts the
// previous one back after.

#include "game/events/amount_entry_service.h"
#include "platform/service.h"

class CCalcAmountEntry : public IAmountEntry {
public:
    // The dialog's end code; the value it holds after the run (the largest
    // int after a cancel).
    int RunCalcDlg(const char* caption, int minimum, int maximum, int initial, int& value) override;
};

class CAmountEntryInstall {
public:
    CAmountEntryInstall() = default;
    CAmountEntryInstall(const CAmountEntryInstall&) = delete;
    CAmountEntryInstall& operator=(const CAmountEntryInstall&) = delete;

private:
    CCalcAmountEntry entry_;
    platform::ScopedService<IAmountEntry> use_{entry_};
};
