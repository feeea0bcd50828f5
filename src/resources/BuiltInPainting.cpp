// The built-in pictures and cursors, drawn here pixel by pixel with plain
// shapes: black outlines on white (white turns transparent on the buttons),
// no antialiasing, so every icon stays crisp at its button size.
#include "resources/BuiltInImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <functional>

namespace {

const QColor ink(0, 0, 0);
const QColor steel(96, 104, 120);
const QColor paper(255, 255, 255);
const QColor accent(200, 48, 40);   // red
const QColor wood(216, 168, 64);    // yellow-brown
const QColor sky(64, 112, 200);     // blue
const QColor shade(160, 160, 160);  // grey

class Sketch {
public:
    Sketch(int w, int h) : image_(w, h, QImage::Format_RGB32)
    {
        image_.fill(paper);
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        pen(ink);
    }
    QPainter& p() { return painter_; }
    void pen(const QColor& c, int width = 1)
    {
        QPen pen(c);
        pen.setWidth(width);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
    }
    void line(int x1, int y1, int x2, int y2) { painter_.drawLine(x1, y1, x2, y2); }
    void fill(int x, int y, int w, int h, const QColor& c) { painter_.fillRect(x, y, w, h, c); }
    void frame(int x, int y, int w, int h) { painter_.drawRect(x, y, w - 1, h - 1); }
    // An outlined polygon, filled with the colour when it is valid.
    void shape(const QPolygon& poly, const QColor& fillColor = QColor())
    {
        painter_.setBrush(fillColor.isValid() ? QBrush(fillColor) : QBrush(Qt::NoBrush));
        painter_.drawPolygon(poly);
        painter_.setBrush(Qt::NoBrush);
    }
    void dashedFrame(int x, int y, int w, int h)
    {
        for (int i = x; i < x + w; ++i)
            if (((i - x) / 2) % 2 == 0) {
                image_.setPixelColor(i, y, ink);
                image_.setPixelColor(i, y + h - 1, ink);
            }
        for (int j = y; j < y + h; ++j)
            if (((j - y) / 2) % 2 == 0) {
                image_.setPixelColor(x, j, ink);
                image_.setPixelColor(x + w - 1, j, ink);
            }
    }
    QImage done()
    {
        painter_.end();
        return image_;
    }

private:
    QImage image_;
    QPainter painter_;
};

QPolygon poly(std::initializer_list<QPoint> points)
{
    return QPolygon(QVector<QPoint>(points));
}

// An arrow pointing right in a square of side s, turned by quarter turns.
QImage arrow(int quarterTurns)
{
    Sketch s(16, 16);
    s.p().translate(8, 8);
    s.p().rotate(90.0 * quarterTurns);
    s.shape(poly({{-6, -2}, {1, -2}, {1, -6}, {6, 0}, {1, 6}, {1, 2}, {-6, 2}}), ink);
    return s.done();
}

// A three-quarter circle with an arrow head: clockwise or counter-clockwise.
QImage rotation(bool clockwise)
{
    Sketch s(20, 20);
    s.pen(ink, 2);
    s.p().drawArc(3, 3, 14, 14, 90 * 16, clockwise ? -270 * 16 : 270 * 16);
    s.pen(ink);
    // The arc ends at the left (clockwise) or right side, moving upwards.
    if (clockwise)
        s.shape(poly({{1, 10}, {9, 10}, {5, 5}}), ink);
    else
        s.shape(poly({{11, 10}, {19, 10}, {15, 5}}), ink);
    return s.done();
}

// A magnifier with a minus or a plus.
QImage magnifier(bool plus)
{
    Sketch s(20, 20);
    s.pen(ink, 2);
    s.p().drawEllipse(2, 2, 11, 11);
    s.line(13, 13, 17, 17);
    s.pen(ink);
    s.line(5, 7, 10, 7);
    if (plus)
        s.line(7, 5, 7, 10);
    return s.done();
}

// Frames of a strip with an arrow: rolling the texture sequence.
QImage scroll(bool right)
{
    Sketch s(20, 20);
    for (int i = 0; i < 3; ++i)
        s.frame(2 + i * 6, 3, 5, 7);
    s.fill(8, 4, 3, 5, shade);
    const int y = 14;
    s.line(3, y, 16, y);
    if (right)
        s.shape(poly({{13, y - 3}, {17, y}, {13, y + 3}}), ink);
    else
        s.shape(poly({{6, y - 3}, {2, y}, {6, y + 3}}), ink);
    return s.done();
}

// A shape tool icon in a 24 x 16 picture, outlined or filled.
QImage toolShape(const QPolygon& outline, bool filled)
{
    Sketch s(24, 16);
    s.shape(outline, filled ? steel : QColor());
    return s.done();
}

// Two triangles mirrored over a dashed axis.
QImage flip(bool horizontal)
{
    Sketch s(24, 24);
    if (!horizontal) {
        s.p().translate(24, 0);
        s.p().rotate(90);
    }
    s.shape(poly({{2, 4}, {10, 12}, {2, 20}}), ink);
    s.shape(poly({{21, 4}, {13, 12}, {21, 20}}));
    s.pen(shade);
    for (int y = 1; y < 24; y += 3)
        s.line(12, y, 12, y + 1);
    return s.done();
}

QImage swatch(const QColor& c)
{
    Sketch s(60, 30);
    s.fill(0, 0, 60, 30, c);
    s.frame(0, 0, 60, 30);
    return s.done();
}

// The program's icon: a tank seen from above casting its shadow.
QImage programIcon()
{
    Sketch s(128, 128);
    s.p().setPen(Qt::NoPen);
    s.p().setBrush(shade);
    s.p().drawRect(30, 34, 76, 84);           // shadow
    s.pen(ink, 2);
    s.p().setBrush(QColor(104, 120, 72));
    s.p().drawRect(20, 22, 76, 84);           // hull
    s.p().setBrush(QColor(64, 72, 48));
    s.p().drawRect(12, 18, 10, 92);           // tracks
    s.p().drawRect(94, 18, 10, 92);
    s.p().setBrush(QColor(136, 152, 96));
    s.p().drawEllipse(36, 44, 44, 44);        // turret
    s.p().setBrush(QColor(64, 72, 48));
    s.p().drawRect(54, 4, 8, 44);             // gun
    return s.done();
}

// The question sign: a speech bubble with a question mark.
QImage callSign()
{
    Sketch s(64, 64);
    s.pen(ink, 2);
    s.p().setBrush(QColor(248, 232, 120));
    s.p().drawRoundedRect(4, 4, 56, 42, 10, 10);
    s.shape(poly({{16, 45}, {14, 60}, {30, 45}}), QColor(248, 232, 120));
    s.pen(ink, 4);
    s.p().drawArc(22, 10, 20, 16, 180 * 16, -250 * 16);
    s.line(32, 26, 32, 31);
    s.fill(30, 36, 5, 5, ink);
    return s.done();
}

// The waiting sign: a clock face.
QImage clockSign()
{
    Sketch s(64, 64);
    s.pen(ink, 3);
    s.p().setBrush(QColor(232, 240, 255));
    s.p().drawEllipse(4, 4, 56, 56);
    s.pen(ink);
    for (int h = 0; h < 12; ++h) {
        s.p().save();
        s.p().translate(32, 32);
        s.p().rotate(30.0 * h);
        s.line(0, -25, 0, -21);
        s.p().restore();
    }
    s.pen(ink, 3);
    s.line(32, 32, 32, 14);
    s.line(32, 32, 44, 38);
    s.pen(accent, 1);
    s.line(32, 32, 20, 48);
    return s.done();
}

using Painter = std::function<QImage()>;

Painter pictureFor(int number)
{
    switch (number) {
    case 168: return [] { // eraser
        Sketch s(24, 16);
        s.shape(poly({{3, 12}, {11, 3}, {21, 3}, {13, 12}}), QColor(240, 160, 176));
        s.shape(poly({{3, 12}, {7, 8}, {11, 8}, {7, 12}}), paper);
        s.line(2, 14, 20, 14);
        return s.done(); };
    case 169: return [] { // pencil
        Sketch s(24, 16);
        s.shape(poly({{7, 13}, {19, 1}, {22, 4}, {10, 16}}), wood);
        s.shape(poly({{3, 15}, {5, 10}, {10, 15}}), paper);
        s.fill(3, 13, 2, 2, ink);
        return s.done(); };
    case 170: return [] { return arrow(1); };
    case 171: return [] { return arrow(2); };
    case 172: return [] { return arrow(0); };
    case 173: return [] { return arrow(3); };
    case 174: return [] { return rotation(false); };
    case 175: return [] { return rotation(true); };
    case 176: return [] { return magnifier(false); };
    case 177: return [] { return magnifier(true); };
    case 178: return [] { // line
        Sketch s(24, 16);
        s.pen(ink, 2);
        s.line(3, 13, 20, 2);
        return s.done(); };
    case 179: return [] { // fill: a tipped bucket and a drop
        Sketch s(24, 16);
        s.shape(poly({{4, 6}, {11, 1}, {17, 8}, {10, 14}}), shade);
        s.shape(poly({{11, 1}, {17, 8}, {19, 9}, {13, 2}}), ink);
        s.fill(18, 10, 3, 4, sky);
        return s.done(); };
    case 180: return [] { return toolShape(poly({{3, 13}, {20, 13}, {20, 2}}), true); };  // wedge
    case 181: return [] { return toolShape(poly({{3, 13}, {20, 13}, {20, 2}}), false); };
    case 182: return [] { return toolShape(poly({{12, 1}, {21, 8}, {12, 15}, {3, 8}}), true); }; // rhombus
    case 183: return [] { return toolShape(poly({{12, 1}, {21, 8}, {12, 15}, {3, 8}}), false); };
    case 184: return [] { return toolShape(poly({{3, 2}, {20, 2}, {20, 13}, {3, 13}}), true); };
    case 185: return [] { return toolShape(poly({{3, 2}, {20, 2}, {20, 13}, {3, 13}}), false); };
    case 188: return [] { // exchange: two swatches trading places
        Sketch s(12, 12);
        s.fill(0, 0, 7, 7, ink);
        s.frame(5, 5, 7, 7);
        s.line(9, 1, 10, 2);
        s.line(10, 2, 10, 3);
        s.line(1, 9, 2, 10);
        s.line(2, 10, 3, 10);
        return s.done(); };
    case 189: return [] { // brush
        Sketch s(24, 16);
        s.pen(wood, 2);
        s.line(12, 8, 21, 1);
        s.pen(ink);
        s.shape(poly({{3, 14}, {6, 9}, {10, 7}, {13, 10}, {10, 13}}), ink);
        return s.done(); };
    case 190: return [] { // cut-out frame
        Sketch s(24, 16);
        s.dashedFrame(3, 2, 18, 12);
        return s.done(); };
    case 191: return [] { // pipette
        Sketch s(24, 16);
        s.pen(ink, 1);
        s.shape(poly({{4, 14}, {12, 6}, {14, 8}, {6, 16}}), paper);
        s.shape(poly({{12, 4}, {16, 1}, {20, 5}, {16, 9}}), ink);
        s.fill(3, 14, 2, 2, ink);
        return s.done(); };
    case 192: return [] { // dragging: a cut-out with a four-way arrow
        Sketch s(24, 16);
        s.dashedFrame(1, 1, 13, 10);
        s.line(17, 4, 17, 14);
        s.line(12, 9, 22, 9);
        s.shape(poly({{15, 5}, {17, 3}, {19, 5}}), ink);
        s.shape(poly({{15, 13}, {17, 15}, {19, 13}}), ink);
        s.shape(poly({{13, 7}, {11, 9}, {13, 11}}), ink);
        s.shape(poly({{21, 7}, {23, 9}, {21, 11}}), ink);
        return s.done(); };
    case 193: return [] { return toolShape(poly({{7, 2}, {21, 2}, {16, 13}, {2, 13}}), true); }; // parallelogram
    case 194: return [] { return toolShape(poly({{7, 2}, {21, 2}, {16, 13}, {2, 13}}), false); };
    case 195: return [] { return toolShape(poly({{7, 2}, {16, 2}, {21, 13}, {2, 13}}), true); };  // trapezoid
    case 196: return [] { return toolShape(poly({{7, 2}, {16, 2}, {21, 13}, {2, 13}}), false); };
    case 197: return [] { return scroll(false); };
    case 198: return [] { return scroll(true); };
    case 199: return [] { return flip(true); };
    case 200: return [] { return flip(false); };
    case 201: return [] { return programIcon(); };
    case 202: return [] { return callSign(); };
    case 203: return [] { return clockSign(); };
    // The colour swatches show the built-in sprite colours; the preferences
    // dialog paints the current colour over them.
    case 204: return [] { return swatch(QColor(19 * 8, 23 * 8, 0)); };     // shadow
    case 205: return [] { return swatch(QColor(248, 248, 248)); };         // transparency
    case 206: return [] { return swatch(QColor(31 * 8, 31 * 8, 1 * 8)); }; // second shadow
    case 207: return [] { return swatch(QColor(31 * 8, 12 * 8, 17 * 8)); }; // fill area
    default: return {};
    }
}

// ---- cursors: 16 x 16, black drawn on clear, then ringed with white so the
// cursor shows on dark and light pictures alike.
class CursorSketch {
public:
    CursorSketch() : image_(16, 16, QImage::Format_ARGB32)
    {
        image_.fill(Qt::transparent);
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setPen(ink);
    }
    QPainter& p() { return painter_; }
    std::unique_ptr<QCursor> done(int hotX, int hotY)
    {
        painter_.end();
        QImage ringed = image_;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (qAlpha(image_.pixel(x, y)) != 0)
                    continue;
                bool nextToInk = false;
                for (int dy = -1; dy <= 1 && !nextToInk; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < 16 && ny < 16 && qAlpha(image_.pixel(nx, ny)) != 0) {
                            nextToInk = true;
                            break;
                        }
                    }
                if (nextToInk)
                    ringed.setPixel(x, y, qRgba(255, 255, 255, 255));
            }
        return std::make_unique<QCursor>(QPixmap::fromImage(ringed), hotX, hotY);
    }

