/*
 * Holds a RIFF file as one block of bytes and moves a cursor through its chunks. Opening fills the
 * bytes from disk or starts them empty; while writing they grow in memory, and closing hands them
 * to the atomic writer. A new chunk starts with a size of zero, its data follows, and leaving it
 * measures the distance to the cursor and fills the size in. So written chunks must be left
 * innermost first, with the cursor at their end. The RIFF layer remembers one form, one list and
 * one chunk, and an id of zero means that none is open.
 */
#include "game/world/files/riff_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/diagnostics.h"

namespace {

constexpr uint32_t kRiffId = MakeFourCC("RIFF");
constexpr uint32_t kListId = MakeFourCC("LIST");
constexpr size_t kHeaderSize = 8;

bool ReadWholeFile(const std::string& name, std::vector<uint8_t>& data) {
    std::ifstream in(name, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    // The stream was opened at its end, so tellg gives the length, or -1 on failure, which the
    // next test refuses before the cast to an unsigned size.
    std::streamoff length = in.tellg();
    if (length < 0 || static_cast<uint64_t>(length) > kMmioMaxFileSize) {
        return false;
    }
    data.resize(static_cast<size_t>(length));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(data.data()), length));
}

}  // namespace

// Little-endian on any machine: the bytes 52 49 46 46 (hex) give 0x46464952, which is kRiffId. The
// offset is not checked here; the caller makes sure that four bytes stand there.
uint32_t CMmioFile::U32At(size_t offset) const {
    return static_cast<uint32_t>(data_[offset]) | static_cast<uint32_t>(data_[offset + 1]) << 8 |
           static_cast<uint32_t>(data_[offset + 2]) << 16 |
           static_cast<uint32_t>(data_[offset + 3]) << 24;
}

void CMmioFile::PutU32At(size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        data_[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
}

int CMmioFile::Open(const std::string& name, uint32_t flags) {
    Abandon();
    if (name.empty()) {
        return 0;
    }
    if ((flags & kMmioCreate) != 0) {
        // Creating does not touch the disk; the name is only kept for Close.
        writing_ = true;
    } else if (!ReadWholeFile(name, data_)) {
        data_.clear();
        return 0;
    }
    name_ = name;
    pos_ = 0;
    open_ = true;
    return 1;
}

int CMmioFile::Close() {
    if (!open_) {
        return 1;
    }
    bool written = true;
    if (writing_) {
        std::string error;
        std::string_view bytes(reinterpret_cast<const char*>(data_.data()), data_.size());
        written = platform::WriteFileAtomically(name_, bytes, &error);
        if (!written) {
            platform::ReportError("riff", error);
        }
    }
    // The bytes are dropped even when the write failed, so Close cannot be tried again: a second
    // call finds nothing open and returns 1.
    Abandon();
    return written ? 1 : 0;
}

void CMmioFile::Abandon() {
    name_.clear();
    data_.clear();
    data_.shrink_to_fit();
    pos_ = 0;
    open_ = false;
    writing_ = false;
}

int64_t CMmioFile::Read(void* buffer, size_t n) {
    if (!open_) {
        return -1;
    }
    // Near the end the read is cut short rather than refused. The subtraction needs the cursor at
    // or before the end, or it would wrap to a huge count.
    size_t count = std::min(n, data_.size() - pos_);
    if (count > 0) {
        std::memcpy(buffer, data_.data() + pos_, count);
    }
    pos_ += count;
    return static_cast<int64_t>(count);
}

int64_t CMmioFile::Write(const void* buffer, size_t n) {
    // Comparing n with the room left avoids an overflow in pos_ + n. The limit also keeps sizes
    // and offsets within 32 bits and the file small enough for ReadWholeFile.
    if (!open_ || !writing_ || n > kMmioMaxFileSize - pos_) {
        return -1;
    }
    if (pos_ + n > data_.size()) {
        data_.resize(pos_ + n);
    }
    if (n > 0) {
        std::memcpy(data_.data() + pos_, buffer, n);
    }
    pos_ += n;
    return static_cast<int64_t>(n);
}

int64_t CMmioFile::Seek(int64_t offset, int origin) {
    if (!open_) {
        return -1;
    }
    int64_t base = 0;
    if (origin == SEEK_CUR) {
        base = static_cast<int64_t>(pos_);
    } else if (origin == SEEK_END) {
        base = static_cast<int64_t>(data_.size());
    } else if (origin != SEEK_SET) {
        return -1;
    }
    int64_t target = base + offset;
    // The end itself is a valid position, where the next write appends. A refused seek leaves the
    // cursor where it was.
    if (target < 0 || target > static_cast<int64_t>(data_.size())) {
        return -1;
    }
    pos_ = static_cast<size_t>(target);
    return target;
}

int CMmioFile::CreateChunkInfo(MmioChunkInfo& block, uint32_t flags) {
    if (!open_ || !writing_) {
        return 0;
    }
    bool group = (flags & (kMmioFindRiff | kMmioFindList)) != 0;
    if (group) {
        block.id = (flags & kMmioFindRiff) != 0 ? kRiffId : kListId;
    }
    // Bytes 4 to 7, the size, stay zero until Ascend fills them in.
    uint8_t header[12] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(block.id >> (8 * i));
        header[8 + i] = static_cast<uint8_t>(block.type >> (8 * i));
    }
    size_t headerSize = group ? 12 : kHeaderSize;
    if (Write(header, headerSize) < 0) {
        return 0;
    }
    block.size = group ? 4 : 0;
    // A group's data begins at its type, which counts in its size. For a form at the start of the
    // file the cursor is now at 12 and dataOffset is 8, so Ascend finds the size field at 8 - 4 =
    // 4.
    block.dataOffset = static_cast<uint32_t>(pos_ - (group ? 4 : 0));
    block.flags = kMmioDirty;
    return 1;
}

