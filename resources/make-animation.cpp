// Writes the tool bar's animation "cool.avi": a spinning globe from which a picture flies into
// a folder, 60 x 35 pixels, 13 frames at 10 frames a second, as an uncompressed AVI file with
// an 8-bit palette. The background is one flat colour, which the player shows transparent.
//
//     make-animation <output file>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// At one byte a pixel each frame is 60 x 35 = 2100 bytes, the frameBytes of WriteAvi.
constexpr int Width = 60;
constexpr int Height = 35;
// The globe turns 360/13, about 27.7 degrees, per frame, so a frame after the last would equal the
// first and the loop has no jump.
constexpr int Frames = 13;
constexpr int FramesPerSecond = 10;
// Compared as whole QRgb values, alpha included; Nearest maps only this exact value to entry 0.
const QRgb Background = qRgb(240, 240, 240);

// Land masses as ellipses in degrees of longitude and latitude (centre and half axes).
struct Land {
    double lon, lat, halfLon, halfLat;
};
constexpr Land Lands[] = {
    {-100, 48, 32, 17}, {-80, 25, 10, 9},  {-62, -15, 14, 24}, {-45, 72, 14, 8},
    {15, 50, 20, 9},    {20, 5, 19, 26},   {45, 25, 10, 8},    {95, 48, 45, 18},
    {78, 20, 8, 11},    {105, 12, 9, 9},   {135, -25, 17, 10}, {140, 38, 4, 8},
};

// True when the point lies inside any of the ellipses, where the offsets scaled by the half axes
// satisfy a*a + b*b <= 1.
bool IsLand(double lon, double lat)
{
    for (const Land& land : Lands) {
        // Shifts the longitude difference by whole turns, so an ellipse near the seam at 180
        // degrees is found from the far side: lon 170 against a centre of -100 gives 270 + 540 =
        // 810, fmod 90, minus 180 = -90.
        double dLon = std::fmod(lon - land.lon + 540.0, 360.0) - 180.0;
        const double a = dLon / land.halfLon, b = (lat - land.lat) / land.halfLat;
        if (a * a + b * b <= 1.0)
            return true;
    }
    return false;
}

// The globe, centre (cx, cy) and radius r, turned by `turn` degrees, rendered with 4 x 4
// samples per pixel and lit from the upper left.
void DrawGlobe(QImage& image, double cx, double cy, double r, double turn)
{
    // The axis leans 20 degrees: each surface point is rotated about the horizontal axis before it
    // becomes latitude and longitude.
    const double tilt = 20.0 * M_PI / 180.0;
    // Its dot product with the surface normal gives the diffuse light; negative values count as 0.
    const double light[3] = {-0.5, -0.6, 0.62};
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            double red = 0, green = 0, blue = 0;
            int covered = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // Sample points at the centres of a 4 x 4 grid inside the pixel, relative to
                    // the globe's centre and scaled so that its edge lies at distance 1.
                    const double x = (px + (sx + 0.5) / 4 - cx) / r;
                    const double y = (py + (sy + 0.5) / 4 - cy) / r;
                    const double d = x * x + y * y;
                    if (d > 1.0)
                        continue;
                    ++covered;
                    // z is the height of the unit sphere above the sample, so (x, y, z) is also
                    // the surface normal.
                    const double z = std::sqrt(1.0 - d);
                    const double y2 = y * std::cos(tilt) - z * std::sin(tilt);
                    const double z2 = y * std::sin(tilt) + z * std::cos(tilt);
                    // Clamped because rounding can push y2 just past 1, outside asin's domain; the
                    // sign puts north at the top, where image y is negative.
                    const double lat = -std::asin(std::clamp(y2, -1.0, 1.0)) * 180.0 / M_PI;
                    const double lon = std::atan2(x, z2) * 180.0 / M_PI + turn;
                    const double lit = std::max(0.0, x * light[0] + y * light[1] + z * light[2]);
                    // Shade never falls below 0.45, so the unlit side stays visible; shine is a
                    // narrow highlight, lit to the 12th power, 90 at most.
                    const double shade = 0.45 + 0.55 * lit;
                    const double shine = 90 * std::pow(lit, 12);
                    // Samples with d above 0.86, beyond about 0.93 of the radius, form a flat
                    // dark-blue rim with no shading or highlight.
                    if (d > 0.86) {
                        red += 20, green += 40, blue += 110;
                    } else if (IsLand(lon, lat)) {
                        red += 70 * shade + shine, green += 190 * shade + shine, blue += 60 * shade + shine;
                    } else {
                        red += 40 * shade + 30 + shine, green += 110 * shade + 40 + shine,
                            blue += 230 * shade + 25 + shine;
                    }
                }
            }
            if (covered == 0)
                continue;
            const QRgb under = image.pixel(px, py);
            // k is the covered share of the 16 samples: the mean of the covered samples is
            // weighted by k and the colour under the pixel by 1 - k, so a pixel half on the disc
            // gets half of each.
            const double k = covered / 16.0;
            auto mix = [k](double sum, int count, int back) {
                return std::clamp(int(std::lround(sum / count * k + back * (1 - k))), 0, 255);
            };
            image.setPixel(px, py, qRgb(mix(red, covered, qRed(under)), mix(green, covered, qGreen(under)),
                                        mix(blue, covered, qBlue(under))));
        }
    }
}

