/*
 * Moves bytes between a caller's buffer and typed values, with one bounds check for all of it.
 * Skip, Read and Write go through Take, which tests the remaining space and sets the sticky
 * failure flag, and they advance the position only after it succeeds. The free functions build
 * little-endian values on top of Read and Write, so their failures show up only through Ok() or
 * Failed().
 */
#include "game/storage/byte_cursor.h"

#include <cstring>

CByteCursor::CByteCursor(const uint8_t* data, size_t size)
    : read_(data), write_(nullptr), size_(data != nullptr ? size : 0) {}

CByteCursor::CByteCursor(uint8_t* data, size_t size)
    : read_(data), write_(data), size_(data != nullptr ? size : 0) {}

bool CByteCursor::Take(size_t n) {
    // Comparing against the remaining size avoids the overflow that pos_ + n could have. With size
    // 10 and position 8, a request for 4 fails because 4 > 2, and afterwards even a request for 0
    // fails.
    if (failed_ || n > size_ - pos_) {
        failed_ = true;
        return false;
    }
    return true;
}

bool CByteCursor::Skip(size_t n) {
    if (!Take(n)) {
        return false;
    }
    pos_ += n;
    return true;
}

bool CByteCursor::Read(void* dest, size_t n) {
    if (!Take(n)) {
        return false;
    }
    // memcpy must not be given a null pointer even for zero bytes, and an empty cursor may hold
    // one.
    if (n != 0) {
        std::memcpy(dest, read_ + pos_, n);
    }
    pos_ += n;
    return true;
}

bool CByteCursor::Write(const void* src, size_t n) {
    // A read-only cursor still accepts an empty write, as nothing would be stored.
    if (write_ == nullptr && n != 0) {
        failed_ = true;
        return false;
    }
    if (!Take(n)) {
        return false;
    }
    if (n != 0) {
        std::memcpy(write_ + pos_, src, n);
    }
    pos_ += n;
    return true;
}

uint8_t ReadU8(CByteCursor& cursor) {
    uint8_t b = 0;
    return cursor.Read(&b, 1) ? b : 0;
}

uint16_t ReadU16(CByteCursor& cursor) {
    uint8_t b[2];
    if (!cursor.Read(b, 2)) {
        return 0;
    }
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t ReadU32(CByteCursor& cursor) {
    uint8_t b[4];
    if (!cursor.Read(b, 4)) {
        return 0;
    }
    // Each byte is widened before its shift, since b[3] << 24 on a plain int could reach the sign
    // bit.
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

CByteCursor& ReadBytes(CByteCursor& cursor, void* dest, size_t n) {
    if (!cursor.Read(dest, n) && n != 0) {
        std::memset(dest, 0, n);
    }
    return cursor;
}

CByteCursor& WriteU8(CByteCursor& cursor, uint32_t value) {
    const uint8_t b = static_cast<uint8_t>(value);
    cursor.Write(&b, 1);
    return cursor;
}

CByteCursor& WriteU16(CByteCursor& cursor, uint32_t value) {
    // Higher bits are dropped without failing: 0x12345 is stored as 45 23.
    const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    cursor.Write(b, 2);
    return cursor;
}

CByteCursor& WriteU32(CByteCursor& cursor, uint32_t value) {
    const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    cursor.Write(b, 4);
    return cursor;
}

CByteCursor& WriteBytes(CByteCursor& cursor, const void* src, size_t n) {
    cursor.Write(src, n);
    return cursor;
}
