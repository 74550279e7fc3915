/*
 * Runs a vertical scroll bar: it builds the track, arrow and thumb pictures, turns mouse input
 * into a position and repeats arrow steps on a timer of the owner's window. Setup must come first,
 * since it sets the range and builds the pictures. A press goes from kJustPressed to kRepeating on
 * timer ticks, and a release over an arrow or the thumb sets kReleased, which the next tick turns
 * into kIdle. The owner's OnScrollChanged is called from the repeating state alone. Mouse
 * coordinates are relative to the bar's corner.
 */
#include "ui/keld_scroll_bar_ctrl.h"

#include <algorithm>

#include "framework/dib_rect.h"
#include "framework/virtual_window.h"
#include "platform/clock.h"
#include "ui/keld_dlg.h"
#include "ui/plate_parts.h"

namespace {

struct Skin {
    std::int32_t trackTop;
    std::int32_t trackBottom;
    std::int32_t up;
    std::int32_t down;
    std::int32_t thumbTop;
    std::int32_t thumbMiddle;
    std::int32_t thumbBottom;
};
// The values fill Skin by position, so they must follow the order of its members: in the first row
// up is 373 and down is 372.
constexpr Skin kSkins[2] = {{374, 375, 373, 372, 377, 378, 379},
                            {3850, 3851, 3843, 3842, 3852, 3853, 3854}};

constexpr int kTwoColumns = 2;
constexpr int kArrowColumns = 4;
constexpr int kPressedArrowColumn = 2;
constexpr int kThumbEnd = 8;
constexpr int kColumn = CKeldScrollBarCtrl::kWidth;

// Copies rows sy..sy + rows of every column of a part cut into |columns|
// equal columns, each to a column of 16 pixels of the bitmap at row dy.
void CopyPartColumns(CMemDIB& dib, const PlatePart& part, int columns, int sy, int rows, int dy) {
    if (!part) {
        return;
    }
    // A source column wider than 16 is cut on its right. A part 80 wide in 4 columns is read at 0,
    // 20, 40 and 60, and lands at 0, 16, 32 and 48.
    const int width = part.Width() / columns;
    for (int c = 0; c < columns; ++c) {
        CopyPlatePart(dib, part, c * width, sy, std::min(width, kColumn), rows, c * kColumn, dy);
    }
}

// A null bitmap gives a null piece, so callers can pass on a failed NewPlateBitmap, and Draw skips
// the piece.
std::unique_ptr<CPhasedSprite> MakePiece(CMemDIB* dib, const PlatePart& palette, int columns) {
    if (dib == nullptr) {
        return nullptr;
    }
    TakePlatePalette(*dib, palette);
    auto piece = std::make_unique<CPhasedSprite>();
    piece->SetMemDIB(dib);
    piece->SetRowCount(1);
    piece->SetColumnCount(columns);
    piece->SetDrawFlags(kPlateDrawFlags);
    return piece;
}

}  // namespace

CKeldScrollBarCtrl::~CKeldScrollBarCtrl() = default;

void CKeldScrollBarCtrl::Setup(int height, int minimum, int maximum, int page, int position,
                               int skin) {
    width_ = kWidth;
    height_ = static_cast<std::int16_t>(std::clamp(height, 0, CMemDIB::kMaxSide));
    // The thumb starts at its least length. The page counts towards it only once SetThumbLength
    // runs, directly or through SetMax, SetPage or SetHeight.
    thumbLength_ = kMinThumb;
    minimum_ = minimum;
    maximum_ = maximum;
    page_ = page;
    position_ = position;
    previous_ = position;
    // Any value but 1 selects skin 0, which keeps the index within kSkins.
    skin_ = skin == 1 ? 1 : 0;
    BuildPictures();
}

// The value is stored without a clamp, so the caller has to keep it within the range.
void CKeldScrollBarCtrl::SetPos(int value) {
    previous_ = position_;
    position_ = value;
}

// The thumb takes the share page / (page + maximum) of the space between the arrows. With 160
// pixels there, page 10 and maximum 30 it is 10 * 160 / 40 = 40. Its picture is built to that
// length, so it has to be rebuilt too.
void CKeldScrollBarCtrl::SetThumbLength() {
    const long long sum = static_cast<long long>(page_) + maximum_;
    // A page and range that add up to nothing leave the thumb its least
    // length rather than divide by them.
    const long long length =
        sum > 0 ? static_cast<long long>(page_) * (GetHeight() - 2 * kArrowSize) / sum : 0;
    thumbLength_ = static_cast<std::int32_t>(std::max<long long>(kMinThumb, length));
    BuildThumb();
}

void CKeldScrollBarCtrl::SetMax(int value) {
    maximum_ = value;
    SetThumbLength();
}

