#pragma once
// The list dialogs of the UI toolkit that the game flow runs. The toolkit
// lives above the game flow and installs its dialogs here; with none
// installed every dialog is cancelled.

#include "platform/service.h"

class CKeldDataList;

// Choice flags of the list dialogs.
inline constexpr int kListMultipleChoice = 1;

class IFlowDialogs {
public:
    virtual ~IFlowDialogs() = default;
    // The force list dialog over the source forces with the prompt message,
    // at most `maxPicks` rows chosen. True when the player confirmed, the
    // chosen forces then in `result` in the dialog's order.
    virtual bool RunForceListDlg(CKeldDataList& result, const CKeldDataList& source, int maxPicks,
                                 int prompt, int flags) = 0;
};

// With none installed the dialog is cancelled.
template <>
IFlowDialogs& platform::Service<IFlowDialogs>::Null();
