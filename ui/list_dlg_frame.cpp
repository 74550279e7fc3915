/*
 * Composes the background of a list dialog from bank pictures: the frame with its button bar, the
 * list's bands, the strip behind the page tabs and the map pictures. A piece is drawn into its own
 * bitmap, wrapped in a sprite and added to the dialog as a visual object that carries the piece's
 * tag. That tag is how the object is found again later. The build functions first release what
 * stands under their tags, so they can be called again after a layout change without doubling
 * pieces. A piece whose pictures the bank lacks is left out.
 */
#include "ui/list_dlg_frame.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "framework/dialog.h"
#include "framework/sprite.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "ui/plate_parts.h"

namespace {

// The pictures of one set; -1 for none.
struct ListFrameSet {
    std::int32_t fill;
    std::int32_t decoration;
    std::int32_t topLeft;
    std::int32_t topRight;
    std::int32_t bottomLeft;
    std::int32_t bottomRight;
    std::int32_t topEdge;
    std::int32_t bottomEdge;
    std::int32_t leftEdge;
    std::int32_t rightEdge;
    std::int32_t bar[3];
};
constexpr ListFrameSet kSets[2] = {
    {337, 346, 343, 345, 342, 344, 341, 338, 339, 340, {382, 383, 384}},
    {3814, -1, 3820, 3822, 3819, 3821, 3818, 3815, 3816, 3817, {3861, 3862, 3863}},
};
constexpr std::int32_t kHeaderBand[3] = {314, 315, 316};
constexpr std::int32_t kSecondBand[3] = {317, 318, 319};
constexpr std::int32_t kBody[3] = {320, 321, 322};
constexpr std::int32_t kMapPanel = 381;

// The tabs' background pieces are cut to fixed sizes whatever their
// pictures' sizes.
struct TabPiece {
    std::int32_t picture;
    int width;
    int height;
};
constexpr TabPiece kTabTopLeft{364, 10, 24};
constexpr TabPiece kTabTop{365, 8, 8};
constexpr TabPiece kTabTopRight{366, 10, 24};
constexpr TabPiece kTabLeftMiddle{367, 10, 32};
constexpr TabPiece kTabRightMiddle{368, 10, 32};
constexpr TabPiece kTabBottomLeft{369, 10, 24};
constexpr TabPiece kTabBottom{370, 8, 8};
constexpr TabPiece kTabBottomRight{371, 10, 24};

// The frame's extents past its corners.
constexpr int kTopEdgeRoom = 304;
// Each room is the edge's starting offset plus what the far corner takes. The bottom edge starts
// 208 from the left and its right corner 240 before the right side, which makes 448; the side
// edges leave 216 at either end, which makes 432. Change these together with the offsets in
// BuildFrame.
constexpr int kBottomEdgeRoom = 448;
constexpr int kSideEdgeRoom = 432;
constexpr int kBarHeight = 80;
// Where the list's body begins below its header band.
constexpr int kSecondBandTop = 25;

// Fill under everything; edges, corners and decoration over it in that
// order; bar, backgrounds and map pictures over those. All below the
// dialog's items.
constexpr int kFillLayer = 0;
constexpr int kEdgeLayer = 1;
constexpr int kOverLayer = 2;
// Used for the fill, corners, decoration and map pictures; the tiled and composed pieces pass
// kPlateDrawFlags instead.
constexpr std::uint32_t kKeyedDraw = 0;

// The tag follows the enum's order, so each piece has its own tag and BuildFrame can walk a range
// of pieces.
std::int32_t TagOf(ListFramePiece piece) {
    return kListFrameFirstTag + static_cast<std::int32_t>(piece);
}

// The first of the parts the bank has, for the palette.
PlatePart FirstOf(std::initializer_list<PlatePart> parts) {
    for (const PlatePart& part : parts) {
        if (part) {
            return part;
        }
    }
    return {};
}

// Shows the bitmap (its reference taken over) as the piece's object; the
// object holds the only reference to its sprite.
void AddPiece(CDialog& dialog, ListFramePiece piece, CMemDIB* dib, const PlatePart& palette, int x,
              int y, int layer, std::uint32_t drawFlags) {
    // A null bitmap is accepted here, so callers can pass on a failed allocation without a test of
    // their own.
    if (dib == nullptr) {
        return;
    }
    // The composed bitmap gets its palette from one of the parts copied into it, which is why
    // callers pass a part along with the bitmap.
    TakePlatePalette(*dib, palette);
    auto* sprite = new CSprite;
    // This reference keeps the sprite alive until the dialog's object has its own. If no object is
    // made, the Release at the end drops the last reference.
    sprite->AddRef();
    sprite->SetMemDIB(dib);
    sprite->SetDrawFlags(drawFlags);
    if (CVisualObject* object = dialog.AddVisualObject(sprite, x, y, layer, 0)) {
        object->tag_ = TagOf(piece);
    }
    sprite->Release();
}

// A copy of the whole picture, when the bank has it.
void AddWhole(CDialog& dialog, ListFramePiece piece, std::int32_t picture, int x, int y, int layer,
              std::uint32_t drawFlags) {
    // The alternate set's decoration is -1, so this lookup has to come back empty for it and the
    // piece is skipped.
    const PlatePart part = FindPlatePart(picture);
    if (!part) {
        return;
    }
    CMemDIB* dib = NewPlateBitmap(part.Width(), part.Height());
    if (dib != nullptr) {
        CopyPlatePart(*dib, part, 0, 0, part.Width(), part.Height(), 0, 0);
    }
    AddPiece(dialog, piece, dib, part, x, y, layer, drawFlags);
}

// |picture| repeated across |length| (|across|) or down it, one picture
// high or wide.
void AddTiled(CDialog& dialog, ListFramePiece piece, std::int32_t picture, bool across, int length,
              int x, int y) {
    const PlatePart part = FindPlatePart(picture);
    // The length goes below 1 on short frames: a height of 400 leaves 400 - 432 = -32 for the side
    // edges, so none are added and the corners stand alone.
    if (!part || length < 1) {
        return;
    }
    CMemDIB* dib =
        across ? NewPlateBitmap(length, part.Height()) : NewPlateBitmap(part.Width(), length);
    if (dib == nullptr) {
        return;
    }
    if (across) {
        TilePlatePartAcross(*dib, part, 0, 0, part.Width(), part.Height(), 0, 0, length);
    } else {
        TilePlatePartDown(*dib, part, 0, 0, part.Width(), part.Height(), 0, 0, length);
    }
    AddPiece(dialog, piece, dib, part, x, y, kEdgeLayer, kPlateDrawFlags);
}

// A missing part counts as height 0, so a band with no parts at all is 0 high.
int BandHeight(const PlatePart& l, const PlatePart& m, const PlatePart& r) {
    return std::max({l ? l.Height() : 0, m ? m.Height() : 0, r ? r.Height() : 0});
}

// A left cap, the middle tiled across what the caps leave and a right cap,
// |rows| rows of them from row y, across the whole bitmap.
void PutBand(CMemDIB& dib, const PlatePart& l, const PlatePart& m, const PlatePart& r, int y,
             int rows) {
    const int width = dib.GetWidth();
    // The left cap takes its room first and the right cap gets what remains. With a width of 100
    // and two caps of 60, the left keeps 60, the right 40 and the middle nothing.
    const int lw = l ? std::min(l.Width(), width) : 0;
    const int rw = r ? std::min(r.Width(), width - lw) : 0;
    CopyPlatePart(dib, l, 0, 0, lw, rows, 0, y);
    if (m) {
        TilePlatePartAcross(dib, m, 0, 0, m.Width(), rows, lw, y, width - lw - rw);
    }
    // A shortened right cap loses columns on its inner side, so its outer border survives: 40 of
    // 60 columns are copied from column 20 on.
    CopyPlatePart(dib, r, r.Width() - rw, 0, rw, rows, width - rw, y);
}

// Looks its three parts up once, so that drawing, height and palette all work from the same ones.
// Some of them may be missing.
struct Band {
    PlatePart l;
    PlatePart m;
    PlatePart r;

