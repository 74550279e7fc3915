/*
 * Shows message plates over the map, each drawn as a frame with face, colour box, name and text on
 * top. SetUp builds a plate in the hidden layer; it is placed at once or when Advance has counted
 * the delay down. Place clears the speaker's other plates, picks the one of four placements that
 * covers the least of the shown plates, and hides those it still touches. From then on
 * FollowAnchor moves the plate with its record, and Advance or Hide brings it to its end. The
 * functions at the bottom run the searches over a motion list.
 */
#include "scenes/effects/live_message_vo.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "framework/dib_rect.h"
#include "framework/picture_bank.h"
#include "framework/pixel_buffer.h"
#include "framework/text_measure.h"
#include "scenes/figures/map_for_effects.h"
#include "ui/pictures/filled_rect_sprite.h"

namespace {

constexpr int kPlacements = 4;
// From the point to the plate's top-left; the first two lie left of the
// point, less the plate's width.
constexpr std::array<platform::Point, kPlacements> kPlacementOffsets = {
    {{30, 0}, {30, -100}, {-54, -100}, {-54, 0}}};
// Two neighbouring facings share a placement: 4 and 5 both give 2.
constexpr std::array<int, 8> kPlacementOfDirection = {0, 0, 1, 1, 2, 2, 3, 3};

constexpr int kBoxSize = 10;
constexpr platform::Point kFaceAt{52, 25};
constexpr platform::Point kBoxAt{95, 26};
constexpr platform::Point kNameAt{106, 23};
constexpr platform::Point kMessageAt{92, 41};
constexpr int kNameFont = 2;     // 12 pixels
constexpr int kMessageFont = 1;  // 16 pixels
constexpr int kCellWidth = 8;    // a half-width cell of the message font
constexpr int kNameWidth = 200;
constexpr int kNameHeight = 16;
constexpr int kMessageHeight = 60;

// The hit rectangle's inset from the plate's edges.
constexpr int kCutLeft = 38;
constexpr int kCutTop = 20;
constexpr int kCutRight = 16;
constexpr int kCutBottom = 40;

// Each placement has three pictures in a row, left, middle and right, so placement 2 starts 6
// after the first.
std::int32_t FramePictureOf(int placement) {
    return LiveMessagePlate::kFramePicture + 3 * placement;
}

}  // namespace

void LiveMessagePlate::Build(int face, std::string_view name, std::string_view text,
                             int colourIndex, int placement) {
    // The tiny face: it ends left of the message, which starts 40 pixels
    // right of the face.
    face_ = CreateTinyFaceDIB(face, 0);
    // Cells to pixels: 20 cells make a message 160 pixels wide.
    textWidth_ = GetTextWidthChars(text, true) * kCellWidth;
    const PaletteRecord* palette = GetImagePalette(FramePictureOf(placement));
    if (palette != nullptr) {
        static_cast<void>(
            CreateFilledRectSprite(box_, kBoxSize, kBoxSize, colourIndex,
                                   std::span<const PaletteEntry, 256>(palette->colors)));
    } else {
        static_cast<void>(CreateFilledRectSprite(
            box_, kBoxSize, kBoxSize, -1,
            std::span<const PaletteEntry, 256>(GetPaletteRecord(0)->colors)));
    }
    name_.LayoutTextPlain(name, kNameWidth, kNameHeight, -1, kNameFont, CKeldText::kLeft);
    // An empty text has width 0; the layout still gets 1 pixel.
    message_.LayoutTextPlain(text, std::max(textWidth_, 1), kMessageHeight, -1, kMessageFont,
                             CKeldText::kLeft);
}

// Draws the frame into a new bitmap and swaps it in at the end, so when Create fails the plate
// keeps the frame it had.
bool LiveMessagePlate::BuildFrame(int placement) {
    const int width = GetPlateWidth();
    auto* dib = new CMemDIB();
    if (!dib->Create(16, width, kHeight, nullptr, true)) {
        delete dib;
        return false;
    }
    dib->AddRef();
    dib->Fill(0);
    // Left end, middle repeated, right end; a missing piece leaves its part
    // clear.
    const DibRect whole{0, 0, width, kHeight};
    PixelBuffer* left = GetImageBuffer(FramePictureOf(placement));
    PixelBuffer* middle = GetImageBuffer(FramePictureOf(placement) + 1);
    PixelBuffer* right = GetImageBuffer(FramePictureOf(placement) + 2);
    // The ends are cut to fit a narrow plate, the left one first: at width 100 with ends of 60 and
    // 50, the left takes 60, the right 40, and nothing remains for the middle.
    const int leftWidth = left != nullptr ? std::min(left->width, width) : 0;
    const int rightWidth = right != nullptr ? std::min(right->width, width - leftWidth) : 0;
    if (middle != nullptr) {
        dib->TileBuffer(*middle, {leftWidth, 0, width - rightWidth, kHeight}, whole);
    }
    if (left != nullptr) {
        dib->TileBuffer(*left, {0, 0, leftWidth, kHeight}, whole);
    }
    if (right != nullptr) {
        dib->TileBuffer(*right, {width - rightWidth, 0, width, kHeight}, whole);
    }
    SetMemDIB(dib);
    return true;
}

