#include "framework/buffered_dib.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <string>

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
    // Everything checked: the picture becomes this background.
    width_ = static_cast<std::int16_t>(info.width);
    height_ = static_cast<std::int16_t>(info.height);
    fileRowLength_ = headers.rowLength;
    if (DibHeader* header = memDib_->GetHeader(); header != nullptr && headers.paletteCount > 0) {
        std::memcpy(header->colors, headers.header.colors,
                    static_cast<std::size_t>(headers.paletteCount) * sizeof(RgbQuad));
    }
    file.clear();
    file.seekg(static_cast<std::streamoff>(headers.start + headers.dataOffset));
    if (!LoadInitial(file)) {
        return false;
    }
    OnImageChanged();
    return true;
}

bool CBufferedDIB::LoadInitial(std::istream& file) {
    buffered_ = {0, 0, memDib_->GetWidth(), memDib_->GetHeight()};
    fileBase_ = static_cast<std::int64_t>(file.tellg());
    file_ = &file;
    return ReadRect(file, buffered_);
}

bool CBufferedDIB::IsBuffered(int x, int y) const {
    return x >= buffered_.left && x < buffered_.right && y >= buffered_.top && y < buffered_.bottom;
}

std::uint8_t* CBufferedDIB::GetPixelAddress(int x, int y) {
    if (memDib_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_ || !IsBuffered(x, y)) {
        return nullptr;
    }
    return memDib_->GetPixelAddress(x - buffered_.left, y - buffered_.top);
}

std::int64_t CBufferedDIB::GetFileOffset(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return -1;
    }
    return fileRowLength_ * (static_cast<std::int64_t>(height_) - y - 1) +
           static_cast<std::int64_t>(x) * Depth() / 8;
}

bool CBufferedDIB::ReadRect(std::istream& file, const DibRect& rect) {
    if (IsEmptyRect(rect)) {
        return true;
    }
    if (!IsBuffered(rect.left, rect.top) || !IsBuffered(rect.right - 1, rect.bottom - 1) ||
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
        file.read(reinterpret_cast<char*>(GetPixelAddress(rect.left, rect.bottom - 1)),
                  static_cast<std::streamsize>(bytes * rows));
        return static_cast<bool>(file);
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
        file.clear();
        file.seekg(static_cast<std::streamoff>(fileBase_ + GetFileOffset(rect.left, y)));
        file.read(reinterpret_cast<char*>(GetPixelAddress(rect.left, y)),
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
        std::uint8_t* from = GetPixelAddress(kept.left, y);
        std::uint8_t* to = GetPixelAddress(kept.left - dx, y - dy);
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

int CBufferedDIB::ScrollBy(int dx, int dy) {
    if ((dx == 0 && dy == 0) || file_ == nullptr || memDib_ == nullptr) {
        return 0;
    }
    const DibRect next = OffsetRect(buffered_, dx, dy);
    if (next.left < 0 || next.top < 0 || next.right > width_ || next.bottom > height_) {
        return 0;
    }
    const DibRect kept = IntersectRect(next, buffered_);
    if (IsEmptyRect(kept)) {
        buffered_ = next;
        return ReadRect(*file_, next) ? 1 : 0;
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
    return ok ? 1 : 0;
}
