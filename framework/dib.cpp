/*
 * Implements a drawable that shows a picture from the bank, a held memory DIB or a plain colour
 * rectangle, and draws it into the back buffer. The setters record the content and its size and
 * then call OnImageChanged. Draw hands over to DrawContent, which clips the rectangle and takes
 * the first content present: bank picture, memory DIB, then colour. The drawable is reference
 * counted, deletes itself with the last Release and then lets go of its memory DIB.
 */
#include "framework/dib.h"

#include <algorithm>

#include "framework/back_buffer.h"
#include "framework/draw_flags.h"
#include "framework/picture_bank.h"
#include "framework/pixel_buffer.h"

CDIB::~CDIB() {
    if (memDib_ != nullptr) {
        memDib_->Release();
    }
}

void CDIB::GetRect(DibRect* rect) const {
    *rect = {0, 0, GetWidth(), GetHeight()};
}

int CDIB::ScrollBy(int, int) {
    return 1;
}

int CDIB::SetFrame(int) {
    return kNoFrame;
}

bool CDIB::SetImage(std::int32_t pictureId) {
    // Only a picture is to show from here on; -1 detaches the current one and returns false.
    fillColor_ = kNoColor;
    if (pictureId == -1) {
        bankBuffer_ = nullptr;
        return false;
    }
    return AttachImage(pictureId) != nullptr;
}

// GetImage fills source_ with the picture's cell, from which the size is taken. If it finds no
// picture, bankBuffer_ stays null while the old size and id remain.
PixelBuffer* CDIB::AttachImage(std::int32_t pictureId) {
    if (pictureId == -1) {
        return nullptr;
    }
    bankBuffer_ = GetImage(pictureId, &source_);
    if (bankBuffer_ == nullptr) {
        return nullptr;
    }
    width_ = static_cast<std::int16_t>(source_.right - source_.left);
    height_ = static_cast<std::int16_t>(source_.bottom - source_.top);
    pictureId_ = pictureId;
    OnImageChanged();
    bankBuffer_->drawFlags = 0;
    return bankBuffer_;
}

// Takes over the caller's reference: none is added here, and the next call or the destructor
// releases it. Null leaves an empty drawable of size 0 by 0.
int CDIB::SetMemDIB(CMemDIB* dib) {
    width_ = static_cast<std::int16_t>(dib != nullptr ? dib->GetWidth() : 0);
    height_ = static_cast<std::int16_t>(dib != nullptr ? dib->GetHeight() : 0);
    fillColor_ = kNoColor;
    pictureId_ = -1;
    source_ = {0, 0, width_, height_};
    // The held DIB goes first: when the caller hands over the same one, its
    // extra reference is the one dropped.
    if (memDib_ != nullptr) {
        memDib_->Release();
    }
    memDib_ = dib;
    bankBuffer_ = nullptr;
    OnImageChanged();
    return 1;
}

int CDIB::SetColorRect(int width, int height, std::uint32_t color) {
    width_ = static_cast<std::int16_t>(width);
    height_ = static_cast<std::int16_t>(height);
    fillColor_ = color;
    pictureId_ = -1;
    OnImageChanged();
    return 1;
}

// Returns the count that is left, or -1 without deleting when it was already 0. The count is kept
// in a local because no member may be read after the delete.
int CDIB::Release() {
    const int count = refCount_;
    if (count - 1 < 0) {
        return -1;
    }
    refCount_ = count - 1;
    if (count == 1) {
        delete this;
    }
    return count - 1;
}

void CDIB::Draw(int x, int y, const DibRect& clip) {
    DrawContent(x, y, width_, height_, 0, 0, clip, false, -1);
}

void CDIB::DrawContent(int x, int y, int width, int height, int sourceDx, int sourceDy,
                       const DibRect& clip, bool keyed, std::int32_t key) {
    CMemDIB* target = GetBackBuffer();
    if (IsHidden() || target == nullptr) {
        return;
    }
    // The destination: the drawable's rectangle inside the clip and inside
    // the back buffer.
    const long long left = std::max<long long>({x, clip.left, 0});
    const long long top = std::max<long long>({y, clip.top, 0});
    // The sum is made in 64 bits, so a large x plus width cannot overflow before it is clipped.
    const long long right =
        std::min<long long>({static_cast<long long>(x) + width, clip.right, target->GetWidth()});
    const long long bottom =
        std::min<long long>({static_cast<long long>(y) + height, clip.bottom, target->GetHeight()});
    if (right <= left || bottom <= top) {
        return;
    }
    const int dx = static_cast<int>(left);
    const int dy = static_cast<int>(top);
    const int w = static_cast<int>(right - left);
    const int h = static_cast<int>(bottom - top);
    // What is clipped off on the left or top is skipped in the source as well: with x -10, width
    // 40 and source_.left 5, left is 0, w is 30 and sx is 5 + 0 - (-10) = 15.
    const int sx = static_cast<int>(source_.left + sourceDx + left - x);
    const int sy = static_cast<int>(source_.top + sourceDy + top - y);
    if (bankBuffer_ != nullptr) {
        PixelBuffer* picture = LiveBankBuffer();
        if (picture == nullptr) {
            return;
        }
        // The flags are the drawable's own and go to the picture before each blit, as AttachImage
        // sets them to 0.
        picture->drawFlags = drawFlags_;
        if (keyed) {
            picture->BlitKeyed(*target, dx, dy, w, h, sx, sy);
        } else {
            picture->BlitOpaque(*target, dx, dy, w, h, sx, sy);
        }
    } else if (memDib_ != nullptr) {
        memDib_->SetDrawFlags(drawFlags_);
        // Without keying the key passed is -1, whatever the caller gave.
        memDib_->BlitTo(*target, dx, dy, w, h, sx, sy, keyed ? key : -1);
    } else if (!keyed) {
        // A keyed draw has no colour fallback and draws nothing here.
        FillColorRect(dx, dy, w, h);
    }
}

void CDIB::FillColorRect(int x, int y, int width, int height) {
    CMemDIB* target = GetBackBuffer();
    if (target == nullptr || fillColor_ == kNoColor) {
        return;
    }
    const DecodedDrawFlags flags = DecodeDrawFlags(drawFlags_);
    const std::uint32_t mode = flags.mode & ~static_cast<std::uint32_t>(kDrawHidden);
    // The level chooses the fill in alpha mode: 255 is drawn as a plain fill, 0 to 254 are blended
    // and 256 or more gives a stipple. Other modes draw nothing.
    if (mode == 0 || (mode == kDrawAlpha && flags.level == 255)) {
        target->FillRect16(x, y, width, height, fillColor_);
    } else if (mode == kDrawAlpha && flags.level < 256) {
        target->AlphaFillRect(x, y, width, height, fillColor_, static_cast<int>(flags.level));
    } else if (mode == kDrawAlpha) {
        target->StippleRect16(x, y, width, height, fillColor_);
    }
}

bool CDIB::GetImageRect(DibRect* rect) const {
    DibRect cell;
    // The rectangle goes to a local first, so the caller's is left untouched when there is no
    // picture or its cell is empty.
    if (pictureId_ == -1 || GetImage(pictureId_, &cell) == nullptr || cell.right <= cell.left ||
        cell.bottom <= cell.top) {
        return false;
    }
    *rect = cell;
    return true;
}

bool CDIB::HitTest(int x, int y) const {
    // A hidden drawable is hit nowhere.
    if (IsHidden()) {
        return false;
    }
    DibRect rect;
    GetRect(&rect);
    return x >= 0 && x <= rect.right && y >= 0 && y <= rect.bottom;
}
