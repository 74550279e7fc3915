#pragma once
// A RIFF WAVE reader over a file or a memory image: finds the "fmt " and
// "data" chunks and reads the sample data. Every chunk must lie inside the
// file or image; anything else is refused at open, before any allocation of
// the data, with the reason on the diagnostics channel ("wave").

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace veskds {

// The 18-byte WAVE format record (the extra bytes follow it in the reader's
// copy).
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

class CWaveReader {
public:
    CWaveReader() = default;
    ~CWaveReader();
    CWaveReader(const CWaveReader&) = delete;
    CWaveReader& operator=(const CWaveReader&) = delete;

    // Opens and checks a WAVE file; a name of the game's style is looked up
    // ignoring case. Closes what was open first.
    bool Open(const char* name);
    // The same over a caller's image, which must outlive the reader's use.
    bool OpenMemory(const void* image, size_t size);
    // Frees the format and closes the file; true when it closed cleanly or
    // nothing was open.
    bool Close();
    bool IsOpen() const { return fileSize_ >= 0; }

    // Reads from the data chunk at the read position (from its start again
    // once the end was reached): the count read, -1 when not open.
    int Read(void* buffer, int count);
    // Moves inside the data chunk: origin 0 from its start, 1 from the read
    // position, 2 back from its end. The new offset, or -1 outside the chunk.
    int Seek(int offset, int origin);

    // The file as a whole, header included: back to its first byte, then
    // reads on to its end (the count read; -1 when not open).
    void RewindFile();
    int ReadFile(void* buffer, int count);

    const WaveFormat& Format() const { return format_; }
    // The format record: 18 bytes and the extra bytes.
    const std::vector<uint8_t>& FormatRecord() const { return formatRecord_; }
    int DataSize() const { return dataSize_; }
    int DataStart() const { return dataStart_; }
    int FileSize() const { return fileSize_; }
    const std::string& Name() const { return name_; }

private:
    bool Parse();
    bool ReadAt(int64_t offset, void* buffer, size_t size) const;
    void Reset();

    std::string name_;
    int file_ = -1;
    const uint8_t* image_ = nullptr;
    int readPosition_ = -1;
    int dataStart_ = -1;
    int dataSize_ = 0;
    WaveFormat format_;
    std::vector<uint8_t> formatRecord_;
    int fileSize_ = -1;
    int filePosition_ = 0;
};

}  // namespace veskds
