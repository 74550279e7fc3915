#pragma once
// The RIFF files of the game (saves and scenarios): a file held in memory
// with the chunk primitives of the multimedia file layer, a RIFF layer that
// finds, reads and writes chunks by id inside one form, and one class per
// form type. Standard RIFF: "RIFF", little-endian size, form type, then
// chunks of an id, a size and the data, padded to an even length.
//
// A file opened for reading is read whole at Open and every chunk found in
// it lies inside its parent, so no read goes past the data. A file opened
// for writing is built in memory and replaces the file on disk only at
// Close, through a temporary file and a rename: a write that fails or is
// abandoned leaves the old file as it was.

#include <cstdint>
#include <string>
#include <vector>

// A chunk's place in the file: its id, data size, form or list type, the
// offset of its data (for a form or list, of its type) and its flags.
struct MmioChunkInfo {
    uint32_t id = 0;
    uint32_t size = 0;
    uint32_t type = 0;
    uint32_t dataOffset = 0;
    uint32_t flags = 0;
};

// Open flags.
inline constexpr uint32_t kMmioRead = 0x0000;
inline constexpr uint32_t kMmioReadWrite = 0x0002;
inline constexpr uint32_t kMmioCreate = 0x1000;
// Descend and create flags.
inline constexpr uint32_t kMmioFindChunk = 0x0010;
inline constexpr uint32_t kMmioFindRiff = 0x0020;
inline constexpr uint32_t kMmioFindList = 0x0040;
// Set on a chunk created for writing until it is ascended (its size is then
// written into its header).
inline constexpr uint32_t kMmioDirty = 0x0002;

// The largest file the readers take in: far above any scenario or save.
inline constexpr size_t kMmioMaxFileSize = 64u << 20;

constexpr uint32_t MakeFourCC(const char (&text)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}

class CMmioFile {
public:
    CMmioFile() = default;
    virtual ~CMmioFile() = default;
    CMmioFile(const CMmioFile&) = delete;
    CMmioFile& operator=(const CMmioFile&) = delete;

    // Fails (0) for an empty name or a file that cannot be read whole;
    // with kMmioCreate starts an empty file to be written at Close.
    [[nodiscard]] virtual int Open(const std::string& name, uint32_t flags);
    [[nodiscard]] int OpenForWrite(const std::string& name) {
        return Open(name, kMmioCreate | kMmioReadWrite);
    }
    // Ascends what is open and closes. A file being written is put in place
    // here: 1 only when it was written (or nothing was open).
    virtual int Close();
    // Forgets a file being written without touching the file on disk.
    void Abandon();
    bool IsOpen() const { return open_; }
    const std::string& Name() const { return name_; }

    // Bytes read or written; -1 when not open (or, for Write, not writable).
    int64_t Read(void* buffer, size_t n);
    int64_t Write(const void* buffer, size_t n);
    // origin: SEEK_SET, SEEK_CUR or SEEK_END. The new position, -1 when it
    // would lie outside the file.
    int64_t Seek(int64_t offset, int origin);

    // Writes a chunk header at the current position (with its type for a
    // form or list) and leaves the position at the chunk's data; 1 on
    // success.
    int CreateChunkInfo(MmioChunkInfo& block, uint32_t flags);
    virtual int CreateList(const char (&fourcc)[5]);
    virtual int CreateChunk(const char (&fourcc)[5]);
    // Reads the chunk header at the current position; with a find flag,
    // passes over chunks until one with the block's id (or form or list
    // type) is found. A chunk must lie wholly inside its parent (or the
    // file). On failure, with a parent, goes back to just after the
    // parent's type and returns 0.
    int Descend(MmioChunkInfo& block, const MmioChunkInfo* parent, uint32_t flags);
    // Leaves a chunk: a chunk being written gets its size and pad byte, a
    // chunk being read is passed over. 1 on success.
    int Ascend(MmioChunkInfo& block);

private:
    bool Fits(size_t offset, size_t n) const {
        return offset <= data_.size() && n <= data_.size() - offset;
    }
    uint32_t U32At(size_t offset) const;
    void PutU32At(size_t offset, uint32_t value);

    std::string name_;
    std::vector<uint8_t> data_;
    size_t pos_ = 0;
    bool open_ = false;
    bool writing_ = false;
};

class CRiffFile : public CMmioFile {
public:
    int Close() override;
    int CreateList(const char (&fourcc)[5]) override;
    int CreateChunk(const char (&fourcc)[5]) override;

    // Opens the file and descends into (or, when creating, starts) the RIFF
    // form of the given type; on failure the form block is zeroed, the file
    // closed and 0 returned.
    [[nodiscard]] int OpenForm(const std::string& name, uint32_t flags, uint32_t formType);
    // how: kMmioFindChunk or kMmioFindList. Searches from just after the
    // parent's (or the form's) type, so chunks are found wherever they stand.
    int FindChunk(uint32_t fourcc, uint32_t how, const MmioChunkInfo* parent);
    // The chunk's whole data into `out`: its size, -1 when it is missing.
    int64_t ReadChunk(uint32_t fourcc, const MmioChunkInfo* parent, std::vector<uint8_t>& out);
    // A new chunk with these bytes: bytes written, -1 when the chunk could
    // not be made.
    int64_t WriteChunk(const char (&fourcc)[5], const void* buffer, size_t n);
    int AscendForm() { return AscendBlock(form_); }
    int AscendList() { return AscendBlock(list_); }
    int AscendChunk() { return AscendBlock(chunk_); }

private:
    int AscendBlock(MmioChunkInfo& block);

    MmioChunkInfo form_;
    MmioChunkInfo list_;
    MmioChunkInfo chunk_;
};

// A saved game: form "QVSV".
class CSaveFile : public CRiffFile {
public:
    [[nodiscard]] int Open(const std::string& path, uint32_t flags) override {
        return OpenForm(path, flags, MakeFourCC("QVSV"));
    }
};

// A scenario or tutorial: form "QVSC".
class CScenarioFile : public CRiffFile {
public:
    [[nodiscard]] int Open(const std::string& path, uint32_t flags) override {
        return OpenForm(path, flags, MakeFourCC("QVSC"));
    }
};
