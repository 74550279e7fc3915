/*
 * Lays out the attacker's and the defender's figures. Each builder makes one Placer, rejects
 * unknown kinds, chooses a layout from the side, scene and figure kinds, and returns how many
 * figures were really made. Grid, TwoLines and Garrison all come down to Line, which calls
 * MakeFigure and advances the layer counters, so the order of the calls decides which figures lie
 * above others. Attacker ranks step towards smaller x and larger y and defender ranks the opposite
 * way, so the two sides extend away from each other.
 */
#include "scenes/zoom_in/zoom_in_formations.h"

#include <Library/KelCalc/KelCalc.h>

#include <algorithm>
#include <utility>

namespace {

// The largest formation has 45 figures, so attackers use layers 204 to 248 at most and defenders
// 57 to 101. The two ranges must not meet, and a bigger defender formation has to stay above the
// wakes on layer 1.
constexpr int kAttackerFirstLayer = 204;
constexpr int kDefenderTopLayer = 102;
constexpr int kJitter = 8;

struct Step {
    int x;
    int y;
};

// One Placer serves one whole formation: its counters run on from line to line, and a second one
// would hand out the same layers again.
class Placer {
public:
    Placer(ZoomInFigureList& links, CVisualObjectList* objects, const ZoomInSide& side,
           bool attacker)
        : links_(links), objects_(objects), side_(side), attacker_(attacker) {}

    // One line of |count| figures from (x, y); group -1: by place in the
    // line (three groups).
    void Line(int count, int x, int y, Step step, bool jitter, int rank, int group) {
        // Each defender line takes a block of layers below the line before it, but counts upwards
        // inside the block. Lines of 15 get 87 to 101, then 72 to 86, then 57 to 71, so a line
        // further back lies beneath the one in front.
        const int lineBase = defenderTop_ - count;
        defenderTop_ = lineBase;
        for (int k = 0; k < count; ++k) {
            int fx = x + k * step.x;
            int fy = y + k * step.y;
            if (jitter) {
                // Shifts each axis on its own by -8 to 8.
                fx += rnd(2 * kJitter + 1) - kJitter;
                fy += rnd(2 * kJitter + 1) - kJitter;
            }
            // The divisor is a third of the line rounded up, which keeps the group at 2 or less. A
            // line of 14 divides by 5 and splits into 5, 5 and 4; a line of 7 divides by 3 and
            // splits into 3, 3 and 1.
            const int g = group >= 0 ? group : k / std::max(1, (count + 2) / 3);
            const int layer = attacker_ ? attackerLayer_++ : lineBase + k;
            ZoomInFigureLink* link = MakeFigure(links_, objects_, side_.figureKind, side_.sceneKind,
                                                fx, fy, layer, rank, g);
            // MakeFigure puts its link at the head even without a figure, so the head is the one
            // to drop. The layer given to it stays unused.
            if (link->figure == nullptr) {
                links_ = std::move(links_->next);
            } else {
                ++made_;
            }
        }
    }

    // Ranks of lines of |count| figures: rank i, line j starts at
    // (x, y) + i x rankStep + j x lineStep.
    void Grid(int ranks, int lines, int count, int x, int y, Step figure, Step rankStep,
              Step lineStep, int rank = -1, int group = -1) {
        for (int i = 0; i < ranks; ++i) {
            for (int j = 0; j < lines; ++j) {
                // A rank of -1 numbers the lines by their place in the grid; a caller that uses a
                // grid as one block of a larger formation passes a fixed rank instead.
                Line(count, x + i * rankStep.x + j * lineStep.x,
                     y + i * rankStep.y + j * lineStep.y, figure, true, rank >= 0 ? rank : i,
                     group);
            }
        }
    }

    // A first line of |count| figures and a second of |count2| at the
    // offset behind it.
    void TwoLines(int count, int count2, int x, int y, Step figure, Step offset) {
        Line(count, x, y, figure, true, 0, -1);
        Line(count2, x + offset.x, y + offset.y, figure, true, 1, -1);
    }

    // Two wall sections of two lines of 3 and a block of 3 lines of 9
    // between them.
    void Garrison(const Step (&sections)[2], Step sectionOffset, Step block, Step blockLineStep) {
        constexpr Step kWallStep{12, 6};
        for (int s = 0; s < 2; ++s) {
            // The sections get 0 and 2 and the block between them 1. For ShuffleLinks both
            // sections therefore have even parity, and for PickTarget they are too far apart to
            // match each other while the block matches both. The whole garrison is 12 + 27 = 39
            // figures.
            const int rankAndGroup = 2 * s;
            Line(3, sections[s].x, sections[s].y, kWallStep, false, rankAndGroup, rankAndGroup);
            Line(3, sections[s].x + sectionOffset.x, sections[s].y + sectionOffset.y, kWallStep,
                 false, rankAndGroup, rankAndGroup);
        }
        Grid(1, 3, 9, block.x, block.y, {24, 12}, {0, 0}, blockLineStep, 1, 1);
    }

    int Made() const { return made_; }

private:
    ZoomInFigureList& links_;
    CVisualObjectList* objects_;
    ZoomInSide side_;
    bool attacker_;
    int attackerLayer_ = kAttackerFirstLayer;
    int defenderTop_ = kDefenderTopLayer;
    int made_ = 0;
};

bool IsKnown(const ZoomInSide& side) {
    return side.sceneKind >= 0 && side.sceneKind <= 15 && side.figureKind >= 0 &&
           side.figureKind <= 22;
}

}  // namespace