void CKeldScrollBarCtrl::SetPage(int value) {
    page_ = value;
    SetThumbLength();
}

void CKeldScrollBarCtrl::SetHeight(int height) {
    height_ = static_cast<std::int16_t>(std::clamp(height, 0, CMemDIB::kMaxSide));
    // This still builds the thumb at its old length. SetThumbLength then works out the new length
    // and builds the thumb again.
    BuildPictures();
    SetThumbLength();
}

// Maps positions 0 to maximum_ linearly onto the free travel below the up arrow. With a travel of
// 120 and a maximum of 20, position 5 lies 30 pixels below the arrow. The minimum plays no part in
// this scale.
int CKeldScrollBarCtrl::GetThumbTop() const {
    // A bar too short for its pictures keeps its thumb at the top, as one
    // without a range does.
    if (maximum_ == 0 || GetHeight() < kMinPictureHeight) {
        return kArrowSize;
    }
    const long long travel = GetHeight() - thumbLength_ - 2 * kArrowSize;
    return kArrowSize + static_cast<int>(travel * position_ / maximum_);
}

// ---- Pictures ----------------------------------------------------------------------

void CKeldScrollBarCtrl::BuildPictures() {
    // All pieces go first, so one that can't be built now is null rather than a leftover of
    // another size or skin.
    for (auto& piece : pieces_) {
        piece.reset();
    }
    const int h = GetHeight();
    if (h < kMinPictureHeight) {
        return;
    }
    const Skin& skin = kSkins[skin_];
    const PlatePart top = FindPlatePart(skin.trackTop);
    if (top) {
        // The upper track picture is cut to the bar's height so that it can't reach past the
        // bottom.
        CMemDIB* dib = NewPlateBitmap(kTwoColumns * kColumn, std::min(top.Height(), h));
        if (dib != nullptr) {
            CopyPartColumns(*dib, top, kTwoColumns, 0, dib->GetHeight(), 0);
        }
        pieces_[kTrackTop] = MakePiece(dib, top, kTwoColumns);
    }
    const PlatePart bottom = FindPlatePart(skin.trackBottom);
    if (bottom) {
        CMemDIB* dib = NewPlateBitmap(kTwoColumns * kColumn, bottom.Height());
        if (dib != nullptr) {
            CopyPartColumns(*dib, bottom, kTwoColumns, 0, bottom.Height(), 0);
        }
        pieces_[kTrackBottom] = MakePiece(dib, bottom, kTwoColumns);
    }
    const std::int32_t arrows[2] = {skin.up, skin.down};
    for (int i = 0; i < 2; ++i) {
        const PlatePart arrow = FindPlatePart(arrows[i]);
        if (arrow) {
            CMemDIB* dib = NewPlateBitmap(kArrowColumns * kColumn, kArrowSize);
            if (dib != nullptr) {
                CopyPartColumns(*dib, arrow, kArrowColumns, 0, kArrowSize, 0);
            }
            // This relies on the down piece's index following the up piece's directly.
            pieces_[kUpPiece + i] = MakePiece(dib, arrow, kArrowColumns);
        }
    }
    BuildThumb();
}

void CKeldScrollBarCtrl::BuildThumb() {
    pieces_[kThumbPiece].reset();
    if (GetHeight() < kMinPictureHeight) {
        return;
    }
    const Skin& skin = kSkins[skin_];
    const int t = thumbLength_;
    CMemDIB* dib = NewPlateBitmap(kTwoColumns * kColumn, t);
    if (dib == nullptr) {
        return;
    }
    const PlatePart top = FindPlatePart(skin.thumbTop);
    const PlatePart middle = FindPlatePart(skin.thumbMiddle);
    const PlatePart bottom = FindPlatePart(skin.thumbBottom);
    if (middle) {
        // The middle is tiled between the two ends and its last tile is cut. A thumb of 40 with a
        // middle 10 high gets tiles at 8, 18 and 28, the last only 40 - 8 - 28 = 4 rows high.
        for (int y = kThumbEnd; y < t - kThumbEnd; y += middle.Height()) {
            CopyPartColumns(*dib, middle, kTwoColumns, 0,
                            std::min(middle.Height(), t - kThumbEnd - y), y);
        }
    }
    CopyPartColumns(*dib, top, kTwoColumns, 0, kThumbEnd, 0);
    CopyPartColumns(*dib, bottom, kTwoColumns, 0, kThumbEnd, t - kThumbEnd);
    pieces_[kThumbPiece] = MakePiece(dib, middle ? middle : top ? top : bottom, kTwoColumns);
}