private:
    QImage image_;
    QPainter painter_;
};

void crosshair(QPainter& p)
{
    p.drawLine(7, 1, 7, 5);
    p.drawLine(7, 9, 7, 13);
    p.drawLine(1, 7, 5, 7);
    p.drawLine(9, 7, 13, 7);
}

} // namespace

QImage builtInPictureResource(int number)
{
    const Painter painter = pictureFor(number);
    return painter ? painter() : QImage();
}

std::unique_ptr<QCursor> builtInCursorResource(int number)
{
    CursorSketch s;
    QPainter& p = s.p();
    switch (number) {
    case 168: // pencil, tip at the lower left
        p.drawPolygon(poly({{1, 14}, {3, 9}, {11, 1}, {14, 4}, {6, 12}}));
        p.drawLine(3, 9, 6, 12);
        return s.done(1, 14);
    case 169: // brush
        p.drawLine(8, 7, 14, 1);
        p.drawLine(9, 7, 14, 2);
        p.setBrush(ink);
        p.drawPolygon(poly({{1, 14}, {3, 9}, {6, 8}, {8, 10}, {6, 12}}));
        return s.done(1, 14);
    case 170: // eraser: a small square
        p.drawRect(0, 0, 6, 6);
        p.drawLine(3, 3, 3, 3);
        return s.done(0, 0);
    case 171: // line: a crosshair with a short stroke
        crosshair(p);
        p.drawLine(10, 14, 14, 10);
        return s.done(7, 7);
    case 172: // pipette
        p.drawPolygon(poly({{1, 14}, {7, 8}, {8, 9}, {2, 15}}));
        p.setBrush(ink);
        p.drawPolygon(poly({{8, 5}, {11, 2}, {14, 5}, {11, 8}}));
        return s.done(1, 14);
    case 174: // flood fill: a tipped bucket pouring at the lower left
        p.drawPolygon(poly({{4, 6}, {9, 1}, {14, 6}, {9, 11}}));
        p.fillRect(1, 10, 2, 4, ink);
        return s.done(1, 13);
    case 175: // drag: arrows to all four sides
        p.drawLine(7, 1, 7, 13);
        p.drawLine(1, 7, 13, 7);
        p.setBrush(ink);
        p.drawPolygon(poly({{5, 3}, {7, 1}, {9, 3}}));
        p.drawPolygon(poly({{5, 11}, {7, 13}, {9, 11}}));
        p.drawPolygon(poly({{3, 5}, {1, 7}, {3, 9}}));
        p.drawPolygon(poly({{11, 5}, {13, 7}, {11, 9}}));
        return s.done(7, 7);
    case 176: // cut-out and shapes: a thin crosshair
        crosshair(p);
        return s.done(7, 7);
    default:
        return nullptr;
    }
}