// A small framed landscape picture.
void DrawCard(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    // Inset by one pixel on each side so the outline stays visible around the scene.
    const QRectF scene = r.adjusted(1, 1, -1, -1);
    QLinearGradient sky(0, scene.top(), 0, scene.bottom());
    sky.setColorAt(0, QColor(80, 160, 240));
    sky.setColorAt(1, QColor(200, 232, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(scene);
    p.setBrush(QColor(255, 200, 30));
    // A sun of radius 1.1 at 70 % across and 32 % down the scene.
    p.drawEllipse(QPointF(scene.left() + scene.width() * 0.7, scene.top() + scene.height() * 0.32), 1.1, 1.1);
    QPainterPath hill;
    hill.moveTo(scene.bottomLeft());
    hill.lineTo(scene.left(), scene.top() + scene.height() * 0.65);
    // The hill's top runs from 65 % down at the left edge to 70 % at the right, pulled up toward
    // 30 % at the middle.
    hill.quadTo(scene.center().x(), scene.top() + scene.height() * 0.3, scene.right(),
                scene.top() + scene.height() * 0.7);
    hill.lineTo(scene.bottomRight());
    hill.closeSubpath();
    p.setBrush(QColor(40, 150, 50));
    p.drawPath(hill);
}

void DrawFolderBack(QPainter& p)
{
    QPainterPath back;
    // Coordinates on half pixels put the one-pixel outline on whole pixels; the back with its tab
    // spans x 41.5 to 56.5 and y 15.5 to 31.5.
    back.moveTo(41.5, 31.5);
    back.lineTo(41.5, 15.5);
    back.lineTo(47.5, 15.5);
    back.lineTo(49.5, 17.5);
    back.lineTo(56.5, 17.5);
    back.lineTo(56.5, 31.5);
    back.closeSubpath();
    QLinearGradient fill(0, 15, 0, 31);
    fill.setColorAt(0, QColor(240, 192, 64));
    fill.setColorAt(1, QColor(200, 144, 24));
    p.setPen(QPen(QColor(138, 94, 8), 1));
    p.setBrush(fill);
    p.drawPath(back);
}

void DrawFolderFront(QPainter& p)
{
    QPainterPath front;
    // The front's top edge is shifted 2 pixels right of its bottom; it shares the bottom-left
    // corner (41.5, 31.5) with the back.
    front.moveTo(41.5, 31.5);
    front.lineTo(43.5, 22.5);
    front.lineTo(58.5, 22.5);
    front.lineTo(56.5, 31.5);
    front.closeSubpath();
    QLinearGradient fill(0, 22, 0, 31);
    fill.setColorAt(0, QColor(255, 232, 140));
    fill.setColorAt(1, QColor(246, 194, 58));
    p.setPen(QPen(QColor(138, 94, 8), 1));
    p.setBrush(fill);
    p.drawPath(front);
}

// Frame i of Frames: the globe turns one step; the picture leaves the globe at the first frame
// and lies in the folder at the last, which is the picture shown while the animation rests.
QImage DrawFrame(int i)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Background);
    // The globe goes straight into the pixels before the painter opens on the image; the folder's
    // back, the card and the folder's front then paint over it in that order, so the card lies
    // between the folder's two halves.
    DrawGlobe(image, 16.5, 17.5, 14.5, -i * 360.0 / Frames);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFolderBack(p);
    // t runs from 0 at the first frame to 1 at the last, in steps of 1/12.
    const double t = double(i) / (Frames - 1);
    const double x = 24 + (49.5 - 24) * t;
    // A straight line from y 14 to 19.5 less an arc 30 t(1 - t) that lifts the card most at
    // mid-flight: at t = 0.5, y is 14 - 7.5 + 2.75 = 9.25.
    const double y = 14 - 30 * t * (1 - t) + (19.5 - 14) * t;
    // The card is at 0.75 of its size at both ends and at full size midway.
    const double size = 0.75 + 0.25 * std::sin(t * M_PI);
    const double w = 11 * size, h = 8 * size;
    p.save();
    p.translate(x, y);
    // Tilted by -25 degrees at the start and upright at the end, with a swing of up to 10 degrees
    // in between.
    p.rotate(-25 * (1 - t) + 10 * std::sin(t * M_PI));
    DrawCard(p, QRectF(-w / 2, -h / 2, w, h));
    p.restore();
    DrawFolderFront(p);
    return image;
}