void LiveMessagePlate::Draw(int x, int y, const DibRect& clip) {
    if (IsHidden()) {
        return;
    }
    // The frame is drawn first and the parts over it. The parts are sprites of their own, so each
    // takes the plate's flags here; without that a change of the plate's flags would reach only
    // the frame.
    CSprite::Draw(x, y, clip);
    const std::uint32_t flags = GetDrawFlags();
    if (face_ != nullptr) {
        face_->SetDrawFlags(flags);
        face_->Draw(x + kFaceAt.x, y + kFaceAt.y, clip);
    }
    box_.SetDrawFlags(flags);
    box_.Draw(x + kBoxAt.x, y + kBoxAt.y, clip);
    name_.SetDrawFlags(flags);
    name_.Draw(x + kNameAt.x, y + kNameAt.y, clip);
    message_.SetDrawFlags(flags);
    message_.Draw(x + kMessageAt.x, y + kMessageAt.y, clip);
}

// Placement 3 is the fallback for no record, a record that is no unit, and a facing outside 0 to
// 7.
int InitialLiveMessagePlacement(const IMapObjectDisplay* record) {
    if (record == nullptr || !record->IsUnit()) {
        return 3;
    }
    const int facing = record->GetFacing();
    return facing >= 0 && facing < 8 ? kPlacementOfDirection[static_cast<std::size_t>(facing)] : 3;
}

// The number is copied, so later dismissals by number do not need the record; -1 stands for no
// record.
void CMapLiveMessageVO::Attach(const IMapObjectDisplay* record) {
    CMapMotionVO::Attach(record);
    mapNumber_ = record != nullptr ? record->GetMapNumber() : -1;
}

// When the plate shows at once, Place runs inside this call, so map_ and the number set by Attach
// have to be there before it.
int CMapLiveMessageVO::SetUp(int face, std::string_view name, std::string_view text,
                             platform::Point point, int placement, int colourIndex,
                             int delaySeconds) {
    placement_ = placement >= 0 && placement < kPlacements ? placement : 3;
    auto plate = std::make_unique<LiveMessagePlate>();
    plate->Build(face, name, text, colourIndex, placement_);
    if (!plate->BuildFrame(placement_)) {
        return 0;
    }
    // Up to here the unique_ptr frees the plate on failure. From here the reference count keeps
    // it, and plate_ points to the same object that InitSprite receives.
    plate->AddRef();
    plate_ = plate.release();
    point_ = point;
    InitSprite(plate_, 1, 1, point.x, point.y);
    SetRunning(1);
    layer_ = kHiddenLayer;
    linger_ = kLingerSteps;
    SetInterval(kInterval);
    delay_ = std::max(delaySeconds, 0) * kStepsPerSecond;
    if (IsShowing()) {
        Place();
    }
    return 1;
}

// Counts one per call. The call that ends the delay places the plate and still returns 1, so
// lingering starts with the next call.
int CMapLiveMessageVO::Advance(int* /*pattern*/, int* x, int* y, int* z, int /*steps*/) {
    if (delay_ > 0) {
        if (--delay_ == 0) {
            // Place moves the object itself; the new values are passed out as well, or the caller
            // would be left with the position and layer from before.
            Place();
            *x = x_;
            *y = y_;
            *z = layer_;
        }
        return 1;
    }
    // A linger_ of 3 returns 1, 1 and then 0. Hide sets it to 0, so a hidden plate ends at its
    // next step.
    if (linger_ <= 0 || --linger_ == 0) {
        return 0;
    }
    return 1;
}

// Placements 0 and 1 are measured from the plate's right edge: at width 300, placement 0 has x
// offset 30 - 300 = -270.
platform::Point CMapLiveMessageVO::OffsetOf(int placement) const {
    platform::Point offset = kPlacementOffsets[static_cast<std::size_t>(placement)];
    if (placement < 2 && plate_ != nullptr) {
        offset.x -= plate_->GetPlateWidth();
    }
    return offset;
}

// The rectangle the plate would have in |placement|, worked out without moving it. With the point
// at x 400, width 300 and placement 0, left is 130 and the rectangle runs from 168 to 414.
DibRect CMapLiveMessageVO::PlacedRect(int placement) const {
    const platform::Point offset = OffsetOf(placement);
    const int left = point_.x + offset.x;
    const int top = point_.y + offset.y;
    const int width = plate_ != nullptr ? plate_->GetPlateWidth() : 0;
    return {left + kCutLeft, top + kCutTop, left + width - kCutRight,
            top + LiveMessagePlate::kHeight - kCutBottom};
}

