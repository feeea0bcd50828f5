// CC2 txtf files: one big-endian picture after a 16-byte header.

#include "fuzz/TextureChecks.h"

using namespace TextureCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TxtfDecoded first = decodeCC2Txtf(Fuzz::inputBytes(data, size));
    FUZZ_CHECK(first.hotX == 0 && first.hotY == 0);
    Fuzz::checkTxtf(
        first, qint64(size), CC2TxtfHeaderSize, [](const TxtfDecoded& d) { return encodeCC2Txtf(*d.picture); },
        [](const QByteArray& bytes) { return decodeCC2Txtf(bytes); });
    return 0;
}
