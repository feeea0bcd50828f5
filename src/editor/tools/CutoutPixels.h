#pragma once

#include "platform/Picture.h"

#include <QRect>
#include <optional>

// The pixel work of the floating cut-out: lifting a box out of a frame,
// placing it back, and the two-tone frame that marks it on the canvas.
namespace CutoutPixels {

// The box that a cut-out drag from picture pixel (startX, startY) to
// (endX, endY) selects on a width x height frame: both corners clamped into
// the frame and ordered. Nothing when the box is narrower or lower than two
// pixels (no cut-out is made then).
std::optional<QRect> cutoutBox(int startX, int startY, int endX, int endY, int width, int height);

// Copies the box out of the frame into a new picture and fills the box in
// the frame with the background value. The box must lie inside the frame.
PicturePtr liftCutout(Picture& frame, const QRect& box, uint16_t background);

// Draws a picture into another with its top-left corner at (x, y), clipped
// to the target. A picture marked transparent leaves the target's pixels
// under its white pixels alone.
void drawPicture(Picture& target, const Picture& source, int x, int y);

// The frame of a floating cut-out on the canvas, from (left, top) to
// (right, bottom), both included. Along each pair of opposite edges one edge
// is black and the other shows the inverse of the pixel beneath, swapping
// every half period of canvas positions. A pair is drawn only when both of
// its edges lie inside the canvas; positions outside are skipped. The
// inverse of a colour flips its 5-bit channels; black stays black.
void drawCutoutFrame(Picture& canvas, int left, int top, int right, int bottom, int period);

} // namespace CutoutPixels
