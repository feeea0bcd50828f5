#pragma once

#include "platform/Picture.h"

#include <QPoint>
#include <cstdint>
#include <cstdlib>
#include <vector>

// The pixel work of the pen: square pen dots and straight lines of them on a
// shadow frame, optionally repeated on the zoomed canvas so that a stroke
// shows before the canvas is next composed.
//
// Points come in canvas units: pixels of the zoomed picture, so that picture
// pixel = canvas unit / scale (division truncating toward zero). A point
// outside the picture paints nothing, not even the part of its square that
// would reach into the picture.
namespace PenPixels {

// Integer division truncating toward zero; a division by zero gives 0.
inline int divTrunc(int a, int b) { return b == 0 ? 0 : a / b; }

// Half the side of the square of a pen size: a pen covers the picture
// pixels from centre - h to centre + h. Even sizes paint the square of the
// next odd size; a negative result means the pen paints nothing.
inline int penHalfWidth(int penSize) { return penSize / 2; }

// Where the pen is mirrored: the canvas surface, the canvas offset of the
// picture's top-left corner and the 16-bit colour written there.
struct CanvasMirror {
    Picture* canvas = nullptr;
    int offset = 0;
    uint16_t value = 0;
};

// The pen: its size in picture pixels, the zoom, and the 16-bit colour it
// writes into the picture.
struct Pen {
    int size = 1;
    int scale = 1;
    uint16_t value = 0;
};

// Calls visit(x, y) for every point of the integer line from (x1, y1) to
// (x2, y2), both ends included, in drawing order. The major axis takes one
// step per point; an error of exactly 0 steps along both axes, so the
// points depend on the direction: (0,0)-(2,1) gives (0,0) (1,1) (2,1) and
// (2,1)-(0,0) gives (2,1) (1,0) (0,0).
template <class Visit>
void forEachLinePoint(int x1, int y1, int x2, int y2, Visit&& visit)
{
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int stepX = x2 < x1 ? -1 : 1, stepY = y2 < y1 ? -1 : 1;
    int x = x1, y = y1;
    if (dy <= dx) {
        int e = 2 * dy - dx;
        for (int i = 0; i <= dx; ++i) {
            visit(x, y);
            if (e < 0) {
                e += 2 * dy;
            } else {
                e += 2 * (dy - dx);
                y += stepY;
            }
            x += stepX;
        }
    } else {
        int e = 2 * dx - dy;
        for (int i = 0; i <= dy; ++i) {
            visit(x, y);
            if (e < 0) {
                e += 2 * dx;
            } else {
                e += 2 * (dx - dy);
                x += stepX;
            }
            y += stepY;
        }
    }
}

std::vector<QPoint> linePoints(int x1, int y1, int x2, int y2);

// One pen dot at canvas point (x, y). Returns whether the point lay inside
// the picture (only then is anything painted).
bool paintDot(Picture& picture, int x, int y, const Pen& pen, const CanvasMirror* mirror = nullptr);

// A line of pen dots from canvas point (x1, y1) to (x2, y2): one dot at
// every point of the line that lies inside the picture.
void paintLine(Picture& picture, int x1, int y1, int x2, int y2, const Pen& pen,
               const CanvasMirror* mirror = nullptr);

// The picture pixels that a line of canvas points covers: the centres of
// its pen dots, consecutive duplicates dropped, in drawing order.
std::vector<QPoint> lineCentres(const Picture& picture, int x1, int y1, int x2, int y2, int scale);

} // namespace PenPixels