void CKeldScrollBarCtrl::ShowNormal() {
    for (auto& piece : pieces_) {
        if (piece != nullptr) {
            piece->SetColumnPhase(0);
        }
    }
}

// ---- Mouse and timer -----------------------------------------------------------------

void CKeldScrollBarCtrl::StartRepeatTimer() {
    if (owner_ != nullptr) {
        VwSetTimer(owner_->GetSafeHwnd(), owner_->GetDialogId(), kRepeatInterval, nullptr);
    }
}

void CKeldScrollBarCtrl::StopRepeatTimer() {
    if (owner_ != nullptr) {
        VwKillTimer(owner_->GetSafeHwnd(), owner_->GetDialogId());
    }
}

void CKeldScrollBarCtrl::TellOwner() {
    if (owner_ != nullptr) {
        owner_->OnScrollChanged();
    }
}

void CKeldScrollBarCtrl::OnButtonDown(int x, int y) {
    ShowNormal();
    const int h = GetHeight();
    const int thumbTop = GetThumbTop();
    const bool inColumn = x >= 0 && x < kWidth;
    if (inColumn && y >= 0 && y < kArrowSize) {
        if (pieces_[kUpPiece] != nullptr) {
            pieces_[kUpPiece]->SetColumnPhase(kPressedArrowColumn);
        }
        pressState_ = kJustPressed;
        pressedPart_ = kUpArrow;
        pressTime_ = platform::timeGetTime();
        previous_ = position_;
        // The first step is taken at once, and the timer adds more only after the delay.
        position_ = std::max(position_ - 1, minimum_);
    } else if (inColumn && y >= h - kArrowSize && y <= h) {
        if (pieces_[kDownPiece] != nullptr) {
            pieces_[kDownPiece]->SetColumnPhase(kPressedArrowColumn);
        }
        pressState_ = kJustPressed;
        pressedPart_ = kDownArrow;
        pressTime_ = platform::timeGetTime();
        previous_ = position_;
        position_ = std::min(position_ + 1, maximum_);
    } else if (inColumn && y >= thumbTop && y <= thumbTop + thumbLength_) {
        pressState_ = kJustPressed;
        pressedPart_ = kThumb;
        grabX_ = x;
        // Remembers where on the thumb it was grabbed, so that OnDrag keeps that spot under the
        // pointer instead of jumping the thumb's top to it.
        grabY_ = y - thumbTop;
    } else if (x < 0 || y < 0 || y > h || x > GetWidth()) {
        pressState_ = kIdle;
        pressedPart_ = kNone;
    } else {
        pressState_ = kJustPressed;
        pressedPart_ = kTrack;
        // A press on the track moves one page towards the pointer: from position 50 with page 20,
        // a press above the thumb gives 30. Later ticks do not page again.
        if (y < thumbTop) {
            position_ = std::max(position_ - page_, minimum_);
        } else if (y > thumbTop + thumbLength_) {
            position_ = std::min(position_ + page_, maximum_);
        }
    }
    // The lower bound is the smaller of the two limits, because std::clamp needs its low bound not
    // to exceed the high one. With minimum 1 and maximum 0 the position becomes 0.
    position_ = std::clamp(position_, std::min(minimum_, maximum_), maximum_);
    // The timer starts even for a press outside the bar, and the first tick then finds kIdle and
    // stops it.
    StartRepeatTimer();
}

// Returns 1 when the release ends the press. On 0 the press state stays as it was, and ResetPress
// is the call that clears it.
int CKeldScrollBarCtrl::OnButtonUp(int x, int y) {
    grabX_ = 0;
    grabY_ = 0;
    ShowNormal();
    const int h = GetHeight();
    const int thumbTop = GetThumbTop();
    const bool onUp = x >= 0 && x <= kArrowSize && y >= 0 && y <= kArrowSize;
    const bool onDown = y >= h - kArrowSize && y <= h;
    const bool onThumb = x >= 0 && x <= kWidth && y >= thumbTop && y <= thumbTop + thumbLength_;
    if (onUp || onDown || onThumb) {
        pressState_ = kReleased;
        return 1;
    }
    return 0;
}

// Leaves the timer running, and the next tick stops it on finding kIdle.
void CKeldScrollBarCtrl::ResetPress() {
    pressedPart_ = kNone;
    pressState_ = kIdle;
    pressTime_ = 0xFFFFFFFFu;
    ShowNormal();
}

