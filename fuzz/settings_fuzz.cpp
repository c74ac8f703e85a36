// Any bytes as the settings file: the start-up of a fresh main window must
// neither crash nor hang nor leave the engine outside its limits, and what
// the window writes back on closing must read back as written.
//
// The bytes reach the start-up the way a file does: written by the game's
// own writer and read back by its reader, which must give exactly what was
// written (or refuse a file past the settings limit as too large).

#include "fake/settings_probe.h"
#include "storage/file_bytes.h"
#include "storage/safe_file_write.h"
#include "storage/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "broken: %s\n", what.c_str());
    std::abort();
}

std::filesystem::path& runFolder() {
    static std::filesystem::path folder;
    return folder;
}

void removeRunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(runFolder(), ignored);
}

// One folder for the whole run, in memory where the system has one: every
// input is written and synced there.
const std::string& settingsPath() {
    static const std::string path = [] {
        std::error_code error;
        const std::filesystem::path shared("/dev/shm");
        const std::filesystem::path base =
            std::filesystem::is_directory(shared, error) ? shared : std::filesystem::temp_directory_path();
        runFolder() = base / ("quarnel-settings-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(runFolder(), error);
        std::atexit(removeRunFolder);
        return (runFolder() / quarnel::kSettingsFileName).string();
    }();
    return path;
}

std::span<const std::uint8_t> throughTheFile(std::span<const std::uint8_t> input, quarnel::FileRead& read) {
    const quarnel::WriteOutcome written = quarnel::replaceFileSafely(settingsPath(), input);
    if (!written.written) broken("the settings could not be written: " + written.reason);
    read = quarnel::readFileSafely(settingsPath(), quarnel::kSettingsReadLimit);
    if (input.size() > quarnel::kSettingsReadLimit) {
        if (read.status != quarnel::FileReadStatus::TooLarge) broken("a file past the limit was not refused");
        return input;
    }
    if (!read.read() || read.bytes.size() != input.size() ||
        !std::equal(read.bytes.begin(), read.bytes.end(), input.begin()))
        broken("the file did not read back as written: " + read.reason);
    return read.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quarnel::FileRead read;
    const std::span<const std::uint8_t> bytes = throughTheFile(std::span<const std::uint8_t>(data, size), read);
    const auto problems = quarnel::testing::settingsStartUpProblems(bytes);
    if (problems.empty()) return 0;
    for (const auto& problem : problems) std::fprintf(stderr, "broken: %s\n", problem.c_str());
    std::abort();
}
