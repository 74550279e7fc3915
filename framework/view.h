#pragma once
// CView and CFrameWnd: a view shows a document inside a frame, which keeps
// one active view.

#include "framework/wnd.h"

class CDocument;
class CView;

class CFrameWnd : public CWnd {
public:
    CView* GetActiveView() const { return activeView_; }
    // Makes |view| the active view; the old and new views hear of it.
    void SetActiveView(CView* view);

protected:
    // WM_ACTIVATE: the active view hears of the frame's new state first.
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    CView* activeView_ = nullptr;
};

class CView : public CWnd {
public:
    CView() = default;
    // Destroys the window while the view's own handlers still run, so that
    // its frame stops pointing at it, then leaves its document's view list.
    ~CView() override;

    CDocument* GetDocument() const { return document_; }
    void SetDocument(CDocument* document) { document_ = document; }
    // The nearest frame among the window's ancestors, or null.
    CFrameWnd* GetParentFrame() const;
    // The activation notice: an activated view takes the focus.
    virtual void OnActivateView(bool activate, CView* activated, CView* deactivated);
    // The frame of the active view was activated or deactivated (a WA_
    // state).
    virtual void OnActivateFrame(std::uint32_t, CFrameWnd*) {}

protected:
    // A frame whose active view goes stops pointing at it.
    void OnDestroy() override;

private:
    CDocument* document_ = nullptr;
};
