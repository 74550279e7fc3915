#pragma once
// CVisualObject: everything drawn inside a visual-object window is one of
// these: a positioned, layered holder of one drawable (CDIB family) in the
// layer-sorted object list of a window. The object picks its frame on the
// drawable just before drawing, so many objects can share one sprite. Every
// change made through its operations marks exactly the area that changed on
// its window (when the window tracks dirty rectangles).

#include <cstdint>
#include <list>

#include "framework/dib.h"

class CVisualObjectList;

class CVisualObject {
public:
    // The tag of a line object: no sprite, user data pointing at four int32
    // values x1, y1, x2, y2 in back-buffer coordinates.
    static constexpr std::int32_t kLineTag = 19999;
    // The frame value that means "draw whatever frame the sprite holds".
    static constexpr std::uint16_t kNoFrame = 0x7FFF;
    static constexpr std::uint32_t kLineColor = 0x80B4B4B4u;

    CVisualObject();
    virtual ~CVisualObject();
    CVisualObject(const CVisualObject&) = delete;
    CVisualObject& operator=(const CVisualObject&) = delete;

    // Copies position, layer, frame, tag, user data and flags, and shares the
    // other's sprite (one reference more when the sprite counts them).
    // Meant for objects that hold no sprite yet: one held is not released.
    virtual void CopyFrom(const CVisualObject& other);
    virtual void SetPosition(int x, int y);
    // Non-zero on success; 0 only when the object was missing from its list.
    virtual int SetLayer(int z);
    // (x, y): the window's place in the back buffer; origin: its scroll
    // origin.
    virtual void Draw(int x, int y, const DibRect& clip, const DibRect& origin);
    virtual void GetRect(DibRect* rect) const;
    virtual void GetSize(int* width, int* height) const;
    virtual void GetScreenRect(DibRect* rect) const;
    virtual bool HitTest(int x, int y) const;
    virtual int GetFrame() const { return frame_ & 0x7FFF; }
    // -1: the next frame, wrapping to 0 after the sprite's last.
    virtual void SetFrame(int n);
    // Replaces the sprite's draw-flag word; the previous one (0 without a
    // sprite).
    virtual std::uint32_t SetDrawFlags(std::uint32_t flags);
    // Called only by CVisualObjectList.
    virtual CVisualObjectList* SetOwnerList(CVisualObjectList* list);

    void Reset();
    void GetWindowPos(int* x, int* y) const;
    void GetScreenPos(int* x, int* y) const;
    // Marks the current rectangle dirty on the window.
    void Invalidate();
    // Takes over the caller's reference to |sprite|.
    void SetSprite(CDIB* sprite);
    // Gives the sprite back without releasing it.
    CDIB* DetachSprite();

    CDIB* GetSprite() const { return sprite_; }
    CVisualObjectList* GetOwnerList() const { return ownerList_; }

    // Fields the framework and the game write directly.
    int x_ = 0;
    int y_ = 0;
    int layer_ = 0;
    void* userData_ = nullptr;
    std::uint32_t userFlags_ = 0;
    std::int32_t tag_ = 0;
    std::int32_t hitTestable_ = 1;

private:
    friend class CVisualObjectList;

    // The object's node in its owner list; valid while inList_ is set.
    std::list<CVisualObject*>::iterator listPosition_{};
    bool inList_ = false;
    CDIB* sprite_ = nullptr;
    std::uint16_t frame_ = kNoFrame;
    CVisualObjectList* ownerList_ = nullptr;

    void DrawLine(const DibRect& clip) const;
    // The window that tracks this object's changes, or null.
    class CVOWindow* TrackingWindow() const;
};
