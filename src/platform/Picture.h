#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

// A 16-bit 5-5-5 picture (bit 15 unused), the one kind of picture the editor
// handles. Pictures are always held through PicturePtr: every holder of the
// same object sees an in-place edit. Pixels are raw 16-bit values read and
// written through the scanlines.
class Picture {
public:
    static constexpr uint16_t White = 0x7FFF;

    // A new picture of the given size, filled with white. A width or height
    // below 1 gives an empty picture (0 x 0).
    Picture(int width, int height);
    // A new picture whose pixels are left unset, for decoders that write
    // every pixel themselves.
    struct Unfilled {};
    Picture(int width, int height, Unfilled);
    // Takes over an image, converting it to 5-5-5 when it is another format.
    explicit Picture(const QImage& image);
    // A picture on pixel memory of a PicturePool, which alone makes the key.
    class PoolKey {
        friend class PicturePool;
        PoolKey() = default;
    };
    Picture(QImage&& pooled, PoolKey);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool isEmpty() const { return image_.isNull(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }

    uint16_t* row(int y) { return reinterpret_cast<uint16_t*>(image_.scanLine(y)); }
    const uint16_t* row(int y) const { return reinterpret_cast<const uint16_t*>(image_.constScanLine(y)); }

    // Unchecked pixel access; callers keep x and y inside the picture.
    uint16_t at(int x, int y) const { return row(y)[x]; }
    void set(int x, int y, uint16_t value) { row(y)[x] = value; }
    // Checked access: a point outside reads as white and is not written.
    uint16_t pixel(int x, int y) const { return contains(x, y) ? at(x, y) : White; }
    void setPixel(int x, int y, uint16_t value) { if (contains(x, y)) set(x, y, value); }

    void fill(uint16_t value);
    // Fills the rectangle clipped to the picture.
    void fillRect(int x, int y, int w, int h, uint16_t value);
    // Copies a rectangle of another picture to (dx, dy), clipped on both sides.
    void copyFrom(const Picture& src, int sx, int sy, int w, int h, int dx, int dy);

    // A new picture with the same pixels.
    std::shared_ptr<Picture> clone() const;
    bool samePixels(const Picture& other) const;

    // White stands for transparent when the picture is layered.
    bool transparent = false;

    // The underlying image, for painting on screen and for the clipboard.
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

using PicturePtr = std::shared_ptr<Picture>;

// Pixel memory for pictures made together, such as the entries of one file:
// one allocation for all of them instead of one a picture. A picture made
// here is an ordinary picture (edited in place, copied, painted, dropped
// alone); the memory goes back when the pool and every picture made from it
// are gone.
class PicturePool {
public:
    // Room for pictures that take bytes together (bytesFor of each). Without
    // room (0 bytes, or memory refused) every picture is made on its own.
    explicit PicturePool(qint64 bytes);
    ~PicturePool();
    PicturePool(const PicturePool&) = delete;
    PicturePool& operator=(const PicturePool&) = delete;

    // The room a picture of that size takes in a pool; 0 for an empty one.
    static qint64 bytesFor(int width, int height);

    // A new picture whose pixels are left unset, as
    // Picture(width, height, Picture::Unfilled): from the pool while it has
    // room, else on its own.
    PicturePtr makeUnfilled(int width, int height);

    struct Block;

private:
    Block* block_ = nullptr;
    qint64 used_ = 0;
    qint64 size_ = 0;
};

inline PicturePtr makePicture(int width, int height) { return std::make_shared<Picture>(width, height); }
