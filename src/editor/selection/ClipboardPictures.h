#pragma once

#include "platform/Picture.h"

#include <QImage>

// Pictures between the editor and the system clipboard. A picture leaves as
// an 8-bit-per-channel image (each 5-bit channel times 8) and comes back as a
// new 16-bit picture (each 8-bit channel shifted down by 3), so a picture
// copied and pasted again keeps its values. A clipboard image with alpha is
// laid over white first.
namespace ClipboardPictures {

// The image a picture is put on the clipboard as.
QImage imageOf(const Picture& picture);
// A new opaque 16-bit picture of the image; none for an image without area.
PicturePtr pictureOf(const QImage& image);

// Whether the clipboard offers a picture, by the formats it offers; the
// picture is not fetched, so take() may still find none (a picture without
// area, or data that does not decode).
bool holdsPicture();
// The clipboard's picture, fetched, as a new 16-bit picture; none when it
// holds none.
PicturePtr take();
// Puts a picture on the clipboard.
void put(const Picture& picture);

} // namespace ClipboardPictures
