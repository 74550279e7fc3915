#pragma once
// The map-animation requests: the small operations through which a running
// game process shows something on the main map. A process passes itself;
// the request finds the process's view (the first pane of its document)
// and, when that is the strategic map, either appends records to the view's
// animation queue or acts on the view at once. A process whose view is not
// the strategic map shows nothing: every request then does nothing and
// answers as if nothing were shown (done, 0, or the point (-1, -1)).
//
// The game-logic operations that the game has always kept beside them live
// in the game flow and the world (ChangeUnitMorale, AdjustLoyaltyAnnounced,
// WoundPerson, TransferFunds, TransferFood, IsWithinOneSquare,
// CalcDiplomacyThreshold, CMessageListModeGuard); the music of the season
// and of the turn's situation is here, for only the map plays it.

#include <memory>

#include "game/world/geometry.h"

class CChiikiBuildingData;
class CForceData;
class CGameData;
class CKeldDataList;
class CMainmapView;
class CMapObjectData;
class CPersonData;
class CProcess;
class CSquareData;
class CUnitData;
class IkkiParams;
struct ZoomInRequest;

// The process's view as the strategic map, or null.
CMainmapView* GetMainMapView(CProcess* process);

// --- Queueing requests ------------------------------------------------------------

// Only a unit with a military order is on the map: only its hiding is queued.
void RequestHideUnit(CProcess* process, CUnitData* unit, CGameData* cause);
void RequestAttack(CProcess* process, CGameData* actor, CGameData* target, int style);
void RequestWorks(CProcess* process, CGameData* actor, CGameData* target, int success);
void RequestDestruction(CProcess* process, CGameData* actor, CGameData* target, int style);
void RequestZoomIn(CProcess* process, const ZoomInRequest& request);
void RequestZoomInCue16(CProcess* process);
void RequestZoomInCue17(CProcess* process);
void RequestZoomInEnd(CProcess* process);
void RequestPointSquare(CProcess* process, CSquareData* square);
void RequestPointObject(CProcess* process, CMapObjectData* object);
void RequestHeihouEffect(CProcess* process, CGameData* actor, CGameData* target);
void RequestHeihouEffects(CProcess* process, CGameData* actor, const CKeldDataList& units,
                          int tactic);
void RequestHeihouEffectOn(CProcess* process, CGameData* actor, CUnitData* unit, int tactic);
void RequestTacticEffects(CProcess* process, CGameData* actor, const CKeldDataList& units,
                          int effectKind);
void RequestTacticEffectOn(CProcess* process, CGameData* actor, CUnitData* unit, int effectKind);
void RequestDynamicEffect(CProcess* process, CGameData* actor, CGameData* target, int effect);
// The record owns the duel's parameters from now on.
void RequestDuel(CProcess* process, CGameData* actor, CGameData* target,
                 std::unique_ptr<IkkiParams> scene);
void RequestBuilding(CProcess* process, CChiikiBuildingData* building);
void RequestBuildingUpdate(CProcess* process, CChiikiBuildingData* building);
// Nothing for a unit on a mission: it is not on the map.
void RequestUnit(CProcess* process, CUnitData* unit);
void RequestSnapshot(CProcess* process);
void RequestMapNotify2(CProcess* process);
// The queued moves walk for ten frames.
void RequestMapStep(CProcess* process);
void RequestMapNotify4(CProcess* process);
void RequestMapNotify5(CProcess* process);
void RequestMapPause(CProcess* process);
void RequestMapDamage(CProcess* process, CGameData* actor, CGameData* target, int actor1,
                      int actor2, int actor3, int target1, int target2, int target3);
void RequestMeireiDemo(CProcess* process, CGameData* unit, int orderKind);
// The music of the turn's situation (ExecutionNoticeValue) when the queue
// reaches it.
void RequestTurnMusic(CProcess* process);

// --- Immediate requests -----------------------------------------------------------

void StartMainmapAnime(CProcess* process);
// True when the view is not playing (and without a strategic map).
bool IsMainmapAnimeDone(CProcess* process);
void RefreshMainPanel(CProcess* process);
// Blinks the square once on the main panel's small map: 1 when the panel
// took it, 0 without a panel or square.
int BlinkSquareOnSmallMap(CProcess* process, CSquareData* square);
int BlinkObjectOnSmallMap(CProcess* process, CMapObjectData* object);
void RequestRefreshBuildingNow(CProcess* process, CChiikiBuildingData* building);
// Nothing for a unit on a mission.
void RequestRefreshUnitNow(CProcess* process, CUnitData* unit);
void RequestShowUnitNow(CProcess* process, CUnitData* unit);
// The view's day step: the season changes on day 1 of months 1, 4, 7 and 10
// (after the first day of the game), else the panel shows the date.
void RequestSeasonCheck(CProcess* process);
// Force or null (between turns).
void SetMapTurnForce(CProcess* process, CForceData* force);
// The view reloaded in the current season (the queue emptied), then the
// force's turn set.
void BeginForceTurnOnMap(CProcess* process, CForceData* force);
void RefreshMapAll(CProcess* process);
void ScrollMapToSquare(CProcess* process, CSquareData* square, bool remember);
void ScrollMapToObject(CProcess* process, CMapObjectData* object, bool remember);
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
