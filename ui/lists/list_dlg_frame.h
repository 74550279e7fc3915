#pragma once
// The pictures of a list dialog's frame: the fill, corners, edges and
// decoration round the frame rectangle, the bar behind the buttons, the
// list's background, the page tabs' background and the map view's
// pictures. Each piece is a visual object of the dialog showing an 8-bit
// bitmap cut and tiled once from bank pictures, in the normal set or the
// alternate one. The objects own their pictures and are known by their
// tags, so a rebuild finds and releases exactly the pieces still in the
// dialog's list, whatever else happened to it meanwhile.

#include <cstdint>

#include "ui/lists/list_dlg_layout.h"

class CDialog;
class CVisualObject;

enum class ListFramePiece {
    kMainFill,
    kDecoration,
    kTopLeft,
    kTopRight,
    kBottomLeft,
    kBottomRight,
    kTopEdge,
    kBottomEdge,
    kLeftEdge,
    kRightEdge,
    kButtonBar,
    kListBackground,
    kPageTabBackground,
    kMapPicture,
};
// The tag of the first piece's object; the others follow in order.
inline constexpr std::int32_t kListFrameFirstTag = 7600;

// The frame's pieces round |frame| and the button bar |barWidth| wide,
// each released first. A piece whose pictures the bank lacks, or that has
// no room (the top edge up to a width of 304, the bottom edge up to 448),
// is left out.
void BuildFrame(CDialog& dialog, const ListFrameRect& frame, bool alternate, int barWidth);

// The list's background: list width + 2 by 24 a line of room + 30. List
// view only: in the map view it is only released.
void BuildListBackground(CDialog& dialog, const ListFrameRect& frame, bool mapView, int listWidth,
                         int lineRoom, bool twoTabRows);

// The tabs' background, as wide as the tabs' area or the list and as high
// as the tabs' area. List view only.
void BuildPageTabBackground(CDialog& dialog, const ListFrameRect& frame, bool mapView,
                            int pageCount, int listWidth, bool twoTabRows);

// The map view's picture, with a small map only: the kind's backdrop
// (|backdrop|, -1 none) in the alternate set, else the normal set's panel.
void BuildMapPictures(CDialog& dialog, bool mapView, bool smallMap, bool alternate,
                      std::int32_t backdrop);

// The piece's object in the dialog's list, or null.
CVisualObject* FindListFramePiece(CDialog& dialog, ListFramePiece piece);
void ReleaseListFramePiece(CDialog& dialog, ListFramePiece piece);
