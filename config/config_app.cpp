/*
 * Decides at start-up whether this process may show the settings dialog, and runs the dialog if
 * so. InitInstance looks at the game's lock first, then takes the program's own, and only then
 * builds the dialog, which gets a pointer to that lock to hear forward requests. Run turns the
 * outcome into the exit code.
 */
#include "config/config_app.h"

#include <string>

#include "config/config_strings.h"
#include "platform/diagnostics.h"
#include "platform/window/system_window.h"

CConfigApp::CConfigApp(platform::ProfileStore store, std::filesystem::path pictures)
    : store_(std::move(store)),
      pictures_(std::move(pictures)),
      lock_(std::string(platform::kConfigLockName)) {}

CConfigApp::~CConfigApp() {
    // The dialog holds a pointer to lock_, so it goes first.
    dialog_.reset();
    lock_.Release();
}

bool CConfigApp::InitInstance() {
    if (platform::InstanceLock::IsHeld(platform::kGameLockName)) {
        // The game runs: bring it forward instead.
        platform::InstanceLock::RequestForward(platform::kGameLockName);
        return false;
    }
    std::string error;
    switch (lock_.Acquire(&error)) {
        case platform::InstanceLock::Result::HeldByAnother:
            platform::InstanceLock::RequestForward(platform::kConfigLockName);
            return false;
        case platform::InstanceLock::Result::Failed:
            // Without the lock a second instance is not kept out; the
            // settings still work.
            platform::ReportWarning("config", "no single-instance lock: " + error);
            break;
        case platform::InstanceLock::Result::Acquired:
            // A failure here costs only the forward requests; the dialog still opens.
            if (!lock_.Listen(&error)) {
                platform::ReportWarning("config", "no forward requests: " + error);
            }
            break;
    }
    const int language = ConfigLanguage();
    dialog_ = std::make_unique<CConfigDlg>(store_, pictures_, ConfigString(kStringTitle, language),
                                           ConfigString(kStringGameRunning, language),
                                           ConfigString(kStringNotSaved, language), &lock_);
    if (!dialog_->OnInitDialog(&error)) {
        platform::ReportError("config", error);
        dialog_.reset();
        // Sets this case apart from the other false answers, where another program was asked to
        // come forward and Run returns 0.
        failed_ = true;
        return false;
    }
    return true;
}

int CConfigApp::Run() {
    if (InitInstance()) {
        dialog_->RunModal();
    }
    dialog_.reset();
    lock_.Release();
    return failed_ ? 1 : 0;
}
