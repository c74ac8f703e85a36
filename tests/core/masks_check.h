#pragma once

// The masks the engine keeps beside Board and Revealed must say exactly what
// the cells hold after every write; the fixtures check it after each test.

#include "engine/board_grids.h"

#include <gtest/gtest.h>

namespace quarnel::testing {

inline ::testing::AssertionResult masksAgreeWithCells(const BoardGrids& grids) {
    if (!grids.Board.masksAgree()) return ::testing::AssertionFailure() << "Board's masks disagree with its cells";
    if (!grids.Revealed.masksAgree())
        return ::testing::AssertionFailure() << "Revealed's mask disagrees with its cells";
    return ::testing::AssertionSuccess();
}

}  // namespace quarnel::testing
