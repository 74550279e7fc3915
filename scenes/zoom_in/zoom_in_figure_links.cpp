/*
 * Creates battle figures, keeps hold of them through linked lists, and shuffles, picks, commands
 * and counts them by walking those lists. MakeFigure hands each figure, and a ship's wake, to the
 * object list, which owns them from then on. The links keep plain pointers, so these must not be
 * followed once the object list has dropped the objects. A link may hold a null figure, which
 * ApplyAction and CountWhere skip.
 */
#include "scenes/zoom_in/zoom_in_figure_links.h"

#include <Library/KelCalc/KelCalc.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "framework/visual_object_list.h"
#include "scenes/zoom_in/zoom_in_effects.h"
#include "scenes/zoom_in/zoom_in_figure_kinds.h"
#include "scenes/zoom_in/zoom_in_sprites.h"
#include "scenes/zoom_in/zoom_in_unit_motion_vo.h"

namespace {

constexpr int kWakePatterns = 8;
constexpr int kWakeLayer = 1;
constexpr int kWakeInterval = 125;

CZoomInWaveMotionVO* MakeCompanion(CVisualObjectList* objects, CZoomInUnitMotionVO& figure) {
    const int kind = figure.GetFigureKind();
    const bool attacker = kind >= 13 && kind <= 16;
    // Kinds 13, 14, 19 and 20 share size 0. The size is also passed to Init as the wake's own
    // kind.
    int size = 0;
    if (kind == 15 || kind == 21) {
        size = 1;
    } else if (kind == 16 || kind == 22) {
        size = 2;
    }
    int dx = 0;
    int dy = 0;
    GetCompanionOffset(kind, &dx, &dy);
    auto* wake = new CZoomInWaveMotionVO;
    if (wake == nullptr) {
        return nullptr;
    }
    if (!wake->Init(size, attacker ? kZoomInAttackerWakeSlot : kZoomInDefenderWakeSlot,
                    kWakePatterns, figure.x_ + dx, figure.y_ + dy, kWakeLayer, kWakeInterval,
                    ZoomInAdditive(166))) {
        // The wake has not reached the object list yet, so it is still owned here and must be
        // freed by hand.
        delete wake;
        return nullptr;
    }
    wake->figureKind_ = kind;
    // A random first pattern from 0 to 7 keeps the wakes of several ships from moving in step.
    wake->SetFrame(rnd(kWakePatterns));
    objects->Add(wake);
    return wake;
}

}  // namespace

ZoomInFigureLink* MakeFigure(ZoomInFigureList& links, CVisualObjectList* objects, int figureKind,
                             int sceneKind, int x, int y, int layer, int rank, int group) {
    auto link = std::make_unique<ZoomInFigureLink>();
    link->rank = rank;
    link->group = std::min(group, 2);
    auto* figure = new CZoomInUnitMotionVO;
    if (figure != nullptr && objects != nullptr &&
        figure->InitFigure(figureKind, sceneKind, rank, x, y, layer)) {
        link->figure = figure;
        objects->Add(figure);
        if (IsZoomInShipKind(figureKind)) {
            // Made only after InitFigure has succeeded, because the wake reads the figure's kind
            // and position. If the wake fails, the ship stays and its companion is null.
            link->companion = MakeCompanion(objects, *figure);
            figure->SetCompanion(link->companion);
        }
    } else {
        delete figure;
    }
    // The old list must move into the new link before the head is replaced; replacing the head
    // first would destroy the older links.
    link->next = std::move(links);
    links = std::move(link);
    return links.get();
}

std::unique_ptr<ZoomInFigureLink* []> ShuffleLinks(int* count, const ZoomInFigureList& links,
                                                   int rankParity) {
    int n = 0;
    for (const ZoomInFigureLink* link = links.get(); link != nullptr; link = link->next.get()) {
        ++n;
    }
    // Sized for all links plus one, so the closing null fits even when the parity test takes every
    // link. The array only borrows the links and must not outlive the list.
    auto out = std::make_unique<ZoomInFigureLink*[]>(static_cast<std::size_t>(n) + 1);
    int taken = 0;
    for (ZoomInFigureLink* link = links.get(); link != nullptr; link = link->next.get()) {
        if (rankParity < 0 || link->rank % 2 == rankParity) {
            out[static_cast<std::size_t>(taken++)] = link;
        }
    }
    out[static_cast<std::size_t>(taken)] = nullptr;
    // With no link taken the loop does not run, so rnd is never asked for a range of 0.
    for (int i = 0; i < 2 * taken; ++i) {
        const int a = rnd(taken);
        const int b = rnd(taken);
        std::swap(out[static_cast<std::size_t>(a)], out[static_cast<std::size_t>(b)]);
    }
    if (count != nullptr) {
        *count = taken;
    }
    return out;
}

CZoomInUnitMotionVO* PickTarget(int* count, const ZoomInFigureList& links, int group) {
    int n = 0;
    const auto shuffled = ShuffleLinks(&n, links, -1);
    if (count != nullptr) {
        *count = n;
    }
    if (n == 0) {
        return nullptr;
    }
    if (group != -1) {
        for (int i = 0; i < n; ++i) {
            // Group 0 accepts 0 and 1, group 1 accepts 0 to 2, and group 2 accepts 1 and 2.
            if (std::abs(shuffled[static_cast<std::size_t>(i)]->group - group) < 2) {
                return shuffled[static_cast<std::size_t>(i)]->figure;
            }
        }
    }
    return shuffled[0]->figure;
}

void ApplyAction(const ZoomInFigureList& links, int action, const ZoomInPredicate& predicate) {
    if (action < 0 || action >= kZoomInActionCount) {
        return;
    }
    for (ZoomInFigureLink* link = links.get(); link != nullptr; link = link->next.get()) {
        // An empty predicate accepts every figure here, while in CountWhere it accepts none and
        // the count is 0.
        if (link->figure != nullptr && (!predicate || predicate(*link->figure))) {
            link->figure->SetAction(action);
        }
    }
}

int CountWhere(const ZoomInFigureList& links, const ZoomInPredicate& predicate) {
    int n = 0;
    for (ZoomInFigureLink* link = links.get(); link != nullptr; link = link->next.get()) {
        if (link->figure != nullptr && predicate && predicate(*link->figure)) {
            ++n;
        }
    }
    return n;
}
