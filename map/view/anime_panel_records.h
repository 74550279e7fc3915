#pragma once
// Records for the main panel and its small map: the operation lines of
// units on a mission, and a square blinked with a sound.

#include <array>
#include <string_view>

#include "game/world/records/geometry.h"
#include "map/anime/anime_data.h"

inline constexpr int kAnimeMissionEntryMax = 5;
inline constexpr int kMissionOfficerNameSize = 10;
inline constexpr int kMissionOrderTextSize = 9;
inline constexpr int kMissionTargetTextSize = 9;

struct AnimeMissionEntry {
    int forceColour = -1;
    std::array<char, kMissionOfficerNameSize> officerName{};
    std::array<char, kMissionOrderTextSize> orderText{};
    std::array<char, kMissionTargetTextSize> targetText{};
    CIntPoint square;
    int remainingDays = 0;
};

class CAnimeMissionData : public CAnimeData {
public:
    CAnimeMissionData() : CAnimeData(kAnimeMission) {}
    ~CAnimeMissionData() override = default;

    // 0..5 (a larger count is capped).
    void SetCount(int count);
    int GetCount() const { return count_; }
    // Null outside 0..4.
    AnimeMissionEntry* GetEntry(int i);
    const AnimeMissionEntry* GetEntry(int i) const;

    // The entries become the operation lines of the map view's main panel;
    // nothing without a panel. Answers kAnimeDone.
    int Execute(MapDisplayTable* table, MapVOController* controller) override;

private:
    int count_ = 0;
    std::array<AnimeMissionEntry, kAnimeMissionEntryMax> entries_{};
};

// Point kinds: 1 blinks the square on the small map and plays the sound,
// 2 only plays it.
inline constexpr int kPointBlink = 1;
inline constexpr int kPointSound = 2;

class CAnimePointData : public CAnimeData {
public:
    CAnimePointData() : CAnimeData(kAnimePoint) {}
    ~CAnimePointData() override = default;

    void Set(int kind, CIntPoint square, int sound) {
        kind_ = kind;
        square_ = square;
        sound_ = sound;
    }
    int GetKind() const { return kind_; }
    CIntPoint GetSquare() const { return square_; }
    int GetSound() const { return sound_; }

    int Execute(MapDisplayTable* table, MapVOController* controller) override;

private:
    int kind_ = 0;
    CIntPoint square_{-1, -1};
    int sound_ = -1;
};
