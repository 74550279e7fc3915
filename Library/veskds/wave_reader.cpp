/*
 * Reads RIFF WAVE data from a descriptor it opens or from an image the caller owns. Both ways of
 * opening set the source and its size and then run Parse, which checks the chunk layout and
 * records the format and where the sample data lies. All bytes come through ReadAt, which checks
 * the range against the size first. Two separate positions are kept, one inside the sample data
 * for Read and Seek and one over the whole file for ReadFile and RewindFile, so neither kind of
 * reading disturbs the other. A failed open leaves the reader closed.
 */
#include "Library/veskds/wave_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/diagnostics.h"
#include "platform/file_lookup.h"

namespace veskds {
namespace {

// Little-endian whatever the host's byte order: the bytes 44 AC (hex) give 0xAC44, which is 44100.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t U32(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift, as a top byte of 0x80 or more shifted by
    // 24 would not fit a signed int.
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The result is false in every case, so a caller can report and fail in one return statement.
bool Refuse(const std::string& why) {
    platform::ReportWarning("wave", why);
    return false;
}

// The file the code page 950 name stands for, opened; -1 with the reason in
// `error`.
int OpenByName(const char* name, std::string& error) {
    const std::optional<std::filesystem::path> found = platform::FindDataFile(name, &error);
    if (!found) {
        return -1;
    }
    const int file = open(found->c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        error = found->string() + ": " + std::strerror(errno);
    }
    return file;
}

}  // namespace

CWaveReader::~CWaveReader() {
    Close();
}

bool CWaveReader::Open(const char* name) {
    Close();
    if (name == nullptr || name[0] == '\0') {
        return false;
    }
    std::string error;
    file_ = OpenByName(name, error);
    if (file_ < 0) {
        return Refuse(std::string("cannot open ") + name + ": " + error);
    }
    const off_t end = lseek(file_, 0, SEEK_END);
    // Sizes and positions are kept as int, so INT_MAX bytes is the largest file taken. A negative
    // end means that the descriptor cannot seek.
    if (end < 0 || end > INT_MAX) {
        Close();
        return Refuse(std::string(name) + ": no size, or over 2 GiB");
    }
    // Must be set before Parse, because ReadAt refuses whatever lies beyond it. It also makes
    // IsOpen true, so a failed Parse has to be followed by Close.
    fileSize_ = static_cast<int>(end);
    if (!Parse()) {
        Close();
        return false;
    }
    name_ = name;
    return true;
}

bool CWaveReader::OpenMemory(const void* image, size_t size) {
    Close();
    if (image == nullptr || size > INT_MAX) {
        return false;
    }
    // The image is borrowed, not copied, and Close only forgets the pointer.
    image_ = static_cast<const uint8_t*>(image);
    fileSize_ = static_cast<int>(size);
    if (!Parse()) {
        Close();
        return false;
    }
    return true;
}

bool CWaveReader::ReadAt(int64_t offset, void* buffer, size_t size) const {
    // The size is compared with what remains after the offset, so no sum can overflow. A closed
    // reader has size -1, which makes even offset 0 fail here.
    if (offset < 0 || offset > fileSize_ || static_cast<int64_t>(size) > fileSize_ - offset) {
        return false;
    }
    if (image_ != nullptr) {
        std::memcpy(buffer, image_ + offset, size);
        return true;
    }
    // pread leaves the descriptor's own position alone, so the two read positions stay
    // independent. A short read counts as a failure.
    return pread(file_, buffer, size, offset) == static_cast<ssize_t>(size);
}

bool CWaveReader::Parse() {
    uint8_t riff[12];
    if (!ReadAt(0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return Refuse("no RIFF chunk of form WAVE");
    }
    // The RIFF size leaves out the 8 bytes of id and size before it: a size of 36 ends at byte 44.
    // The sum is 64-bit because a 32-bit one could wrap for a huge size. Bytes after this end are
    // not searched for chunks, though ReadFile still returns them.
    const int64_t riffEnd = 8 + int64_t{U32(riff + 4)};
    if (riffEnd > fileSize_) {
        return Refuse("RIFF size " + std::to_string(U32(riff + 4)) + " beyond the file's " +
                      std::to_string(fileSize_) + " bytes");
    }
    // Walks the chunks inside the RIFF chunk to the one with this id.
    auto find = [&](const char* id, int64_t& start, uint32_t& size) {
        // Each search starts again at byte 12, just after the form type, so the two chunks may
        // come in either order and the first with a given id wins. Fewer than 8 bytes left cannot
        // hold a header and end the walk.
        for (int64_t at = 12; at + 8 <= riffEnd;) {
            uint8_t header[8];
            if (!ReadAt(at, header, sizeof header)) {
                return false;
            }
            size = U32(header + 4);
            start = at + 8;
            if (start + size > riffEnd) {
                return Refuse(std::string(reinterpret_cast<const char*>(header), 4) + " chunk of " +
                              std::to_string(size) + " bytes leaves the RIFF chunk");
            }
            if (std::memcmp(header, id, 4) == 0) {
                return true;
            }
            // Chunks are padded to an even length and the pad byte is not in the size: 5 bytes
            // starting at 20 put the next header at 26.
            at = start + size + (size & 1);
        }
        return Refuse(std::string("no \"") + id + "\" chunk");
    };
    int64_t fmtStart = 0;
    uint32_t fmtSize = 0;
    if (!find("fmt ", fmtStart, fmtSize)) {
        return false;
    }
    if (fmtSize < 16) {
        return Refuse("\"fmt \" chunk of " + std::to_string(fmtSize) + " bytes, under 16");
    }
    // Zero-filled because a chunk of 16 or 17 bytes supplies only the first 16.
    uint8_t fmt[18] = {};
    if (!ReadAt(fmtStart, fmt, fmtSize >= 18 ? 18 : 16)) {
        return false;
    }
    WaveFormat format;
    format.formatTag = U16(fmt);
    format.channels = U16(fmt + 2);
    format.samplesPerSec = U32(fmt + 4);
    format.avgBytesPerSec = U32(fmt + 8);
    format.blockAlign = U16(fmt + 12);
    format.bitsPerSample = U16(fmt + 14);
    // The extra size and bytes exist only where the chunk holds them; PCM
    // has none.
    if (format.formatTag != 1 && fmtSize >= 18) {
        format.extraSize = U16(fmt + 16);
        // The subtraction cannot wrap, as the size is at least 18 here. A 20-byte chunk leaves
        // room for at most 2 extra bytes.
        if (format.extraSize > fmtSize - 18) {
            return Refuse("extra size " + std::to_string(format.extraSize) +
                          " beyond the \"fmt \" chunk");
        }
    }
    // The record has the 18-byte form even when the chunk held only 16; the size field is written
    // from the checked value, so it is 0 for PCM.
    std::vector<uint8_t> record(18 + size_t{format.extraSize});
    std::memcpy(record.data(), fmt, 16);
    record[16] = static_cast<uint8_t>(format.extraSize);
    record[17] = static_cast<uint8_t>(format.extraSize >> 8);
    if (format.extraSize != 0 && !ReadAt(fmtStart + 18, record.data() + 18, format.extraSize)) {
        return false;
    }
    int64_t dataStart = 0;
    uint32_t dataSize = 0;
    if (!find("data", dataStart, dataSize)) {
        return false;
    }
    if (dataSize == 0) {
        return Refuse("empty \"data\" chunk");
    }
    // Stored only once both chunks have passed. The int casts lose nothing, since the data chunk
    // ends within a file size that is itself an int.
    format_ = format;
    formatRecord_ = std::move(record);
    dataStart_ = static_cast<int>(dataStart);
    dataSize_ = static_cast<int>(dataSize);
    readPosition_ = 0;
    filePosition_ = 0;
    return true;
}

int CWaveReader::Read(void* buffer, int count) {
    if (!IsOpen()) {
        return -1;
    }
    // The call after the end starts over. With 100 data bytes, calls for 60 return 60, 40 and then
    // 60 from the start.
    if (readPosition_ >= dataSize_) {
        readPosition_ = 0;
    }
    const int n = count < 0 ? 0 : std::min(count, dataSize_ - readPosition_);
    // A failed read returns 0 and leaves the position where it was, so the same bytes can be asked
    // for again.
    if (n > 0 && !ReadAt(int64_t{dataStart_} + readPosition_, buffer, static_cast<size_t>(n))) {
        return 0;
    }
    readPosition_ += n;
    return n;
}

int CWaveReader::Seek(int offset, int origin) {
    if (!IsOpen()) {
        return -1;
    }
    int64_t base = 0;
    if (origin == 1) {
        base = readPosition_;
    } else if (origin == 2) {
        base = dataSize_;
        // Origin 2 counts backwards, so a positive offset moves towards the start: 10 with 100
        // data bytes lands on 90.
        offset = -offset;
    } else if (origin != 0) {
        return -1;
    }
    const int64_t target = base + offset;
    // The end itself is a valid target, but the next Read from there begins at the start of the
    // data. A refused move leaves the position unchanged.
    if (target < 0 || target > dataSize_) {
        return -1;
    }
    readPosition_ = static_cast<int>(target);
    return readPosition_;
}

void CWaveReader::RewindFile() {
    filePosition_ = 0;
}

int CWaveReader::ReadFile(void* buffer, int count) {
    if (!IsOpen()) {
        return -1;
    }
    // Unlike Read, this does not start over: at the end it returns 0 until RewindFile is called.
    const int n = count < 0 ? 0 : std::min(count, fileSize_ - filePosition_);
    if (n > 0 && !ReadAt(filePosition_, buffer, static_cast<size_t>(n))) {
        return 0;
    }
    filePosition_ += n;
    return n;
}

bool CWaveReader::Close() {
    bool clean = true;
    if (file_ >= 0) {
        clean = close(file_) == 0;
    }
    // Runs even when close reports an error, so the descriptor is dropped and cannot be closed a
    // second time.
    Reset();
    return clean;
}

// Only forgets state and releases no descriptor, so Close must close the file first. The size of
// -1 is what marks the reader as closed.
void CWaveReader::Reset() {
    name_.clear();
    file_ = -1;
    image_ = nullptr;
    readPosition_ = -1;
    dataStart_ = -1;
    dataSize_ = 0;
    format_ = WaveFormat{};
    formatRecord_.clear();
    fileSize_ = -1;
    filePosition_ = 0;
}

}  // namespace veskds
