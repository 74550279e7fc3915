#pragma once
// CVisualObjectList: the visual objects of a window (or of a parent object,
// when lists nest), sorted by ascending layer from head to tail. The tail is
// drawn last and hit first; a negative layer is never hit. The list does not
// own its objects: whoever removes one says whether it is deleted. Adding or
// removing an object marks its rectangle dirty on the owner window.

#include <cstdint>
#include <list>
#include <optional>
#include <vector>

#include "framework/mem_dib.h"

class CVisualObject;
class CVOWindow;

class CVisualObjectList {
public:
    using Objects = std::list<CVisualObject*>;

    CVisualObjectList() = default;
    virtual ~CVisualObjectList();
    CVisualObjectList(const CVisualObjectList&) = delete;
    CVisualObjectList& operator=(const CVisualObjectList&) = delete;

    // Detaches every object, deleting them when |destroy| is set.
    virtual void RemoveAll(bool destroy);
    // Inserts above every object of the same or a lower layer; returns 1.
    virtual int Add(CVisualObject* object);
    // The object, or null when it is not in this list.
    virtual CVisualObject* Remove(CVisualObject* object, bool destroy);

    void RemoveObjects(const std::vector<CVisualObject*>& others, bool destroy);
    // Re-inserts an object after a change of its layer; false when it was
    // not in the list.
    virtual bool Resort(CVisualObject* object);

    // The topmost object hit at (x, y) whose layer is not negative and not
    // above |layerLimit| when one is given; null for none.
    CVisualObject* HitTest(int x, int y, std::optional<int> layerLimit = std::nullopt) const;
    // Searches append their matches to |out|; true when anything was added.
    bool FindInRect(std::vector<CVisualObject*>* out, const DibRect& rect,
                    std::optional<int> layerLimit = std::nullopt) const;
    bool FindHitInRect(std::vector<CVisualObject*>* out, const DibRect& rect,
                       std::optional<int> layerLimit = std::nullopt) const;
    // Objects of that tag and, when |data| is given, that user data.
    bool FindByTag(std::vector<CVisualObject*>* out, std::int32_t tag,
                   std::optional<const void*> data = std::nullopt) const;
    // mode 1: any bit of the mask set; 2: all set; 3: none set; 4: not all
    // set; other modes match nothing.
    bool FindByFlags(std::vector<CVisualObject*>* out, std::uint32_t mask, int mode) const;

    // Inline for the top list, whose origin is (0, 0): every object's draw
    // asks it.
    void GetOrigin(int* x, int* y) const {
        *x = 0;
        *y = 0;
        if (parent_ != nullptr) {
            AddParentOrigin(x, y);
        }
    }
    void GetScreenOrigin(int* x, int* y) const;

    const Objects& GetObjects() const { return objects_; }
    CVOWindow* GetWindow() const { return window_; }
    void SetWindow(CVOWindow* window) { window_ = window; }
    CVisualObject* GetParentObject() const { return parent_; }
    void SetParentObject(CVisualObject* parent) { parent_ = parent; }

private:
    // Marks an object's rectangle dirty on the owner window when it tracks.
    void MarkDirty(const CVisualObject& object) const;
    bool Matches(const CVisualObject& object, std::optional<int> layerLimit) const;
    // Adds the parent object's place in its own list's coordinates.
    void AddParentOrigin(int* x, int* y) const;

    Objects objects_;
    CVOWindow* window_ = nullptr;
    CVisualObject* parent_ = nullptr;
};
