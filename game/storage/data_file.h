#pragma once
// The game's own data files: a thin file class with an opening-mode word and
// big-endian reads.

#include <cstdint>
#include <string>

class CDataFile {
public:
    // Opening flags: value 1 read only, 2 read and write (exclusive), 4 create
    // (added to the mode; empties an existing file).
    enum : uint32_t {
        kOpenRead = 1,
        kOpenReadWrite = 2,
        kOpenCreate = 4,
    };

    CDataFile() = default;
    virtual ~CDataFile();
    CDataFile(const CDataFile&) = delete;
    CDataFile& operator=(const CDataFile&) = delete;

    // 1 when the file was opened; 0 for a null path or when it cannot be
    // opened. A file still open is closed first.
    [[nodiscard]] virtual int Open(const char* path, uint32_t flags);
    virtual void Close();
    bool IsOpen() const { return file_ >= 0; }

    // The bytes read (fewer at the end of the file, 0 on failure).
    uint32_t Read(void* buffer, uint32_t n);
    // The bytes written (fewer on failure).
    uint32_t Write(const void* buffer, uint32_t n);
    // Four bytes, byte-swapped when bigEndian is non-zero; bytes beyond the
    // end of the file read as 0.
    uint32_t ReadU32(int bigEndian);
    uint32_t ReadAt(uint64_t position, void* buffer, uint32_t n);
    uint32_t ReadU32At(uint64_t position, int bigEndian);
    // Seeks from the start; false when closed or the seek fails.
    bool Seek(uint64_t position);
    // Size of the open file in bytes; 0 when closed.
    uint64_t GetLength() const;

    void SetFileName(const char* text) { fileName_ = text ? text : ""; }
    const std::string& GetFileName() const { return fileName_; }

protected:
    int file_ = -1;
    std::string fileName_;
};
