#pragma once
// What the game flow asks of the map screen: its main view and main panel,
// the playback of the main map's animation queue, and the notices that the
// turn's processes put on that queue. The map screen lives above the game
// logic and installs its implementation while its main map view exists.
// Whether that view exists is asked of the message API
// (IFlowMessages::HasMainMapView); requests that only draw a record go
// through the map-request service (game/world/records/map_requests.h), and so does
// the main panel's refresh (RefreshMainPanel). The message API of the
// toolkit queues its messages, log lines and other records here, and asks
// the map for its operations at once outside message-list mode.
//
// With none installed there is no main map view: nothing is drawn or
// queued, the animations count as played, no interrupt is ever requested,
// and the slide show ends at once with 0.

#include <memory>
#include <string>
#include <vector>

#include "platform/service.h"

class CChiikiBuildingData;
class CForceData;
class CGameData;
class CKeldDataList;
class CMapObjectData;
class CPersonData;
class CSquareData;
class CUnitData;
class IkkiParams;

// The notices of the animation queue, each queued with the value 0 unless
// said otherwise.
inline constexpr int kNoticePanelRefresh = 0;
inline constexpr int kNoticeUnitDayOpen = 2;
inline constexpr int kNoticeUnitDayClose = 3;
inline constexpr int kNoticeDayEndOpen = 4;
inline constexpr int kNoticeDayEndClose = 5;
inline constexpr int kNoticeCombatDayClose = 7;
// The execution phase begins; its value says what the player will watch.
inline constexpr int kNoticeExecutionPhase = 10;
// The message API's notices: a scroll to a screen point packed y << 16 | x,
// a movie played once, the game sounds paused (1) or resumed (0), the main
// panel refreshed.
inline constexpr int kNoticeScrollTo = 8;
inline constexpr int kNoticeMovie = 9;
inline constexpr int kNoticeGameSounds = 11;
inline constexpr int kNoticeMainPanel = 12;

// Notices between the spoken lines of a tactic scene: before the sniped
// officer's line, before the reaction lines and after them.
inline constexpr int kNoticeTacticSnipe = 16;
inline constexpr int kNoticeTacticReaction = 17;
inline constexpr int kNoticeTacticEnd = 18;

// What the zoom-in scene of a tactic shows.
struct TacticZoomIn {
    CUnitData* side = nullptr;
    CUnitData* opponent = nullptr;
    int taskIndex = 0;
    int damage = 0;
    // The damage shown: at most the opponent's soldiers.
    int shownDamage = 0;
    bool withinReach = false;
    // The opponent did not see through the tactic.
    bool notCountered = false;
    bool critical = false;
    bool sniped = false;
};

// A message record of the animation queue: when the queue reaches it, the
// window it stands for opens (a narration for no picture kind and no face,
// a named message for a face, a still narration for a picture kind). The
// record keeps the whole text.
struct AnimeMessage {
    std::string text;
    std::string name;
    // The face number, or the picture number of a still narration; -1 none.
    int face = -1;
    // A narration's sound id, music index and 0; a named message's sound
    // id, -1 and position code.
    int values[3] = {0, 0, 0};
    std::string secondName;
    // The still narration's picture kind, -1 for none.
    int pictureKind = -1;
};

class IMapScreen {
public:
    virtual ~IMapScreen() = default;

    // --- Main view and panel ---------------------------------------------
    // Redraws the map view and refreshes the main panel in one update.
    virtual void RefreshAll() = 0;
    // Shows or hides the main panel's force-ranking pane, where it has one.
    virtual void ShowForceRanking(bool show) = 0;
    // The view's refresh once the days of a turn have been played.
    virtual void RefreshMapAtTurnEnd() = 0;
    // Flushes the main map's message list.
    virtual void FlushMapMessageList() = 0;
    // The map's step to the day the turn's days reached: on the first day of
    // months 1, 4, 7 and 10 (not on the game's first day) the change of
    // season plays over the map; on any other the main panel shows the date.
    // The date records of the days leave the first day of a turn to it.
    virtual void RequestSeasonCheck() = 0;
    // Switches the main panel into or out of the execution display (the
    // panel slides, animated when asked).
    virtual void SetExecutionDisplay(bool on, bool animate) = 0;
    // Arms or disarms the panel's interrupt request; disarming also drops a
    // request that was made.
    virtual void ArmInterrupt(bool armed) = 0;
    // Whether the player asked, on the armed panel, to stop watching.
    virtual bool IsInterruptRequested() = 0;
    // Whether he went on, on the armed panel, to ask for forces to command.
    virtual bool IsTakeOverRequested() = 0;
    // Blinks a marker at the object's square on the panel's small map.
    virtual void BlinkObjectOnSmallMap(CGameData* object) = 0;
    // Centres the main map on the object's square, remembering it if asked.
    virtual void ScrollMapToObject(CGameData* object, bool remember) = 0;
    // Redraws the record's picture and plates.
    virtual void RefreshObjectOnMap(CGameData* record) = 0;
    // Updates the unit's figures on the map at once.
    virtual void RefreshUnitFigure(CUnitData* unit) = 0;
    // Runs the slide show over the force turn's fixed list of four slides;
    // its result.
    virtual int RunSlideShow() = 0;
    // Plays the force-turn music of the current season for the force.
    virtual void PlaySeasonBgm(CForceData* force) = 0;

