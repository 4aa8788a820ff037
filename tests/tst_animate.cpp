// The animation control: the clip made at build time, playing and resting, the frame formats
// it decodes, and files that are missing, truncated, damaged or hostile.
#include "Exceptions.h"
#include "FileFixture.h"
#include "TAnimate.h"

#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// Appends v as two little-endian bytes, the byte order of every RIFF and AVI field built below.
void Put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

// Appends v as four little-endian bytes, used for chunk sizes and header fields.
void Put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Builds a RIFF chunk: the four-byte id, the body's size, then the body. An odd body gets one zero
// pad byte so the next chunk starts on an even offset, but the size field leaves the pad out. A
// 3-byte body gives 4 + 4 + 3 + 1 = 12 bytes with a size of 3.
QByteArray Chunk(const QByteArray& id, const QByteArray& body)
{
    QByteArray out = id;
    Put32(out, quint32(body.size()));
    out += body;
    if (body.size() % 2)
        out.append('\0');
    return out;
}

// A LIST chunk whose body starts with the four-byte list type, so the size counts the type as well
// as what follows.
QByteArray List(const QByteArray& type, const QByteArray& body)
{
    return Chunk("LIST", type + body);
}

// What a test clip holds; the defaults make a valid 8-bit clip of 3 x 2 pixels.
struct Clip {
    qint32 width = 3;
    qint32 height = 2;
    quint16 bits = 8;
    quint32 compression = 0;
    QList<QRgb> palette{qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    // Written into the format header as the colour count on its own, apart from the palette list,
    // so a test can claim more entries than are really written.
    quint32 paletteEntries = 4;
    // Frames per second is rate / scale; MakeAvi turns the pair into microseconds per frame.
    quint32 scale = 1;
    quint32 rate = 10;
    // Puts an audio stream's list before the video one, which makes the video stream number 01
    // instead of 00.
    bool audioFirst = false;
    QList<QByteArray> frames;
    // Chunk id given to every frame in movi; by AVI convention "db" marks an uncompressed frame
    // and "dc" a compressed one of that stream.
    QByteArray frameId = "00db";
};

// Builds the 56-byte stream header body: type, a zero handler, three zero fields, then scale and
// rate, and 28 zero bytes for the rest.
QByteArray StreamHeader(const char* type, quint32 scale, quint32 rate)
{
    QByteArray strh(type, 4);
    strh += QByteArray(4, '\0');
    Put32(strh, 0);
    Put32(strh, 0);
    Put32(strh, 0);
    Put32(strh, scale);
    Put32(strh, rate);
    strh += QByteArray(28, '\0');
    return strh;
}

// One chunk per frame in clip order, each under clip.frameId and padded to even size by Chunk.
QByteArray Movi(const Clip& clip)
{
    QByteArray movi;
    for (const QByteArray& frame : clip.frames)
        movi += Chunk(clip.frameId, frame);
    return movi;
}

QByteArray MakeAvi(const Clip& clip, const QByteArray& moviBody)
{
    QByteArray avih;
    // The main header's first field is microseconds per frame. With scale 1 and rate 100 that is
    // 1000000 * 1 / 100 = 10000. std::max keeps a rate of 0 from dividing by zero.
    Put32(avih, 1000000 * clip.scale / std::max(1u, clip.rate));
    avih += QByteArray(52, '\0');
    QByteArray strf;
    // A 40-byte bitmap info header follows. It holds size, width, height (negative means rows are
    // stored top down), one plane, bit count, compression, then zero image size and resolution,
    // the colour count and zero important colours.
    Put32(strf, 40);
    Put32(strf, quint32(clip.width));
    Put32(strf, quint32(clip.height));
    Put16(strf, 1);
    Put16(strf, clip.bits);
    Put32(strf, clip.compression);
    Put32(strf, 0);
    Put32(strf, 0);
    Put32(strf, 0);
    // Only 8-bit clips declare colours; other depths carry no palette.
    Put32(strf, clip.bits == 8 ? clip.paletteEntries : 0);
    Put32(strf, 0);
    // Each entry is written as 0x00RRGGBB in little-endian order, which puts the bytes in blue,
    // green, red, zero order. The mask drops the alpha byte.
    if (clip.bits == 8)
        for (QRgb c : clip.palette)
            Put32(strf, c & 0xffffff);
    QByteArray streams;
    if (clip.audioFirst)
        streams += List("strl", Chunk("strh", StreamHeader("auds", 1, 8000)) + Chunk("strf", QByteArray(16, '\0')));
    // The video stream list always comes after the optional audio one, so its position sets the
    // stream digits the frame chunk ids must carry.
    streams += List("strl", Chunk("strh", StreamHeader("vids", clip.scale, clip.rate)) + Chunk("strf", strf));
    const QByteArray hdrl = List("hdrl", Chunk("avih", avih) + streams);
    // A RIFF form of type "AVI " holding hdrl and then movi. No idx1 index chunk is written.
    return Chunk("RIFF", "AVI " + hdrl + List("movi", moviBody));
}

QByteArray MakeAvi(const Clip& clip)
{
    // The usual case, where movi holds just the clip's frames under one id.
    return MakeAvi(clip, Movi(clip));
}

// Rows of 8-bit pixels, each padded to a multiple of 4 bytes, bottom row first.
QByteArray Rows8(const QList<QByteArray>& topDown)
{
    QByteArray out;
    // Walks the rows backwards because an uncompressed bitmap with positive height stores its
    // bottom row first.
    for (auto row = topDown.crbegin(); row != topDown.crend(); ++row) {
        out += *row;
        // Pads to the next multiple of 4: a 3-byte row gets (4 - 3) % 4 = 1 zero byte, and a
        // 4-byte row gets (4 - 0) % 4 = 0.
        out += QByteArray((4 - row->size() % 4) % 4, '\0');
    }
    return out;
}

// Turns small ints into raw bytes, so palette indices and RLE codes can be written as numbers.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// The pixels of a frame, top row first, as colours; the control's transparent background
// reads as 0.
QList<QList<QRgb>> Pixels(const QImage& frame)
{
    QList<QList<QRgb>> rows;
    for (int y = 0; y < frame.height(); ++y) {
        QList<QRgb> row;
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb c = frame.pixel(x, y);
            // Every fully transparent pixel becomes 0 whatever its colour bits, so it compares
            // equal to Key.
            row.append(qAlpha(c) == 0 ? 0 : c);
        }
        rows.append(row);
    }
    return rows;
}

