#pragma once
// CBufferedDIB: a background picture that stays in its BMP file and keeps
// only a window of it (the buffered rectangle) in a memory DIB. When the
// view that shows it moves, the pixels that stay visible move inside the
// buffer and only the uncovered strips are read from the file. The file
// belongs to whoever opened it (the document), which calls ForgetFile before
// closing it: the object may be held elsewhere and outlive the file.

#include <cstdint>
#include <iosfwd>

#include "framework/dib.h"

class CBufferedDIB : public CDIB {
public:
    static constexpr std::uint32_t kFillColor = 0x80080808u;

    // Draws the buffer, which already holds the visible part.
    void Draw(int x, int y, const DibRect& clip) override;
    // The buffered rectangle.
    void GetRect(DibRect* rect) const override;
    // Moves the buffered rectangle; false for (0, 0), a move outside the
    // picture or a file error. After a file error the rectangle has moved
    // but no pixel counts as buffered (the buffer shows the fill colour)
    // until a later move reads the whole rectangle again.
    int ScrollBy(int dx, int dy) override;

    // A new buffer of |width| x |height| pixels at |depth| bits.
    bool Init(int width, int height, int depth);
    // Bytes of the buffer: rows x stride.
    std::size_t GetBufferSize() const;
    // Reads the headers and the first window from the stream's position.
    // The picture must be an uncompressed bottom-up BMP at the buffer's
    // depth, at least as large as the buffer, whose rows all lie in the
    // file; otherwise false and nothing changes.
    bool Open(std::istream& file);
    // Stops reading |file| when it is the one read; later moves read nothing
    // and answer false.
    void ForgetFile(const std::istream& file);
    // Picture coordinates; null outside the picture or the buffered part.
    std::uint8_t* GetPixelAddress(int x, int y);
    // Where picture pixel (x, y) lies after the first row; -1 outside.
    std::int64_t GetFileOffset(int x, int y) const;
    bool IsBuffered(int x, int y) const;
    // Reads a rectangle of the picture into the buffer; false when it does
    // not lie in the buffered part or the file fails.
    virtual bool ReadRect(std::istream& file, const DibRect& rect);
    // Row length for the buffered rectangle's width at the buffer's depth.
    int GetStride() const;

    const DibRect& GetBufferedRect() const { return buffered_; }
    // Stream position of the first pixel row.
    std::int64_t GetFileBase() const { return fileBase_; }

protected:
    // Remembers the file, its first row and reads the first window.
    virtual bool LoadInitial(std::istream& file);
    // True when the file must hold every row of the picture; a tiled map
    // holds its stored tiles instead.
    virtual bool NeedsWholeRows() const { return true; }

private:
    int Depth() const;
    // Moves the rows of |kept| inside the buffer for a move by (dx, dy).
    void MoveKeptRows(const DibRect& kept, int dx, int dy);
    // The buffer's place for picture pixel (x, y) inside the buffered
    // rectangle, whether or not it holds that pixel yet; null outside.
    std::uint8_t* SlotAddress(int x, int y);
    bool InWindow(int x, int y) const;
    // ReadRect without the check that the rows are buffered.
    bool ReadRows(std::istream& file, const DibRect& rect);
    // Records whether the strips of a move were read; ScrollBy's answer.
    int Settle(bool read);

    std::istream* file_ = nullptr;
    std::int64_t fileBase_ = 0;
    // Bytes per row of the picture in the file.
    std::int64_t fileRowLength_ = 0;
    DibRect buffered_{0, 0, 0, 0};
    // Set by a failed read: the buffer does not hold the rectangle's rows.
    bool lost_ = false;
};
