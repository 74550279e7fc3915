#include "tools/demo_world/pictures/message_pictures.h"

#include <cstdint>

#include "tools/demo_world/pictures/demo_pictures.h"
#include "tools/demo_world/pictures/picture_canvas.h"

namespace demo {
namespace {

constexpr std::uint8_t kRimLight = 250;
constexpr std::uint8_t kRimDark = 222;
constexpr std::uint8_t kFrameWood = CubeIndex(2, 1, 0);
constexpr std::uint8_t kRuleGold = CubeIndex(5, 4, 1);
// Black words stand on parchment, the light name on navy.
constexpr std::uint8_t kWordsParchment = CubeIndex(5, 5, 4);
constexpr std::uint8_t kNamePlate = CubeIndex(0, 0, 1);
constexpr std::uint8_t kBadgeMaroon = CubeIndex(1, 0, 0);

// The speaker panel, the size of its window; where the window puts the
// large face (160 x 180), the name (104 x 32) and the three lines of the
// page (as wide as the window leaves them), each with a margin round it.
constexpr int kSpeakerWidth = 688;
constexpr int kSpeakerHeight = 248;
constexpr int kSpeakerFace[4] = {48, 40, 160, 180};
constexpr int kSpeakerName[4] = {236, 56, 104, 32};
constexpr int kSpeakerPage[4] = {264, 124, kSpeakerWidth - 264, 72};
constexpr int kSpeakerMargin = 8;

fixtures::ArchivePicture SpeakerPanel() {
    Canvas c(kSpeakerWidth, kSpeakerHeight);
    const auto [fx, fy, fw, fh] = kSpeakerFace;
    c.Bevel(fx - kSpeakerMargin, fy - kSpeakerMargin, fw + 2 * kSpeakerMargin,
            fh + 2 * kSpeakerMargin, kFrameWood, kRimLight, kRimDark);
    c.FillRect(fx, fy, fw, fh, 0);
    const auto [nx, ny, nw, nh] = kSpeakerName;
    c.Bevel(nx - kSpeakerMargin, ny - kSpeakerMargin, nw + 2 * kSpeakerMargin,
            nh + 2 * kSpeakerMargin, kNamePlate, kRimLight, kRimDark);
    const auto [px, py, pw, ph] = kSpeakerPage;
    c.Bevel(px - 2 * kSpeakerMargin, py - 2 * kSpeakerMargin, pw + kSpeakerMargin,
            ph + 4 * kSpeakerMargin, kWordsParchment, kRimLight, kRimDark);
    return c.Take();
}

// The rule beside the name: a gold band with a dark edge below, and its
// round end.
fixtures::ArchivePicture RulePiece(bool end) {
    Canvas c(end ? 16 : 24, 16);
    if (end) {
        c.FillEllipse(7, 4, 6, 4, kRimDark);
        c.FillEllipse(7, 3, 5, 3, kRuleGold);
    } else {
        c.FillRect(0, 1, 24, 4, kRuleGold);
        c.FillRect(0, 5, 24, 1, kRimDark);
    }
    return c.Take();
}

// The badge behind the force's name (88 x 24 at 12, 32 of it).
fixtures::ArchivePicture ForceBadge() {
    Canvas c(112, 64);
    c.Bevel(4, 24, 104, 40, kBadgeMaroon, kRimLight, kRimDark);
    return c.Take();
}

// The still's frame: a corner of 88 x 88 whose band, 32 thick, runs along
// its outer sides (|right|, |bottom| say which), or an edge tile across it.
fixtures::ArchivePicture FrameCorner(bool right, bool bottom) {
    constexpr int kCornerSide = 88;
    constexpr int kFrameBand = 32;
    Canvas c(kCornerSide, kCornerSide);
    const int bandX = right ? kCornerSide - kFrameBand : 0;
    const int bandY = bottom ? kCornerSide - kFrameBand : 0;
    c.FillRect(bandX, 0, kFrameBand, kCornerSide, kFrameWood);
    c.FillRect(0, bandY, kCornerSide, kFrameBand, kFrameWood);
    c.FillRect(right ? bandX : bandX + kFrameBand - 4, bottom ? 0 : kFrameBand - 4, 4,
               kCornerSide - kFrameBand + 4, kRuleGold);
    c.FillRect(right ? 0 : kFrameBand - 4, bottom ? bandY : bandY + kFrameBand - 4,
               kCornerSide - kFrameBand + 4, 4, kRuleGold);
    return c.Take();
}

fixtures::ArchivePicture FrameEdge(bool across, bool far) {
    constexpr int kFrameBand = 32;
    constexpr int kFrameTile = 24;
    Canvas c(across ? kFrameTile : kFrameBand, across ? kFrameBand : kFrameTile);
    if (across) {
        c.FillRect(0, 0, kFrameTile, kFrameBand, kFrameWood);
        c.FillRect(0, far ? 0 : kFrameBand - 4, kFrameTile, 4, kRuleGold);
    } else {
        c.FillRect(0, 0, kFrameBand, kFrameTile, kFrameWood);
        c.FillRect(far ? 0 : kFrameBand - 4, 0, 4, kFrameTile, kRuleGold);
    }
    return c.Take();
}

// A page marker: a gold arrow pointing down, |drop| pixels below the top
// of its 16 x 16 cell; a negative drop leaves the cell clear.
fixtures::ArchivePicture PageMarker(int drop) {
    Canvas c(16, 16);
    for (int row = 0; drop >= 0 && row < 8; ++row) {
        c.FillRect(row, drop + row, 16 - 2 * row, 1, row == 7 ? kRimDark : kRuleGold);
    }
    return c.Take();
}

}  // namespace

bool MessageCommonPicture(int slot, fixtures::ArchivePicture* picture) {
    constexpr int kFirstFramePiece = 426;
    constexpr int kFirstSpeakerMarker = 447;
    constexpr int kSpeakerRestingMarker = 452;
    constexpr int kFirstNarrationMarker = 453;
    constexpr int kLastNarrationMarker = 459;
    switch (slot) {
        case 168:
            *picture = SpeakerPanel();
            return true;
        case 169:
        case 170:
            *picture = RulePiece(slot == 170);
            return true;
        case 171:
            *picture = ForceBadge();
            return true;
        case kFirstFramePiece:
        case kFirstFramePiece + 2:
        case kFirstFramePiece + 5:
        case kFirstFramePiece + 7:
            *picture = FrameCorner(slot == kFirstFramePiece + 2 || slot == kFirstFramePiece + 7,
                                   slot >= kFirstFramePiece + 5);
            return true;
        case kFirstFramePiece + 1:
        case kFirstFramePiece + 6:
            *picture = FrameEdge(true, slot == kFirstFramePiece + 6);
            return true;
        case kFirstFramePiece + 3:
        case kFirstFramePiece + 4:
            *picture = FrameEdge(false, slot == kFirstFramePiece + 4);
            return true;
        default:
            break;
    }
    if (slot >= kFirstSpeakerMarker && slot < kSpeakerRestingMarker) {
        *picture = PageMarker(slot - kFirstSpeakerMarker);
        return true;
    }
    if (slot == kSpeakerRestingMarker) {
        *picture = PageMarker(0);
        return true;
    }
    if (slot >= kFirstNarrationMarker && slot <= kLastNarrationMarker) {
        *picture = PageMarker((slot - kFirstNarrationMarker) % 4);
        return true;
    }
    return false;
}

}  // namespace demo
