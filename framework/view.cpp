/*
 * Keeps the links between documents, views and frames consistent. A document and its views point
 * at each other, and whichever goes first clears the other's link. Activation passes from the
 * frame to the old view and then to the new one, and a view whose window is destroyed leaves its
 * frame by the same path.
 */
#include "framework/view.h"

#include <algorithm>

#include "framework/document.h"
#include "framework/virtual_window.h"

CDocument::~CDocument() {
    for (CView* view : views_) {
        // Without this a view that outlives the document would call RemoveView on a destroyed
        // object.
        view->SetDocument(nullptr);
    }
}

void CDocument::AddView(CView* view) {
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) {
        views_.push_back(view);
        view->SetDocument(this);
    }
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it != views_.end()) {
        views_.erase(it);
        view->SetDocument(nullptr);
    }
}

void CFrameWnd::SetActiveView(CView* view) {
    CView* previous = activeView_;
    if (previous == view) {
        return;
    }
    // Stored before the notices, so handlers that ask the frame already see the new view.
    activeView_ = view;
    if (previous != nullptr) {
        previous->OnActivateView(false, view, previous);
    }
    if (view != nullptr) {
        view->OnActivateView(true, view, previous);
    }
}

platform::LRESULT CFrameWnd::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                       platform::LPARAM lParam) {
    if (message == platform::WM_ACTIVATE && activeView_ != nullptr) {
        activeView_->OnActivateFrame(platform::LowWord(wParam), this);
    }
    return CWnd::OnMessage(message, wParam, lParam);
}

CView::~CView() {
    DestroyWindow();
    if (document_ != nullptr) {
        document_->RemoveView(this);
    }
}

CFrameWnd* CView::GetParentFrame() const {
    // Starts at the parent, so the view itself is not tested.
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
    // A view that is not the active one must leave the frame's choice alone.
    if (frame != nullptr && frame->GetActiveView() == this) {
        frame->SetActiveView(nullptr);
    }
    CWnd::OnDestroy();
}