// A palette of at most 256 colours for all frames by median cut; the background is entry 0.
QList<QRgb> MakePalette(const std::vector<QImage>& frames)
{
    // Every non-background pixel of every frame with alpha masked off; duplicates stay, so
    // frequent colours weigh more in each box's mean.
    std::vector<QRgb> colours;
    for (const QImage& frame : frames)
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.pixel(x, y) != Background)
                    colours.push_back(frame.pixel(x, y) & 0xffffff);
    struct Box {
        size_t begin, end;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    auto channel = [](QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); };
    // At most 255 boxes, which leaves one entry for the background.
    while (boxes.size() < 255) {
        // bestRange starts at 0, so only a box whose colours differ in some channel can be chosen;
        // when none is left, the loop stops early.
        int best = -1, bestRange = 0, bestChannel = 0;
        for (int b = 0; b < int(boxes.size()); ++b) {
            if (boxes[b].end - boxes[b].begin < 2)
                continue;
            for (int k = 0; k < 3; ++k) {
                int low = 255, high = 0;
                for (size_t j = boxes[b].begin; j < boxes[b].end; ++j) {
                    low = std::min(low, channel(colours[j], k));
                    high = std::max(high, channel(colours[j], k));
                }
                if (high - low > bestRange)
                    best = b, bestRange = high - low, bestChannel = k;
            }
        }
        if (best < 0)
            break;
        Box box = boxes[best];
        std::sort(colours.begin() + box.begin, colours.begin() + box.end,
                  [&](QRgb a, QRgb b) { return channel(a, bestChannel) < channel(b, bestChannel); });
        // Splits at the middle index of the sorted box; a box of two or more colours gives two
        // halves that are not empty.
        const size_t middle = (box.begin + box.end) / 2;
        boxes[best] = {box.begin, middle};
        boxes.push_back({middle, box.end});
    }
    QList<QRgb> palette{Background};
    for (const Box& box : boxes) {
        // Only the first box can be empty, when no frame has a pixel other than the background.
        if (box.begin == box.end)
            continue;
        long r = 0, g = 0, b = 0;
        for (size_t j = box.begin; j < box.end; ++j)
            r += qRed(colours[j]), g += qGreen(colours[j]), b += qBlue(colours[j]);
        const long n = long(box.end - box.begin);
        // Each entry is the truncated mean of its box.
        palette.append(qRgb(int(r / n), int(g / n), int(b / n)));
    }
    return palette;
}

int Nearest(const QList<QRgb>& palette, QRgb c)
{
    if (c == Background)
        return 0;
    // Starts at entry 1 so that no drawn colour maps to the background entry; on equal distances
    // the lower index stays.
    int best = 1, bestDistance = INT_MAX;
    for (int i = 1; i < palette.size(); ++i) {
        const int dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                  db = qBlue(c) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance)
            best = i, bestDistance = distance;
    }
    return best;
}

// RIFF numbers are little-endian whatever the host.
void Put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void Put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

QByteArray Chunk(const char* id, const QByteArray& body)
{
    QByteArray out(id, 4);
    Put32(out, quint32(body.size()));
    out += body;
    // RIFF chunks start on even offsets: an odd body gets a pad byte that its size field does not
    // count.
    if (body.size() % 2)
        out.append('\0');
    return out;
}

