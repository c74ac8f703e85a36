#pragma once

// The yardstick of the 3BV search: the deal alone, drawn with the game's
// generator as the game first drew it (a cell per draw, drawn again while
// taken) into a bit per cell and the two lists, nothing else. It is kept as
// it was, whatever the game's own deal becomes, so that figures measured
// against it compare across machines and across changes.

#include "platform/random_source.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace quarnel::bench {

inline void dealAloneExpert(benchmark::State& state) {
    constexpr int kWidth = 30;
    constexpr int kHeight = 16;
    constexpr int kMines = 99;
    RandomSource random(7);
    std::array<std::uint64_t, kWidth> columns{};
    std::array<std::uint8_t, kMines + 1> columnOf{};
    std::array<std::uint8_t, kMines + 1> rowOf{};
    for (auto _ : state) {
        columns.fill(0);
        for (int j = 1; j <= kMines;) {
            const RandomSource::Cell cell = random.cellBelow(kWidth, kHeight);
            const std::uint64_t bit = std::uint64_t{1} << cell.row;
            const std::uint64_t held = columns[static_cast<std::size_t>(cell.column)];
            columns[static_cast<std::size_t>(cell.column)] = held | bit;
            columnOf[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(cell.column);
            rowOf[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(cell.row);
            j += (held & bit) == 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(columns.data());
        benchmark::DoNotOptimize(columnOf.data());
        benchmark::DoNotOptimize(rowOf.data());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace quarnel::bench