int CMmioFile::CreateList(const char (&fourcc)[5]) {
    MmioChunkInfo block;
    block.type = MakeFourCC(fourcc);
    return CreateChunkInfo(block, kMmioFindList);
}

int CMmioFile::CreateChunk(const char (&fourcc)[5]) {
    MmioChunkInfo block;
    block.id = MakeFourCC(fourcc);
    return CreateChunkInfo(block, 0);
}

int CMmioFile::Descend(MmioChunkInfo& block, const MmioChunkInfo* parent, uint32_t flags) {
    if (!open_) {
        return 0;
    }
    size_t end = data_.size();
    if (parent != nullptr) {
        end = std::min(end, static_cast<size_t>(parent->dataOffset) + parent->size);
    }
    uint32_t wantId = block.id;
    uint32_t wantType = block.type;
    size_t at = pos_;
    // The search stays on one level: a list that does not match is stepped over with all it holds.
    // Testing at <= end first keeps the subtraction from wrapping when the cursor already stands
    // past the parent.
    while (at <= end && end - at >= kHeaderSize) {
        uint32_t id = U32At(at);
        uint32_t size = U32At(at + 4);
        size_t dataOffset = at + kHeaderSize;
        if (size > end - dataOffset) {
            break;  // a chunk that would reach past its parent ends the search
        }
        bool group = id == kRiffId || id == kListId;
        uint32_t type = group && size >= 4 ? U32At(dataOffset) : 0;
        // Without a find flag the chunk at the cursor is taken, whatever its id.
        bool found = true;
        if ((flags & kMmioFindChunk) != 0) {
            found = id == wantId;
        } else if ((flags & kMmioFindRiff) != 0) {
            found = id == kRiffId && size >= 4 && type == wantType;
        } else if ((flags & kMmioFindList) != 0) {
            found = id == kListId && size >= 4 && type == wantType;
        }
        if (found) {
            block = MmioChunkInfo{id, size, type, static_cast<uint32_t>(dataOffset), 0};
            pos_ = dataOffset + (group ? 4 : 0);
            return 1;
        }
        if (flags == 0) {
            break;
        }
        // The pad byte is not part of the size: data of 5 bytes at offset 20 ends at 25, and the
        // next header stands at 26.
        size_t next = dataOffset + size + (size & 1u);
        if (next > end) {
            break;
        }
        at = next;
    }
    if (parent != nullptr) {
        pos_ = std::min(static_cast<size_t>(parent->dataOffset) + 4, data_.size());
    }
    return 0;
}

