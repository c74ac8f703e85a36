#include "storage/safe_file_write.h"

#include "storage/file_bytes.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quarnel {

namespace {

// More links than this in a row are taken as a loop, as the system does.
constexpr int kMostLinks = 40;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

WriteOutcome failedWith(int error) { return {false, systemErrorText(error)}; }

// The errno of a failed step; a writer that failed without one (a test's)
// still gets a reason.
WriteOutcome failedStep() {
    if (errno != 0) return failedWith(errno);
    return {false, "The data could not be written"};
}

std::string folderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// What a write to `path` replaces: `path` itself, or the file its chain of
// links ends at, which may not exist yet. False, with errno, when the chain
// cannot be followed.
bool followLinks(std::string& path) {
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT || errno == ENOTDIR;
        if (!S_ISLNK(status.st_mode)) return true;
        std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 0) + 256, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return false;
        target.resize(static_cast<std::size_t>(length));
        path = !target.empty() && target.front() == '/' ? target : folderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return false;
}

// The process's file creation mask, read without changing it: umask() can
// only be read by setting it, which another thread creating a file at that
// moment would see.
mode_t creationMask() {
    if (FileHandle status{std::fopen("/proc/self/status", "re")}) {
        char line[256];
        unsigned int mask = 0;
        while (std::fgets(line, sizeof line, status.get()))
            if (std::sscanf(line, "Umask: %o", &mask) == 1) return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// A new file gets what an ordinary create would give it; a replaced one
// keeps its mode and, as far as the system lets this process, its owner.
bool takeOverPermissions(int fd, const struct stat* old) {
    if (!old) return ::fchmod(fd, 0666 & ~creationMask()) == 0;
    // Changing the owner may clear the set-id bits, so the mode comes after.
    if (::fchown(fd, old->st_uid, old->st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    return ::fchmod(fd, old->st_mode & 07777) == 0;
}

// Makes the rename itself durable. Some file systems cannot sync a folder;
// the file is already in place then, so that is no failure of the write.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

std::string makeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) return {};
    return "The folder " + folder + " could not be created: " + systemErrorText(error.value());
}

// The temporary file from its creation to its rename: removed unless the
// rename took it.
class Temporary {
public:
    explicit Temporary(std::string name) : name_(std::move(name)) {}
    ~Temporary() {
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    const std::string& name() const { return name_; }
    void renamed() { name_.clear(); }

private:
    std::string name_;
};

WriteOutcome writeTemporary(std::FILE* file, std::span<const std::uint8_t> bytes, const ReplaceOptions& options) {
    errno = 0;
    if (!options.write(file, bytes)) return failedStep();
    // Whatever a writer left buffered reaches the file now: a full disk
    // shows here at the latest.
    errno = 0;
    if (std::fflush(file) != 0) return failedStep();
    if (options.reached) options.reached(WriteStep::SyncFile);
    if (::fsync(::fileno(file)) != 0) return failedWith(errno);
    return {true, {}};
}

}  // namespace

bool writeAllBytes(std::FILE* file, std::span<const std::uint8_t> bytes) {
    // Straight to the descriptor: the stream would stop at the first short
    // or interrupted write.
    if (std::fflush(file) != 0) return false;
    const int fd = ::fileno(file);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string replacementPath(const std::string& path) { return path + ".new-"; }

WriteOutcome replaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                               const ReplaceOptions& options) {
    std::string target = path;
    if (!followLinks(target)) return failedWith(errno);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT && errno != ENOTDIR) return failedWith(errno);
    if (exists) {
        if (const std::string special = notRegularFileReason(old.st_mode); !special.empty())
            return {false, special};
    }

    const std::string folder = folderOf(target);
    if (options.createFolder && !exists) {
        if (const std::string problem = makeFolder(folder); !problem.empty()) return {false, problem};
    }

    if (options.reached) options.reached(WriteStep::CreateTemporary);
    std::string name = replacementPath(target) + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return failedWith(errno);
    Temporary temporary(name);
    FileHandle file(::fdopen(fd, "wb"));
    if (!file) {
        const int error = errno;
        ::close(fd);
        return failedWith(error);
    }
    if (!takeOverPermissions(fd, exists ? &old : nullptr)) return failedWith(errno);

    if (options.reached) options.reached(WriteStep::WriteContent);
    if (WriteOutcome outcome = writeTemporary(file.get(), bytes, options); !outcome.written) return outcome;
    errno = 0;
    if (std::fclose(file.release()) != 0) return failedStep();

    if (options.reached) options.reached(WriteStep::Rename);
    if (::rename(temporary.name().c_str(), target.c_str()) != 0) return failedWith(errno);
    temporary.renamed();

    if (options.reached) options.reached(WriteStep::SyncFolder);
    syncFolder(folder);
    return {true, {}};
}

WriteOutcome replaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                               const WriteBytes& write) {
    ReplaceOptions options;
    options.write = write;
    return replaceFileSafely(path, bytes, options);
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace quarnel
