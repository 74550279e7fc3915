#pragma once
// Byte streams and small text helpers shared by the record loaders and
// writers: a bounded cursor over a caller-owned buffer, the placeholder
// texts for "none" and "hidden" values, two path-string helpers, a ring of
// short-lived name buffers and a stopwatch over the millisecond tick count.

#include <cstddef>
#include <cstdint>
#include <string>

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

// Placeholder texts: the text becomes `count` copies of the glyph ("-",
// full-width "－", "*", full-width "＊", the latter two in code page 950).
void FillTextWithDashes(std::string& text, int count);
void FillTextWithFullWidthDashes(std::string& text, int count);
void FillTextWithAsterisks(std::string& text, int count);
void FillTextWithFullWidthAsterisks(std::string& text, int count);

// Appends a slash unless the (non-empty) path ends in a slash or backslash.
void EnsureTrailingSlash(std::string& path);
// Turns every slash of the path into a backslash.
void SlashesToBackslashes(std::string& path);

// One of ten 41-byte name buffers, taken in turn and returned with a zero
// first byte. It is reused by the tenth call after this one: use it at once
// and keep no pointer to it.
inline constexpr size_t kTempNameBufferSize = 41;
char* GetTempNameBuffer();

// Milliseconds from start to now, right across the wrap of the tick count.
inline uint32_t TickDifference(uint32_t start, uint32_t now) {
    return now - start;
}

// A stopwatch over the millisecond tick count (platform clock).
class TickStopwatch {
public:
    TickStopwatch() { Reset(); }
    // The start tick becomes -1.
    TickStopwatch& Reset();
    // The start tick becomes the current tick count.
    void Start();
    // Milliseconds since Start.
    uint32_t Elapsed() const;
    uint32_t StartTick() const { return start_; }

private:
    uint32_t start_ = 0xFFFFFFFFu;
};
