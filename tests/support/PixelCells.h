#pragma once

#include "platform/Picture.h"

#include <set>
#include <utility>

// Sets of pixel positions (x, y), for comparing what a drawing changed with
// what it should have changed.
namespace PixelCells {

using Cells = std::set<std::pair<int, int>>;

// The positions of the picture's pixels that hold exactly this value.
inline Cells cellsOf(const Picture& p, uint16_t value)
{
    Cells cells;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.at(x, y) == value)
                cells.insert({x, y});
    return cells;
}

// Every position from (x0, y0) to (x1, y1), both corners included.
inline Cells block(int x0, int y0, int x1, int y1)
{
    Cells cells;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            cells.insert({x, y});
    return cells;
}

} // namespace PixelCells
