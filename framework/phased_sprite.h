#pragma once
// Sprites with frames. CPhasedSprite cuts its picture into a grid of equal
// cells, frame n being cell (n / columns, n % columns); CPhasedSprite2 shows
// one of a list of pictures of the same size.

#include <cstdint>
#include <vector>

#include "framework/sprite.h"

class CPhasedSprite : public CSprite {
public:
    // Draws the current cell.
    void Draw(int x, int y, const DibRect& clip) override;
    int GetWidth() const override { return cellWidth_; }
    int GetHeight() const override { return cellHeight_; }
    void GetRect(DibRect* rect) const override;
    int GetFrame() const override { return rowPhase_ * columnCount_ + columnPhase_; }
    // -1 steps to the next frame (after the last comes 0). Returns the
    // frame, or kNoFrame when it lies outside the grid.
    int SetFrame(int frame) override;
    // The current cell inside the bank picture.
    bool GetImageRect(DibRect* rect) const override;
    int GetFrameCount() const override { return rowCount_ * columnCount_; }

    // Cut the picture into n rows or columns; false (and no change) unless
    // n > 0 and the cells keep at least one pixel. Until both are called the
    // cell is empty and nothing is drawn.
    bool SetRowCount(int rows);
    bool SetColumnCount(int columns);
    bool SetRowPhase(int row);
    bool SetColumnPhase(int column);
    int GetRowCount() const { return rowCount_; }
    int GetColumnCount() const { return columnCount_; }
    int GetRowPhase() const { return rowPhase_; }
    int GetColumnPhase() const { return columnPhase_; }

private:
    std::int16_t rowCount_ = 1;
    std::int16_t columnCount_ = 1;
    std::int16_t rowPhase_ = 0;
    std::int16_t columnPhase_ = 0;
    std::int16_t cellHeight_ = 0;
    std::int16_t cellWidth_ = 0;
};

class CPhasedSprite2 : public CSprite {
public:
    int GetFrame() const override { return current_; }
    // -1 steps to the next entry (after the last comes 0); otherwise the
    // entry must exist. Returns the current entry, or kNoFrame.
    int SetFrame(int frame) override;
    int GetFrameCount() const override { return static_cast<int>(ids_.size()); }

    // Shows the first picture and keeps a copy of the list; false, and no
    // change, when the list is empty or the first picture is missing. Every
    // entry is drawn at the first picture's size.
    bool SetImageList(int count, const std::int32_t* pictureIds);

private:
    std::int16_t current_ = 0;
    std::vector<std::int32_t> ids_;
};
