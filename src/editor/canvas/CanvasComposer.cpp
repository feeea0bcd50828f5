#include "editor/canvas/CanvasComposer.h"

#include <algorithm>
#include <cmath>

namespace {

// Integer division rounding towards minus infinity (block index of a canvas
// offset that may be negative).
int floorDiv(int a, int b)
{
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
    Rect intersected(const Rect& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    Rect united(const Rect& o) const
    {
        if (empty())
            return o;
        if (o.empty())
            return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
};

// The texture sheet, looked up pixel by pixel instead of being drawn: the
// turret lies over the hull, and its white pixels let the hull show when
// the turret picture is marked transparent.
class Sheet {
public:
    explicit Sheet(const CanvasScene& s) : scene(s)
    {
        bounds = {0, 0, s.sheetWidth(), s.sheetHeight()};
        if (s.hull)
            hullRect = {s.hullLeft, s.hullTop, s.hullLeft + s.hull->width(), s.hullTop + s.hull->height()};
        if (s.turret)
            turretRect = {s.turretLeft, s.turretTop, s.turretLeft + s.turret->width(), s.turretTop + s.turret->height()};
        content = hullRect.united(turretRect).intersected(bounds);
    }

    // The pixel at sheet point (x, y), which the caller keeps inside content.
    // White where no texture is.
    uint16_t at(int x, int y) const
    {
        if (scene.turret && x >= turretRect.left && x < turretRect.right && y >= turretRect.top && y < turretRect.bottom) {
            const uint16_t p = scene.turret->at(x - turretRect.left, y - turretRect.top);
            if (!scene.turret->transparent || p != Picture::White)
                return p;
        }
        if (scene.hull && x >= hullRect.left && x < hullRect.right && y >= hullRect.top && y < hullRect.bottom)
            return scene.hull->at(x - hullRect.left, y - hullRect.top);
        return Picture::White;
    }

    const CanvasScene& scene;
    Rect bounds, hullRect, turretRect, content;
};

// Quarter turns: every sheet pixel becomes one whole block of the canvas.
void drawQuarterTurn(const CanvasScene& scene, const Sheet& sheet, int quarter, Picture& target)
{
    const int s = scene.scale;
    const int b = scene.halfBorder();
    const int cx = b + scene.hotX, cy = b + scene.hotY;          // hotpoint cell of the sheet
    const int X = b + scene.hotX * s, Y = b + scene.hotY * s;    // its block on the canvas
    const int w = target.width(), h = target.height();

    // Canvas block offsets (kx, ky) that touch the target, relative to the hotpoint block.
    const int kx0 = floorDiv(-X, s), kx1 = floorDiv(w - 1 - X, s);
    const int ky0 = floorDiv(-Y, s), ky1 = floorDiv(h - 1 - Y, s);
    // The same range as sheet offsets (ox, oy); forward: (kx, ky) = R(ox, oy).
    Rect reach;
    switch (quarter) {
    case 0: reach = {kx0, ky0, kx1 + 1, ky1 + 1}; break;             // kx = ox, ky = oy
    case 1: reach = {ky0, -kx1, ky1 + 1, -kx0 + 1}; break;           // kx = -oy, ky = ox
    case 2: reach = {-kx1, -ky1, -kx0 + 1, -ky0 + 1}; break;         // kx = -ox, ky = -oy
    default: reach = {-ky1, kx0, -ky0 + 1, kx1 + 1}; break;          // kx = oy, ky = -ox
    }
    reach = {reach.left + cx, reach.top + cy, reach.right + cx, reach.bottom + cy};
    const Rect cells = sheet.content.intersected(reach);
    if (cells.empty())
        return;

    for (int sy = cells.top; sy < cells.bottom; ++sy) {
        for (int sx = cells.left; sx < cells.right; ++sx) {
            const uint16_t p = sheet.at(sx, sy);
            if (p == Picture::White)
                continue;
            const int ox = sx - cx, oy = sy - cy;
            int kx, ky;
            switch (quarter) {
            case 0: kx = ox; ky = oy; break;
            case 1: kx = -oy; ky = ox; break;
            case 2: kx = -ox; ky = -oy; break;
            default: kx = oy; ky = -ox; break;
            }
            target.fillRect(X + kx * s, Y + ky * s, s, s, p);
        }
    }
}

// Any other angle: each canvas pixel that the turned sheet can cover takes
// the sheet pixel nearest to its centre, found by turning back.
void drawAnyTurn(const CanvasScene& scene, const Sheet& sheet, Picture& target)
{
    const int s = scene.scale;
    const int b = scene.halfBorder();
    const int cx = b + scene.hotX, cy = b + scene.hotY;
    // Centre of the turn in canvas coordinates: the middle of the hotpoint block.
    const double centreX = b + scene.hotX * s + s / 2.0;
    const double centreY = b + scene.hotY * s + s / 2.0;
    const double radians = scene.angleDegrees / 57.2958;
    const double cosA = std::cos(radians), sinA = std::sin(radians);

    // Canvas bounding box of the turned content (cell centres at integer offsets).
    const double ox0 = sheet.content.left - cx - 0.5, ox1 = sheet.content.right - cx - 0.5;
    const double oy0 = sheet.content.top - cy - 0.5, oy1 = sheet.content.bottom - cy - 0.5;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (double ox : {ox0, ox1}) {
        for (double oy : {oy0, oy1}) {
            const double x = centreX + (ox * cosA - oy * sinA) * s;
            const double y = centreY + (ox * sinA + oy * cosA) * s;
            minX = std::min(minX, x); maxX = std::max(maxX, x);
            minY = std::min(minY, y); maxY = std::max(maxY, y);
        }
    }
    const int u0 = std::max(0, int(std::floor(minX)) - 1);
    const int u1 = std::min(target.width(), int(std::ceil(maxX)) + 1);
    const int v0 = std::max(0, int(std::floor(minY)) - 1);
    const int v1 = std::min(target.height(), int(std::ceil(maxY)) + 1);
    if (u0 >= u1 || v0 >= v1)
        return;

    // Sheet offsets in 32.32 fixed point, stepped along each row.
    constexpr double One = 4294967296.0;
    constexpr int64_t Half = int64_t(1) << 31;
    const int64_t stepX = int64_t(std::llround(cosA / s * One));
    const int64_t stepY = int64_t(std::llround(-sinA / s * One));
    const Rect& c = sheet.content;
    for (int v = v0; v < v1; ++v) {
        const double a = (u0 + 0.5 - centreX) / s;
        const double e = (v + 0.5 - centreY) / s;
        int64_t fx = int64_t(std::llround((a * cosA + e * sinA + cx) * One)) + Half;
        int64_t fy = int64_t(std::llround((-a * sinA + e * cosA + cy) * One)) + Half;
        uint16_t* row = target.row(v);
        for (int u = u0; u < u1; ++u, fx += stepX, fy += stepY) {
            const int sx = int(fx >> 32), sy = int(fy >> 32);
            if (sx < c.left || sx >= c.right || sy < c.top || sy >= c.bottom)
                continue;
            const uint16_t p = sheet.at(sx, sy);
            if (p != Picture::White)
                row[u] = p;
        }
    }
}

// What lies under the textures at a canvas pixel: the frame or the border.
uint16_t frameOrBorder(const CanvasScene& scene, int u, int v)
{
    const int b = scene.halfBorder();
    if (scene.frame && scene.showFrame && u >= b && v >= b) {
        const int px = (u - b) / scene.scale, py = (v - b) / scene.scale;
        if (scene.frame->contains(px, py))
            return scene.frame->at(px, py);
    }
    return scene.borderColor;
}

// Draws a picture enlarged by the scale with its top-left corner at (left, top).
template <typename PixelFn>
void drawBlocks(const Picture& pic, int scale, int left, int top, Picture& target, PixelFn put)
{
    const int w = target.width(), h = target.height();
    const int py0 = std::max(0, floorDiv(-top, scale));
    const int py1 = std::min(pic.height(), floorDiv(h - 1 - top, scale) + 1);
    const int px0 = std::max(0, floorDiv(-left, scale));
    const int px1 = std::min(pic.width(), floorDiv(w - 1 - left, scale) + 1);
    for (int py = py0; py < py1; ++py) {
        const int vStart = std::max(0, top + py * scale), vEnd = std::min(h, top + (py + 1) * scale);
        const uint16_t* src = pic.row(py);
        for (int v = vStart; v < vEnd; ++v) {
            uint16_t* row = target.row(v);
            for (int px = px0; px < px1; ++px) {
                const int uStart = std::max(0, left + px * scale), uEnd = std::min(w, left + (px + 1) * scale);
                for (int u = uStart; u < uEnd; ++u)
                    put(row, u, v, src[px]);
            }
        }
    }
}

}  // namespace

namespace CanvasComposer {

int textureAngleDegrees(int direction, int directions)
{
    if (directions == 0)
        return 0;
    return int((360LL * direction) / directions);
}

void drawTextures(const CanvasScene& scene, Picture& target)
{
    if (!scene.showTextures || scene.scale < 1 || scene.sheetWidth() <= 0 || scene.sheetHeight() <= 0)
        return;
    const Sheet sheet(scene);
    if (sheet.content.empty())
        return;
    const int degrees = ((scene.angleDegrees % 360) + 360) % 360;
    if (degrees % 90 == 0)
        drawQuarterTurn(scene, sheet, degrees / 90, target);
    else
        drawAnyTurn(scene, sheet, target);
}

PicturePtr compose(const CanvasScene& scene)
{
    if (scene.width < 1 || scene.height < 1 || scene.scale < 1)
        return nullptr;
    auto base = makePicture(scene.width, scene.height);
    base->fill(scene.borderColor);
    const int b = scene.halfBorder();

    if (scene.frame && scene.showFrame) {
        drawBlocks(*scene.frame, scene.scale, b, b, *base,
                   [](uint16_t* row, int u, int, uint16_t p) { row[u] = p; });
    }

    drawTextures(scene, *base);

    // White parts of the cut-out let the frame and the border show through,
    // not the textures.
    if (scene.cutout && !scene.cutout->isEmpty()) {
        drawBlocks(*scene.cutout, scene.scale, b + scene.cutoutX * scene.scale, b + scene.cutoutY * scene.scale, *base,
                   [&scene](uint16_t* row, int u, int v, uint16_t p) {
                       row[u] = p != Picture::White ? p : frameOrBorder(scene, u, v);
                   });
    }
    return base;
}

}  // namespace CanvasComposer
