#include "storage/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace quarnel {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string systemReason(int error) {
    return error != 0 ? std::string(std::strerror(error)) : std::string("unknown error");
}

}  // namespace

std::vector<std::uint8_t> readFileBytes(const std::string& path, std::size_t maxBytes) {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) return {};
    std::vector<std::uint8_t> bytes(maxBytes);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    // A folder opens but cannot be read; a read error part way is no file.
    if (std::ferror(file.get())) return {};
    bytes.resize(got);
    return bytes;
}

WriteOutcome writeFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    errno = 0;
    FileHandle file(std::fopen(path.c_str(), "wb"));
    if (!file) return {false, systemReason(errno)};
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return {false, systemReason(errno)};
    // Buffered data reaches the disk only at the flush; a full disk shows here.
    errno = 0;
    if (std::fflush(file.get()) != 0) return {false, systemReason(errno)};
    std::FILE* raw = file.release();
    errno = 0;
    if (std::fclose(raw) != 0) return {false, systemReason(errno)};
    return {true, {}};
}

}  // namespace quarnel
