/*
 * Builds the marks of the overview map as sprites whose picture number is a base plus the force
 * colour index. A building's mark takes its base from its style; in styles 0 and 1 the picture is
 * cut into four rows and the state picks the row, while the other styles show one row and merely
 * remember the state.
 */
#include "map/objects/small_map_marks.h"

#include "framework/phased_sprite.h"
#include "framework/sprite.h"

namespace {

constexpr int kListMarkBase = 1103;
constexpr int kCityMarkBase = 1050;
constexpr int kFacilityMarkBase = 999;
// Styles up to this one show the row's state as a row of their picture.
constexpr int kLastListStyle = 1;
constexpr int kStateRows = 4;

bool HasStateRows(int style) {
    return style <= kLastListStyle;
}

}  // namespace

int CSmallMapBuildingVO::PictureBase(int style) {
    switch (style) {
        case 0:
        case 1:
            return kListMarkBase;
        case 2:
            return kCityMarkBase;
        default:
            return kFacilityMarkBase;
    }
}

CSmallMapBuildingVO::CSmallMapBuildingVO(int style, int state, int colourIndex)
    : style_(style), state_(state) {
    auto* sprite = new CPhasedSprite;
    sprite->AddRef();
    // A missing picture leaves the sprite empty: the mark shows nothing.
    if (sprite->SetImage(PictureBase(style) + colourIndex)) {
        sprite->SetColumnCount(1);
        sprite->SetRowCount(HasStateRows(style) ? kStateRows : 1);
        sprite->SetRowPhase(HasStateRows(style) ? state : 0);
    }
    SetSprite(sprite);
}

void CSmallMapBuildingVO::SetState(int state) {
    // Callers may set the state over and over: an equal one costs no redraw.
    if (state == state_) {
        return;
    }
    state_ = state;
    if (HasStateRows(style_)) {
        if (auto* sprite = dynamic_cast<CPhasedSprite*>(GetSprite())) {
            sprite->SetRowPhase(state);
        }
        Invalidate();
    }
}

bool CSmallMapBuildingVO::HitTest(int x, int y) const {
    // Relies on the order of the states: kUnavailable is the one above kPressed.
    if (layer_ < 0 || !HasStateRows(style_) || state_ > kPressed) {
        return false;
    }
    return CVisualObject::HitTest(x, y);
}

CSmallMapUnitVO::CSmallMapUnitVO(int colourIndex) {
    auto* sprite = new CSprite;
    sprite->AddRef();
    sprite->SetImage(kPictureBase + colourIndex);
    SetSprite(sprite);
}
