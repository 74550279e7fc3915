#pragma once
// CGameDoc: the framework's document. Per view id it keeps the background
// picture (holding one reference), the visual-object list and, for a
// streamed background, its open file; it is the view-id interface through
// which the visual-object windows find them. The game's document derives
// from it and answers GetMapInfo for its tiled maps.

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "framework/document.h"
#include "framework/map_dib.h"
#include "framework/visual_object_list.h"

class CBufferedDIB;
class CVOWindow;

class CGameDoc : public CDocument, public IViewDocument {
public:
    // The view id of the frame's first pane.
    static constexpr std::int32_t kFirstPaneId = 0xE900;

    CGameDoc() = default;
    ~CGameDoc() override;

    // Releases every background, closes every file and empties every
    // object list (the lists stay).
    void DeleteContents() override;

    // The first view showing |viewId|, or null.
    virtual CVOWindow* GetViewById(std::int32_t viewId) const;
    // Attaches |view| as the one showing |viewId|; the view that had the id
    // before (detached when it is another), or null.
    virtual CVOWindow* SetView(CVOWindow* view, std::int32_t viewId);
    // Detaches the view of |viewId| and releases its resources; false when
    // none shows it.
    virtual bool RemoveViewById(std::int32_t viewId);
    // A streamed background of |width| x |height| at |depth| bits over the
    // BMP file |fileName| (code page 950, backslashes allowed, found as every
    // data file is, its case ignored): a tiled map when GetMapInfo describes
    // the file. Null, with the view's background unchanged, when the map
    // information is refused or the file cannot be found, opened or read.
    virtual CBufferedDIB* CreateBackground(int width, int height, int depth,
                                           const std::string& fileName, std::int32_t viewId);
    CDIB* GetBackground(std::int32_t viewId) override;
    // Stores the background of |viewId|, taking over the caller's
    // reference, and refreshes the view that shows it: that view's answer,
    // 1 without one.
    virtual int SetBackground(CDIB* sprite, std::int32_t viewId);
    // The shape of the tiled map in |fileName|; false for a plain picture.
    virtual bool GetMapInfo(MapInfoRecord* record, const std::string& fileName,
                            std::int32_t viewId);
    // The object list of |viewId|, made when missing.
    virtual CVisualObjectList* GetObjectList(std::int32_t viewId);
    virtual bool DeleteObjectList(std::int32_t viewId);
    CVisualObjectList* FindObjectList(std::int32_t viewId) override;
    // The object action of the view of |viewId|, or of every view OR-ed
    // together for -1; 0 when no view was asked.
    virtual int SendToViews(int action, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                            std::int32_t viewId);
    void OnViewRectChanged(const DibRect& viewRect, std::int32_t viewId) override;
    void ReleaseViewId(std::int32_t viewId) override;
    // Deletes the list's objects.
    virtual void ClearObjectList(std::int32_t viewId, CVisualObjectList* list);

private:
    // Closes and forgets the streamed file of |viewId|.
    void DropFile(std::int32_t viewId);
    void DropFiles();

    std::map<std::int32_t, CDIB*> backgrounds_;
    std::map<std::int32_t, std::unique_ptr<CVisualObjectList>> lists_;
    std::map<std::int32_t, std::unique_ptr<std::ifstream>> files_;
};
