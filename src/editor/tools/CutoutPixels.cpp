/*
 * Pixel work of a rectangular cut-out. cutoutBox turns a drag into a clamped, ordered box, and
 * liftCutout moves that box's pixels into a new picture and blanks the frame behind it.
 * drawPicture puts such a picture back, optionally leaving white see-through, and drawCutoutFrame
 * marks the box with black and inverted edge pixels.
 */
#include "editor/tools/CutoutPixels.h"

#include <algorithm>
#include <utility>

namespace CutoutPixels {

std::optional<QRect> cutoutBox(int startX, int startY, int endX, int endY, int width, int height)
{
    // Checked before clamping, because with no pixels the range 0..width-1 would be empty.
    if (width < 1 || height < 1)
        return std::nullopt;
    endY = std::clamp(endY, 0, height - 1);
    endX = std::clamp(endX, 0, width - 1);
    startY = std::clamp(startY, 0, height - 1);
    startX = std::clamp(startX, 0, width - 1);
    if (endY < startY)
        std::swap(endY, startY);
    if (endX < startX)
        std::swap(endX, startX);
    // The corners are inclusive, so equal coordinates mean a box one pixel wide or high. For
    // example, a drag from (5,3) to (2,9) on a 10x10 frame gives x 2..5 and y 3..9, a 4x7 box.
    if (endX == startX || endY == startY)
        return std::nullopt;
    return QRect(QPoint(startX, startY), QPoint(endX, endY));
}

PicturePtr liftCutout(Picture& frame, const QRect& box, uint16_t background)
{
    auto cutout = makePicture(box.width(), box.height());
    if (cutout->isEmpty())
        return nullptr;
    // The copy must come before the fill; in the other order only background would be lifted.
    cutout->copyFrom(frame, box.x(), box.y(), box.width(), box.height(), 0, 0);
    frame.fillRect(box.x(), box.y(), box.width(), box.height(), background);
    return cutout;
}

void drawPicture(Picture& target, const Picture& source, int x, int y)
{
    if (!source.transparent) {
        target.copyFrom(source, 0, 0, source.width(), source.height(), x, y);
        return;
    }
    // Source columns x0..x1-1, and the rows the loop walks, are the ones that land inside the
    // target. For x = -3, x0 = 3 skips the three source columns that would fall left of it.
    const int x0 = std::max(0, -x), x1 = std::min(source.width(), target.width() - x);
    for (int sy = std::max(0, -y); sy < std::min(source.height(), target.height() - y); ++sy) {
        const uint16_t* from = source.row(sy);
        uint16_t* to = target.row(sy + y);
        for (int sx = x0; sx < x1; ++sx)
            if ((from[sx] & 0x7FFF) != Picture::White)
                to[sx + x] = from[sx];
    }
}

namespace {

constexpr uint16_t Black = 0;
constexpr uint16_t ColourBits = 0x7FFF;

void putBlack(Picture& canvas, int x, int y) { canvas.set(x, y, Black); }

void invert(Picture& canvas, int x, int y)
{
    // The top bit is masked off, so the value written back carries only the 15 colour bits.
    const uint16_t v = canvas.at(x, y) & ColourBits;
    if (v != Black)
        canvas.set(x, y, v ^ ColourBits);
}

// The phase test: a modulo by zero gives the position itself, and positions
// are never negative here.
bool firstHalf(int position, int period)
{
    const int phase = period == 0 ? position : position % period;
    // With a period of 0 or 1 the half is 0, so every position takes the second branch. A period
    // of 4 puts positions 0 and 1 in the first half and 2 and 3 in the second.
    return phase < period / 2;
}

} // namespace

void drawCutoutFrame(Picture& canvas, int left, int top, int right, int bottom, int period)
{
    if (canvas.isEmpty() || top == bottom || left == right)
        return;
    const int width = canvas.width(), height = canvas.height();
    if (top >= 0 && top < height && bottom >= 0 && bottom < height) {
        for (int x = std::max(0, left); x <= std::min(right, width - 1); ++x) {
            if (firstHalf(x, period)) {
                putBlack(canvas, x, top);
                invert(canvas, x, bottom);
            } else {
                putBlack(canvas, x, bottom);
                invert(canvas, x, top);
            }
        }
    }
    if (left >= 0 && left < width && right >= 0 && right < width) {
        for (int y = std::max(0, top); y <= std::min(bottom, height - 1); ++y) {
            if (firstHalf(y, period)) {
                putBlack(canvas, left, y);
                invert(canvas, right, y);
            } else {
                putBlack(canvas, right, y);
                invert(canvas, left, y);
            }
        }
    }
}

} // namespace CutoutPixels
