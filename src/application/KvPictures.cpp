/*
 * Draws every list picture and the program's icon with QPainter instead of loading image files.
 * Each Draw function paints on a square of design units, Render scales that square to one pixel
 * size on a transparent pixmap, and MakeIcon gathers several sizes into one QIcon, from which Qt
 * picks the closest. The list pictures use 16 units at 16 and 32 pixels, and the program's icon
 * uses 32 units at 16, 32 and 48. Shared helpers give round-capped pens, top-to-bottom gradients,
 * a sky-and-hills scene and an octagon, so pictures that reuse them match.
 */
#include "KvPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QRadialGradient>
#include <cmath>

namespace {

// A picture is drawn once in a square of `units` design units and scaled to each size; lines
// lie on half units so that they fall on whole pixels at 16 x 16.
using DrawFunction = void (*)(QPainter&);

QPixmap Render(DrawFunction draw, int units, int size)
{
    QPixmap pixmap(size, size);
    // The transparent fill matters, since most drawings leave parts of the square untouched.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The factor maps units to pixels. For example, 16 units at 32 pixels give a factor of 2, so a
    // line on 2.5 lands on 5 and a pen of 1 unit becomes 2 pixels wide.
    painter.scale(qreal(size) / units, qreal(size) / units);
    draw(painter);
    return pixmap;
}

QIcon MakeIcon(DrawFunction draw, int units, std::initializer_list<int> sizes)
{
    QIcon icon;
    // Each size becomes its own pixmap of the same drawing, so {16, 32} yields an icon holding two
    // renderings.
    for (int size : sizes)
        icon.addPixmap(Render(draw, units, size));
    return icon;
}

QIcon ListIcon(DrawFunction draw)
{
    return MakeIcon(draw, 16, {16, 32});
}

QPen Line(const QColor& colour, qreal width = 1.0)
{
    // Round caps and joins soften line ends at small sizes. The default width of 1 unit is one
    // pixel at 16 x 16.
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QLinearGradient Vertical(qreal top, qreal bottom, const QColor& upper, const QColor& lower)
{
    // The gradient varies only in y, from the upper colour at top to the lower colour at bottom.
    // Points outside that band take the end colours.
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, upper);
    gradient.setColorAt(1, lower);
    return gradient;
}

// Sky, sun and green hills filling the rectangle.
void DrawScene(QPainter& p, const QRectF& r)
{
    // The save and restore keep this function's clip, pen and brush out of the caller's later
    // drawing. Intersecting keeps any clip the caller already set, such as the magnifier's lens.
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(r.top(), r.bottom(), QColor(0x4a, 0x9c, 0xf0), QColor(0xc8, 0xe8, 0xff)));
    p.drawRect(r);
    const qreal w = r.width(), h = r.height();
    p.setBrush(QColor(0xff, 0xc8, 0x1e));
    // The sun's radius is 17 percent of the shorter side, but at least 0.9. In DrawGrid's 3.5-unit
    // cells, 3.5 x 0.17 = 0.595 is raised to 0.9.
    const qreal sun = std::max(0.9, std::min(w, h) * 0.17);
    p.drawEllipse(QPointF(r.left() + w * 0.72, r.top() + h * 0.3), sun, sun);
    // Both hills are closed along the bottom edge. The lighter far hill is painted first, so the
    // darker near hill overlaps it.
    QPainterPath far;
    far.moveTo(r.left(), r.bottom());
    far.lineTo(r.left(), r.top() + h * 0.62);
    far.quadTo(r.left() + w * 0.3, r.top() + h * 0.28, r.left() + w * 0.62, r.top() + h * 0.7);
    far.lineTo(r.right(), r.top() + h * 0.62);
    far.lineTo(r.right(), r.bottom());
    far.closeSubpath();
    p.setBrush(QColor(0x3c, 0xa0, 0x3c));
    p.drawPath(far);
    QPainterPath near;
    near.moveTo(r.left(), r.bottom());
    near.lineTo(r.left(), r.top() + h * 0.85);
    near.quadTo(r.left() + w * 0.6, r.top() + h * 0.5, r.right(), r.top() + h * 0.78);
    near.lineTo(r.right(), r.bottom());
    near.closeSubpath();
    p.setBrush(QColor(0x1e, 0x78, 0x28));
    p.drawPath(near);
    p.restore();
}

