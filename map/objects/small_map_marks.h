#pragma once
// The marks of the overview map: a building's mark, whose look follows the
// state of the list row it stands for, and a unit's mark, chained to the
// next one so that the map can drop them all at once.

#include "framework/visual_object.h"

class CSmallMapBuildingVO : public CVisualObject {
public:
    // Styles: 0 and 1 the list marks (four rows of looks), 2 the panel's
    // city marks, 3 the panel's facility marks.
    // States: the row's look in styles 0 and 1.
    enum State { kNormal = 0, kHovered = 1, kPressed = 2, kUnavailable = 3 };

    // The picture of |style| for the force colour |colourIndex|; the mark
    // shows |state|. Without the picture the mark shows nothing.
    CSmallMapBuildingVO(int style, int state, int colourIndex);

    // The first picture of a style, to which the colour index is added.
    static int PictureBase(int style);

    int GetStyle() const { return style_; }
    int GetState() const { return state_; }
    // Shows the state's row in styles 0 and 1.
    void SetState(int state);
    // No hit while hidden (negative layer), for the panel's styles or for an
    // unavailable mark.
    bool HitTest(int x, int y) const override;

private:
    int style_ = 0;
    int state_ = kNormal;
};

class CSmallMapUnitVO : public CVisualObject {
public:
    static constexpr int kPictureBase = 1170;

    explicit CSmallMapUnitVO(int colourIndex);

    CSmallMapUnitVO* GetNext() const { return next_; }
    void SetNext(CSmallMapUnitVO* next) { next_ = next; }

private:
    CSmallMapUnitVO* next_ = nullptr;
};
