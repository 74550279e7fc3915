#pragma once
// The map requests of the player's command phase: the operations through
// which a command process acts on the strategic map it runs under. A
// process passes itself; the request finds the process's view (the first
// pane of its document) and acts on it when that is the strategic map. A
// process whose view is not the strategic map shows nothing: every request
// then does nothing and answers as if nothing were shown (0, or the point
// (-1, -1)).
//
// What the game flow shows on the map (the animation records, the day's
// step, the immediate updates) goes through the flow's map screen
// (CMainMapScreen); the scroll to an object and the season's music are
// shared with it, so that each has one implementation.

#include "game/world/records/geometry.h"

class CForceData;
class CGameData;
class CMainmapView;
class CPersonData;
class CProcess;

// The process's view as the strategic map, or null.
CMainmapView* GetMainMapView(CProcess* process);

// Force or null (between turns): the force whose commands the map serves.
void SetMapTurnForce(CProcess* process, CForceData* force);
// The map redrawn and its panel refreshed in one update.
void RefreshMapAll(CProcess* process);

// --- Scrolling -----------------------------------------------------------------------

// Centres the view on the record's square (a square, or a map object's),
// remembering it as the focus point when asked; nothing without a view or a
// square.
void ScrollViewToObject(CMainmapView* view, const CGameData* record, bool remember);
// The view centred on the building or city where the person is based.
void ScrollMapToPersonHome(CProcess* process, CPersonData* person, bool remember);

// --- The map's place around a command ---------------------------------------------

// Keeps the centre of the view as the view's kept point and answers it;
// (-1, -1) without a strategic map.
CIntPoint KeepMapScroll(CProcess* process);
// Back to the focus point (useFocus) or the kept point, unless the view still
// shows it well (MapScrollStays); the scroll's answer, else the stay's.
int RestoreMapScroll(CProcess* process, bool useFocus);
// Whether a view centred on |centre| still shows |point| well enough to stay:
// within the band 448 left to 304 right and 256 up to 320 down, and either
// at most 120 right or at most 160 up. |answer| takes what RestoreMapScroll
// answers then: centre.y, or centre.y - 160 when the point stays only for
// being at most 160 up.
bool MapScrollStays(const CIntPoint& centre, const CIntPoint& point, int* answer);

// --- Music -------------------------------------------------------------------------

// The force turn's music of the current season s (0 spring .. 3 winter):
// s + 7 for a player's force of one of the three highest official ranks,
// else s + 3.
int GetSeasonBgmId(const CForceData* force);
// Plays it at once.
void PlaySeasonBgm(const CForceData* force);
