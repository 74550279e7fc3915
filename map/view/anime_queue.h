#pragma once
// The animation queue of a map view: the ordered list of animation records
// that game logic fills through one builder per record kind and that the
// view's player loop drains from the head. Records are allocated from the
// anime arena; the queue owns those it holds and deletes them through
// their Delete. A builder whose allocation fails appends nothing.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/records/geometry.h"

class CAnimeData;
class CChiikiBuildingData;
class CForceData;
class CGameData;
class CKeldDataList;
class CPersonData;
class CSquareData;
class CUnitData;
class IkkiParams;
struct ZoomInSceneParams;

// The predicate of AnimeQueue::MoveUntil.
using AnimeRecordPredicate = bool (*)(const CAnimeData* record);

// A notify record with code 18: the last record of a zoom-in group.
bool IsZoomInGroupEnd(const CAnimeData* record);

// The tactic effect kind a tactic number shows; -1 for a tactic without one.
int HeihouEffectKindOf(int tactic);
// The value of a scroll notify: y << 16 | (x & 0xFFFF).
int PackScrollValue(const CIntPoint& point);

// What the zoom-in record's parameter block says of the two sides, before
// the scene adds its records. Flag a, b and c and whether an extra record
// came with the request make the flag word's bits 0 to 3.
struct ZoomInRequest {
    CUnitData* attacker = nullptr;
    CUnitData* defender = nullptr;
    int battleKind = -1;
    int valueA = 0;
    int valueB = 0;
    bool flagA = false;
    bool flagB = false;
    bool flagC = false;
    bool extra = false;
};
// Fills the block from the request; fields the request does not reach keep
// the block's initial values.
void FillZoomInParams(ZoomInSceneParams& params, const ZoomInRequest& request);

class AnimeQueue {
public:
    AnimeQueue() = default;
    ~AnimeQueue();
    AnimeQueue(const AnimeQueue&) = delete;
    AnimeQueue& operator=(const AnimeQueue&) = delete;

    // --- List operations -------------------------------------------------
    // Unlinks and answers the head record; null when the queue is empty.
    CAnimeData* RemoveHead();
    bool IsEmpty() const { return records_.empty(); }
    // Moves records from the head to the end of |list| until one that
    // satisfies |predicate| has been moved (1), or the queue ran empty (0).
    int MoveUntil(std::vector<CAnimeData*>& list, AnimeRecordPredicate predicate);
    // Deletes every record still queued.
    void DeleteAll();

    // --- Builders: notify records ----------------------------------------
    void QueueAnimeNotify(int code, int value);
    void QueueAnimeZoomInCue16();
    void QueueAnimeZoomInEnd();
    void QueueAnimeMovie(int movie);
    void QueueAnimeMusic(int track);
    void QueueAnimeSoundPause(int pause);
    void QueueAnimePanelRefresh();
    // |point| in map pixels; only x's low 16 bits are kept.
    void QueueAnimeScrollTo(const CIntPoint& point);
    void QueueAnimePanelRedraw();

    // --- Builders: texts --------------------------------------------------
    // An empty name stands for none.
    void QueueAnimeMessage(std::string_view text, std::string_view speakerName, int face,
                           int optionA, int optionB, int optionC, std::string_view forceName);
    void QueueAnimePersonMessage(std::string_view speakerName, int face, std::string_view text,
                                 int optionA, int optionC, std::string_view forceName);
    void QueueAnimeNarration(std::string_view text, int optionA, int optionB);
    void QueueAnimeStillNarration(std::string_view text, int pictureKind, int pictureNumber,
                                  int optionA, int optionB);
    // The person's full name and face; with |withForce| the name of the
    // person's top force, when it has a valid one.
    void QueueAnimeSpeech(const CPersonData* person, std::string_view text, int optionA,
                          int optionC, bool withForce);
    // Nothing for a square that is not a valid record. The log line also
    // goes to the application's progress log at once.
    void QueueAnimeLog(std::string_view text, int level, const CSquareData* square,
                       const CForceData* force);
    // The log record alone, with the force colour already chosen (-1 none),
    // for a caller that keeps the progress log itself.
    void QueueAnimeLogLine(std::string_view text, int level, const CSquareData* square,
                           int forceColour);
    // Nothing without a speaker. A plate option of -1 becomes the colour
    // byte of the speaker's top force, when there is one.
    void QueueAnimeMapMessage(std::string_view text, const CPersonData* speaker,
                              const CGameData* anchor, int plateOption, int delay, int extraValue);
    // The operation lines of the first five units of the list.
    void QueueAnimeMission(const CKeldDataList& units);

    // --- Builders: units and buildings --------------------------------------
    // |destination| in fifths of a square.
    void QueueAnimeIdou(const CIntPoint& destination, const CUnitData* unit);
    // Nothing without a building.
    void QueueAnimeBuilding(const CChiikiBuildingData* building);
    // The hidden object keeps its map number even when it is no longer a
    // valid record (it has just been cleared); the cause is -1 unless valid.
    void QueueAnimeHideBuilding(const CGameData* building, const CGameData* cause);
    void QueueAnimeBuildingUpdate(const CChiikiBuildingData* building);
    void QueueAnimeUnit(const CUnitData* unit);
    void QueueAnimeHideUnit(const CGameData* unit, const CGameData* cause);
    // The date, then every unit with a military order and every regional
    // building but vacant sites not under construction.
    void QueueAnimeSnapshot();

    // --- Builders: combat and effects -----------------------------------------
    // Style 2 is a rock attack from a regional building.
    void QueueAnimeKougeki(const CGameData* actor, const CGameData* target, int style);
    void QueueAnimeKousaku(const CGameData* actor, const CGameData* target, int success);
    void QueueAnimeHakai(const CGameData* actor, const CGameData* target, int style);
    // The record owns the duel's parameters.
    void QueueAnimeIkki(const CGameData* actor, const CGameData* target,
                        std::unique_ptr<IkkiParams> scene);
    // The zoom-in record, followed by notify 13, 14 and 15.
    void QueueAnimeZoomIn(const ZoomInRequest& request);
    void QueueAnimeHeihouEffect(const CGameData* actor, const CGameData* target);
    void QueueAnimeHeihouEffects(const CGameData* actor, const CKeldDataList& targets, int tactic);
    void QueueAnimeTacticEffects(const CGameData* actor, const CKeldDataList& targets,
                                 int effectKind);
    void QueueAnimeDynamicEffect(const CGameData* actor, const CGameData* target, int effect);
    // Values 1-3 for the actor, 4-6 for the target.
    void QueueAnimeMapDamage(const CGameData* actor, const CGameData* target, int actor1,
                             int actor2, int actor3, int target1, int target2, int target3);
    void QueueAnimeMeireiDemo(const CGameData* unit, int orderKind);
    void QueueAnimeUnitEncounter(const CGameData* unit, const CGameData* other);
    // A blink on the small map and sound 2 at the square.
    void QueueAnimePoint(const CSquareData* square);

private:
    void Append(CAnimeData* record);
    bool AppendLogRecord(const std::string& converted, int level, const CSquareData& square,
                         int forceColour);
    void AppendTacticEffect(const CGameData* actor, const CGameData* target, int effectKind);

    std::deque<CAnimeData*> records_;
};
