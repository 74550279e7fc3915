#include "framework/buffered_dib.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <string>
#include <vector>

#include "framework/bmp_file.h"
#include "framework/dib_rect.h"
#include "platform/diagnostics.h"

namespace {

bool Refuse(const std::string& why) {
    platform::ReportError("bmp", "buffered background refused: " + why);
    return false;
}

}  // namespace

bool CBufferedDIB::Init(int width, int height, int depth) {
    auto* dib = new CMemDIB;
    // Bottom-up like the file, so that whole-width rows come in one read.
    if (!dib->Create(depth, width, -height, nullptr, true)) {
        delete dib;
        return false;
    }
    dib->AddRef();
    SetMemDIB(dib);
    width_ = static_cast<std::int16_t>(width);
    height_ = static_cast<std::int16_t>(height);
    fillColor_ = kFillColor;
    pictureId_ = -1;
    bankBuffer_ = nullptr;
    source_ = {0, 0, width, height};
    buffered_ = {0, 0, width, height};
    fileRowLength_ = DibRowLength(width, depth);
    lost_ = false;
    return true;
}

int CBufferedDIB::Depth() const {
    return memDib_ != nullptr ? memDib_->GetDepth() : 0;
}

std::size_t CBufferedDIB::GetBufferSize() const {
    const int rows = memDib_ != nullptr ? memDib_->GetHeight() : 0;
    return static_cast<std::size_t>(rows) * static_cast<std::size_t>(GetStride());
}

int CBufferedDIB::GetStride() const {
    return DibRowLength(buffered_.right - buffered_.left, Depth());
}

void CBufferedDIB::GetRect(DibRect* rect) const {
    *rect = buffered_;
}

void CBufferedDIB::Draw(int x, int y, const DibRect& clip) {
    if (memDib_ == nullptr) {
        return;
    }
    DrawContent(x, y, memDib_->GetWidth(), memDib_->GetHeight(), 0, 0, clip, false, -1);
}

bool CBufferedDIB::Open(std::istream& file) {
    if (memDib_ == nullptr) {
        return Refuse("no buffer");
    }
    BmpHeaders headers;
    const BmpError error = ReadBmpHeaders(file, &headers);
    if (error != BmpError::kNone && !(error == BmpError::kShortPixelData && !NeedsWholeRows())) {
        return Refuse(BmpErrorText(error));
    }
    const BitmapInfoHeader& info = headers.header.info;
    if (info.bitCount != Depth()) {
        return Refuse("depth " + std::to_string(info.bitCount) + ", the buffer's is " +
                      std::to_string(Depth()));
    }
    if (info.width < memDib_->GetWidth() || info.height < memDib_->GetHeight()) {
        return Refuse("picture " + std::to_string(info.width) + " x " +
                      std::to_string(info.height) + " smaller than the buffer " +
                      std::to_string(memDib_->GetWidth()) + " x " +
                      std::to_string(memDib_->GetHeight()));
    }
    // Everything checked: the picture becomes this background once its
    // first window is read; a failed read puts the old one back.
    struct Kept {
        std::int16_t width;
        std::int16_t height;
        std::int64_t rowLength;
        std::int64_t base;
        std::istream* file;
        DibRect buffered;
        bool lost;
    };
    const Kept kept{width_, height_, fileRowLength_, fileBase_, file_, buffered_, lost_};
    const std::uint8_t* bits = memDib_->GetBits();
    const std::vector<std::uint8_t> pixels(bits, bits + GetBufferSize());
    width_ = static_cast<std::int16_t>(info.width);
    height_ = static_cast<std::int16_t>(info.height);
    fileRowLength_ = headers.rowLength;
    file.clear();
    file.seekg(static_cast<std::streamoff>(headers.start + headers.dataOffset));
    if (!LoadInitial(file)) {
        width_ = kept.width;
        height_ = kept.height;
        fileRowLength_ = kept.rowLength;
        fileBase_ = kept.base;
        file_ = kept.file;
        buffered_ = kept.buffered;
        lost_ = kept.lost;
        std::copy(pixels.begin(), pixels.end(), memDib_->GetBits());
        return Refuse("the picture's rows could not be read");
    }
    if (DibHeader* header = memDib_->GetHeader(); header != nullptr && headers.paletteCount > 0) {
        std::memcpy(header->colors, headers.header.colors,
                    static_cast<std::size_t>(headers.paletteCount) * sizeof(RgbQuad));
    }
    OnImageChanged();
    return true;
}

bool CBufferedDIB::LoadInitial(std::istream& file) {
    buffered_ = {0, 0, memDib_->GetWidth(), memDib_->GetHeight()};
    fileBase_ = static_cast<std::int64_t>(file.tellg());
    file_ = &file;
    lost_ = false;
    lost_ = !ReadRect(file, buffered_);
    return !lost_;
}

bool CBufferedDIB::InWindow(int x, int y) const {
    return x >= buffered_.left && x < buffered_.right && y >= buffered_.top && y < buffered_.bottom;
}

bool CBufferedDIB::IsBuffered(int x, int y) const {
    return !lost_ && InWindow(x, y);
}