void CKeldScrollBarCtrl::OnRepeatTimer() {
    switch (pressState_) {
        case kJustPressed:
            if (pressedPart_ == kUpArrow || pressedPart_ == kDownArrow) {
                // Arrows wait for the delay, so a short click moves by a single step.
                if (platform::ElapsedMs(pressTime_, platform::timeGetTime()) > kRepeatDelay) {
                    pressState_ = kRepeating;
                }
            } else {
                // The thumb and the track have no delay and report to the owner from the second
                // tick on.
                pressTime_ = 0xFFFFFFFFu;
                pressState_ = kRepeating;
            }
            break;
        case kRepeating:
            if (pressedPart_ == kUpArrow && position_ != minimum_) {
                position_ -= 1;
            } else if (pressedPart_ == kDownArrow && position_ != maximum_) {
                position_ += 1;
            }
            // The owner is told on each repeating tick, whether or not the position changed. This
            // is also how a page step on the track reaches it.
            TellOwner();
            break;
        case kReleased:
            pressState_ = kIdle;
            pressedPart_ = kNone;
            pressTime_ = 0xFFFFFFFFu;
            ShowNormal();
            StopRepeatTimer();
            break;
        default:
            // Released away from the arrows and the thumb: nothing repeats,
            // so the timer stops too.
            StopRepeatTimer();
            break;
    }
}

int CKeldScrollBarCtrl::OnDrag(int x, int y, const DibRect& rect) {
    if (pressState_ == kIdle) {
        return 0;
    }
    const platform::Hwnd window = owner_ != nullptr ? owner_->GetSafeHwnd() : 0;
    const auto timerId =
        static_cast<platform::WPARAM>(owner_ != nullptr ? owner_->GetDialogId() : 0);
    if (pressedPart_ == kUpArrow || pressedPart_ == kDownArrow) {
        const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
        if (pressState_ != kRepeating || inside || window == 0) {
            return 0;
        }
        // Leaving the arrow while it repeats is treated as letting go, by sending the window a
        // button-up message.
        VwSendMessage(window, platform::WM_LBUTTONUP, timerId, 0);
        return 1;
    }
    if (pressedPart_ != kThumb) {
        return 0;
    }
    const int travel = GetHeight() - thumbLength_ - 2 * kArrowSize;
    // A thumb that fills the track has nowhere to go.
    if (travel > 0) {
        // The inverse of GetThumbTop: with a travel of 120 and a maximum of 20, a thumb top
        // dragged to 30 below the arrow gives 30 * 20 / 120 = 5.
        const long long value = static_cast<long long>(y - grabY_ - kArrowSize) * maximum_ / travel;
        position_ =
            static_cast<int>(std::clamp<long long>(value, std::min(minimum_, maximum_), maximum_));
    }
    if (window == 0) {
        return 0;
    }
    // A timer message is sent directly, so the drag takes effect without waiting for the next
    // tick. If the window answers 0, the main window gets the message with that window as its
    // parameter.
    if (VwSendMessage(window, platform::WM_TIMER, timerId, 0) == 0) {
        VwSendMessage(VwGetMainWindow(), platform::WM_TIMER, timerId,
                      static_cast<platform::LPARAM>(window));
    }
    return 1;
}

// ---- Drawing ------------------------------------------------------------------------

void CKeldScrollBarCtrl::Draw(int x, int y, const DibRect& clip) {
    const int h = GetHeight();
    if (IsHidden() || !RectsMeet({x, y, x + GetWidth(), y + h}, clip)) {
        return;
    }
    // The pressed look follows pressedPart_, so after a release the arrow still shows it until the
    // tick that clears the part.
    if (pressedPart_ == kUpArrow && pieces_[kUpPiece] != nullptr) {
        pieces_[kUpPiece]->SetColumnPhase(kPressedArrowColumn);
    }
    if (pressedPart_ == kDownArrow && pieces_[kDownPiece] != nullptr) {
        pieces_[kDownPiece]->SetColumnPhase(kPressedArrowColumn);
    }
    if (CPhasedSprite* piece = pieces_[kTrackTop].get()) {
        piece->Draw(x, y, clip);
    }
    if (CPhasedSprite* piece = pieces_[kTrackBottom].get()) {
        piece->Draw(x, y + h - piece->GetHeight(), clip);
    }
    if (CPhasedSprite* piece = pieces_[kUpPiece].get()) {
        piece->Draw(x, y, clip);
    }
    if (CPhasedSprite* piece = pieces_[kDownPiece].get()) {
        piece->Draw(x, y + h - kArrowSize, clip);
    }
    // The thumb is drawn last, over the track and the arrows.
    if (CPhasedSprite* piece = pieces_[kThumbPiece].get()) {
        piece->Draw(x, y + std::max(kThumbDrawTop, GetThumbTop()), clip);
    }
}

// The far edges count as inside, so x equal to the width is a hit.
bool CKeldScrollBarCtrl::HitTest(int x, int y) const {
    return !IsHidden() && x >= 0 && x <= GetWidth() && y >= 0 && y <= GetHeight();
}