    explicit Band(const std::int32_t (&ids)[3])
        : l(FindPlatePart(ids[0])), m(FindPlatePart(ids[1])), r(FindPlatePart(ids[2])) {}
    bool Any() const { return l || m || r; }
    PlatePart First() const { return FirstOf({l, m, r}); }
    int Height() const { return BandHeight(l, m, r); }
};

void PutTabPiece(CMemDIB& dib, const TabPiece& piece, int x, int y) {
    CopyPlatePart(dib, FindPlatePart(piece.picture), 0, 0, piece.width, piece.height, x, y);
}

void TileTabPiece(CMemDIB& dib, const TabPiece& piece, int x, int y, int width) {
    TilePlatePartAcross(dib, FindPlatePart(piece.picture), 0, 0, piece.width, piece.height, x, y,
                        width);
}

}  // namespace

// Gives the first object under the piece's tag, or null while the piece is not built. Rebuilding a
// piece replaces its object, so look it up again after a build call rather than keeping the
// pointer.
CVisualObject* FindListFramePiece(CDialog& dialog, ListFramePiece piece) {
    CVisualObjectList* list = dialog.GetVisualObjectList();
    std::vector<CVisualObject*> found;
    if (list == nullptr || !list->FindByTag(&found, TagOf(piece))) {
        return nullptr;
    }
    return found.front();
}

