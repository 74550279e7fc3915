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

protected:
    // A frame whose active view goes stops pointing at it.
    void OnDestroy() override;

private:
    CDocument* document_ = nullptr;
};
