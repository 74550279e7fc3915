#pragma once
// Packed archives: a big-endian table of entries, each a byte string
// compressed with a variable-length code and back references.
//
// Layout: bytes 16..271 the symbol table (byte k is the output of literal code
// k); from 276 the entry table of 12-byte rows (u32 decoded size, u32 file
// offset of the compressed data, 4 unused bytes); then the compressed data.
// The entry count is not stored: entry 0's data directly follows the table.

#include <array>
#include <cstdint>
#include <vector>

#include "game/storage/data_file.h"

class CPackFile : public CDataFile {
public:
    static constexpr uint32_t kSymbolTableOffset = 16;
    static constexpr uint32_t kEntryTableOffset = 276;
    static constexpr uint32_t kEntryRowSize = 12;
    static constexpr uint32_t kReadBlockSize = 1024;

    CPackFile() = default;
    ~CPackFile() override;

    // Reads the entry and symbol tables; 1 on success. A file too short for
    // its tables is refused.
    [[nodiscard]] int Open(const char* path, uint32_t flags) override;
    void Close() override;

    int GetEntryCount() const { return static_cast<int>(entries_.size()); }
    // Decoded size of an entry; 0 for an index outside the table.
    uint32_t GetEntrySize(int index) const;
    // Decodes entry index into out and returns its decoded size. 0 for an
    // index outside 0..count-1, for an entry larger than capacity, for data
    // that starts beyond the end of the file, for a code too long to be a
    // number and for data that refers back before the start of the output
    // (out may then hold a partial result). A file that ends early leaves the
    // rest of out as it was.
    uint32_t ReadEntry(int index, uint8_t* out, uint32_t capacity);
    // Whether the file ended before the last ReadEntry had decoded its
    // entry's size: the file was cut short.
    bool LastEntryCutShort() const { return lastEntryCut_; }

private:
    struct Entry {
        uint32_t offset;
        uint32_t size;
    };

    bool ReadEntryTable(uint32_t count);
    // Next bit of the compressed stream: 0 or 1, or -1 at the end of the file.
    int NextBit(uint32_t remaining);
    enum class ValueRead { kValue, kEndOfFile, kCorrupt };
    // One number of the code; kCorrupt for a prefix too long to be a number.
    ValueRead NextValue(uint32_t remaining, uint32_t& value);

    std::vector<Entry> entries_;
    std::array<uint8_t, 256> symbols_{};
    uint64_t fileLength_ = 0;
    bool lastEntryCut_ = false;

    // Decoder state.
    std::array<uint8_t, kReadBlockSize> readBuffer_{};
    const uint8_t* read_ = nullptr;
    uint32_t readLeft_ = 0;
    uint8_t bitByte_ = 0;
    int bitsLeft_ = 0;
};
