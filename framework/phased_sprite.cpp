/*
 * Works out which picture, or which part of one, a sprite shows for a frame number. CPhasedSprite
 * turns its row and column phases into a source offset by multiplying them by the cell size. That
 * size is computed only when the counts are set, so the picture's size must be known before
 * SetRowCount and SetColumnCount run. CPhasedSprite2 has no grid and swaps the bank buffer
 * instead.
 */
#include "framework/phased_sprite.h"

#include "framework/picture_bank.h"

void CPhasedSprite::Draw(int x, int y, const DibRect& clip) {
    DrawContent(x, y, cellWidth_, cellHeight_, columnPhase_ * cellWidth_, rowPhase_ * cellHeight_,
                clip, true, GetColorKey());
}

void CPhasedSprite::GetRect(DibRect* rect) const {
    *rect = {0, 0, cellWidth_, cellHeight_};
}

int CPhasedSprite::SetFrame(int frame) {
    if (frame == -1) {
        frame = GetFrame() + 1;
        if (frame >= GetFrameCount()) {
            frame = 0;
        }
    }
    // With 3 columns, frame 7 becomes row 7 / 3 = 2 and column 7 % 3 = 1; a frame past the end
    // already fails this row check.
    if (!SetRowPhase(frame / columnCount_)) {
        return kNoFrame;
    }
    if (columnCount_ != 1 && !SetColumnPhase(frame % columnCount_)) {
        return kNoFrame;
    }
    return frame;
}

bool CPhasedSprite::GetImageRect(DibRect* rect) const {
    DibRect picture;
    if (!CDIB::GetImageRect(&picture)) {
        return false;
    }
    rect->left = picture.left + columnPhase_ * cellWidth_;
    rect->top = picture.top + rowPhase_ * cellHeight_;
    rect->right = rect->left + cellWidth_;
    rect->bottom = rect->top + cellHeight_;
    return true;
}

bool CPhasedSprite::SetRowCount(int rows) {
    if (rows <= 0 || height_ / rows <= 0) {
        return false;
    }
    rowCount_ = static_cast<std::int16_t>(rows);
    // The division drops the remainder: 100 pixels in 3 rows give cells of 33, and the last pixel
    // row belongs to no cell.
    cellHeight_ = static_cast<std::int16_t>(height_ / rows);
    // The old row may lie outside the new grid.
    rowPhase_ = 0;
    return true;
}

bool CPhasedSprite::SetColumnCount(int columns) {
    if (columns <= 0 || width_ / columns <= 0) {
        return false;
    }
    columnCount_ = static_cast<std::int16_t>(columns);
    cellWidth_ = static_cast<std::int16_t>(width_ / columns);
    columnPhase_ = 0;
    return true;
}

bool CPhasedSprite::SetRowPhase(int row) {
    if (row < 0 || row >= rowCount_) {
        return false;
    }
    rowPhase_ = static_cast<std::int16_t>(row);
    return true;
}

bool CPhasedSprite::SetColumnPhase(int column) {
    if (column < 0 || column >= columnCount_) {
        return false;
    }
    columnPhase_ = static_cast<std::int16_t>(column);
    return true;
}

bool CPhasedSprite2::SetImageList(int count, const std::int32_t* pictureIds) {
    if (count <= 0 || pictureIds == nullptr || !SetImage(pictureIds[0])) {
        return false;
    }
    ids_.assign(pictureIds, pictureIds + count);
    current_ = 0;
    return true;
}

int CPhasedSprite2::SetFrame(int frame) {
    const int count = static_cast<int>(ids_.size());
    if (frame == -1) {
        frame = current_ + 1 >= count ? 0 : current_ + 1;
    } else if (frame < 0 || frame >= count) {
        return kNoFrame;
    }
    current_ = static_cast<std::int16_t>(frame);
    if (!ids_.empty()) {
        pictureId_ = ids_[current_];
        // An entry of -1, or one whose slot is empty, leaves the buffer null, yet the frame still
        // becomes current.
        bankBuffer_ = pictureId_ == -1 ? nullptr : GetImageBuffer(pictureId_);
    }
    return current_;
}
