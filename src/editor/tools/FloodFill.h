#pragma once

#include "platform/Picture.h"

#include <cstdint>

// Fills the 4-connected area around picture pixel (x, y): every pixel that
// is reached from it through horizontal and vertical neighbours of its
// colour, up to the picture's edges, gets the fill value. Colours count as
// the same when their 15 colour bits agree.
//
// Nothing is painted for a start outside the picture or a start colour equal
// to the fill colour. The work list lives in one std::vector on the heap:
// no recursion, and nothing to unwind when the fill ends. Returns the number
// of pixels painted.
int floodFill(Picture& picture, int x, int y, uint16_t value);