int BuildAttackerFormation(ZoomInFigureList& links, CVisualObjectList* objects,
                           const ZoomInSide& side) {
    Placer place(links, objects, side, true);
    if (!IsKnown(side)) {
        return 0;
    }
    // Tested before the scene and figure kinds, so side kind 2 gets the garrison whatever those
    // are.
    if (side.sideKind == 2) {
        place.Garrison({{141, 199}, {501, 379}}, {-16, 8}, {256, 360}, {-28, 14});
        return place.Made();
    }
    if (side.sideKind != -1 && side.sideKind != 0 && side.sideKind != 1) {
        return 0;
    }
    // Side kind 1 moves the first figure of scene kind 0 from (248, 292) to (128, 202).
    const int ox = side.sideKind == 1 ? -120 : 0;
    const int oy = side.sideKind == 1 ? -90 : 0;
    switch (side.sceneKind) {
        case 0:
        case 2:
            place.Grid(2, 1, 15, 248 + ox, 292 + oy, {24, 12}, {-28, 14}, {0, 0});
            break;
        case 1:
        case 9:
            place.Grid(3, 1, 15, 248 + ox, 292 + oy, {24, 12}, {-28, 14}, {0, 0});
            break;
        // The wedges, the archers' lines and the ships keep their places
        // whatever the attacker holds.
        case 3:
        case 5:
            place.Grid(2, 1, 11, 256, 280, {32, 16}, {-32, 16}, {0, 0});
            break;
        case 4:
            place.Grid(3, 1, 11, 256, 280, {32, 16}, {-32, 16}, {0, 0});
            break;
        case 6:
            place.TwoLines(15, 14, 192, 248, {32, 16}, {-7, 32});
            break;
        case 10:
        case 11: {
            // Each block is two lines of 6, 36 figures in all. Its index is passed as rank and
            // group; without it Grid would give all three blocks rank 0 and split each line into
            // three groups.
            constexpr Step kBlocks[] = {{276, 278}, {328, 360}, {492, 386}};
            for (int b = 0; b < 3; ++b) {
                place.Grid(1, 2, 6, kBlocks[b].x + ox, kBlocks[b].y + oy, {24, 12}, {0, 0},
                           {-28, 14}, b, b);
            }
            break;
        }
        case 12:
        case 13:
        case 14:
        case 15:
            // Ship counts fall as the spacing grows, from 7 + 6 ships 48 apart in x to 3 ships 112
            // apart. A figure kind that is not an attacker ship places nothing, and the result is
            // 0.
            switch (side.figureKind) {
                case 13:
                    place.TwoLines(7, 6, 152, 328, {48, 24}, {-56, 52});
                    break;
                case 14:
                    place.TwoLines(5, 4, 152, 328, {72, 36}, {-44, 58});
                    break;
                case 15:
                    place.Line(5, 104, 328, {64, 32}, true, 0, -1);
                    break;
                case 16:
                    place.Line(3, 88, 304, {112, 56}, true, 0, -1);
                    break;
                default:
                    break;
            }
            break;
        default:
            // Kinds 7 and 8 make their riders as they charge.
            break;
    }
    return place.Made();
}

int BuildDefenderFormation(ZoomInFigureList& links, CVisualObjectList* objects,
                           const ZoomInSide& side) {
    Placer place(links, objects, side, false);
    if (!IsKnown(side)) {
        return 0;
    }
    if (side.sideKind == 2) {
        place.Garrison({{494, 25}, {854, 205}}, {16, -8}, {584, 196}, {28, -14});
        return place.Made();
    }
    int ox = 0;
    int oy = 0;
    // These scene kinds settle the offset before the side kind is looked at, so the first rank
    // starts at (384, 224) even when side kind 1 would have moved it to (480, 26).
    if (side.sceneKind == 4 || side.sceneKind == 5) {
        ox = -48;
        oy = 24;
    } else if (side.sideKind == 0) {
        ox = 32;
        oy = -16;
    } else if (side.sideKind == 1) {
        ox = 48;
        oy = -174;
    } else if (side.sideKind != -1) {
        return 0;
    }
    // Here the figure kind alone picks the layout, while the attacker's depends on the scene kind
    // first. Troops always form three ranks of 15; the scene and side kinds only move them.
    switch (side.figureKind) {
        case 17:
        case 18:
            place.Grid(3, 1, 15, 432 + ox, 200 + oy, {24, 12}, {28, -14}, {0, 0});
            break;
        // Ships keep their places whatever the defender holds.
        case 19:
            // The counts and the spacing within a line equal those of the attacker ship six kinds
            // lower; the start and the second line's offset differ.
            place.TwoLines(7, 6, 480, 168, {48, 24}, {104, -28});
            break;
        case 20:
            place.TwoLines(5, 4, 480, 168, {72, 36}, {116, -22});
            break;
        case 21:
            place.Line(5, 488, 136, {64, 32}, true, 0, -1);
            break;
        case 22:
            place.Line(3, 488, 104, {112, 56}, true, 0, -1);
            break;
        default:
            break;
    }
    return place.Made();
}