void ReleaseListFramePiece(CDialog& dialog, ListFramePiece piece) {
    CVisualObjectList* list = dialog.GetVisualObjectList();
    std::vector<CVisualObject*> found;
    // Removes every object under the tag, not just the first, so nothing of an earlier build
    // remains.
    if (list != nullptr && list->FindByTag(&found, TagOf(piece))) {
        list->RemoveObjects(found, true);
    }
}

void BuildFrame(CDialog& dialog, const ListFrameRect& frame, bool alternate, int barWidth) {
    // Relies on the enum keeping this function's pieces together from the main fill to the button
    // bar. A piece added inside that range is removed here on each rebuild. The list background,
    // the tab strip and the map picture are released by their own builders.
    for (int piece = static_cast<int>(ListFramePiece::kMainFill);
         piece <= static_cast<int>(ListFramePiece::kButtonBar); ++piece) {
        ReleaseListFramePiece(dialog, static_cast<ListFramePiece>(piece));
    }
    const ListFrameSet& set = kSets[alternate ? 1 : 0];
    const int w = frame.Width();
    const int h = frame.Height();

    // The fill is the picture's top-left part, the frame's size.
    if (const PlatePart fill = FindPlatePart(set.fill)) {
        CMemDIB* dib = NewPlateBitmap(w, h);
        if (dib != nullptr) {
            CopyPlatePart(*dib, fill, 0, 0, w, h, 0, 0);
        }
        AddPiece(dialog, ListFramePiece::kMainFill, dib, fill, frame.left, frame.top, kFillLayer,
                 kKeyedDraw);
    }

    // The edge runs from 64 after the left side to 240 before the right one, where the corner
    // begins: a width of 500 leaves 196 pixels.
    if (w > kTopEdgeRoom) {
        AddTiled(dialog, ListFramePiece::kTopEdge, set.topEdge, true, w - kTopEdgeRoom,
                 frame.left + 64, frame.top - 8);
    }
    // This test can't be left to AddTiled, because the added picture width can turn a negative
    // length positive: a width of 440 with a 16 pixel picture would give 440 - 448 + 16 = 8.
    if (w > kBottomEdgeRoom) {
        // One picture longer, under the bottom-right corner.
        AddTiled(dialog, ListFramePiece::kBottomEdge, set.bottomEdge, true,
                 w - kBottomEdgeRoom + FindPlatePart(set.bottomEdge).Width(), frame.left + 208,
                 frame.bottom - 16);
    }
    AddTiled(dialog, ListFramePiece::kLeftEdge, set.leftEdge, false, h - kSideEdgeRoom,
             frame.left - 16, frame.top + 216);
    AddTiled(dialog, ListFramePiece::kRightEdge, set.rightEdge, false, h - kSideEdgeRoom,
             frame.right - 8, frame.top + 216);

    // Edges, corners and decoration share one layer, so the order of these calls decides what
    // covers what. The bottom edge's extra length depends on its right corner being added later.
    AddWhole(dialog, ListFramePiece::kTopLeft, set.topLeft, frame.left - 56, frame.top - 16,
             kEdgeLayer, kKeyedDraw);
    AddWhole(dialog, ListFramePiece::kTopRight, set.topRight, frame.right - 240, frame.top - 16,
             kEdgeLayer, kKeyedDraw);
    AddWhole(dialog, ListFramePiece::kBottomLeft, set.bottomLeft, frame.left - 56,
             frame.bottom - 216, kEdgeLayer, kKeyedDraw);
    AddWhole(dialog, ListFramePiece::kBottomRight, set.bottomRight, frame.right - 240,
             frame.bottom - 216, kEdgeLayer, kKeyedDraw);
    AddWhole(dialog, ListFramePiece::kDecoration, set.decoration, frame.left - 56, frame.top - 16,
             kEdgeLayer, kKeyedDraw);

    const Band bar(set.bar);
    if (bar.Any()) {
        // The bar ends 24 pixels past the frame's right side and starts 64 above its bottom, so 16
        // of its 80 rows hang below the frame.
        CMemDIB* dib = NewPlateBitmap(barWidth, kBarHeight);
        if (dib != nullptr) {
            PutBand(*dib, bar.l, bar.m, bar.r, 0, kBarHeight);
        }
        AddPiece(dialog, ListFramePiece::kButtonBar, dib, bar.First(), frame.right - barWidth + 24,
                 frame.bottom - 64, kOverLayer, kPlateDrawFlags);
    }
}

