#pragma once
// The scene's hold on its figures: singly linked lists of links (new links
// at the head), each naming a figure, its wake, its rank and its group. The
// figures and wakes belong to the scene's object list, not to the links.

#include <functional>
#include <memory>

class CVisualObjectList;
class CZoomInUnitMotionVO;
class CZoomInWaveMotionVO;

struct ZoomInFigureLink {
    std::unique_ptr<ZoomInFigureLink> next;
    CZoomInUnitMotionVO* figure = nullptr;
    CZoomInWaveMotionVO* companion = nullptr;
    int rank = 0;
    int group = 0;  // 0..2
};

// A list owns its links through the head.
using ZoomInFigureList = std::unique_ptr<ZoomInFigureLink>;
using ZoomInPredicate = std::function<bool(CZoomInUnitMotionVO&)>;

// A new link at the head of |links| and a new figure in |objects|; when the
// figure cannot be made the link keeps none. Ship kinds also get their wake.
// Groups above 2 count as 2. The link.
ZoomInFigureLink* MakeFigure(ZoomInFigureList& links, CVisualObjectList* objects, int figureKind,
                             int sceneKind, int x, int y, int layer, int rank, int group);
// The links in a random order, only those of the rank's parity when it is 0
// or 1 (-1: all), ending with a null; |count| receives their number.
std::unique_ptr<ZoomInFigureLink*[]> ShuffleLinks(int* count, const ZoomInFigureList& links,
                                                  int rankParity);
// A random figure whose group differs from |group| by less than 2 (any for
// group -1; the first of the shuffle when none does); null for an empty
// list. |count| receives the number of links.
CZoomInUnitMotionVO* PickTarget(int* count, const ZoomInFigureList& links, int group);
// The action on every figure the predicate (when given) accepts.
void ApplyAction(const ZoomInFigureList& links, int action, const ZoomInPredicate& predicate);
// The links whose figure the predicate accepts (it may change the figure).
int CountWhere(const ZoomInFigureList& links, const ZoomInPredicate& predicate);
