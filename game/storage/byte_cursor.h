#pragma once
// A bounded little-endian cursor over a caller-owned buffer: what every
// loader and writer of the game's files reads and writes through.

#include <cstddef>
#include <cstdint>

// A cursor over one buffer that holds a whole file or chunk. All values are
// little-endian. The cursor never reads or writes outside its buffer: a
// read or write that does not fit fails, leaves the position where it was,
// and marks the cursor failed. The failure is sticky, so a loader may read
// a whole record and test Ok() once at the end; a failed read yields 0 (or
// zero bytes), never data from beyond the buffer.
class CByteCursor {
public:
    // A cursor for reading only: writes through it fail.
    CByteCursor(const uint8_t* data, size_t size);
    // A cursor that may read and write.
    CByteCursor(uint8_t* data, size_t size);

    bool Ok() const { return !failed_; }
    bool Failed() const { return failed_; }
    size_t Position() const { return pos_; }
    size_t Size() const { return size_; }
    size_t Remaining() const { return size_ - pos_; }
    // Moves past n bytes; fails (without moving) when they are not there.
    bool Skip(size_t n);

    // The primitives. Each moves the cursor past what it read or wrote.
    bool Read(void* dest, size_t n);
    bool Write(const void* src, size_t n);

private:
    bool Take(size_t n);

    const uint8_t* read_;
    uint8_t* write_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

uint8_t ReadU8(CByteCursor& cursor);
// Callers widen the 16-bit value as their field needs, unsigned or signed.
uint16_t ReadU16(CByteCursor& cursor);
uint32_t ReadU32(CByteCursor& cursor);
// Copies n bytes; when they are not all there, dest is zero-filled instead.
CByteCursor& ReadBytes(CByteCursor& cursor, void* dest, size_t n);
CByteCursor& WriteU8(CByteCursor& cursor, uint32_t value);
CByteCursor& WriteU16(CByteCursor& cursor, uint32_t value);
CByteCursor& WriteU32(CByteCursor& cursor, uint32_t value);
CByteCursor& WriteBytes(CByteCursor& cursor, const void* src, size_t n);
