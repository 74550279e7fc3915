#include "app/keld_doc.h"

#include "game/flow/root_process.h"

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

int CKeldDoc::DispatchNotify(int code, int value, int flags) {
    return root_->DispatchNotify(code, value, flags);
}

int CKeldDoc::DispatchMenuCommand(int code) {
    return root_->DispatchMenuCommand(code);
}
