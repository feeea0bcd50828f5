#include "editor/tools/FloodFill.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint16_t ColourBits = 0x7FFF;

struct Seed {
    int x;
    int y;
};

} // namespace

int floodFill(Picture& picture, int x, int y, uint16_t value)
{
    if (!picture.contains(x, y))
        return 0;
    const uint16_t old = picture.at(x, y) & ColourBits;
    if (old == (value & ColourBits))
        return 0;

    const int width = picture.width(), height = picture.height();
    auto isOld = [old](uint16_t v) { return (v & ColourBits) == old; };
    int painted = 0;

    // Each seed is a pixel still to be examined. Taking one paints the whole
    // run of the old colour around it in its row, then seeds the start of
    // every run of the old colour in the rows above and below that run.
    std::vector<Seed> pending;
    pending.push_back({x, y});
    while (!pending.empty()) {
        const Seed seed = pending.back();
        pending.pop_back();
        uint16_t* row = picture.row(seed.y);
        if (!isOld(row[seed.x]))
            continue; // painted by another run since it was seeded
        int left = seed.x, right = seed.x;
        while (left > 0 && isOld(row[left - 1]))
            --left;
        while (right < width - 1 && isOld(row[right + 1]))
            ++right;
        std::fill(row + left, row + right + 1, value);
        painted += right - left + 1;

        for (const int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < 0 || ny >= height)
                continue;
            const uint16_t* next = picture.row(ny);
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool match = isOld(next[i]);
                if (match && !inRun)
                    pending.push_back({i, ny});
                inRun = match;
            }
        }
    }
    return painted;
}
