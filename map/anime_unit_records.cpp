#include "map/anime_unit_records.h"

#include <cmath>
#include <cstdint>

void CAnimeIdouData::Set(int unitIndex, CIntPoint destination,
                         const std::array<int, kSnapshotPartCount>& figureKinds, int countClass) {
    unitIndex_ = unitIndex;
    destination_ = destination;
    figureKinds_ = figureKinds;
    countClass_ = countClass;
}

int CAnimeIdouData::Execute(MapDisplayTable*, MapVOController*) {
    return kAnimeDone;
}

int CAnimeUnitData::Execute(MapDisplayTable*, MapVOController*) {
    return kAnimeDone;
}

int CAnimeHideUnitData::Execute(MapDisplayTable*, MapVOController*) {
    return kAnimeDone;
}

int MapPixelDistance(CIntPoint a, CIntPoint b) {
    const std::int64_t dx = static_cast<std::int64_t>(a.x) - b.x;
    const std::int64_t dy = static_cast<std::int64_t>(a.y) - b.y;
    const std::uint64_t square =
        static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dy * dy);
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(square)));
    while (root * root > square) {
        --root;
    }
    while ((root + 1) * (root + 1) <= square) {
        ++root;
    }
    return static_cast<int>(root);
}