int CMmioFile::Ascend(MmioChunkInfo& block) {
    if (!open_) {
        return 0;
    }
    if ((block.flags & kMmioDirty) != 0) {
        // A dataOffset below 4 leaves no room for a size field before the data, as in a block that
        // was never created.
        if (!writing_ || block.dataOffset < 4 || pos_ < block.dataOffset) {
            return 0;
        }
        // The size runs to the cursor, not to the end of the bytes. With a form header at 0 to 11,
        // a chunk header at 12 to 19 and 5 data bytes, the cursor is at 25 and the chunk's size is
        // 5. The pad byte moves the cursor to 26, so the form then gets 26 - 8 = 18.
        size_t size = pos_ - block.dataOffset;
        PutU32At(block.dataOffset - 4, static_cast<uint32_t>(size));
        block.size = static_cast<uint32_t>(size);
        block.flags &= ~kMmioDirty;
        if ((size & 1u) != 0) {
            const uint8_t pad = 0;
            if (Write(&pad, 1) < 0) {
                return 0;
            }
        }
        return 1;
    }
    size_t next = static_cast<size_t>(block.dataOffset) + block.size + (block.size & 1u);
    // The last chunk of a file may lack its pad byte, so the step is held to the end.
    pos_ = std::min(next, data_.size());
    return 1;
}

int CRiffFile::OpenForm(const std::string& name, uint32_t flags, uint32_t formType) {
    form_ = list_ = chunk_ = MmioChunkInfo{};
    // The call names the base class because the derived classes override Open to call OpenForm; a
    // plain call would come back here.
    if (CMmioFile::Open(name, flags) == 0) {
        return 0;
    }
    form_.type = formType;
    int ok = (flags & kMmioCreate) != 0 ? CreateChunkInfo(form_, kMmioFindRiff)
                                        : Descend(form_, nullptr, kMmioFindRiff);
    if (ok == 0) {
        form_ = MmioChunkInfo{};
        Abandon();
        return 0;
    }
    return 1;
}

int CRiffFile::AscendBlock(MmioChunkInfo& block) {
    if (block.id == 0) {
        return 0;
    }
    int ok = Ascend(block);
    // Cleared even on failure, so that a block is never ascended twice.
    block = MmioChunkInfo{};
    return ok;
}

int CRiffFile::Close() {
    bool sized = true;
    // Innermost first, because the list and form sizes must take in the chunk's data and pad byte.
    // If a block cannot be sized, the whole file is abandoned instead of being put in place.
    for (MmioChunkInfo* block : {&chunk_, &list_, &form_}) {
        if (block->id != 0 && AscendBlock(*block) == 0) {
            sized = false;
        }
    }
    if (!sized) {
        Abandon();
        return 0;
    }
    return CMmioFile::Close();
}

int CRiffFile::CreateList(const char (&fourcc)[5]) {
    AscendList();
    list_.type = MakeFourCC(fourcc);
    return CreateChunkInfo(list_, kMmioFindList);
}

int CRiffFile::CreateChunk(const char (&fourcc)[5]) {
    // A 0 here only means that no chunk was open, so the result is not looked at.
    AscendChunk();
    chunk_.id = MakeFourCC(fourcc);
    return CreateChunkInfo(chunk_, 0);
}

int CRiffFile::FindChunk(uint32_t fourcc, uint32_t how, const MmioChunkInfo* parent) {
    if (how != kMmioFindChunk && how != kMmioFindList) {
        return 0;
    }
    const MmioChunkInfo& within = parent != nullptr ? *parent : form_;
    // Each search starts again behind the parent's type, so earlier reads do not matter.
    if (Seek(static_cast<int64_t>(within.dataOffset) + 4, SEEK_SET) < 0) {
        return 0;
    }
    MmioChunkInfo& block = how == kMmioFindChunk ? chunk_ : list_;
    block = MmioChunkInfo{};
    if (how == kMmioFindChunk) {
        block.id = fourcc;
    } else {
        block.type = fourcc;
    }
    if (Descend(block, &within, how) == 0) {
        // The block already holds the wanted id or type; left like that, a missing chunk would
        // look open to Close.
        block = MmioChunkInfo{};
        return 0;
    }
    return 1;
}

int64_t CRiffFile::ReadChunk(uint32_t fourcc, const MmioChunkInfo* parent,
                             std::vector<uint8_t>& out) {
    if (FindChunk(fourcc, kMmioFindChunk, parent) == 0) {
        return -1;
    }
    // Descend has checked this size against the parent and the file, so a bad size field cannot
    // ask for more than the file holds.
    out.resize(chunk_.size);
    int64_t n = Read(out.data(), out.size());
    chunk_ = MmioChunkInfo{};
    return n;
}

int64_t CRiffFile::WriteChunk(const char (&fourcc)[5], const void* buffer, size_t n) {
    if (CreateChunk(fourcc) == 0) {
        return -1;
    }
    // A refused write still has its chunk ascended, with size 0, and the -1 is returned
    // afterwards.
    int64_t written = Write(buffer, n);
    if (AscendChunk() == 0) {
        return -1;
    }
    return written;
}
