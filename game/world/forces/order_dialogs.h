#pragma once
// The order dialogs of the player commands that the world's rules run. The
// player commands live above the world and install their dialogs here. With
// none installed no dialog can run and each ends with kDialogNotRun
// (data_dialogs.h), which its caller takes as "nothing decided".

#include "platform/service.h"

class CForceData;
class CPersonData;

// End codes of the captive-treatment dialog.
inline constexpr int kCaptiveReleased = 0;
inline constexpr int kCaptiveExecuted = 1;

class IOrderDialogs {
public:
    virtual ~IOrderDialogs() = default;
    // The captive-treatment dialog for one captive, run modally: 1 execution,
    // 0 release, other codes the dialog's further choices.
    virtual int RunHoryoShoguuDlg(CPersonData* captive) = 0;

    // --- The terms-of-service dialog (a free person asks to serve) --------
    // Run modally for the person and the force he offers to serve: 1 when
    // the player accepts him.
    virtual int RunShikanShoguuDlg(CPersonData* person, CForceData* force) = 0;
};

template <>
IOrderDialogs& platform::Service<IOrderDialogs>::Null();

// The installed dialogs, else the ones that never run.
IOrderDialogs& OrderDialogs();
