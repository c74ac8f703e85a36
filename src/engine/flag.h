#pragma once

#include <cstdint>

namespace quarnel {

// A 16-bit flag holding -1 for true and 0 for false, the way the game keeps
// its flags in memory and in the settings file. It reads and writes like bool.
class Flag {
public:
    constexpr Flag() = default;
    constexpr Flag(bool value) : raw_(value ? -1 : 0) {}  // NOLINT: reads like bool on purpose

    constexpr operator bool() const { return raw_ != 0; }  // NOLINT
    constexpr std::int16_t raw() const { return raw_; }
    static constexpr Flag fromRaw(std::int16_t raw) {
        Flag flag;
        flag.raw_ = raw;
        return flag;
    }

private:
    std::int16_t raw_ = 0;
};

static_assert(sizeof(Flag) == 2);

}  // namespace quarnel
