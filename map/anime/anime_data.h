#pragma once
// Animation records: what game logic wants the player to see on the main
// map (a march, an attack, a building changing, a text, a scene), queued on
// the map view's animation queue and played one at a time by its Execute.
// Every record is taken from the anime arena by its class's own allocation
// operator, which answers null when the arena is spent (the builder then
// queues nothing); the release operator frees nothing. Delete runs the
// destructor; the memory returns when the whole arena is reset.

#include <cstddef>
#include <span>
#include <string_view>

class CGameData;
class CKeldMapData;
class MapDisplayTable;
class MapVOController;

// Type ids (11 and 18 name no record; 17 is carried by two classes).
enum AnimeTypeId : int {
    kAnimeMessage = 0,
    kAnimeIdou = 1,
    kAnimeIkki = 2,
    kAnimeKougeki = 3,
    kAnimeKousaku = 4,
    kAnimeHakai = 5,
    kAnimeZoomIn = 6,
    kAnimeBuilding = 7,
    kAnimeUnit = 8,
    kAnimeHideUnit = 9,
    kAnimeNotify = 10,
    kAnimeLog = 12,
    kAnimeMapMessage = 13,
    kAnimeMission = 14,
    kAnimePoint = 15,
    kAnimeHeihouEffect = 16,
    kAnimeMapDamage = 17,
    kAnimeMeireiDemo = 17,
    kAnimeUnitEncounter = 19,
    kAnimeDynamicEffect = 20,
    kAnimeHideBuilding = 21,
    kAnimeRakusekiKougeki = 22,
};

// What Execute answers the player loop.
enum AnimeResult : int {
    kAnimeDone = 0,      // take the next record in the same frame
    kAnimeHold = 1,      // run the ten-frame movement step
    kAnimePause = 2,     // go on next frame
    kAnimeZoomInGo = 3,  // hand the following records to the zoom-in scene
};

// Map numbers: 0..49 cities, 50..249 regional buildings, 250..1049 units.
inline constexpr int kAnimeMapNumberCount = 1050;
inline constexpr int kAnimeNoObject = -1;

// The records' allocation idiom: any class derived from it lives in the
// anime arena.
class CAnimeArenaObject {
public:
    // Null when the arena is spent; the new-expression then constructs
    // nothing.
    static void* operator new(std::size_t size) noexcept;
    // Frees nothing: the arena's reset takes the memory back.
    static void operator delete(void*) noexcept {}

protected:
    CAnimeArenaObject() = default;
    ~CAnimeArenaObject() = default;
};

class CAnimeData : public CAnimeArenaObject {
public:
    explicit CAnimeData(int typeId) : typeId_(typeId) {}
    virtual ~CAnimeData() = default;
    CAnimeData(const CAnimeData&) = delete;
    CAnimeData& operator=(const CAnimeData&) = delete;

    int GetTypeId() const { return typeId_; }
    // Plays the record on the display table and the map view's object
    // controller (null when no view plays it). AnimeResult; the base does
    // nothing and answers kAnimeDone.
    virtual int Execute(MapDisplayTable* table, MapVOController* controller);
    // Ends the record: runs its destructor (its arena memory stays taken).
    void Delete() { this->~CAnimeData(); }

private:
    int typeId_;
};

// A record about an actor and a target, kept as map numbers.
class CAnimeExecuteData : public CAnimeData {
public:
    explicit CAnimeExecuteData(int typeId) : CAnimeData(typeId) {}

    // Each record's number, -1 for a null or invalid one. Returns 1.
    int SetActors(const CGameData* actor, const CGameData* target);
    void SetActorNumbers(int actor, int target) {
        actor_ = actor;
        target_ = target;
    }
    int GetActorNumber() const { return actor_; }
    int GetTargetNumber() const { return target_; }

    // The display record of the actor or the target; null for a number
    // outside 0..1049.
    CKeldMapData* GetActorMapData(MapDisplayTable* table) const;
    CKeldMapData* GetTargetMapData(MapDisplayTable* table) const;
    // 0 the actor, 1 the target; null for another index.
    CKeldMapData* GetMapDataOf(MapDisplayTable* table, int which) const;

private:
    int actor_ = kAnimeNoObject;
    int target_ = kAnimeNoObject;
};

// Copies |source| into a text field: at most the field's size minus one
// bytes, never ending on a lone lead byte, the rest filled with NULs.
void CopyAnimeText(std::span<char> field, std::string_view source);
// The text of a field: its bytes up to the first NUL.
std::string_view AnimeTextOf(std::span<const char> field);
