#pragma once
// CMapMotionVO: a motion object on the map. It may be attached to a map
// object's display record (it then carries the record as its data pointer
// and the record's display kind as its tag, which is how the map finds the
// objects of a map object), may follow that record at a fixed offset, and
// may wait out a start delay during which it neither steps nor draws.
// CMapAddAlphaMotionVO draws additively with a level that pulses on a sine.

#include <cstdint>

#include "platform/window/messages.h"
#include "scenes/figures/map_object_display.h"
#include "ui/pictures/motion_vo.h"

// The flag word bit of a map object whose start delay runs: the map keeps
// playing until it is clear.
inline constexpr std::uint32_t kMapDelayFlag = 0x80000;

// A start delay on the millisecond clock, for the map's objects: while it
// runs the object neither steps nor draws.
class MapStartDelay {
public:
    // Starts the delay now; above 0 it sets kMapDelayFlag in |flags|.
    void Start(int ms, std::uint32_t& flags);
    // True while the delay runs; once it is over clears the wait and
    // kMapDelayFlag in |flags|.
    bool IsWaiting(std::uint32_t& flags);

private:
    std::uint32_t start_ = 0;
    std::int32_t ms_ = 0;
    std::int32_t waiting_ = 0;
};

class CMapMotionVO : public CMotionVO {
public:
    static constexpr std::uint32_t kDelayFlag = kMapDelayFlag;

    explicit CMapMotionVO(int startOffsetMs = 0, int cycles = -1)
        : CMotionVO(startOffsetMs, cycles) {}

    // Nothing while the start delay runs.
    void Draw(int x, int y, const DibRect& clip, const DibRect& origin) override;
    // While the start delay runs: 1 and no step; then the motion object's.
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;
    // With an attached record: moves to the record's screen point plus the
    // anchor offset, layer the point's y plus the anchor layer offset, and
    // answers 1. Without one: 0, which tells the map to remove the object.
    // rebuild: the object's look may have changed too.
    virtual int FollowAnchor(int rebuild);

    // Attaches the display record (null detaches).
    void Attach(const IMapObjectDisplay* record);
    const IMapObjectDisplay* GetRecord() const { return record_; }
    // Starts the delay now; above 0 it sets kDelayFlag, cleared when it is
    // over.
    void SetStartDelay(int ms);
    // True while the start delay runs; clears the wait once it is over.
    bool IsWaiting();
    void SetAnchor(platform::Point offset, int layerOffset);
    platform::Point GetAnchor() const { return anchor_; }
    int GetAnchorLayer() const { return anchorLayer_; }
    // For an object without a sprite yet: a phased sprite of the picture cut
    // into one row of |patterns| cells, and that pattern grid. 0 when the
    // picture is not loaded.
    int SetPicture(std::int32_t pictureId, int patterns);
    void GetSpriteSize(int* width, int* height) const { GetSize(width, height); }

private:
    const IMapObjectDisplay* record_ = nullptr;
    MapStartDelay delay_;
    platform::Point anchor_{};
    std::int32_t anchorLayer_ = 0;
};
static_assert(kFitsMotionVOBlock<CMapMotionVO>);

class CMapAddAlphaMotionVO : public CMapMotionVO {
public:
    explicit CMapAddAlphaMotionVO(int startOffsetMs = 0, int cycles = -1)
        : CMapMotionVO(startOffsetMs, cycles) {}

    // While the delay runs: 1. A running pulse moves on one count and sets
    // the additive level; then the patterns run, when there are any.
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;
    // A pulse of |period| steps between levels |low| and |high|, starting at
    // |counter|: sets the run flag and the level at once. A period below 1
    // leaves the level alone.
    void StartPulse(int period, int low, int high, int counter);
    // The level of the pulse now.
    int PulseLevel() const;

private:
    void ApplyPulse();

    std::int32_t period_ = 0;
    std::int32_t counter_ = 0;
    std::int32_t low_ = -1;
    std::int32_t high_ = -1;
};
static_assert(kFitsMotionVOBlock<CMapAddAlphaMotionVO>);

// 256 x sin(2 pi i / 256) for a phase i of 0-255, from a quarter table.
int PulseSine(int phase);