    // --- Animation queue ---------------------------------------------------
    // Starts playing the queued animations.
    virtual void StartMainmapAnime() = 0;
    // True when the main map plays no animations.
    virtual bool IsMainmapAnimeDone() = 0;
    // Appends a notice with its code and value.
    virtual void QueueAnimeNotify(int code, int value) = 0;
    // Queues the hiding of a unit that leaves the map; `cause` (may be null)
    // is the record that made it leave.
    virtual void QueueHideUnit(CUnitData* unit, CGameData* cause) = 0;

    // --- Animation queue: movement and works ---------------------------------
    // A unit's movement from its drawn position to the point (fifths of a
    // square).
    virtual void QueueAnimeIdou(int x, int y, CUnitData* unit) = 0;
    // The works animation of the unit on the building: begin (true) or end.
    virtual void QueueAnimeKousaku(CUnitData* unit, CChiikiBuildingData* building, bool begin) = 0;
    // Shows a building that has just appeared.
    virtual void QueueAnimeBuilding(CChiikiBuildingData* building) = 0;
    // Re-queues a building's map state, or its removal when nothing stands
    // there.
    virtual void QueueAnimeBuildingUpdate(CChiikiBuildingData* building) = 0;

    // --- Map combat --------------------------------------------------------
    // Re-queues a unit's map state.
    virtual void QueueAnimeUnit(CUnitData* unit) = 0;
    // A blow of the striking combat unit on the struck one: kind 0 within one
    // square, 1 from farther away, 2 shot from a structure.
    virtual void QueueAnimeKougeki(CUnitData* striker, CUnitData* struck, int kind) = 0;
    // A unit's assault on a structure, `distant` when it strikes from beyond
    // one square.
    virtual void QueueAnimeHakai(CUnitData* unit, CMapObjectData* structure, bool distant) = 0;
    // The damage numbers over the struck object: `change` is the change of its
    // soldiers (negative for a loss).
    virtual void QueueAnimeMapDamage(CGameData* side, CGameData* struck, int change) = 0;

    // --- Officers' tactics and duels ----------------------------------------
    // The effect of the tactic task on each unit of the list.
    virtual void QueueAnimeHeihouEffect(CUnitData* side, const std::vector<CUnitData*>& units,
                                        int taskIndex) = 0;
    // The moving effect of an area tactic from the side toward the opponent.
    virtual void QueueAnimeDynamicEffect(CUnitData* side, CUnitData* opponent, int taskIndex) = 0;
    // The zoom-in battle scene of a tactic (the notices 13, 14 and 15
    // follow it in the queue).
    virtual void QueueAnimeZoomIn(const TacticZoomIn& zoom) = 0;
    // The duel scene; the queue owns the parameters from now on.
    virtual void QueueAnimeIkki(CUnitData* side, CUnitData* opponent,
                                std::unique_ptr<IkkiParams> params) = 0;

    // --- Officer missions ----------------------------------------------------
    // The map animation of that number played by the unit on the target
    // unit (13: a relief reaching its unit).
    virtual void QueueUnitAnimation(CUnitData* unit, CUnitData* target, int number) = 0;
    // The demonstration of a mission's order of that command code on the
    // object (30 fire attack, 31 seize).
    virtual void QueueOrderDemo(CGameData* object, int code) = 0;

    // --- The message API's records (each does nothing unless implemented) ----
    virtual void QueueAnimeMessage(const AnimeMessage&) {}
    // A log line about the subject (a valid record) for the main panel,
    // shown when its level is at most the option "GameReport"; the flag
    // number of the force named with it, or -1.
    virtual void QueueAnimeLog(const std::string& /*text*/, int /*level*/, CGameData* /*subject*/,
                               int /*flagNumber*/) {}
    // The records of the list (the list is the caller's: keep a copy).
    virtual void QueueAnimeMission(const CKeldDataList&) {}
    // A text over the anchor object with the speaker's face; a, b and c are
    // the record's plate option, delay and extra value.
    virtual void QueueAnimeMapMessage(const std::string& /*text*/, CPersonData* /*speaker*/,
                                      CGameData* /*anchor*/, int /*a*/, int /*b*/, int /*c*/) {}
    virtual void QueueAnimeHideBuilding(CChiikiBuildingData*) {}
    virtual void QueueAnimeUnitEncounter(CUnitData* /*first*/, CUnitData* /*second*/) {}
    // A marker of the kind on the square with the value.
    virtual void QueueAnimePoint(int /*kind*/, CSquareData* /*square*/, int /*value*/) {}
    // The effect of a tactic of the actor on one map object.
    virtual void QueueAnimeTacticEffect(CGameData* /*actor*/, CMapObjectData* /*member*/,
                                        int /*value*/) {}

    // --- The message API's operations at once, outside message-list mode ---
    virtual void ScrollToSquare(CSquareData* /*square*/, bool /*remember*/, int /*flag*/) {}
    virtual void RefreshMainDlg() {}
    // Marks the square on the main panel.
    virtual void MarkSquareOnPanel(CSquareData* /*square*/, int /*value*/) {}
    virtual void HideUnitNow(CUnitData*) {}
    virtual void HideBuildingNow(CChiikiBuildingData*) {}
    virtual void UpdateBuildingNow(CChiikiBuildingData*) {}
};

// With none installed: no main map view, see above.
template <>
IMapScreen& platform::Service<IMapScreen>::Null();

// The installed map screen, else the silent one.
IMapScreen& MapScreen();

// Queues notice 0: the panel refreshes when the queue reaches it.
void QueueAnimePanelRefresh();

// A unit (or any map object) that leaves the map: only a unit with a
// military order is on the map, so only its hiding is queued.
void RequestHideUnit(CMapObjectData* object, CGameData* cause);