// A picture in a dark frame; `mat` adds a white border inside the frame.
void DrawPhoto(QPainter& p, const QRectF& outline, bool mat)
{
    p.setPen(Line(QColor(0x40, 0x40, 0x48)));
    p.setBrush(Qt::white);
    p.drawRect(outline);
    // The frame line covers 0.5 units inside the outline. An inset of 1.5 therefore leaves a white
    // band of 1 unit, while 0.5 starts the scene at the line's inner edge.
    const qreal inset = mat ? 1.5 : 0.5;
    DrawScene(p, outline.adjusted(inset, inset, -inset, -inset));
}

void DrawFolder(QPainter& p)
{
    const QColor edge(0x8a, 0x5e, 0x08);
    // The back with its tab is painted first and the slanted front flap over it; both paths start
    // at (1.5, 13.5).
    QPainterPath back;
    back.moveTo(1.5, 13.5);
    back.lineTo(1.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(7, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.closeSubpath();
    p.setPen(Line(edge));
    p.setBrush(Vertical(3, 13, QColor(0xf0, 0xc0, 0x40), QColor(0xc8, 0x90, 0x18)));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(3.5, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(13.5, 13.5);
    front.closeSubpath();
    p.setBrush(Vertical(7.5, 13.5, QColor(0xff, 0xe8, 0x8c), QColor(0xf6, 0xc2, 0x3a)));
    p.drawPath(front);
    // A thin light line just below the flap's top edge serves as its highlight.
    p.setPen(Line(QColor(255, 250, 220), 0.8));
    p.drawLine(QPointF(4.4, 8.6), QPointF(14, 8.6));
}

void DrawBinoculars(QPainter& p)
{
    const QColor edge(0x10, 0x10, 0x14);
    // The loop draws two identical barrels, the second 8 units to the right. The bridge at 6.5 to
    // 9.5 is drawn after them, in the gap between.
    for (qreal dx : {0.0, 8.0}) {
        p.setPen(Line(edge));
        p.setBrush(QColor(0x50, 0x50, 0x58));
        p.drawRect(QRectF(2.5 + dx, 1.5, 3, 3));
        p.setBrush(Vertical(4, 13, QColor(0x68, 0x68, 0x70), QColor(0x28, 0x28, 0x2e)));
        p.drawRoundedRect(QRectF(1.5 + dx, 4.5, 5, 7), 1, 1);
        // The glass gradient is centred up and to the left of the lens centre (3.4, 11.6 against
        // 4, 12.2), which puts the light spot off-centre.
        QRadialGradient glass(QPointF(3.4 + dx, 11.6), 3.2);
        glass.setColorAt(0, QColor(0xb8, 0xe0, 0xff));
        glass.setColorAt(1, QColor(0x1c, 0x48, 0xa0));
        p.setBrush(glass);
        p.drawEllipse(QPointF(4 + dx, 12.2), 2.9, 2.9);
    }
    p.setPen(Line(edge));
    p.setBrush(QColor(0x38, 0x38, 0x40));
    p.drawRect(QRectF(6.5, 5.5, 3, 3));
    p.setPen(Line(QColor(0xa8, 0xa8, 0xb0), 0.8));
    p.drawLine(QPointF(2.8, 5.8), QPointF(2.8, 9.2));
    p.drawLine(QPointF(10.8, 5.8), QPointF(10.8, 9.2));
}

void DrawLandscape(QPainter& p)
{
    DrawPhoto(p, QRectF(0.5, 2.5, 15, 11), true);
}

void DrawStackedPictures(QPainter& p)
{
    // The frames are drawn back to front, each one further left and 3 units lower, so each later
    // frame covers a corner of the one before.
    DrawPhoto(p, QRectF(5.5, 0.5, 10, 8), false);
    DrawPhoto(p, QRectF(3.5, 3.5, 10, 8), false);
    DrawPhoto(p, QRectF(0.5, 6.5, 10, 8), false);
}

void DrawFunnel(QPainter& p)
{
    const QColor edge(0x1c, 0x34, 0x70);
    QPainterPath cone;
    cone.moveTo(1.5, 3);
    cone.lineTo(6.5, 9);
    cone.lineTo(6.5, 14.5);
    cone.lineTo(9.5, 13);
    cone.lineTo(9.5, 9);
    cone.lineTo(14.5, 3);
    cone.closeSubpath();
    // The horizontal gradient puts its brightest stop at 35 percent across the cone. The dark
    // ellipse painted after the cone forms the open top.
    QLinearGradient metal(1.5, 0, 14.5, 0);
    metal.setColorAt(0, QColor(0x9c, 0xc4, 0xf4));
    metal.setColorAt(0.35, QColor(0xe8, 0xf2, 0xff));
    metal.setColorAt(1, QColor(0x2c, 0x5c, 0xb8));
    p.setPen(Line(edge));
    p.setBrush(metal);
    p.drawPath(cone);
    p.setBrush(QColor(0x30, 0x50, 0x90));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 3));
}

void DrawCamera(QPainter& p)
{
    const QColor edge(0x14, 0x14, 0x18);
    p.setPen(Line(edge));
    p.setBrush(QColor(0x58, 0x58, 0x60));
    p.drawRect(QRectF(4.5, 2.5, 5, 2.5));
    p.setBrush(QColor(0xd8, 0x30, 0x30));
    p.drawRect(QRectF(1.5, 3.5, 2, 1.5));
    p.setBrush(Vertical(4.5, 14, QColor(0x88, 0x88, 0x90), QColor(0x38, 0x38, 0x40)));
    // The viewfinder hump and the red mark come first, so the body painted next covers their lower
    // edges.
    p.drawRoundedRect(QRectF(0.5, 4.5, 15, 9), 1.5, 1.5);
    p.setBrush(QColor(0xf4, 0xf4, 0xe0));
    // The window at the upper right, then the lens ring, then the glass with a thinner pen, each
    // painted over the body.
    p.drawRect(QRectF(12, 5.5, 2.5, 1.5));
    p.setBrush(QColor(0xd0, 0xd0, 0xd8));
    p.drawEllipse(QPointF(8, 9), 3.6, 3.6);
    QRadialGradient glass(QPointF(7, 8), 2.6);
    glass.setColorAt(0, QColor(0x9c, 0xc8, 0xff));
    glass.setColorAt(1, QColor(0x10, 0x1c, 0x50));
    p.setPen(Line(edge, 0.8));
    p.setBrush(glass);
    p.drawEllipse(QPointF(8, 9), 2.3, 2.3);
}

void DrawArrow(QPainter& p, bool right)
{
    if (right) {
        // The right arrow is the left one mirrored. Translating by 16 and scaling x by -1 maps x
        // to 16 - x, so the tip at 0.8 lands at 15.2. Render builds a new painter for each pixmap,
        // so the mirror reaches no later drawing.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath arrow;
    arrow.moveTo(0.8, 8);
    arrow.lineTo(7.5, 1.5);
    arrow.lineTo(7.5, 5.5);
    arrow.lineTo(15.2, 5.5);
    arrow.lineTo(15.2, 10.5);
    arrow.lineTo(7.5, 10.5);
    arrow.lineTo(7.5, 14.5);
    arrow.closeSubpath();
    // Flat caps and miter joins keep the tip and the shaft corners sharp, unlike the round ones
    // from Line.
    p.setPen(QPen(QColor(0x0c, 0x58, 0x14), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Vertical(1.5, 14.5, QColor(0x8c, 0xe8, 0x78), QColor(0x1c, 0x96, 0x24)));
    p.drawPath(arrow);
}

void DrawArrowLeft(QPainter& p)
{
    DrawArrow(p, false);
}

void DrawArrowRight(QPainter& p)
{
    DrawArrow(p, true);
}

// An octagon whose straight sides lie on the square from `a` to 16 - `a`, corners cut by `cut`.
QPolygonF Octagon(qreal a, qreal cut)
{
    // With a = 2 and cut = 3.9, the top side runs from 5.9 to 10.1, the same span as the highlight
    // bar in DrawStopSign (5.9 + 4.2).
    const qreal b = 16 - a;
    QPolygonF octagon;
    octagon << QPointF(a + cut, a) << QPointF(b - cut, a) << QPointF(b, a + cut) << QPointF(b, b - cut)
            << QPointF(b - cut, b) << QPointF(a + cut, b) << QPointF(a, b - cut) << QPointF(a, a + cut);
    return octagon;
}

void DrawStopSign(QPainter& p, const QColor& light, const QColor& dark, const QColor& edge)
{
    p.setPen(QPen(edge, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    // The white octagon at 0.5 with its 1-unit pen forms the rim. The unstroked face at 2 then
    // leaves a white band from 1 to 2.
    p.drawPolygon(Octagon(0.5, 4.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(2, 14, light, dark));
    p.drawPolygon(Octagon(2, 3.9));
    // A translucent white bar just under the face's top side serves as a highlight.
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRect(QRectF(5.9, 2, 4.2, 1));
}

void DrawStopRed(QPainter& p)
{
    DrawStopSign(p, QColor(0xff, 0x5a, 0x4a), QColor(0xb8, 0x08, 0x08), QColor(0x70, 0x00, 0x00));
}

void DrawStopGrey(QPainter& p)
{
    DrawStopSign(p, QColor(0xb8, 0xb8, 0xb8), QColor(0x80, 0x80, 0x80), QColor(0x50, 0x50, 0x50));
}

void DrawGrid(QPainter& p)
{
    p.setPen(Line(QColor(0x40, 0x40, 0x48)));
    p.setBrush(QColor(0xf4, 0xf4, 0xf4));
    p.drawRect(QRectF(0.5, 0.5, 15, 15));
    // Nine scenes in 3.5-unit cells step by 4.5, leaving 1-unit gaps; the last cell ends at 2 + 9
    // + 3.5 = 14.5, inside the frame line.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            DrawScene(p, QRectF(2 + col * 4.5, 2 + row * 4.5, 3.5, 3.5));
}

void DrawHandInRing(QPainter& p)
{
    // Four fingers of one pixel between separating lines on whole pixels, so the hand stays
    // readable at 16 x 16.
    const qreal tops[] = {3.5, 2.5, 3, 4};
    QPainterPath hand;
    for (int i = 0; i < 4; ++i)
        hand.addRoundedRect(QRectF(4.5 + 2 * i, tops[i], 2, 6), 1, 1);
    hand.addRoundedRect(QRectF(4.5, 8, 8, 4.5), 1.5, 1.5);
    QPolygonF thumb;
    thumb << QPointF(4.8, 12.2) << QPointF(2.3, 8.6) << QPointF(3.2, 7.6) << QPointF(4.8, 9);
    hand.addPolygon(thumb);
    // The fingers, palm and thumb overlap as separate shapes. simplified merges them into one
    // outline, so the edge pen traces only the hand's outside.
    hand = hand.simplified();
    p.setPen(Line(QColor(0x8a, 0x4c, 0x20)));
    p.setBrush(QColor(0xff, 0xd4, 0xa8));
    p.drawPath(hand);
    p.setPen(QPen(QColor(0xc8, 0x80, 0x50), 1, Qt::SolidLine, Qt::FlatCap));
    for (int i = 1; i < 4; ++i) {
        const qreal x = 4.5 + 2 * i;
        // The separators lie at x = 6.5, 8.5 and 10.5. Each starts 1 unit below the lower of its
        // two neighbouring finger tops: between tops 2.5 and 3, it starts at 4.
        p.drawLine(QPointF(x, std::max(tops[i - 1], tops[i]) + 1), QPointF(x, 9));
    }
    p.setPen(QPen(QColor(0xd8, 0x10, 0x10), 1.8));
    p.setBrush(Qt::NoBrush);
    // The ring is drawn last with no brush, so it lies over the hand. Its radius of 6.9 plus half
    // the 1.8 pen reaches 7.8 from the centre, 0.2 inside the square.
    p.drawEllipse(QPointF(8, 8), 6.9, 6.9);
}

void DrawLetterW(QPainter& p)
{
    QPainterPath spine;
    spine.moveTo(1.4, 2);
    spine.lineTo(4.6, 13.6);
    spine.lineTo(8, 4.8);
    spine.lineTo(11.4, 13.6);
    spine.lineTo(14.6, 2);
    QPainterPathStroker stroker;
    stroker.setWidth(2.6);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(3);
    // The letter is its centre line widened to 2.6 units. simplified removes the overlaps where
    // the strokes join, so the 0.9 outline pen draws only the letter's outer edge.
    const QPainterPath letter = stroker.createStroke(spine).simplified();
    p.setPen(Line(QColor(0x0c, 0x1c, 0x68), 0.9));
    p.setBrush(Vertical(1, 15, QColor(0x60, 0x9c, 0xff), QColor(0x10, 0x3c, 0xc8)));
    p.drawPath(letter);
}

void DrawDiskDrive(QPainter& p)
{
    const QColor edge(0x38, 0x38, 0x40);
    p.setPen(Line(edge));
    QPolygonF top;
    // The drive is drawn as an oblique box: the light top, the dark right side, then the front
    // with a gradient, a slot line and a green lamp.
    top << QPointF(0.5, 7.5) << QPointF(3.5, 4.5) << QPointF(15.5, 4.5) << QPointF(12.5, 7.5);
    p.setBrush(QColor(0xe4, 0xe4, 0xe8));
    p.drawPolygon(top);
    QPolygonF side;
    side << QPointF(12.5, 7.5) << QPointF(15.5, 4.5) << QPointF(15.5, 9.5) << QPointF(12.5, 12.5);
    p.setBrush(QColor(0x88, 0x88, 0x90));
    p.drawPolygon(side);
    p.setBrush(Vertical(7.5, 12.5, QColor(0xc4, 0xc4, 0xcc), QColor(0xa0, 0xa0, 0xa8)));
    p.drawRect(QRectF(0.5, 7.5, 12, 5));
    p.setPen(Line(QColor(0x50, 0x50, 0x58)));
    p.drawLine(QPointF(2.5, 10.5), QPointF(7.5, 10.5));
    p.setPen(Line(QColor(0x10, 0x60, 0x10), 0.6));
    p.setBrush(QColor(0x30, 0xf0, 0x30));
    p.drawEllipse(QPointF(10.2, 10), 1, 1);
}

void DrawLightning(QPainter& p)
{
    QPolygonF bolt;
    // The seven points outline the zigzag bolt, from the upper right down to the tip at (4.6,
    // 15.4) and back up.
    bolt << QPointF(10, 0.6) << QPointF(3, 9) << QPointF(7.2, 9) << QPointF(4.6, 15.4)
         << QPointF(13.2, 6.2) << QPointF(8.8, 6.2) << QPointF(12.4, 0.6);
    p.setPen(Line(QColor(0x90, 0x4c, 0x00), 0.9));
    p.setBrush(Vertical(0.6, 15.4, QColor(0xff, 0xf4, 0x60), QColor(0xff, 0xa8, 0x00)));
    p.drawPolygon(bolt);
}

// The program's icon, on 32 units: a globe behind a landscape picture and a magnifier.
void DrawProgramIcon(QPainter& p)
{
    // This drawing uses 32 units, so at 16 pixels each unit is half a pixel and its 1-unit lines
    // are half a pixel wide.
    QRadialGradient sea(QPointF(18.5, 7), 13);
    sea.setColorAt(0, QColor(0x9c, 0xd8, 0xff));
    sea.setColorAt(1, QColor(0x10, 0x4c, 0xb0));
    const QPointF centre(21.5, 10.5);
    p.setPen(Line(QColor(0x0c, 0x30, 0x78)));
    p.setBrush(sea);
    p.drawEllipse(centre, 10, 10);
    p.save();
    QPainterPath globe;
    globe.addEllipse(centre, 9.5, 9.5);
    // The clip at 9.5 is the inner edge of the globe's 1-unit outline, so land and grid lines stop
    // at the rim without covering it.
    p.setClipPath(globe);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x38, 0xa8, 0x40));
    QPainterPath land;
    land.moveTo(14, 3);
    land.cubicTo(19, 1, 22, 5, 20, 8);
    land.cubicTo(18, 11, 22, 12, 19, 16);
    land.cubicTo(15, 15, 13, 9, 14, 3);
    land.moveTo(24, 6);
    land.cubicTo(28, 4, 32, 8, 30, 12);
    land.cubicTo(28, 14, 25, 11, 24, 6);
    p.drawPath(land);
    p.setPen(Line(QColor(255, 255, 255, 90), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 4.5, 9.5);
    p.drawLine(QPointF(11, 10.5), QPointF(32, 10.5));
    p.restore();

    // This is drawn after restore, so the globe's clip no longer applies and the picture covers
    // the globe's lower left.
    p.setPen(Line(QColor(0x30, 0x30, 0x38)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 11.5, 20, 15));
    DrawScene(p, QRectF(3.5, 13.5, 16, 11));

    // The magnifier shows the scene under it enlarged.
    const QPointF lens(12.5, 18.5);
    const qreal radius = 5.5;
    p.setPen(QPen(QColor(0x50, 0x30, 0x10), 3.6, Qt::SolidLine, Qt::RoundCap));
    // The dark wide handle, then a narrower lighter stroke on it, give the handle a lit centre.
    // Both are drawn before the lens, whose ring covers their upper end.
    p.drawLine(QPointF(17, 23), QPointF(24.5, 30.5));
    p.setPen(QPen(QColor(0xb0, 0x70, 0x30), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17.3, 23.3), QPointF(24.2, 30.2));
    p.save();
    QPainterPath glass;
    glass.addEllipse(lens, radius, radius);
    p.setClipPath(glass, Qt::IntersectClip);
    // Scaling by 1.7 about the lens centre and redrawing the same scene inside the lens clip
    // enlarges what lies under the lens. A point 2 units right of the centre is drawn 3.4 units
    // right.
    p.translate(lens);
    p.scale(1.7, 1.7);
    p.translate(-lens);
    DrawScene(p, QRectF(3.5, 13.5, 16, 11));
    p.restore();
    // The shine is centred 2 units up and left of the lens and fades to transparent at the radius,
    // lighting the glass without hiding the enlarged scene.
    QRadialGradient shine(lens - QPointF(2, 2), radius);
    shine.setColorAt(0, QColor(255, 255, 255, 140));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(QPen(QColor(0x38, 0x38, 0x40), 2));
    p.setBrush(shine);
    p.drawEllipse(lens, radius, radius);
}

} // namespace

QList<QIcon> KvImageList1()
{
    // Positions in this list are the indices callers use, so moving an entry changes the picture
    // behind that index.
    return {ListIcon(DrawFolder),    ListIcon(DrawBinoculars), ListIcon(DrawLandscape),
            ListIcon(DrawStackedPictures), ListIcon(DrawFunnel), ListIcon(DrawCamera),
            ListIcon(DrawArrowLeft), ListIcon(DrawArrowRight), ListIcon(DrawStopRed),
            ListIcon(DrawStopGrey),  ListIcon(DrawGrid),       ListIcon(DrawHandInRing)};
}

QList<QIcon> KvImageList2()
{
    // The binoculars come from the same drawing as in the first list.
    return {ListIcon(DrawLetterW), ListIcon(DrawDiskDrive), ListIcon(DrawBinoculars), ListIcon(DrawLightning)};
}

QIcon KvProgramIcon()
{
    // Three sizes are rendered from the 32-unit drawing; 48 pixels scale each unit to 1.5 pixels.
    return MakeIcon(DrawProgramIcon, 32, {16, 32, 48});
}