void BuildListBackground(CDialog& dialog, const ListFrameRect& frame, bool mapView, int listWidth,
                         int lineRoom, bool twoTabRows) {
    ReleaseListFramePiece(dialog, ListFramePiece::kListBackground);
    // Checked only after the release, so that switching to the map view also takes the old list
    // background away.
    if (mapView) {
        return;
    }
    const Band header(kHeaderBand);
    const Band second(kSecondBand);
    const Band body(kBody);
    if (!header.Any() && !second.Any() && !body.Any()) {
        return;
    }
    // 24 pixels per line and 30 for the rest: 10 lines give 270.
    const int height = 24 * lineRoom + 30;
    CMemDIB* dib = NewPlateBitmap(listWidth + 2, height);
    if (dib == nullptr) {
        return;
    }
    PutBand(*dib, header.l, header.m, header.r, 0, header.Height());
    int bodyTop = kSecondBandTop;
    // With a single tab row the second band lies between header and body. With two rows it is left
    // out and the body moves up to directly below the header's 25 rows.
    if (!twoTabRows) {
        PutBand(*dib, second.l, second.m, second.r, kSecondBandTop, second.Height());
        bodyTop += second.Height();
    }
    // The body takes all rows that are left, so the bitmap is covered down to its last row
    // whichever bands stand above.
    PutBand(*dib, body.l, body.m, body.r, bodyTop, height - bodyTop);
    AddPiece(dialog, ListFramePiece::kListBackground, dib,
             FirstOf({header.First(), second.First(), body.First()}), frame.left + 39,
             frame.top + 115 + TabRowShift(twoTabRows), kOverLayer, kPlateDrawFlags);
}

void BuildPageTabBackground(CDialog& dialog, const ListFrameRect& frame, bool mapView,
                            int pageCount, int listWidth, bool twoTabRows) {
    ReleaseListFramePiece(dialog, ListFramePiece::kPageTabBackground);
    if (mapView) {
        return;
    }
    // The palette comes from the first of these parts the bank has; with none of them the strip is
    // not built at all.
    const PlatePart palette =
        FirstOf({FindPlatePart(kTabTopLeft.picture), FindPlatePart(kTabTop.picture),
                 FindPlatePart(kTabBottomLeft.picture)});
    if (!palette) {
        return;
    }
    // The strip is never narrower than the list below it: 3 pages need 20 + 3 * 70 = 230 pixels,
    // but a 400 pixel list makes it 400.
    const int width = std::max(GetPageTabAreaWidth(pageCount), listWidth);
    const int height = GetPageTabAreaHeight(twoTabRows);
    CMemDIB* dib = NewPlateBitmap(width, height);
    if (dib == nullptr) {
        return;
    }
    const int right = width - kTabTopRight.width;
    // What the two 10 pixel caps leave, so 210 of 230. The tiled pieces are only 8 rows high, and
    // the inside between them stays as NewPlateBitmap made it.
    const int between = width - kTabTopLeft.width - kTabTopRight.width;
    PutTabPiece(*dib, kTabTopLeft, 0, 0);
    TileTabPiece(*dib, kTabTop, kTabTopLeft.width, 0, between);
    PutTabPiece(*dib, kTabTopRight, right, 0);
    // Two tab rows make the strip 80 high, and the 32 row middle pieces fill the gap between the
    // 24 row corners. With one row it is 48 high and the corners meet, so there is no gap to fill.
    if (twoTabRows) {
        PutTabPiece(*dib, kTabLeftMiddle, 0, kTabTopLeft.height);
        PutTabPiece(*dib, kTabRightMiddle, right, kTabTopRight.height);
    }
    PutTabPiece(*dib, kTabBottomLeft, 0, height - kTabBottomLeft.height);
    TileTabPiece(*dib, kTabBottom, kTabBottomLeft.width, height - kTabBottom.height, between);
    PutTabPiece(*dib, kTabBottomRight, right, height - kTabBottomRight.height);
    AddPiece(dialog, ListFramePiece::kPageTabBackground, dib, palette, frame.left + 40,
             frame.top + 64, kOverLayer, kPlateDrawFlags);
}

void BuildMapPictures(CDialog& dialog, bool mapView, bool smallMap, bool alternate,
                      std::int32_t backdrop) {
    ReleaseListFramePiece(dialog, ListFramePiece::kMapPicture);
    // Only the small map has a picture. Both looks use the same tag, so changing the look replaces
    // one picture with the other.
    if (!mapView || !smallMap) {
        return;
    }
    // These positions are fixed in the dialog and not measured from the frame, so moving the map
    // view's frame means changing them as well.
    if (alternate) {
        AddWhole(dialog, ListFramePiece::kMapPicture, backdrop, 88, 92, kOverLayer, kKeyedDraw);
    } else {
        AddWhole(dialog, ListFramePiece::kMapPicture, kMapPanel, 92, 496, kOverLayer, kKeyedDraw);
    }
}
