/*
 * Keeps an additive wave picture under a ship unit. Init attaches the record, picks the picture by
 * the figure kind of the first part and places it through FollowAnchor, which reads the record
 * afresh on every call.
 */
#include "scenes/figures/taiki_nami_vo.h"

#include <iterator>

#include "framework/draw_flags.h"

namespace {

constexpr platform::Point kWaveOffsets[] = {{-29, -14}, {-58, -30}, {-82, -30}};

int WaveSizeOf(const IMapObjectDisplay* record) {
    return record != nullptr ? WaveSizeOfFigureKind(record->GetFigureKind(0)) : -1;
}

}  // namespace

int WaveSizeOfFigureKind(int figureKind) {
    switch (figureKind) {
        case 16:
        case 17:
            return 0;
        case 18:
            return 1;
        case 19:
            return 2;
        default:
            return -1;
    }
}

bool WaveOffset(int size, platform::Point* offset) {
    if (size < 0 || size >= static_cast<int>(std::size(kWaveOffsets))) {
        return false;
    }
    *offset = kWaveOffsets[size];
    return true;
}

bool CTaikiNamiVO::Init(const IMapObjectDisplay* record) {
    Attach(record);
    tag_ = IMapObjectDisplay::kUnitDisplay;
    const int size = WaveSizeOf(record);
    if (size < 0 || SetPicture(kFirstWavePicture + size, kPatterns) == 0) {
        return false;
    }
    SetInterval(kInterval);
    SetDrawFlags(kDrawAdditive | static_cast<std::uint32_t>(kLevel) << 8);
    FollowAnchor(0);
    return true;
}

int CTaikiNamiVO::FollowAnchor(int) {
    platform::Point offset{};
    if (!WaveOffset(WaveSizeOf(GetRecord()), &offset)) {
        return 0;
    }
    // The record is not null here: WaveSizeOf gives -1 without one, and WaveOffset refuses that
    // size.
    const platform::Point point = GetRecord()->GetScreenPoint();
    SetPosition(point.x + offset.x, point.y + offset.y);
    // The layer takes the map point's y without the offset: a point at y 200 gives layer 20200.
    SetLayer(point.y + kLayerOffset);
    return 1;
}