std::uint8_t* CBufferedDIB::SlotAddress(int x, int y) {
    if (memDib_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_ || !InWindow(x, y)) {
        return nullptr;
    }
    return memDib_->GetPixelAddress(x - buffered_.left, y - buffered_.top);
}

std::uint8_t* CBufferedDIB::GetPixelAddress(int x, int y) {
    return lost_ ? nullptr : SlotAddress(x, y);
}

std::int64_t CBufferedDIB::GetFileOffset(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return -1;
    }
    return fileRowLength_ * (static_cast<std::int64_t>(height_) - y - 1) +
           static_cast<std::int64_t>(x) * Depth() / 8;
}

bool CBufferedDIB::ReadRect(std::istream& file, const DibRect& rect) {
    if (lost_ && !IsEmptyRect(rect)) {
        return false;
    }
    return ReadRows(file, rect);
}

bool CBufferedDIB::ReadRows(std::istream& file, const DibRect& rect) {
    if (IsEmptyRect(rect)) {
        return true;
    }
    if (!InWindow(rect.left, rect.top) || !InWindow(rect.right - 1, rect.bottom - 1) ||
        rect.right > width_ || rect.bottom > height_) {
        return false;
    }
    const std::int64_t bytes =
        (static_cast<std::int64_t>(rect.right - rect.left) * Depth() + 7) / 8;
    const int rows = rect.bottom - rect.top;
    // A bottom-up buffer of the picture's row length holds whole-width rows
    // in the file's order: one read serves them all.
    if (!memDib_->IsTopDown() && bytes == fileRowLength_ && bytes == memDib_->GetRowLength()) {
        file.clear();
        file.seekg(
            static_cast<std::streamoff>(fileBase_ + GetFileOffset(rect.left, rect.bottom - 1)));
        file.read(reinterpret_cast<char*>(SlotAddress(rect.left, rect.bottom - 1)),
                  static_cast<std::streamsize>(bytes * rows));
        return static_cast<bool>(file);
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
        file.clear();
        file.seekg(static_cast<std::streamoff>(fileBase_ + GetFileOffset(rect.left, y)));
        file.read(reinterpret_cast<char*>(SlotAddress(rect.left, y)),
                  static_cast<std::streamsize>(bytes));
        if (!file) {
            return false;
        }
    }
    return true;
}

void CBufferedDIB::MoveKeptRows(const DibRect& kept, int dx, int dy) {
    const std::size_t bytes =
        (static_cast<std::size_t>(kept.right - kept.left) * static_cast<std::size_t>(Depth()) + 7) /
        8;
    auto move = [&](int y) {
        std::uint8_t* from = SlotAddress(kept.left, y);
        std::uint8_t* to = SlotAddress(kept.left - dx, y - dy);
        if (from != nullptr && to != nullptr) {
            std::memmove(to, from, bytes);
        }
    };
    if (dy > 0) {
        for (int y = kept.top; y < kept.bottom; ++y) {
            move(y);
        }
    } else {
        for (int y = kept.bottom - 1; y >= kept.top; --y) {
            move(y);
        }
    }
}

void CBufferedDIB::ForgetFile(const std::istream& file) {
    if (file_ == &file) {
        file_ = nullptr;
    }
}

int CBufferedDIB::ScrollBy(int dx, int dy) {
    if ((dx == 0 && dy == 0) || file_ == nullptr || memDib_ == nullptr) {
        return 0;
    }
    const DibRect next = OffsetRect(buffered_, dx, dy);
    if (next.left < 0 || next.top < 0 || next.right > width_ || next.bottom > height_) {
        return 0;
    }
    // After a failed read no row is kept: the whole rectangle is read.
    const DibRect kept = lost_ ? DibRect{0, 0, 0, 0} : IntersectRect(next, buffered_);
    // The reads below go through ReadRect, which a tiled background reads
    // its own way; Settle decides afresh whether the buffer holds the picture.
    lost_ = false;
    if (IsEmptyRect(kept)) {
        buffered_ = next;
        return Settle(ReadRect(*file_, next));
    }
    MoveKeptRows(kept, dx, dy);
    const int keptWidth = kept.right - kept.left;
    const int keptHeight = kept.bottom - kept.top;
    DibRect across = next;
    if (dy > 0) {
        across.top += keptHeight;
    } else {
        across.bottom -= keptHeight;
    }
    DibRect along = next;
    if (dx > 0) {
        along.left += keptWidth;
    } else {
        along.right -= keptWidth;
    }
    if (!IsEmptyRect(across)) {
        along.top = std::max(along.top, kept.top);
        along.bottom = std::min(along.bottom, kept.bottom);
    }
    buffered_ = next;
    bool ok = true;
    if (!IsEmptyRect(across)) {
        ok = ReadRect(*file_, across);
    }
    if (ok && !IsEmptyRect(along)) {
        ok = ReadRect(*file_, along);
    }
    return Settle(ok);
}

int CBufferedDIB::Settle(bool read) {
    lost_ = !read;
    if (lost_) {
        // What the buffer holds is partly old rows at new places: it shows
        // the fill colour rather than a wrong picture.
        memDib_->Fill(fillColor_);
        platform::ReportError("bmp", "buffered background: a read failed");
    }
    return read ? 1 : 0;
}
