/*
 * Opens an archive, loads its entry and symbol tables, and decodes single entries on demand.
 * ReadEntry seeks to the compressed data and asks NextValue for numbers, which takes them bit by
 * bit from NextBit, which refills a 1024-byte buffer from the file. Decoder state and file
 * position are members, so only one entry can be decoded at a time. Close drops the tables
 * together with the file.
 */
#include "game/storage/pack_file.h"

#include <algorithm>
#include <new>

#include "game/storage/heap_block.h"

CPackFile::~CPackFile() {
    CPackFile::Close();
}

int CPackFile::Open(const char* path, uint32_t flags) {
    // The base Open calls the virtual Close, so tables of an archive opened before are gone before
    // the new ones are read.
    if (!CDataFile::Open(path, flags)) {
        return 0;
    }
    fileLength_ = GetLength();
    // The symbol table and the first entry's offset word must be there.
    if (fileLength_ < kEntryTableOffset + 8) {
        Close();
        return 0;
    }
    uint32_t firstData = ReadU32At(kEntryTableOffset + 4, 1);
    if (firstData < kEntryTableOffset || firstData > fileLength_) {
        Close();
        return 0;
    }
    // A first data offset of 312 gives (312 - 276) / 12 = 3 entries, and an offset of 276 gives
    // none. A remainder smaller than a row is ignored.
    uint32_t count = (firstData - kEntryTableOffset) / kEntryRowSize;
    if (!ReadEntryTable(count)) {
        Close();
        return 0;
    }
    if (ReadAt(kSymbolTableOffset, symbols_.data(), 256) != 256) {
        Close();
        return 0;
    }
    return 1;
}

