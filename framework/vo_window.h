#pragma once
// CVOWindow: a view whose virtual window shows a view rectangle of a scene of
// visual objects over a background. It never paints through the window
// system: it collects the dirty rectangles of its content, and the present
// step (screen.h) asks every dirty window to draw itself into the back
// buffer. Changes are bracketed by BeginUpdate and EndUpdate; the outermost
// EndUpdate presents the screen. The document supplies the background and
// the object list by view id.

#include <cstdint>
#include <vector>

#include "framework/dib_rect.h"
#include "framework/view.h"

class CDIB;
class CVisualObject;
class CVisualObjectList;
class IViewDocument;

// The class every visual-object window is created with.
inline constexpr const char* kVOWindowClass = "KeldVOWindow";
// Registers it (double clicks, saved bits, no cursor, the window colour as
// background); nonzero when it is registered.
std::uint32_t RegisterVOWindowClass();

class CVOWindow : public CView {
public:
    static constexpr std::int32_t kDefaultViewId = 0xE900;
    // More unions than this make the whole view dirty.
    static constexpr int kMaxDirtyUnions = 128;
    static constexpr std::uint32_t kHighlightColor = 0x80FFFFFFu;
    // The Pause key.
    static constexpr std::uint32_t kPauseKey = 0x13;

    CVOWindow() = default;
    ~CVOWindow() override;

    // Creates the window (class kVOWindowClass); its view rectangle takes
    // the window's size.
    bool Create(std::uint32_t style, const platform::Rect& rect, platform::Hwnd parent,
                std::uintptr_t id);

    virtual int Refresh(CDIB* background);
    virtual CDIB* GetBackground();
    virtual CVisualObjectList* GetVisualObjectList();
    virtual int CanActivate() { return 1; }
    // 0: OnViewRectChanged, 1: AddCollectedObjects, 2: RemoveTaggedObjects,
    // 3: ReplaceObjects; others answer 0.
    virtual int DoObjectAction(int action, std::intptr_t a, std::intptr_t b, std::intptr_t c);
    virtual int OnViewRectChanged() { return 0; }
    // Makes objects for AddCollectedObjects; 0 here.
    virtual int CollectObjects(std::vector<CVisualObject*>* out, std::intptr_t a, std::intptr_t b,
                               std::intptr_t c);
    virtual int RemoveTaggedObjects(std::intptr_t tag, std::intptr_t data, std::intptr_t c);
    virtual int AddCollectedObjects(std::intptr_t a, std::intptr_t b, std::intptr_t c);
    virtual int ReplaceObjects(std::intptr_t a, std::intptr_t b, std::intptr_t c);
    virtual int FindTaggedObjects(std::vector<CVisualObject*>* out, std::intptr_t tag,
                                  std::intptr_t data, std::intptr_t c);
    // Draws the window into the back buffer with its top-left at (x, y),
    // inside |clip| (back-buffer coordinates).
    virtual void Draw(int x, int y, const DibRect& clip);
    // Moves the background to follow a new view rectangle and tells the
    // document.
    virtual void UpdateViewRect();

    int BeginUpdate();
    // The outermost end presents the screen; an extra one presents too.
    int EndUpdate();
    void InvalidateAll();
    void AddDirtyRect(const DibRect& rect);
    // The union of the ones given is added once.
    void AddDirtyRects(const DibRect* first, const DibRect* second);
    void SetViewRect(const DibRect& rect);
    void SetViewOrigin(int x, int y);

    // The present step reads and resets the dirty state.
    int GetDirtyCount() const { return dirtyCount_; }
    // A short list (rect_list.h), in view coordinates.
    const std::vector<DibRect>& GetDirtyRects() const { return dirtyRects_; }
    // The rectangle holding all of them.
    DibRect GetDirtyRect() const;
    void ResetDirty();
    const DibRect& GetViewRect() const { return viewRect_; }
    int GetUpdateLock() const { return updateLock_; }
    bool TracksDirtyRects() const { return dirtyCount_ >= 0; }

    void SetOwnBackground(CDIB* background);
    void SetOverlay(CVisualObject* overlay);

    std::int32_t drawingSuspended_ = 0;
    std::int32_t viewId_ = kDefaultViewId;
    // 1: OnViewRectChanged after the document hears of a new view rectangle;
    // 2: before.
    std::int32_t noticeOrder_ = 1;
    std::int32_t fixedBackground_ = 0;
    // Window client coordinates; its border is drawn when not empty.
    DibRect highlightRect_{0, 0, 0, 0};

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    void OnSize(std::uint32_t type, int width, int height) override;
    void OnDestroy() override;
    void OnSetFocus(platform::Hwnd previous) override;
    int OnMouseActivate(platform::Hwnd topLevel, std::uint32_t hitTest,
                        std::uint32_t message) override;
    void OnKeyUp(std::uint32_t key, std::uint32_t repeat, std::uint32_t flags) override;
    // Draws the objects of the list in their order, between the background
    // and the highlight; a view that draws some objects twice overrides it.
    virtual void DrawObjects(int x, int y, const DibRect& clip, const DibRect& origin);

    IViewDocument* GetViewDocument() const;

private:
    void DrawHighlight(const DibRect& clip, int x, int y);

    std::int32_t updateLock_ = 0;
    CDIB* ownBackground_ = nullptr;
    std::int32_t dirtyCount_ = 0;
    DibRect viewRect_{0, 0, 0, 0};
    std::vector<DibRect> dirtyRects_;
    CVisualObject* overlay_ = nullptr;
};
