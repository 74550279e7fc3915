#pragma once
// CDocument: the document base of the window class library, and the view-id
// interface through which a visual-object window reaches its document: per
// view id the document keeps the background and the object list of the
// window that shows that view.

#include <cstdint>
#include <vector>

#include "framework/mem_dib.h"

class CDIB;
class CView;
class CVisualObjectList;

class CDocument {
public:
    CDocument() = default;
    // Views still attached lose their document.
    virtual ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Attaches a view (it points back at this document); once only.
    void AddView(CView* view);
    // Detaches a view; nothing when it is not attached.
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return views_; }
    // Empties the document's content (before it closes or is reused).
    virtual void DeleteContents() {}
    // Whether the content changed since it was last saved.
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

private:
    std::vector<CView*> views_;
    bool modified_ = false;
};

class IViewDocument {
public:
    virtual ~IViewDocument() = default;
    // The background of a view, or null.
    virtual CDIB* GetBackground(std::int32_t viewId) = 0;
    // The object list of a view, or null; never made here.
    virtual CVisualObjectList* FindObjectList(std::int32_t viewId) = 0;
    virtual void OnViewRectChanged(const DibRect& viewRect, std::int32_t viewId) = 0;
    // The view is gone: its resources may go.
    virtual void ReleaseViewId(std::int32_t viewId) = 0;
};
