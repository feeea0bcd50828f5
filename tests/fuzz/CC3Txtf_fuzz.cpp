// CC3 txtf files: one little-endian picture and its hotpoint after a 24-byte
// header.

#include "fuzz/TextureChecks.h"

using namespace TextureCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TxtfDecoded first = decodeCC3Txtf(Fuzz::inputBytes(data, size));
    Fuzz::checkTxtf(
        first, qint64(size), CC3TxtfHeaderSize,
        [](const TxtfDecoded& d) { return encodeCC3Txtf(d.picture.get(), d.hotX, d.hotY); },
        [](const QByteArray& bytes) { return decodeCC3Txtf(bytes); });
    return 0;
}
