#include "app/shell/keld_doc.h"

#include <cstdint>
#include <memory>

#include "app/shell/keld_app.h"
#include "framework/game_app.h"
#include "game/flow/turns/root_process.h"
#include "game/messages/message_engine.h"
#include "game/world/records/scenario_info.h"
#include "platform/clock.h"
#include "platform/window/messages.h"

namespace {

// "Leave the game? Changes since the last save are lost." and "Quit?"
constexpr std::uint32_t kLeaveChangedGameMessage = 7930;
constexpr std::uint32_t kQuitMessage = 7931;

}  // namespace

CKeldDoc::CKeldDoc() : root_(std::make_unique<CGameRootProcess>(this)) {
    SetActiveGameDocument(this);
}

CKeldDoc::~CKeldDoc() {
    // The root releases its whole tree; its processes must not outlive the
    // document they work for.
    root_.reset();
    if (GetActiveGameDocument() == this) {
        SetActiveGameDocument(nullptr);
    }
}

void CKeldDoc::StepProcess() {
    root_->Run();
}

std::uint32_t CKeldDoc::ProcessIdleMs() {
    return root_->TreeIdleMs();
}

int CKeldDoc::DispatchNotify(int code, int value, int flags) {
    return root_->DispatchNotify(code, value, flags);
}

int CKeldDoc::DispatchClick(platform::WPARAM keys, platform::LPARAM point) {
    return DispatchNotify(kClickNotification,
                          platform::LParamY(point) << 16 | (platform::LParamX(point) & 0xFFFF),
                          static_cast<int>(keys));
}

int CKeldDoc::DispatchMenuCommand(int code) {
    return root_->DispatchMenuCommand(code);
}

bool CKeldDoc::ConfirmClose(CGameFrame*) {
    CGameApp* app = GetTheApp();
    if (app != nullptr && app->GetCloseAllowed() == 0) {
        return false;
    }
    const bool tutorial = GetScenarioInfo().scenarioKind == CScenarioInfo::kKindTutorial;
    const std::uint32_t question =
        !tutorial && IsModified() ? kLeaveChangedGameMessage : kQuitMessage;
    if (AppMessageBox(FormatMessageText(question), platform::MB_YESNO) != platform::IDYES) {
        return false;
    }
    if (auto* keld = dynamic_cast<CKeldApp*>(app)) {
        keld->SaveWindowPosition();
    }
    // The maker's logo, with sound and music stopped, is the last screen.
    std::unique_ptr<CProcess> logo(
        platform::Service<IModeProcesses>::Get().NewLogoProcess(nullptr));
    if (logo != nullptr) {
        // Nothing is pumped any more: the logo's hold is slept through.
        while (logo->Run() != 0) {
            if (const std::uint32_t idle = logo->TreeIdleMs(); idle != 0) {
                platform::Sleep(idle);
            }
        }
    }
    return true;
}