// What a transparent pixel reads as through Pixels. In these clips the pixels that come out black
// (palette index 0, an index past the palette, or a zero 24-bit pixel) are expected to read as
// Key.
const QRgb Key = 0;
const QRgb R = qRgb(255, 0, 0);
const QRgb G = qRgb(0, 255, 0);
const QRgb B = qRgb(0, 0, 255);

using Frames = QList<QList<QList<QRgb>>>;

} // namespace

class TestAnimate : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;

    // Stores data in the test's own temporary directory and returns the path that
    // FileFixture::Write gives back. Tests reusing a name overwrite the earlier file.
    QString Write(const QString& name, const QByteArray& data)
    {
        return FileFixture::Write(FDir.filePath(name), data);
    }

    static Clip ValidClip()
    {
        Clip clip;
        // Two 3 x 2 frames whose rows are 3 index bytes padded to 4. Frame 1's top row 0, 3, 1
        // reads as Key, B, R.
        clip.frames = {Rows8({Bytes({0, 3, 1}), Bytes({1, 2, 3})}), Rows8({Bytes({0, 1, 1}), Bytes({2, 2, 2})})};
        return clip;
    }

    // The control holds nothing after a failed load and refuses to play.
    static void VerifyEmpty(TAnimate& animate)
    {
        QVERIFY(animate.FileName().isEmpty());
        QCOMPARE(animate.FrameCount(), 0);
        QCOMPARE(animate.CurrentFrame(), 0);
        // Without a clip, starting play must throw, and the flag must stay off afterwards.
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, animate.SetActive(true));
        QVERIFY(!animate.Active());
    }

