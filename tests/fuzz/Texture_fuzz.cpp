// 17-entry texture files: the decoder over any bytes, then a round trip of
// the frames it decoded.

#include "fuzz/TextureChecks.h"

#include <algorithm>

using namespace TextureCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TextureDecoded first = decodeTexture(Fuzz::inputBytes(data, size));
    // The header counts as cut exactly when the input is shorter than TextureHeaderSize, whatever
    // the bytes hold.
    FUZZ_CHECK(first.headerCut == (size < size_t(TextureHeaderSize)));
    // Sorted with no two neighbours equal: the cut entry indices strictly rise, so each entry is
    // reported at most once.
    FUZZ_CHECK(std::is_sorted(first.cutEntries.begin(), first.cutEntries.end()));
    FUZZ_CHECK(std::adjacent_find(first.cutEntries.begin(), first.cutEntries.end()) == first.cutEntries.end());
    qint64 pixelBytes = 0;
    for (const TextureEntry& entry : first.frames.entries) {
        if (entry.picture) {
            Fuzz::checkTexturePicture(*entry.picture, qint64(size));
            // Two bytes per pixel of each decoded picture; entries without a picture add nothing,
            // and the sum is the encoded length past the header checked below.
            pixelBytes += 2 * qint64(entry.picture->width()) * entry.picture->height();
        } else {
            // An entry without a picture carries no hotpoints.
            FUZZ_CHECK(entry.hotX == 0 && entry.hotY == 0 && entry.hotA == 0 && entry.hotB == 0);
        }
    }
    for (const int e : first.cutEntries)
        FUZZ_CHECK(e >= 0 && e < EntryCount);

    const QByteArray bytes = encodeTexture(first.frames);
    FUZZ_CHECK(bytes.size() == TextureHeaderSize + pixelBytes);
    // Decoding the encoder's own output must find nothing cut and give back every entry's
    // hotpoints, presence of a picture and pixels.
    const TextureDecoded second = decodeTexture(bytes);
    FUZZ_CHECK(!second.headerCut && second.cutEntries.empty());
    FUZZ_CHECK(second.frames.version == first.frames.version);
    for (int e = 0; e < EntryCount; ++e) {
        const TextureEntry& a = first.frames.entries[size_t(e)];
        const TextureEntry& b = second.frames.entries[size_t(e)];
        FUZZ_CHECK(a.hotX == b.hotX && a.hotY == b.hotY && a.hotA == b.hotA && a.hotB == b.hotB);
        FUZZ_CHECK(bool(a.picture) == bool(b.picture));
        if (a.picture)
            FUZZ_CHECK(b.picture->samePixels(*a.picture));
    }
    return 0;
}
