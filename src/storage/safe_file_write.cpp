#include "storage/safe_file_write.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace quarnel {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string reasonFor(int error) {
    return error != 0 ? std::string(std::strerror(error)) : std::string("the data could not be written");
}

WriteOutcome failed(const std::string& temporary, std::string reason) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return {false, std::move(reason)};
}

}  // namespace

bool writeAllBytes(std::FILE* file, std::span<const std::uint8_t> bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

std::string replacementPath(const std::string& path) { return path + ".new"; }

WriteOutcome replaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                               const WriteBytes& write) {
    const std::filesystem::path target(path);
    std::error_code error;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    // A failure to create the folder shows as the failure to open below.

    // A temporary file left behind by a killed run is simply overwritten.
    const std::string temporary = replacementPath(path);
    errno = 0;
    FileHandle file(std::fopen(temporary.c_str(), "wb"));
    if (!file) return {false, reasonFor(errno)};

    errno = 0;
    if (!write(file.get(), bytes)) return failed(temporary, reasonFor(errno));
    // Buffered data reaches the file only now: a full disk shows here or at
    // the close.
    errno = 0;
    if (std::fflush(file.get()) != 0) return failed(temporary, reasonFor(errno));
    errno = 0;
    if (std::fclose(file.release()) != 0) return failed(temporary, reasonFor(errno));

    std::filesystem::rename(temporary, target, error);
    if (error) return failed(temporary, error.message());
    return {true, {}};
}

}  // namespace quarnel