private slots:
    void generatedClip()
    {
        // KELVRA_BIN_DIR is supplied by the build as the directory the program is written to.
        const QString path = QStringLiteral(KELVRA_BIN_DIR "/cool.avi");
        QVERIFY2(QFile::exists(path), "the build writes cool.avi beside the program");
        TAnimate animate;
        animate.SetFileName(path);
        QCOMPARE(animate.FileName(), path);
        // At least 13 frames, since restingShowsStopFrame rests on frame 13.
        QVERIFY(animate.FrameCount() >= 13);
        QCOMPARE(animate.FrameSize(), QSize(60, 35));
        QCOMPARE(animate.size(), QSize(60, 35));
        QVERIFY(animate.FrameInterval() > 0);
        QVERIFY(!animate.Active());
        // The clip moves: no two neighbouring frames are alike, and the background is keyed.
        for (int i = 1; i < animate.FrameCount(); ++i)
            QVERIFY2(animate.Frame(i) != animate.Frame(i + 1), qPrintable(QString::number(i)));
        // Pixel 0,0 is background and must be keyed out, while 16,17 lies inside the drawing and
        // must be opaque.
        QCOMPARE(qAlpha(animate.Frame(1).pixel(0, 0)), 0);
        QCOMPARE(qAlpha(animate.Frame(1).pixel(16, 17)), 255);
    }

    void restingShowsStopFrame()
    {
        TAnimate animate;
        animate.SetFileName(QStringLiteral(KELVRA_BIN_DIR "/cool.avi"));
        // While the control is not playing, setting a stop frame moves the current frame to it at
        // once.
        animate.SetStopFrame(13);
        QCOMPARE(animate.CurrentFrame(), 13);
        // What is on screen is frame 13 over the control's background.
        QImage expected(animate.size(), QImage::Format_RGB32);
        // Transparent pixels let the control's background through, so the expected picture is the
        // window colour with the frame drawn on top.
        expected.fill(animate.palette().color(QPalette::Window));
        {
            QPainter painter(&expected);
            painter.drawImage(0, 0, animate.Frame(13));
        }
        // Both sides are compared as RGB32, so any alpha left in the grab plays no part.
        QCOMPARE(animate.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
        QVERIFY(animate.Frame(13) != animate.Frame(1));
    }

    void playingLoopsToStopFrame()
    {
        TAnimate animate;
        animate.SetFileName(Write(QStringLiteral("five.avi"), [] {
            Clip clip;
            clip.width = 1;
            clip.height = 1;
            // Rate 100 with scale 1 gives 10000 microseconds per frame, which FrameInterval
            // reports as 10 milliseconds.
            clip.rate = 100;
            for (int i = 0; i < 5; ++i)
                clip.frames.append(Rows8({Bytes({i % 4})}));
            return MakeAvi(clip);
        }()));
        QCOMPARE(animate.FrameInterval(), 10);
        animate.SetStopFrame(3);
        QCOMPARE(animate.CurrentFrame(), 3);
        animate.SetActive(true);
        QVERIFY(animate.Active());
        // Starting play moves the clip back to frame 1, not to the stop frame it was resting on.
        QCOMPARE(animate.CurrentFrame(), 1);
        // Frames 1 to 3 come round, and frames 4 and 5 never.
        QSet<int> seen;
        auto sample = [&] {
            const int frame = animate.CurrentFrame();
            seen.insert(frame);
            return frame;
        };
        // Forty samples about 7 ms apart span many 10 ms intervals. Every sample must fall in 1 to
        // 3, so play wraps at the stop frame instead of running on.
        for (int i = 0; i < 40; ++i) {
            QTest::qWait(7);
            const int frame = sample();
            QVERIFY2(frame >= 1 && frame <= 3, qPrintable(QString::number(frame)));
        }
        // The comma expression takes one more sample before each check. QTRY retries for up to
        // 5000 ms until all three frames have been seen.
        QTRY_VERIFY_WITH_TIMEOUT((sample(), seen == (QSet<int>{1, 2, 3})), 5000);
        animate.SetActive(false);
        QVERIFY(!animate.Active());
        // Stopping leaves the control resting on the stop frame.
        QCOMPARE(animate.CurrentFrame(), 3);
        // Without a stop frame, or with one beyond the clip, the clip's last frame rests.
        animate.SetStopFrame(0);
        QCOMPARE(animate.CurrentFrame(), 5);
        animate.SetStopFrame(99);
        QCOMPARE(animate.CurrentFrame(), 5);
    }

    void loadingStopsPlaying()
    {
        TAnimate animate;
        const QString path = Write(QStringLiteral("valid.avi"), MakeAvi(ValidClip()));
        animate.SetFileName(path);
        animate.SetActive(true);
        QVERIFY(animate.Active());
        // Loading a file, even the one already shown, stops play.
        animate.SetFileName(path);
        QVERIFY(!animate.Active());
        animate.SetActive(true);
        // A missing file throws EInOutError. The earlier clip is dropped and play stays off.
        QVERIFY_THROWS_EXCEPTION(EInOutError, animate.SetFileName(FDir.filePath(QStringLiteral("none.avi"))));
        QVERIFY(!animate.Active());
        VerifyEmpty(animate);
    }

    void activeWithoutClip()
    {
        TAnimate animate;
        VerifyEmpty(animate);
        // Turning play off without a clip raises nothing, unlike turning it on.
        animate.SetActive(false);
        animate.SetStopFrame(13);
        // With no clip the stop frame has no effect, and the current frame stays 0.
        QCOMPARE(animate.CurrentFrame(), 0);
    }

    void formats_data()
    {
        QTest::addColumn<QByteArray>("avi");
        QTest::addColumn<Frames>("expected");

        Clip plain = ValidClip();
        QTest::newRow("8 bits, bottom up, padded rows")
            << MakeAvi(plain) << Frames{{{Key, B, R}, {R, G, B}}, {{Key, R, R}, {G, G, G}}};

        Clip topDown = plain;
        // A negative height means rows are stored top down, so the bytes are laid out by hand: 3
        // pixels plus 1 pad byte per row.
        topDown.height = -2;
        topDown.frames = {Bytes({0, 3, 1, 0, 1, 2, 3, 0})};
        QTest::newRow("8 bits, top down") << MakeAvi(topDown) << Frames{{{Key, B, R}, {R, G, B}}};

        Clip shortPalette = plain;
        // A two-entry palette: index 7 in the top row lies past it and decodes as black, which
        // reads as Key.
        shortPalette.palette = {qRgb(0, 0, 0), qRgb(255, 0, 0)};
        shortPalette.paletteEntries = 2;
        shortPalette.frames = {Rows8({Bytes({0, 1, 7}), Bytes({1, 1, 1})})};
        QTest::newRow("index beyond the palette is black")
            << MakeAvi(shortPalette) << Frames{{{Key, R, Key}, {R, R, R}}};

        Clip rgb;
        rgb.width = 2;
        rgb.height = 1;
        rgb.bits = 24;
        // 24-bit pixels are stored blue, green, red, so bytes 10 20 30 give qRgb(0x30, 0x20,
        // 0x10). Two pixels take 6 bytes, padded to 8.
        rgb.frames = {Bytes({0, 0, 0, 0x10, 0x20, 0x30, 0, 0})};
        QTest::newRow("24 bits") << MakeAvi(rgb) << Frames{{{Key, qRgb(0x30, 0x20, 0x10)}}};

        Clip rle;
        rle.width = 4;
        rle.height = 2;
        // Compression 1 is RLE8, stored in "dc" chunks.
        rle.compression = 1;
        rle.frameId = "00dc";
        rle.frames = {
            // Bottom row a run of red; top row absolute.
            Bytes({4, 1, 0, 0, 0, 4, 0, 3, 2, 3, 0, 1}),
            // A skip to the top row's second pixel, which turns red; the rest stays.
            Bytes({0, 2, 1, 1, 1, 1, 0, 1}),
            // An odd absolute run with its pad byte, then a run; no end-of-frame code.
            Bytes({0, 3, 3, 3, 3, 0, 1, 2}),
            // Codes beyond the frame are clipped.
            Bytes({255, 2, 0, 2, 200, 200, 9, 1, 0, 1}),
        };
        // Frame 1 traced: 4,1 paints the bottom row with four index-1 pixels (red). 0,0 ends the
        // line and moves up. 0,4 is absolute with 0, 3, 2, 3, giving Key, B, G, B. 0,1 ends the
        // frame. Each later frame draws over the one before.
        QTest::newRow("RLE8 runs, absolute, skips, delta frames")
            << MakeAvi(rle)
            << Frames{{{Key, B, G, B}, {R, R, R, R}},
                      {{Key, R, G, B}, {R, R, R, R}},
                      {{Key, R, G, B}, {B, B, B, G}},
                      {{Key, R, G, B}, {G, G, G, G}}};

        Clip empty = plain;
        // An empty chunk before any frame shows a fully transparent frame, and an empty chunk
        // after one shows a copy of it.
        empty.frames = {QByteArray(), plain.frames[0], QByteArray()};
        QTest::newRow("empty chunk repeats the frame before")
            << MakeAvi(empty)
            << Frames{{{Key, Key, Key}, {Key, Key, Key}}, {{Key, B, R}, {R, G, B}}, {{Key, B, R}, {R, G, B}}};

        Clip audio = plain;
        audio.audioFirst = true;
        // With audio first the video is stream 01. The 01db chunk and the 01dc chunk inside the
        // rec list become frames, while the 00wb, 00db and JUNK chunks are passed over.
        audio.frameId = "01db";
        QByteArray movi = Chunk("00wb", QByteArray(10, 'a')) + Chunk("01db", plain.frames[0]) +
                          List("rec ", Chunk("01dc", plain.frames[1]) + Chunk("00db", plain.frames[0])) +
                          Chunk("JUNK", "x");
        QTest::newRow("video as second stream, record lists, other chunks ignored")
            << MakeAvi(audio, movi) << Frames{{{Key, B, R}, {R, G, B}}, {{Key, R, R}, {G, G, G}}};
    }
    void formats()
    {
        QFETCH(QByteArray, avi);
        QFETCH(Frames, expected);
        TAnimate animate;
        animate.SetFileName(Write(QStringLiteral("format.avi"), avi));
        QCOMPARE(animate.FrameCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(Pixels(animate.Frame(i + 1)), expected[i]);
        // Frames are numbered 1 to FrameCount, so 0 and FrameCount + 1 give null images.
        QVERIFY(animate.Frame(0).isNull());
        QVERIFY(animate.Frame(expected.size() + 1).isNull());
    }

    void damaged_data()
    {
        QTest::addColumn<QByteArray>("avi");
        const QByteArray valid = MakeAvi(ValidClip());
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("this is no animation at all");
        // Offset 8 holds the RIFF form type "AVI ".
        QTest::newRow("RIFF of another kind") << QByteArray(valid).replace(8, 4, "WAVE");
        QByteArray longer = valid;
        // Offset 4 is the RIFF size, which leaves out the 8 bytes of id and size. Setting it to
        // the whole file's length claims 8 bytes more than are there.
        qToLittleEndian<quint32>(quint32(valid.size()), longer.data() + 4);
        QTest::newRow("RIFF longer than the file") << longer;
        QByteArray huge = valid;
        // Offset 16 is the size of the hdrl LIST that starts at offset 12, right after the 12-byte
        // RIFF header. The new value lies far past the file's end.
        qToLittleEndian<quint32>(0xfffffff0u, huge.data() + 16);
        QTest::newRow("chunk size beyond the file") << huge;

        Clip clip = ValidClip();
        clip.frames.clear();
        QTest::newRow("no frames") << MakeAvi(clip);
        clip = ValidClip();
        clip.frameId = "01db";
        QTest::newRow("frames of another stream only") << MakeAvi(clip);
        clip = ValidClip();
        // 7 bytes left, where a 3 x 2 frame with padded rows needs 8.
        clip.frames[1].chop(1);
        QTest::newRow("short frame") << MakeAvi(clip);
        clip = ValidClip();
        clip.width = 100000;
        QTest::newRow("width beyond any animation") << MakeAvi(clip);
        clip = ValidClip();
        clip.height = 0;
        QTest::newRow("height 0") << MakeAvi(clip);
        clip = ValidClip();
        clip.bits = 16;
        QTest::newRow("16 bits") << MakeAvi(clip);
        clip = ValidClip();
        clip.compression = 0x47504a4d; // "MJPG"
        QTest::newRow("compressed by another codec") << MakeAvi(clip);
        clip = ValidClip();
        clip.paletteEntries = 1000;
        // 1000 entries, more than the 256 an 8-bit index can reach.
        QTest::newRow("palette of 1000 colours") << MakeAvi(clip);
        clip = ValidClip();
        // 200 entries claimed while only the 4 real entries are written into the format chunk.
        clip.paletteEntries = 200;
        QTest::newRow("palette longer than its chunk") << MakeAvi(clip);

        Clip rle;
        rle.width = 4;
        rle.height = 2;
        rle.compression = 1;
        // 0,6 asks for an absolute run of 6 pixels, but only 2 bytes follow.
        rle.frames = {Bytes({0, 6, 1, 2})};
        QTest::newRow("RLE8 absolute run past the data") << MakeAvi(rle);
        // 0,2 starts a delta that needs two more bytes; only one follows.
        rle.frames = {Bytes({0, 2, 1})};
        QTest::newRow("RLE8 delta past the data") << MakeAvi(rle);

        // Every frame decodes to 4096 x 4096 from two bytes: the total must be refused before
        // anything is allocated for it.
        Clip bomb;
        bomb.width = 4096;
        bomb.height = 4096;
        bomb.compression = 1;
        // Each frame is just 0,1, the end-of-frame code. 4000 frames of 4096 x 4096 make 4000 *
        // 16777216, about 67 billion pixels, which is 67 GB even at one byte a pixel.
        for (int i = 0; i < 4000; ++i)
            bomb.frames.append(Bytes({0, 1}));
        QTest::newRow("RLE8 frames too large in total") << MakeAvi(bomb);

        // Empty chunks cost nothing to store but a frame each to show.
        Clip many = ValidClip();
        // 10001 empty frame chunks of 8 bytes each.
        many.frames = QList<QByteArray>(10001);
        QTest::newRow("more frames than any animation") << MakeAvi(many);

        // Record lists nested ten thousand deep hold the only frame; only one level counts.
        const int depth = 10000;
        const QByteArray frame = Chunk("00db", ValidClip().frames[0]);
        QByteArray nested;
        for (int level = 0; level < depth; ++level) {
            nested += "LIST";
            // Each level's LIST size counts its 4-byte "rec " plus 12 bytes of header for each
            // deeper level, plus the frame chunk. The innermost level holds 4 + 16 = 20 bytes, and
            // each level out adds 12.
            Put32(nested, quint32(4 + (depth - 1 - level) * 12 + frame.size()));
            nested += "rec ";
        }
        nested += frame;
        QTest::newRow("record lists nested deep") << MakeAvi(ValidClip(), nested);
    }
    void damaged()
    {
        QFETCH(QByteArray, avi);
        TAnimate animate;
        // A valid clip is loaded first, so VerifyEmpty shows that a failed load also discards what
        // was there. Readable but bad data throws EInvalidOperation, not EInOutError.
        animate.SetFileName(Write(QStringLiteral("first.avi"), MakeAvi(ValidClip())));
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, animate.SetFileName(Write(QStringLiteral("damaged.avi"), avi)));
        VerifyEmpty(animate);
    }

    void missingOrUnreadable()
    {
        TAnimate animate;
        QVERIFY_THROWS_EXCEPTION(EInOutError, animate.SetFileName(FDir.filePath(QStringLiteral("missing.avi"))));
        VerifyEmpty(animate);
        // A directory and an empty name both fail as unreadable files, with EInOutError.
        QVERIFY_THROWS_EXCEPTION(EInOutError, animate.SetFileName(FDir.path()));
        VerifyEmpty(animate);
        QVERIFY_THROWS_EXCEPTION(EInOutError, animate.SetFileName(QString()));
        VerifyEmpty(animate);
    }

    // Every shortened copy of a valid file is refused.
    void everyTruncation()
    {
        const QByteArray valid = MakeAvi(ValidClip());
        TAnimate animate;
        // Every length from 0 up to one byte short of the full file is tried.
        for (int length = 0; length < valid.size(); ++length) {
            try {
                animate.SetFileName(Write(QStringLiteral("cut.avi"), valid.left(length)));
                QFAIL(qPrintable(QStringLiteral("a file cut to %1 bytes was loaded").arg(length)));
            } catch (const EInvalidOperation&) {
            }
            // Each refused load leaves no frames behind.
            QCOMPARE(animate.FrameCount(), 0);
        }
        // The same file name loads at full length, so the refusals above come from the cuts alone.
        animate.SetFileName(Write(QStringLiteral("cut.avi"), valid));
        QCOMPARE(animate.FrameCount(), 2);
    }

    // Any one byte of a valid file changed: the control either refuses the file or holds a
    // clip of sane size; it never crashes.
    void everyByteChanged()
    {
        const QByteArray valid = MakeAvi(ValidClip());
        TAnimate animate;
        for (int at = 0; at < valid.size(); ++at) {
            // Each byte is set in turn to all bits clear, a middle value and all bits set.
            for (char value : {'\x00', '\x7f', '\xff'}) {
                QByteArray changed = valid;
                changed[at] = value;
                try {
                    animate.SetFileName(Write(QStringLiteral("changed.avi"), changed));
                    // Every frame chunk takes at least 8 bytes, so a file can hold no more than
                    // size / 8 frames.
                    QVERIFY(animate.FrameCount() >= 1 && animate.FrameCount() <= valid.size() / 8);
                    QVERIFY(animate.FrameSize().width() <= 4096 && animate.FrameSize().height() <= 4096);
                } catch (const EInvalidOperation&) {
                    // A refused file leaves no clip, even when the loop before loaded one.
                    QCOMPARE(animate.FrameCount(), 0);
                }
            }
        }
    }
};

QTEST_MAIN(TestAnimate)
#include "tst_animate.moc"
