#pragma once
// The settings program: one instance at a time, never beside the running
// game, then the settings dialog.

#include <filesystem>
#include <memory>

#include "config/config_dlg.h"
#include "platform/instance_lock.h"
#include "platform/profile_store.h"

class CConfigApp {
public:
    CConfigApp(platform::ProfileStore store, std::filesystem::path pictures);
    ~CConfigApp();
    CConfigApp(const CConfigApp&) = delete;
    CConfigApp& operator=(const CConfigApp&) = delete;

    // Start-up: when the game runs, or another settings program does, asks
    // that one to come forward and answers false; otherwise opens the
    // dialog. False also when the dialog cannot open (reported).
    bool InitInstance();
    // The open dialog; null before InitInstance or when it answered false.
    CConfigDlg* dialog() { return dialog_.get(); }
    // InitInstance, then the dialog until it ends. The exit code: 0, or 1
    // when the dialog could not open.
    int Run();

private:
    platform::ProfileStore store_;
    std::filesystem::path pictures_;
    platform::InstanceLock lock_;
    std::unique_ptr<CConfigDlg> dialog_;
    bool failed_ = false;
};
