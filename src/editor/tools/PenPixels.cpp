#include "editor/tools/PenPixels.h"

#include <algorithm>

namespace PenPixels {

std::vector<QPoint> linePoints(int x1, int y1, int x2, int y2)
{
    std::vector<QPoint> points;
    points.reserve(size_t(std::max(std::abs(x2 - x1), std::abs(y2 - y1))) + 1);
    forEachLinePoint(x1, y1, x2, y2, [&](int x, int y) { points.emplace_back(x, y); });
    return points;
}

namespace {

bool insidePicture(const Picture& picture, int x, int y, int scale)
{
    // Compared in 64 bits: a large picture at a large zoom stays exact.
    return x >= 0 && y >= 0 && int64_t(x) < int64_t(picture.width()) * scale
        && int64_t(y) < int64_t(picture.height()) * scale;
}

// Paints the union of the pen squares (side 2h + 1) around the given
// centres. The centres run monotonically on both axes and neighbours differ
// by at most one pixel on each axis (the centres of a line), so on every row
// the squares that reach it cover one unbroken run: from the leftmost to the
// rightmost of the centres within h rows, widened by h. Painting that run
// gives exactly the pixels that painting the squares one by one gives, at a
// fraction of the writes for a wide pen.
void paintSquares(Picture& picture, std::vector<QPoint>& centres, int h, const Pen& pen,
                  const CanvasMirror* mirror)
{
    if (centres.empty() || h < 0)
        return;
    if (centres.front().y() > centres.back().y())
        std::reverse(centres.begin(), centres.end());

    const int width = picture.width(), height = picture.height();
    Picture* canvas = mirror ? mirror->canvas : nullptr;
    if (canvas && canvas->isEmpty())
        canvas = nullptr;
    const int s = pen.scale;

    const int firstRow = centres.front().y() - h, lastRow = centres.back().y() + h;
    size_t lo = 0, hi = 0;
    for (int r = firstRow; r <= lastRow; ++r) {
        while (lo < centres.size() && centres[lo].y() < r - h)
            ++lo;
        while (hi + 1 < centres.size() && centres[hi + 1].y() <= r + h)
            ++hi;
        if (lo > hi || lo >= centres.size())
            continue;
        const int left = std::min(centres[lo].x(), centres[hi].x()) - h;
        const int right = std::max(centres[lo].x(), centres[hi].x()) + h;

        if (r >= 0 && r < height) {
            const int a = std::max(0, left), b = std::min(width - 1, right);
            if (a <= b)
                std::fill(picture.row(r) + a, picture.row(r) + b + 1, pen.value);
        }
        if (!canvas)
            continue;
        // The block of canvas pixels that shows picture row r and columns
        // left..right, clipped to the canvas only.
        const int64_t top = int64_t(r) * s + mirror->offset;
        const int64_t x0 = std::max<int64_t>(0, int64_t(left) * s + mirror->offset);
        const int64_t x1 = std::min<int64_t>(canvas->width() - 1, int64_t(right + 1) * s - 1 + mirror->offset);
        if (x0 > x1)
            continue;
        for (int64_t R = std::max<int64_t>(0, top); R < std::min<int64_t>(canvas->height(), top + s); ++R)
            std::fill(canvas->row(int(R)) + x0, canvas->row(int(R)) + x1 + 1, mirror->value);
    }
}
} // namespace

bool paintDot(Picture& picture, int x, int y, const Pen& pen, const CanvasMirror* mirror)
{
    if (!insidePicture(picture, x, y, pen.scale))
        return false;
    std::vector<QPoint> centre{QPoint(x / pen.scale, y / pen.scale)};
    paintSquares(picture, centre, penHalfWidth(pen.size), pen, mirror);
    return true;
}

std::vector<QPoint> lineCentres(const Picture& picture, int x1, int y1, int x2, int y2, int scale)
{
    std::vector<QPoint> centres;
    if (scale < 1)
        return centres;
    forEachLinePoint(x1, y1, x2, y2, [&](int x, int y) {
        if (!insidePicture(picture, x, y, scale))
            return;
        const QPoint c(x / scale, y / scale);
        if (centres.empty() || centres.back() != c)
            centres.push_back(c);
    });
    return centres;
}

void paintLine(Picture& picture, int x1, int y1, int x2, int y2, const Pen& pen, const CanvasMirror* mirror)
{
    // The points of a line inside the picture form one unbroken stretch of
    // the line (both coordinates run monotonically), so their centres meet
    // what paintSquares needs.
    std::vector<QPoint> centres = lineCentres(picture, x1, y1, x2, y2, pen.scale);
    paintSquares(picture, centres, penHalfWidth(pen.size), pen, mirror);
}

} // namespace PenPixels
