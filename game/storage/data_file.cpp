/*
 * Wraps one POSIX file descriptor, with file_ at -1 meaning closed. Open takes the descriptor, and
 * a lock for writing, before the object changes to open; Read and Write then loop until the whole
 * count is done or the system stops them. The ...At methods seek first and so move the same file
 * position that plain Read and Write use.
 */
#include "game/storage/data_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

CDataFile::~CDataFile() {
    // Named with its class because virtual dispatch no longer reaches a derived Close from here.
    CDataFile::Close();
}

int CDataFile::Open(const char* path, uint32_t flags) {
    if (path == nullptr) {
        return 0;
    }
    // This call is virtual, so a derived class also drops what it kept of the previous file. A
    // null path returns earlier and leaves an open file open.
    Close();
    int mode = (flags & kOpenReadWrite) ? O_RDWR : O_RDONLY;
    if (flags & kOpenCreate) {
        mode |= O_CREAT;
    }
    // O_CLOEXEC keeps the descriptor out of programs started later, where an inherited copy would
    // go on holding the lock.
    int fd = ::open(path, mode | O_CLOEXEC, 0644);
    if (fd < 0) {
        return 0;
    }
    // Read-write files are held exclusively: a second writer is refused
    // instead of interleaving its writes. A created file is emptied only once
    // it is held, so a refused writer leaves the holder's bytes alone.
    if ((flags & kOpenReadWrite) && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return 0;
    }
    if ((flags & kOpenCreate) && (flags & kOpenReadWrite) && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return 0;
    }
    // Stored only once every step has succeeded, so a failed open leaves the object closed.
    file_ = fd;
    fileName_ = path;
    return 1;
}

void CDataFile::Close() {
    if (file_ >= 0) {
        ::close(file_);
        file_ = -1;
    }
}

uint32_t CDataFile::Read(void* buffer, uint32_t n) {
    if (file_ < 0) {
        return 0;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < n) {
        ssize_t got = ::read(file_, out + done, n - done);
        // An interrupted call transferred nothing and is simply repeated; 0 or another error ends
        // the loop with the count so far.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<uint32_t>(got);
    }
    return done;
}

uint32_t CDataFile::Write(const void* buffer, uint32_t n) {
    if (file_ < 0) {
        return 0;
    }
    const auto* in = static_cast<const uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < n) {
        ssize_t put = ::write(file_, in + done, n - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            break;
        }
        done += static_cast<uint32_t>(put);
    }
    return done;
}

uint32_t CDataFile::ReadU32(int bigEndian) {
    // Zeroed first, so a short read leaves the missing bytes 0. The bytes 00 00 01 14 give 276
    // when bigEndian is set.
    uint8_t b[4] = {0, 0, 0, 0};
    Read(b, 4);
    if (bigEndian) {
        return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
    }
    return uint32_t{b[3]} << 24 | uint32_t{b[2]} << 16 | uint32_t{b[1]} << 8 | b[0];
}

bool CDataFile::Seek(uint64_t position) {
    if (file_ < 0) {
        return false;
    }
    return ::lseek(file_, static_cast<off_t>(position), SEEK_SET) >= 0;
}

uint32_t CDataFile::ReadAt(uint64_t position, void* buffer, uint32_t n) {
    if (!Seek(position)) {
        return 0;
    }
    return Read(buffer, n);
}

uint32_t CDataFile::ReadU32At(uint64_t position, int bigEndian) {
    // A failed seek gives 0, which the caller cannot tell from a stored 0.
    if (!Seek(position)) {
        return 0;
    }
    return ReadU32(bigEndian);
}

uint64_t CDataFile::GetLength() const {
    struct stat st {};
    if (file_ < 0 || ::fstat(file_, &st) != 0) {
        return 0;
    }
    return static_cast<uint64_t>(st.st_size);
}
