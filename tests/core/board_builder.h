#pragma once

#include "input/main_form.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::testing {

// Sets up the board of `main` from a picture, one text line per row, without
// going through the engine's deal:
//   '*'  a covered mine          'x'  an uncovered mine (stepped on)
//   '.'  a covered safe cell     'o'  an uncovered safe cell
// Neighbour counts are computed, the border ring is revealed, and the mine
// list holds the mines in column-major order.
inline void buildBoard(frmQuarnel& main, std::string_view picture) {
    std::vector<std::string_view> rows;
    while (!picture.empty()) {
        const std::size_t end = picture.find('\n');
        rows.push_back(picture.substr(0, end));
        if (end == std::string_view::npos) break;
        picture.remove_prefix(end + 1);
    }
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(rows[0].size());

    main.BWidth = static_cast<std::int16_t>(width);
    main.BHeight = static_cast<std::int16_t>(height);
    main.grids.Board.recreate(width, height);
    main.grids.Revealed.recreate(width, height);
    main.grids.Flagged.recreate(width, height);
    main.grids.Questioned.recreate(width, height);
    main.grids.Expanded.recreate(width, height);
    for (int r = -1; r <= height; ++r) {
        main.grids.Revealed(-1, r) = true;
        main.grids.Revealed(width, r) = true;
    }
    for (int c = -1; c <= width; ++c) {
        main.grids.Revealed(c, -1) = true;
        main.grids.Revealed(c, height) = true;
    }

    auto isMine = [&](int c, int r) {
        if (c < 0 || c >= width || r < 0 || r >= height) return false;
        const char cell = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        return cell == '*' || cell == 'x';
    };

    main.grids.MineX.assign(1, 0);
    main.grids.MineY.assign(1, 0);
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            const char cell = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            main.grids.Revealed(c, r) = cell == 'o' || cell == 'x';
            if (isMine(c, r)) {
                main.grids.Board(c, r) = kMine;
                main.grids.MineX.push_back(static_cast<std::uint8_t>(c));
                main.grids.MineY.push_back(static_cast<std::uint8_t>(r));
                continue;
            }
            std::int16_t count = 0;
            for (const Offset& o : kNeighbourOrder)
                if (isMine(c + o.dc, r + o.dr)) ++count;
            main.grids.Board(c, r) = count;
        }
    }
    main.NumMines = static_cast<std::int16_t>(main.grids.MineX.size() - 1);
}

// A picture of `rows` lines of `width` cells of one kind.
inline std::string uniformPicture(int width, int rows, char cell) {
    std::string picture;
    for (int r = 0; r < rows; ++r) {
        if (r > 0) picture += '\n';
        picture.append(static_cast<std::size_t>(width), cell);
    }
    return picture;
}

}  // namespace quarnel::testing