void CMapLiveMessageVO::Place() {
    if (plate_ == nullptr) {
        return;
    }
    // Done before measuring, so that plates about to go do not count against a placement.
    map_->DismissLiveMessagesOf(mapNumber_, this);
    // The preferred placement is measured first and replaced only by a strictly smaller cover, so
    // it wins ties; among equal others the lowest number wins.
    int best = placement_;
    int bestCover = map_->LiveMessageCoverage(PlacedRect(best), this);
    for (int placement = 0; placement < kPlacements; ++placement) {
        if (placement == placement_) {
            continue;
        }
        const int cover = map_->LiveMessageCoverage(PlacedRect(placement), this);
        if (cover < bestCover) {
            best = placement;
            bestCover = cover;
        }
    }
    placement_ = best;
    // The frame pictures differ by placement, so the frame from SetUp is drawn again for the
    // chosen one.
    if (!plate_->BuildFrame(placement_)) {
        return;
    }
    // Kept for FollowAnchor, which adds it to the record's new point.
    offset_ = OffsetOf(placement_);
    SetPosition(point_.x + offset_.x, point_.y + offset_.y);
    SetLayer(point_.y + kLayerBase);
    DibRect rect;
    // Read after SetPosition, since the rectangle comes from x_ and y_.
    GetPlateRect(&rect);
    map_->DismissLiveMessagesIn(rect, this);
    Invalidate();
}

// Does not take the object out of its list; with linger_ at 0 the next Advance returns 0.
void CMapLiveMessageVO::Hide() {
    SetLayer(kHiddenLayer);
    linger_ = 0;
    Invalidate();
}

int CMapLiveMessageVO::GetPlateRect(DibRect* rect) const {
    if (plate_ == nullptr) {
        *rect = {0, 0, 0, 0};
        return 0;
    }
    *rect = {x_ + kCutLeft, y_ + kCutTop, x_ + plate_->GetPlateWidth() - kCutRight,
             y_ + LiveMessagePlate::kHeight - kCutBottom};
    return 1;
}

bool CMapLiveMessageVO::HitTest(int x, int y) const {
    DibRect rect;
    if (!IsShowing() || GetPlateRect(&rect) == 0) {
        return false;
    }
    // Right and bottom are exclusive: a rectangle from 168 to 414 is hit at 413 but not at 414.
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Returns 1 in each case, so a plate whose record is gone, not shown or engaged stays where it was
// until its linger time is over.
int CMapLiveMessageVO::FollowAnchor(int /*rebuild*/) {
    const IMapObjectDisplay* record = GetRecord();
    if (!IsShowing() || record == nullptr || !record->IsShown() ||
        (record->GetDisplayFlags() & IMapObjectDisplay::kEngaged) != 0) {
        return 1;
    }
    point_ = record->GetScreenPoint();
    // The placement is not chosen anew while the unit moves; only the point changes.
    SetPosition(point_.x + offset_.x, point_.y + offset_.y);
    SetLayer(point_.y + kLayerBase);
    return 1;
}

void CMapLiveMessageVO::Draw(int x, int y, const DibRect& clip, const DibRect& origin) {
    if (!IsShowing()) {
        return;
    }
    CMapMotionVO::Draw(x, y, clip, origin);
}

namespace {

// The shown plates are gathered first: hiding one changes its layer, which
// re-sorts the list being walked.
template <class Visit>
void ForEachShownPlate(const CMotionVOList& list, const CMapLiveMessageVO* except, Visit visit) {
    std::vector<CMapLiveMessageVO*> shown;
    for (CMotionVO* object : list.GetMotionObjects()) {
        // The list holds motion objects of other kinds too; the cast drops them.
        auto* plate = dynamic_cast<CMapLiveMessageVO*>(object);
        if (plate != nullptr && plate != except && plate->IsShowing()) {
            shown.push_back(plate);
        }
    }
    for (CMapLiveMessageVO* plate : shown) {
        visit(*plate);
    }
}

}  // namespace

// With |mapNumber| -1 this hides the shown plates that were attached without a record.
void DismissLiveMessagesOfIn(CMotionVOList& list, int mapNumber, const CMapLiveMessageVO* except) {
    ForEachShownPlate(list, except, [mapNumber](CMapLiveMessageVO& plate) {
        if (plate.GetMapNumber() == mapNumber) {
            plate.Hide();
        }
    });
}

int LiveMessageCoverageIn(const CMotionVOList& list, const DibRect& rect,
                          const CMapLiveMessageVO* except) {
    // Adds up the overlap with each shown plate, so an area under two plates counts twice: cuts of
    // 100 by 20 and 50 by 10 give 2500. Summed in 64 bits and capped at INT_MAX, so a large sum
    // cannot wrap round and look like a small cover.
    long long sum = 0;
    ForEachShownPlate(list, except, [&](CMapLiveMessageVO& plate) {
        DibRect other;
        plate.GetPlateRect(&other);
        const DibRect cut = IntersectRect(rect, other);
        sum += static_cast<long long>(cut.right - cut.left) * (cut.bottom - cut.top);
    });
    return static_cast<int>(std::min<long long>(sum, INT_MAX));
}

// Hides each shown plate whose inset rectangle meets |rect|; plates that touch only with their
// outer edges stay.
void DismissLiveMessagesInRect(CMotionVOList& list, const DibRect& rect,
                               const CMapLiveMessageVO* except) {
    ForEachShownPlate(list, except, [&rect](CMapLiveMessageVO& plate) {
        DibRect other;
        plate.GetPlateRect(&other);
        if (RectsMeet(rect, other)) {
            plate.Hide();
        }
    });
}
