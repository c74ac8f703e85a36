#include "storage/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarnel {

namespace {

// Reads are made in pieces of this size, so a limit far above the file's
// size costs no memory.
constexpr std::size_t kReadPiece = 64 * 1024;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileRead failure(FileReadStatus status, std::string reason) { return {status, {}, std::move(reason)}; }

FileRead openFailure(int error) {
    // ENOTDIR: a plain file stands where a folder of the path should be, so
    // there is no file at the path either.
    const bool missing = error == ENOENT || error == ENOTDIR;
    return failure(missing ? FileReadStatus::Missing : FileReadStatus::Unreadable, systemErrorText(error));
}

// Up to `most` bytes from the descriptor's position to its end; false (with
// errno) when a read fails.
bool readUpTo(int fd, std::size_t most, std::size_t expected, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    bytes.reserve(std::min(most, expected));
    while (bytes.size() < most) {
        const std::size_t piece = std::min(kReadPiece, most - bytes.size());
        const std::size_t at = bytes.size();
        bytes.resize(at + piece);
        const ssize_t got = ::read(fd, bytes.data() + at, piece);
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (got < 0) return false;
        bytes.resize(at + static_cast<std::size_t>(got));
        if (got == 0) break;
    }
    return true;
}

// Opens `path` as a regular file without ever waiting on it. The open
// itself must not block: without O_NONBLOCK a named pipe holds open() until
// a writer comes. Once the descriptor is known to be a regular file the
// flag is cleared again, so the reads below are ordinary ones.
FileRead readRegular(const std::string& path, std::size_t most, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return openFailure(errno);
    const Descriptor file(fd);

    struct stat status {};
    if (::fstat(fd, &status) != 0) return failure(FileReadStatus::Unreadable, systemErrorText(errno));
    if (const std::string special = notRegularFileReason(status.st_mode); !special.empty())
        return failure(FileReadStatus::NotRegularFile, special);
    const auto size = static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 0);
    const std::string tooLarge = "Is larger than " + std::to_string(limit) + " bytes";
    if (size > limit) return failure(FileReadStatus::TooLarge, tooLarge);

    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return failure(FileReadStatus::Unreadable, systemErrorText(errno));

    FileRead result;
    result.status = FileReadStatus::Read;
    if (!readUpTo(fd, most, size + 1, result.bytes)) return failure(FileReadStatus::Unreadable, systemErrorText(errno));
    // The file may have grown since fstat: what was read decides.
    if (result.bytes.size() > limit) return failure(FileReadStatus::TooLarge, tooLarge);
    return result;
}

}  // namespace

FileRead readFileSafely(const std::string& path, std::size_t limit) {
    // One byte past the limit tells a file that grew past it from one that
    // just fits.
    const std::size_t most = limit == SIZE_MAX ? limit : limit + 1;
    return readRegular(path, most, limit);
}

std::vector<std::uint8_t> readFileBytes(const std::string& path, std::size_t maxBytes) {
    FileRead result = readRegular(path, maxBytes, SIZE_MAX);
    return std::move(result.bytes);
}

std::string systemErrorText(int error) {
    return error != 0 ? std::string(std::strerror(error)) : std::string("Unknown error");
}

std::string notRegularFileReason(unsigned int mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return systemErrorText(EISDIR);
    if (S_ISFIFO(mode)) return "Is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "Is a device, not a file";
    if (S_ISSOCK(mode)) return "Is a socket, not a file";
    return "Is not a regular file";
}

}  // namespace quarnel
