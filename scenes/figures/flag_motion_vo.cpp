/*
 * Makes a flag whose patterns lie direction by direction, kWaveFrames to each, and keeps the
 * animation inside the run of the direction chosen at set-up.
 */
#include "scenes/figures/flag_motion_vo.h"

#include <memory>

#include "Library/KelCalc/KelCalc.h"
#include "ui/pictures/flag_phased_sprite.h"

int CFlagMotionVO::SetUpFlag(int direction, int kind, int colour, int letter, bool randomStart) {
    if (direction < 0 || direction >= CFlagPhasedSprite::kDirections) {
        return 0;
    }
    auto sprite = std::make_unique<CFlagPhasedSprite>();
    if (!sprite->Create(kind, colour, letter)) {
        return 0;
    }
    sprite->AddRef();
    const int columns = sprite->GetColumnCount();
    const int rows = sprite->GetRowCount();
    InitSprite(sprite.release(), columns, rows, 0, 0);
    const int wave = randomStart ? rnd(CFlagPhasedSprite::kWaveFrames) : 0;
    SetFrame(direction * CFlagPhasedSprite::kWaveFrames + wave);
    SetInterval(kInterval);
    return 1;
}

// Moves one cell a call, whatever the step count. With four wave cells, pattern 11 (direction 2,
// cell 3) gives 12 % 4 + 8 = 8, that direction's first cell.
int CFlagMotionVO::Advance(int* pattern, int* /*x*/, int* /*y*/, int* /*z*/, int /*steps*/) {
    constexpr int kWave = CFlagPhasedSprite::kWaveFrames;
    *pattern = (*pattern + 1) % kWave + *pattern / kWave * kWave;
    return 1;
}
