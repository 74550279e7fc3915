#pragma once
// How the two sides of the zoom-in battle scene stand when it starts: the
// attacker's ranks, lines, blocks or ships by scene kind, the defender's by
// its figure kind, and the garrisons on the walls of a fort or an arrow
// tower. Figures stand a little out of line (up to 8 pixels either way,
// from the game's random stream) except on the walls. Attacker figures
// take layers upward from 204, one each; the defender's lines stack
// downward from 101, so its front line draws over the ones behind.

#include "scenes/zoom_in/zoom_in_figure_links.h"

class CVisualObjectList;

struct ZoomInSide {
    int sceneKind = -1;
    int figureKind = -1;
    int sideKind = -1;
};

// Each makes the figures of one side into |links| and |objects| and
// answers how many were made; a figure that cannot be made is left out
// (and its link with it). An unknown scene kind, figure kind or side
// kind places nothing.
int BuildAttackerFormation(ZoomInFigureList& links, CVisualObjectList* objects,
                           const ZoomInSide& side);
int BuildDefenderFormation(ZoomInFigureList& links, CVisualObjectList* objects,
                           const ZoomInSide& side);
