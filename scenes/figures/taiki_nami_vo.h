#pragma once
// CTaikiNamiVO: the waves under a ship unit on the map, following it. The
// size of the wave picture goes with the unit's display kind (the figure
// kind of its first part): 16 and 17 small, 18 middle, 19 large; other
// kinds have none.

#include <cstdint>

#include "platform/window/messages.h"
#include "scenes/figures/map_motion_vo.h"

inline constexpr std::int32_t kFirstWavePicture = 5643;

// 0 for figure kinds 16 and 17, 1 for 18, 2 for 19, -1 for any other.
int WaveSizeOfFigureKind(int figureKind);
// Where the wave of a size stands from the unit's map point (half the
// wave picture's size); false for a size outside 0-2.
bool WaveOffset(int size, platform::Point* offset);

class CTaikiNamiVO : public CMapMotionVO {
public:
    static constexpr int kPatterns = 8;
    static constexpr int kInterval = 125;
    static constexpr int kLevel = 83;
    static constexpr int kLayerOffset = 20000;

    // Attaches the unit's record and shows its wave, placed at once. False
    // for a unit without waves or when the picture is missing.
    [[nodiscard]] bool Init(const IMapObjectDisplay* record);
    // At the unit's map point plus the wave's offset, layer the point's y +
    // 20000; 0 without a record or for a unit without waves.
    int FollowAnchor(int rebuild) override;
};
static_assert(kFitsMotionVOBlock<CTaikiNamiVO>);
