#include "game/storage/pack_file.h"

#include <algorithm>
#include <new>

#include "game/storage/heap_block.h"

CPackFile::~CPackFile() {
    CPackFile::Close();
}

int CPackFile::Open(const char* path, uint32_t flags) {
    if (!CDataFile::Open(path, flags)) {
        return 0;
    }
    m_nFileLength = GetLength();
    // The symbol table and the first entry's offset word must be there.
    if (m_nFileLength < kEntryTableOffset + 8) {
        Close();
        return 0;
    }
    uint32_t firstData = ReadU32At(kEntryTableOffset + 4, 1);
    if (firstData < kEntryTableOffset || firstData > m_nFileLength) {
        Close();
        return 0;
    }
    uint32_t count = (firstData - kEntryTableOffset) / kEntryRowSize;
    if (!ReadEntryTable(count)) {
        Close();
        return 0;
    }
    if (ReadAt(kSymbolTableOffset, m_symbols.data(), 256) != 256) {
        Close();
        return 0;
    }
    return 1;
}

bool CPackFile::ReadEntryTable(uint32_t count) {
    try {
        m_entries.assign(count, Entry{0, 0});
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Read the table from one copy of the whole file when memory allows.
    CHeapBlock block;
    if (m_nFileLength <= UINT32_MAX && block.Allocate(static_cast<uint32_t>(m_nFileLength))) {
        uint8_t* base = block.PointerAt(0);
        if (ReadAt(0, base, block.GetSize()) == block.GetSize()) {
            for (uint32_t i = 0; i < count; ++i) {
                uint32_t row = kEntryTableOffset + kEntryRowSize * i;
                m_entries[i].offset = block.ReadU32At(row + 4, 1);
                m_entries[i].size = block.ReadU32At(row, 1);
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
        m_entries[i].offset = ReadU32At(row + 4, 1);
        m_entries[i].size = ReadU32At(row, 1);
    }
    return true;
}

void CPackFile::Close() {
    CDataFile::Close();
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_symbols.fill(0);
    m_nFileLength = 0;
}

uint32_t CPackFile::GetEntrySize(int index) const {
    if (index < 0 || index >= GetEntryCount()) {
        return 0;
    }
    return m_entries[static_cast<size_t>(index)].size;
}

int CPackFile::NextBit(uint32_t remaining) {
    if (m_nBitsLeft == 0) {
        if (m_nReadLeft == 0) {
            uint32_t want = std::min<uint32_t>(remaining, kReadBlockSize);
            m_nReadLeft = Read(m_readBuffer.data(), want);
            m_pRead = m_readBuffer.data();
            if (m_nReadLeft == 0) {
                return -1;
            }
        }
        m_bitByte = *m_pRead++;
        --m_nReadLeft;
        m_nBitsLeft = 8;
    }
    int bit = (m_bitByte >> 7) & 1;
    m_bitByte = static_cast<uint8_t>(m_bitByte << 1);
    --m_nBitsLeft;
    return bit;
}

CPackFile::ValueRead CPackFile::NextValue(uint32_t remaining, uint32_t& value) {
    // A prefix of i - 1 one-bits and a zero, then i bits m: (2^i - 2) + m.
    int width = 1;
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
    if (index < 0 || index >= GetEntryCount() || !IsOpen()) {
        return 0;
    }
    const Entry& entry = m_entries[static_cast<size_t>(index)];
    if (entry.size > capacity || entry.offset > m_nFileLength || !Seek(entry.offset)) {
        return 0;
    }
    m_pRead = m_readBuffer.data();
    m_nReadLeft = 0;
    m_bitByte = 0;
    m_nBitsLeft = 0;

    uint32_t pos = 0;
    while (pos < entry.size) {
        uint32_t remaining = entry.size - pos;
        uint32_t value = 0;
        ValueRead read = NextValue(remaining, value);
        if (read == ValueRead::kCorrupt) {
            return 0;
        }
        if (read == ValueRead::kEndOfFile) {
            break;
        }
        if (value <= 255) {
            out[pos++] = m_symbols[value];
            continue;
        }
        uint32_t length = 0;
        read = NextValue(remaining, length);
        if (read == ValueRead::kCorrupt) {
            return 0;
        }
        if (read == ValueRead::kEndOfFile) {
            break;
        }
        // A distance of 0 or one reaching before the output's start names
        // no byte already written: the entry is corrupt.
        uint32_t distance = value - 256;
        if (distance == 0 || distance > pos) {
            return 0;
        }
        uint64_t copy = std::min<uint64_t>(uint64_t{length} + 3, remaining);
        for (uint64_t k = 0; k < copy; ++k, ++pos) {
            out[pos] = out[pos - distance];
        }
    }
    return entry.size;
}