bool CPackFile::ReadEntryTable(uint32_t count) {
    try {
        entries_.assign(count, Entry{0, 0});
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Read the table from one copy of the whole file when memory allows.
    CHeapBlock block;
    if (fileLength_ <= UINT32_MAX && block.Allocate(static_cast<uint32_t>(fileLength_))) {
        uint8_t* base = block.PointerAt(0);
        // A short read falls through to the loop below, which fetches each word from the file
        // itself.
        if (ReadAt(0, base, block.GetSize()) == block.GetSize()) {
            for (uint32_t i = 0; i < count; ++i) {
                // Cannot overflow, since count was derived from a 32-bit offset that lies behind
                // the last row.
                uint32_t row = kEntryTableOffset + kEntryRowSize * i;
                entries_[i].offset = block.ReadU32At(row + 4, 1);
                entries_[i].size = block.ReadU32At(row, 1);
            }
            block.Free();
            block.Destroy();
            return true;
        }
        block.Free();
        block.Destroy();
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t row = kEntryTableOffset + kEntryRowSize * i;
        entries_[i].offset = ReadU32At(row + 4, 1);
        entries_[i].size = ReadU32At(row, 1);
    }
    return true;
}

void CPackFile::Close() {
    CDataFile::Close();
    entries_.clear();
    entries_.shrink_to_fit();
    symbols_.fill(0);
    fileLength_ = 0;
    lastEntryCut_ = false;
}

// The size comes from the table alone, so a caller can choose its buffer before decoding anything.
uint32_t CPackFile::GetEntrySize(int index) const {
    if (index < 0 || index >= GetEntryCount()) {
        return 0;
    }
    return entries_[static_cast<size_t>(index)].size;
}

int CPackFile::NextBit(uint32_t remaining) {
    if (bitsLeft_ == 0) {
        if (readLeft_ == 0) {
            // The number of output bytes still missing serves as the read size, up to 1024. It
            // need not cover the compressed data, as an empty buffer is refilled again, but it
            // must not be 0, because the empty read would look like the end of the file.
            uint32_t want = std::min<uint32_t>(remaining, kReadBlockSize);
            readLeft_ = Read(readBuffer_.data(), want);
            read_ = readBuffer_.data();
            if (readLeft_ == 0) {
                return -1;
            }
        }
        bitByte_ = *read_++;
        --readLeft_;
        bitsLeft_ = 8;
    }
    // Bits leave each byte from the highest down: 0xA0 gives 1, 0, 1 and then zeros.
    int bit = (bitByte_ >> 7) & 1;
    bitByte_ = static_cast<uint8_t>(bitByte_ << 1);
    --bitsLeft_;
    return bit;
}

CPackFile::ValueRead CPackFile::NextValue(uint32_t remaining, uint32_t& value) {
    // A prefix of i - 1 one-bits and a zero, then i bits m: (2^i - 2) + m.
    int width = 1;
    // The bits 1 0 1 1 give width 2 and m = 3, so the value is 2 + 3 = 5. Width 1 covers 0 and 1,
    // width 2 covers 2 to 5, width 3 covers 6 to 13.
    for (;;) {
        int bit = NextBit(remaining);
        if (bit < 0) {
            return ValueRead::kEndOfFile;
        }
        if (bit == 0) {
            break;
        }
        // Beyond 31 bits no value fits the 32-bit code space.
        if (++width > 31) {
            return ValueRead::kCorrupt;
        }
    }
    uint32_t m = 0;
    for (int k = 0; k < width; ++k) {
        int bit = NextBit(remaining);
        if (bit < 0) {
            return ValueRead::kEndOfFile;
        }
        m = (m << 1) | static_cast<uint32_t>(bit);
    }
    value = ((uint32_t{1} << width) - 2) + m;
    return ValueRead::kValue;
}

uint32_t CPackFile::ReadEntry(int index, uint8_t* out, uint32_t capacity) {
    lastEntryCut_ = false;
    if (index < 0 || index >= GetEntryCount() || !IsOpen()) {
        return 0;
    }
    const Entry& entry = entries_[static_cast<size_t>(index)];
    if (entry.size > capacity || entry.offset > fileLength_ || !Seek(entry.offset)) {
        return 0;
    }
    // Left-over bits and bytes of an earlier entry must go, or they would be decoded as the start
    // of this one.
    read_ = readBuffer_.data();
    readLeft_ = 0;
    bitByte_ = 0;
    bitsLeft_ = 0;

    uint32_t pos = 0;
    while (pos < entry.size) {
        uint32_t remaining = entry.size - pos;
        uint32_t value = 0;
        ValueRead read = NextValue(remaining, value);
        if (read == ValueRead::kCorrupt) {
            return 0;
        }
        if (read == ValueRead::kEndOfFile) {
            lastEntryCut_ = true;
            break;
        }
        // Values up to 255 are literals, translated through the symbol table. Larger ones carry a
        // distance and are followed by a second number for the length: 260 and then 0 copies 3
        // bytes from 4 bytes back.
        if (value <= 255) {
            out[pos++] = symbols_[value];
            continue;
        }
        uint32_t length = 0;
        read = NextValue(remaining, length);
        if (read == ValueRead::kCorrupt) {
            return 0;
        }
        if (read == ValueRead::kEndOfFile) {
            lastEntryCut_ = true;
            break;
        }
        // A distance of 0 or one reaching before the output's start names
        // no byte already written: the entry is corrupt.
        uint32_t distance = value - 256;
        if (distance == 0 || distance > pos) {
            return 0;
        }
        // Added in 64 bits because the largest length, 2^32 - 3, would wrap to 0 with the 3 added.
        // The cap by remaining keeps the copy inside the entry's size.
        uint64_t copy = std::min<uint64_t>(uint64_t{length} + 3, remaining);
        for (uint64_t k = 0; k < copy; ++k, ++pos) {
            // Has to go byte by byte, as source and target may overlap: distance 1 repeats the
            // last byte, using bytes this same loop has just written.
            out[pos] = out[pos - distance];
        }
    }
    // Also returned when the file ended early, so callers need LastEntryCutShort to know whether
    // the output is complete.
    return entry.size;
}
