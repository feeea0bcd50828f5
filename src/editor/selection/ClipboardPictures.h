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

// From here on the formats the clipboard offers are asked for once each time
// it changes, right after the change, and kept. Start-up calls it.
void watch();
// Whether the clipboard offers a picture, by the formats it offered when it
// last changed; the picture is not fetched, so take() may still find none (a
// picture without area, or data that does not decode). A clipboard whose
// owner did not answer offers none until it changes again.
bool holdsPicture();
// The clipboard's picture, fetched, as a new 16-bit picture; none when it
// holds none. Every paste takes its picture here. Nothing is asked of the
// clipboard's owner when the formats kept offer no picture; else it is
// asked once, for the one format a paste reads. When that brings no picture
// (the owner did not answer, refused or sent what does not decode), the
// clipboard offers none until it changes again.
PicturePtr take();
// Puts a picture on the clipboard.
void put(const Picture& picture);

} // namespace ClipboardPictures
