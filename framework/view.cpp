#include "framework/view.h"

#include "framework/virtual_window.h"

void CFrameWnd::SetActiveView(CView* view) {
    CView* previous = activeView_;
    if (previous == view) {
        return;
    }
    activeView_ = view;
    if (previous != nullptr) {
        previous->OnActivateView(false, view, previous);
    }
    if (view != nullptr) {
        view->OnActivateView(true, view, previous);
    }
}

CView::~CView() {
    DestroyWindow();
}

CFrameWnd* CView::GetParentFrame() const {
    for (platform::Hwnd w = VwGetParent(GetSafeHwnd()); w != 0; w = VwGetParent(w)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandle(w))) {
            return frame;
        }
    }
    return nullptr;
}

void CView::OnActivateView(bool activate, CView* activated, CView*) {
    if (activate && activated == this && GetSafeHwnd() != 0) {
        VwSetFocus(GetSafeHwnd());
    }
}

void CView::OnDestroy() {
    CFrameWnd* frame = GetParentFrame();
    if (frame != nullptr && frame->GetActiveView() == this) {
        frame->SetActiveView(nullptr);
    }
    CWnd::OnDestroy();
}
