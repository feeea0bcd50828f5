#pragma once

#include "platform/Picture.h"

#include <cstdint>

// The picture an editor window shows, composed from plain inputs: the shadow
// frame enlarged by the zoom inside a border, the hull and turret textures
// turned about the frame's hotpoint, and the floating cut-out on top.
//
// Canvas layout: frame pixel (px, py) covers the scale x scale block whose
// top-left corner is (b + px * scale, b + py * scale), b = border / 2. A frame
// fw x fh gives a canvas (fw * scale + border + 1) x (fh * scale + border + 1):
// the margin right of and below the frame is one pixel wider than b.
//
// Textures are laid into a "sheet" centred on the shadow hotpoint (hx, hy):
// the sheet reaches hx + b pixels left and right of it and hy + b above and
// below, so texture parts farther out are cut off. The sheet is never made as
// a picture: every canvas pixel that the turned sheet can reach looks its
// source pixel up directly (nearest neighbour), so a huge hotpoint costs no
// memory and only the part of the sheet that lands on the canvas is sampled.
//
// Rotation sense: a positive angle turns the textures clockwise on screen
// (y grows downwards), so the clockwise rotate button, which steps the
// direction up, turns them clockwise. The turn is about the centre of the
// hotpoint pixel: the texture pixel placed on the hotpoint stays on the
// shadow hotpoint's block at every angle. Quarter turns (0, 90, 180, 270
// degrees) map whole pixels exactly.
struct CanvasScene {
    int width = 0;   // size of the composed picture
    int height = 0;
    uint16_t borderColor = 0;
    int scale = 1;   // canvas pixels per picture pixel
    int border = 0;  // border width in canvas pixels; the frame starts at border / 2

    const Picture* frame = nullptr;  // the shadow frame on view, if any
    bool showFrame = true;

    // Textures: only when showTextures and the sheet is not empty.
    bool showTextures = false;
    int hotX = 0;  // hotpoint of the shadow frame (0, 0 without a frame)
    int hotY = 0;
    int angleDegrees = 0;  // whole degrees, clockwise
    const Picture* hull = nullptr;    // drawn first
    int hullLeft = 0;                 // top-left corner in sheet pixels
    int hullTop = 0;
    const Picture* turret = nullptr;  // drawn over the hull
    int turretLeft = 0;
    int turretTop = 0;

    const Picture* cutout = nullptr;  // the floating cut-out, never turned
    int cutoutX = 0;                  // its top-left corner in frame pixels
    int cutoutY = 0;

    int halfBorder() const { return border / 2; }
    int sheetWidth() const { return border + 2 * hotX; }
    int sheetHeight() const { return border + 2 * hotY; }
};

namespace CanvasComposer {

// Size of the canvas for a frame of fw x fh pixels.
inline int canvasExtent(int frameExtent, int scale, int border) { return frameExtent * scale + border + 1; }

// Whole degrees the textures turn for a direction: (360 * direction) div
// directions, truncating; 0 when there are no directions.
int textureAngleDegrees(int direction, int directions);

// Composes the scene into a new picture of scene.width x scene.height;
// nullptr when that size is empty.
PicturePtr compose(const CanvasScene& scene);

// Draws the textures of the scene over the picture (exposed for the
// benchmark and the tests; compose calls it).
void drawTextures(const CanvasScene& scene, Picture& target);

}  // namespace CanvasComposer
