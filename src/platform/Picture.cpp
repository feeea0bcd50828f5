#include "platform/Picture.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define UMBRAK_PICTURE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UMBRAK_PICTURE_ASAN 1
#endif
#endif
#ifdef UMBRAK_PICTURE_ASAN
#include <sanitizer/asan_interface.h>
#endif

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

Picture::Picture(QImage&& pooled, PoolKey)
    : image_(std::move(pooled))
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

// ---- PicturePool

namespace {

constexpr qint64 PoolAlignment = 64;  // each picture starts on a cache line
constexpr qint64 PoolHead = PoolAlignment;
#ifdef UMBRAK_PICTURE_ASAN
// Under AddressSanitizer every picture is followed by a gap no code may
// touch, and pool memory no picture stands on may not be touched at all, so
// a write past a picture is found as it would be for a picture of its own.
// Memory handed out again is filled as new memory is (0xBE bytes), so a
// pixel a reader leaves unwritten shows.
constexpr qint64 PoolGap = PoolAlignment;
#else
constexpr qint64 PoolGap = 0;
#endif

// What QImage takes for a row of 16-bit pixels: whole 32-bit words.
qsizetype bytesPerLine(int width) { return (qsizetype(width) * 2 + 3) & ~qsizetype(3); }

} // namespace

// The head of a pool's memory: its size and how many holders it has (the
// pool itself and every image on it). The pixels follow at PoolHead.
struct PicturePool::Block {
    explicit Block(qint64 bytes) : capacity(bytes) {}

    const qint64 capacity;
    std::atomic<int> holders{1};

    uchar* at(qint64 offset) { return reinterpret_cast<uchar*>(this) + PoolHead + offset; }

    // Under AddressSanitizer: no pixel memory may be touched until a picture
    // is made on it, and all of it may be once the block is freed.
    void forbidPixels()
    {
#ifdef UMBRAK_PICTURE_ASAN
        ASAN_POISON_MEMORY_REGION(at(0), size_t(capacity));
#endif
    }
    void allowPixels()
    {
#ifdef UMBRAK_PICTURE_ASAN
        ASAN_UNPOISON_MEMORY_REGION(at(0), size_t(capacity));
#endif
    }

    static void release(void* info);
    static Block* make(qint64 bytes);
};

namespace {

// Blocks whose pictures are all gone wait here for the next pool, up to
// RecycledBytes together. A load that replaces the pictures of one file after
// another then takes the memory the file before gave back, already mapped,
// instead of the system taking memory back and handing it out again page by
// page.
constexpr qint64 RecycledBytes = qint64(4) * 1024 * 1024;

struct Recycled {
    std::mutex lock;
    std::vector<PicturePool::Block*> blocks;  // oldest first
    qint64 bytes = 0;
};

// Never destroyed: a picture may go after every static object has.
Recycled& recycled()
{
    static Recycled* const bin = new Recycled;
    return *bin;
}

void freeBlock(PicturePool::Block* block)
{
    block->allowPixels();
    block->~Block();
    ::operator delete(static_cast<void*>(block), std::align_val_t(PoolAlignment));
}

} // namespace

void PicturePool::Block::release(void* info)
{
    Block* block = static_cast<Block*>(info);
    if (block->holders.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    block->forbidPixels();
    if (block->capacity > RecycledBytes) {
        freeBlock(block);
        return;
    }
    std::vector<Block*> dropped;
    {
        Recycled& bin = recycled();
        const std::lock_guard<std::mutex> guard(bin.lock);
        bin.blocks.push_back(block);
        bin.bytes += block->capacity;
        while (bin.bytes > RecycledBytes) {
            dropped.push_back(bin.blocks.front());
            bin.bytes -= bin.blocks.front()->capacity;
            bin.blocks.erase(bin.blocks.begin());
        }
    }
    for (Block* old : dropped)
        freeBlock(old);
}

PicturePool::Block* PicturePool::Block::make(qint64 bytes)
{
    {
        // The smallest waiting block that holds the pool without wasting
        // more than the pool takes.
        Recycled& bin = recycled();
        const std::lock_guard<std::mutex> guard(bin.lock);
        auto best = bin.blocks.end();
        for (auto it = bin.blocks.begin(); it != bin.blocks.end(); ++it)
            if ((*it)->capacity >= bytes && (*it)->capacity <= 2 * bytes
                && (best == bin.blocks.end() || (*it)->capacity < (*best)->capacity))
                best = it;
        if (best != bin.blocks.end()) {
            Block* block = *best;
            bin.bytes -= block->capacity;
            bin.blocks.erase(best);
            block->holders.store(1, std::memory_order_relaxed);
            return block;
        }
    }
    void* memory = ::operator new(size_t(PoolHead + bytes), std::align_val_t(PoolAlignment), std::nothrow);
    if (!memory)
        return nullptr;
    Block* block = new (memory) Block(bytes);
    block->forbidPixels();
    return block;
}

PicturePool::PicturePool(qint64 bytes)
{
    if (bytes <= 0 || bytes > qint64(PTRDIFF_MAX) - PoolHead)
        return;
    block_ = Block::make(bytes);
    if (block_)
        size_ = bytes;
}

PicturePool::~PicturePool()
{
    if (block_)
        Block::release(block_);
}

qint64 PicturePool::bytesFor(int width, int height)
{
    if (width < 1 || height < 1)
        return 0;
    return (qint64(bytesPerLine(width)) * height + PoolGap + PoolAlignment - 1) & ~(PoolAlignment - 1);
}

PicturePtr PicturePool::makeUnfilled(int width, int height)
{
    const qint64 room = bytesFor(width, height);
    if (!block_ || room == 0 || room > size_ - used_)
        return std::make_shared<Picture>(width, height, Picture::Unfilled{});
    QImage image(block_->at(used_), width, height, bytesPerLine(width), QImage::Format_RGB555, &Block::release,
                 block_);
    if (image.isNull())
        return std::make_shared<Picture>(width, height, Picture::Unfilled{});
    block_->holders.fetch_add(1, std::memory_order_relaxed);
#ifdef UMBRAK_PICTURE_ASAN
    const size_t pixels = size_t(bytesPerLine(width)) * size_t(height);
    ASAN_UNPOISON_MEMORY_REGION(block_->at(used_), pixels);
    std::memset(block_->at(used_), 0xBE, pixels);
#endif
    used_ += room;
    return std::make_shared<Picture>(std::move(image), Picture::PoolKey());
}