QByteArray List(const char* type, const QByteArray& body)
{
    // A LIST body begins with its four-character type; WriteAvi's movi already starts with "movi",
    // so it goes through Chunk directly.
    return Chunk("LIST", QByteArray(type, 4) + body);
}

QByteArray WriteAvi(const std::vector<QByteArray>& frames, const QList<QRgb>& palette)
{
    const int frameBytes = Width * Height;
    QByteArray avih;
    // Main header: 100000 microseconds a frame at 10 frames a second, then 21000 bytes a second,
    // flags, frame count, one stream, buffer size and frame size.
    Put32(avih, 1000000 / FramesPerSecond);
    Put32(avih, quint32(frameBytes * FramesPerSecond));
    Put32(avih, 0);
    Put32(avih, 0x10); // has an index
    Put32(avih, quint32(frames.size()));
    Put32(avih, 0);
    Put32(avih, 1);
    Put32(avih, quint32(frameBytes));
    Put32(avih, Width);
    Put32(avih, Height);
    for (int i = 0; i < 4; ++i)
        Put32(avih, 0);

    // Stream header of a video stream; with scale 1 and rate 10 below, rate divided by scale gives
    // 10 frames a second.
    QByteArray strh("vidsDIB ", 8);
    Put32(strh, 0);
    Put16(strh, 0);
    Put16(strh, 0);
    Put32(strh, 0);
    Put32(strh, 1);
    Put32(strh, FramesPerSecond);
    Put32(strh, 0);
    Put32(strh, quint32(frames.size()));
    Put32(strh, quint32(frameBytes));
    Put32(strh, 0xffffffff);
    Put32(strh, 0);
    Put16(strh, 0);
    Put16(strh, 0);
    // The frame rectangle as left, top, right, bottom.
    Put16(strh, Width);
    Put16(strh, Height);

    QByteArray strf;
    // A 40-byte bitmap info header: a positive height means rows stored bottom up, then one plane,
    // 8 bits a pixel, and the number of palette entries in use.
    Put32(strf, 40);
    Put32(strf, Width);
    Put32(strf, Height);
    Put16(strf, 1);
    Put16(strf, 8);
    Put32(strf, 0); // uncompressed
    Put32(strf, quint32(frameBytes));
    Put32(strf, 0);
    Put32(strf, 0);
    Put32(strf, quint32(palette.size()));
    Put32(strf, 0);
    // Palette entries follow the header in blue, green, red, reserved order.
    for (QRgb c : palette) {
        strf.append(char(qBlue(c)));
        strf.append(char(qGreen(c)));
        strf.append(char(qRed(c)));
        strf.append('\0');
    }

    QByteArray movi("movi", 4), index;
    for (const QByteArray& frame : frames) {
        Put32(index, 0x62643030); // "00db"
        Put32(index, 0x10);       // key frame
        // Each index offset counts from the "movi" type at the start of movi, so the first frame's
        // is 4 and the next frame's is 4 + 8 + 2100 = 2112.
        Put32(index, quint32(movi.size()));
        Put32(index, quint32(frame.size()));
        movi += Chunk("00db", frame);
    }
    const QByteArray hdrl = List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));
    // The "AVI " form holds the header list, the frame list and the index, in that order.
    return Chunk("RIFF", QByteArray("AVI ", 4) + hdrl + Chunk("LIST", movi) + Chunk("idx1", index));
}

} // namespace

int main(int argc, char* argv[])
{
    // Exit code 2 for a wrong call, 1 when the file cannot be written, 0 on success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-animation <output file>\n");
        return 2;
    }
    std::vector<QImage> images;
    for (int i = 0; i < Frames; ++i)
        images.push_back(DrawFrame(i));
    // One palette for every frame, stored once in the stream format.
    const QList<QRgb> palette = MakePalette(images);
    std::vector<QByteArray> frames;
    for (const QImage& image : images) {
        // Rows bottom up; 60 bytes a row needs no padding to a multiple of 4.
        QByteArray bytes;
        for (int y = Height - 1; y >= 0; --y)
            for (int x = 0; x < Width; ++x)
                bytes.append(char(Nearest(palette, image.pixel(x, y))));
        frames.push_back(bytes);
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    // No write happens without an open file; a failed flush also counts as failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteAvi(frames, palette)) < 0 || !file.flush()) {
        std::fprintf(stderr, "make-animation: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
