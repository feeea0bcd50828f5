#include "platform/Picture.h"

#include <algorithm>
#include <cstring>

Picture::Picture(int width, int height)
{
    if (width > 0 && height > 0) {
        image_ = QImage(width, height, QImage::Format_RGB555);
        fill(White);
    }
}

Picture::Picture(int width, int height, Unfilled)
{
    if (width > 0 && height > 0)
        image_ = QImage(width, height, QImage::Format_RGB555);
}

Picture::Picture(const QImage& image)
    : image_(image.format() == QImage::Format_RGB555 ? image.copy() : image.convertToFormat(QImage::Format_RGB555))
{
}

void Picture::fill(uint16_t value)
{
    for (int y = 0; y < height(); ++y)
        std::fill_n(row(y), width(), value);
}

void Picture::fillRect(int x, int y, int w, int h, uint16_t value)
{
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width(), x + w), y1 = std::min(height(), y + h);
    for (int yy = y0; yy < y1; ++yy)
        std::fill(row(yy) + x0, row(yy) + x1, value);
}

void Picture::copyFrom(const Picture& src, int sx, int sy, int w, int h, int dx, int dy)
{
    // Clip against the source.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    w = std::min(w, src.width() - sx);
    h = std::min(h, src.height() - sy);
    // Clip against this picture.
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min(w, width() - dx);
    h = std::min(h, height() - dy);
    if (w <= 0 || h <= 0)
        return;
    for (int y = 0; y < h; ++y)
        std::memmove(row(dy + y) + dx, src.row(sy + y) + sx, size_t(w) * 2);
}

std::shared_ptr<Picture> Picture::clone() const
{
    auto copy = std::make_shared<Picture>(image_);
    copy->transparent = transparent;
    return copy;
}

bool Picture::samePixels(const Picture& other) const
{
    if (width() != other.width() || height() != other.height())
        return false;
    for (int y = 0; y < height(); ++y)
        if (std::memcmp(row(y), other.row(y), size_t(width()) * 2) != 0)
            return false;
    return true;
}
