#pragma once

#include "formats/textures/TextureCodec.h"
#include "fuzz/FuzzSupport.h"

// The checks the three texture targets share.
namespace Fuzz {

// A picture a texture decoder made: every pixel written, marked transparent,
// and no larger than the file it came from (a size the file cannot back
// makes no picture).
inline void checkTexturePicture(const Picture& picture, qint64 fileLength)
{
    FUZZ_CHECK(!picture.isEmpty());
    FUZZ_CHECK(picture.transparent);
    FUZZ_CHECK(2 * qint64(picture.width()) * picture.height() <= fileLength);
    FUZZ_CHECK(everyPixelWritten(picture));
}

// A txtf decoded from size bytes, then written and read back: the same
// picture (and, for CC3, the same hotpoint).
template <typename Encode, typename Decode>
void checkTxtf(const TextureCodec::TxtfDecoded& first, qint64 size, int headerSize, Encode encode, Decode decode)
{
    FUZZ_CHECK(first.tag.size() == std::min<qint64>(size, 4));
    FUZZ_CHECK(first.headerCut == (size > 0 && size < headerSize));
    if (first.picture) {
        checkTexturePicture(*first.picture, size);
        FUZZ_CHECK(first.picture->width() == first.width && first.picture->height() == first.height);
        FUZZ_CHECK(first.pixelsCut == (size < headerSize + 2 * qint64(first.width) * first.height));
    } else if (first.width >= 1 && first.height >= 1) {
        FUZZ_CHECK(first.pixelsCut);
    }
    if (!first.picture)
        return;
    const QByteArray bytes = encode(first);
    FUZZ_CHECK(bytes.size() == headerSize + 2 * qint64(first.width) * first.height);
    const TextureCodec::TxtfDecoded second = decode(bytes);
    FUZZ_CHECK(second.tagMatches && !second.headerCut && !second.pixelsCut);
    FUZZ_CHECK(second.picture && second.picture->samePixels(*first.picture));
    FUZZ_CHECK(second.hotX == first.hotX && second.hotY == first.hotY);
}

} // namespace Fuzz
