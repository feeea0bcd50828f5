#pragma once

#include "editor/tools/PenPixels.h"

#include <QLine>
#include <vector>

// The five shape pairs of the palette (rectangle, Raute, Keil, Paralello,
// Trapezo), each as an outline and a filled form. All geometry is in canvas
// units, from the press point (sx, sy) to the pointer (x, y); the slanted
// edges run at exactly 45 degrees, so every edge and every fill line is
// horizontal, vertical or an exact diagonal.
namespace ShapeGeometry {

// Whether a tool mode is one of the shapes (EditModeRectOpen..EditModeTrapezoFilled).
bool isShapeMode(int mode);
// Whether a shape mode is a filled form.
bool isFilledMode(int mode);

// The four corners of the outline of the mode's pair, corner 1 being the
// press point. The rubber figure of both forms follows them too.
std::vector<QPoint> outlineCorners(int mode, int sx, int sy, int x, int y);

// The lines a shape is drawn with: for an outline form its four edges
// (corner 1 to 2, 2 to 3, 3 to 4, 4 to 1), for a filled form one fill line
// per canvas row from the upper to the lower of sy and y, top down.
std::vector<QLine> shapeLines(int mode, int sx, int sy, int x, int y);

// Draws the final shape into the picture: the outline with the given pen,
// the filled form with a pen of one picture pixel whatever the pen's size.
void drawShape(Picture& picture, int mode, int sx, int sy, int x, int y, const PenPixels::Pen& pen);

} // namespace ShapeGeometry
