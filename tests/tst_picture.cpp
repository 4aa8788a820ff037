// The picture loader: the decoder by extension, the header at load, the decode at first display,
// and the errors, on real files in a temporary directory.
#include "Exceptions.h"
#include "FileFixture.h"
#include "PictureFixture.h"
#include "TPicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using PictureFixture::Encoded;
using PictureFixture::OnePixelGif;
using PictureFixture::ProgressiveJpeg;
using PictureFixture::WithRepeatedScan;
using PictureFixture::WithoutQuantTables;

// Each test writes its files into FDir, a temporary directory owned by the test object, so files
// from earlier rows stay there until the object and its directory are removed at the end of the
// run.
class TestPicture : public QObject {
    Q_OBJECT
    QTemporaryDir FDir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        // Every file path a test uses comes from here or from WriteSparse, so it always lies
        // inside FDir.
        return FileFixture::Write(FDir.filePath(name), bytes);
    }

    QString Good()
    {
        // The reference picture is a 20 by 10 blue bitmap. Tests load it before a load that should
        // fail, then check that the picture still reports 20 by 10 and blue at (5, 5).
        return Write("good.bmp", Encoded(20, 10, "bmp", qRgb(0, 0, 255)));
    }

    // A file of size bytes that starts with bytes and holds nothing after them: a hole that
    // takes no disk space and reads as zeros.
    QString WriteSparse(const QString& name, const QByteArray& bytes, qint64 size)
    {
        const QString path = Write(name, bytes);
        // The file is opened without O_CREAT because Write has just created it.
        const int file = open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
        // ftruncate extends the file to size, so the bytes past the picture become the hole.
        // qFatal ends the whole run, not just this row, because a size row means nothing without
        // its file.
        if (file < 0 || ftruncate(file, size) != 0)
            qFatal("cannot make the sparse file %s", qPrintable(path));
        close(file);
        return path;
    }

    // The peak resident memory of this process so far, in kilobytes.
    static long PeakKilobytes()
    {
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        // ru_maxrss only ever rises, so a difference taken around one call shows how far that call
        // pushed the peak above everything before it.
        return usage.ru_maxrss;
    }

private slots:
    // Every other test writes into the directory, so none can run if it was not made.
    void initTestCase() { QVERIFY(FDir.isValid()); }

    void loadsByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The format column names the encoder, and the file name gives the extension in varied
        // case and spelling. For example, "d.Jpeg" is written by the jpg encoder, so the loader
        // must match extensions without regard to case and take jpeg as jpg.
        QTest::newRow("jpg") << "a.jpg" << QByteArray("jpg") << 64 << 48;
        QTest::newRow("jpeg") << "b.jpeg" << QByteArray("jpg") << 48 << 64;
        QTest::newRow("JPG") << "C.JPG" << QByteArray("jpg") << 100 << 100;
        QTest::newRow("Jpeg") << "d.Jpeg" << QByteArray("jpg") << 3 << 1000;
        QTest::newRow("bmp") << "e.bmp" << QByteArray("bmp") << 30 << 70;
        QTest::newRow("BMP") << "f.BMP" << QByteArray("bmp") << 1 << 1;
        QTest::newRow("ico") << "g.ico" << QByteArray("ico") << 32 << 16;
        QTest::newRow("ICO") << "h.ICO" << QByteArray("ico") << 48 << 48;
        // The last extension decides, so "i.gif.jpg" is a JPEG. In the next row a dot in a
        // directory name is not taken for the extension.
        QTest::newRow("dots before the extension") << "i.gif.jpg" << QByteArray("jpg") << 5 << 6;
        QTest::newRow("directory with a dot") << "j.d/k.bmp" << QByteArray("bmp") << 7 << 8;
    }
    void loadsByExtension()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(int, width);
        QFETCH(int, height);
        // For "j.d/k.bmp" this creates the directory "j.d". For the other rows the parent is FDir
        // itself, which already exists.
        QDir(FDir.path()).mkpath(QFileInfo(FDir.filePath(name)).path());
        const QString path = Write(name, Encoded(width, height, format, qRgb(255, 0, 0)));
        TPicture picture;
        picture.LoadFromFile(path);
        QVERIFY(!picture.Empty());
        QCOMPARE(picture.Width(), width);
        QCOMPARE(picture.Height(), height);
        const QImage& image = picture.Image();
        QCOMPARE(image.size(), QSize(width, height));
        // The centre is checked against bounds, not an exact colour, because JPEG is lossy. For 3
        // by 1000 the pixel read is (1, 500).
        const QRgb centre = image.pixel(width / 2, height / 2);
        QVERIFY2(qRed(centre) > 200 && qGreen(centre) < 60 && qBlue(centre) < 60, qPrintable(QString::number(centre, 16)));
    }

    void loadErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // A valid JPEG and a valid PNG are used for rows where the content does not match the
        // extension, so the failure comes from the extension or the decoder and not from broken
        // bytes.
        const QByteArray jpeg = Encoded(64, 48, "jpg", qRgb(0, 255, 0));
        const QByteArray png = Encoded(8, 8, "png", qRgb(0, 255, 0));
        const QString noDecoder = QStringLiteral("拡張子 .%1 の画像形式は処理できません");
        const QString badJpeg = QStringLiteral("JPEG イメージは有効ではありません");
        // noDecoder is filled with the extension as written, so "b.GIF" expects "GIF". A name with
        // no dot, or with a trailing dot, expects an empty extension.
        QTest::newRow("gif") << "a.gif" << OnePixelGif << "EInvalidGraphic" << noDecoder.arg("gif");
        QTest::newRow("GIF as written") << "b.GIF" << OnePixelGif << "EInvalidGraphic" << noDecoder.arg("GIF");
        QTest::newRow("png") << "c.png" << png << "EInvalidGraphic" << noDecoder.arg("png");
        QTest::newRow("metafile") << "d.wmf" << png << "EInvalidGraphic" << noDecoder.arg("wmf");
        QTest::newRow("no extension") << "jpg" << jpeg << "EInvalidGraphic" << noDecoder.arg("");
        QTest::newRow("trailing dot") << "e." << jpeg << "EInvalidGraphic" << noDecoder.arg("");
        QTest::newRow("last extension counts") << "f.jpg.txt" << jpeg << "EInvalidGraphic" << noDecoder.arg("txt");
        // The first character selects how loadErrors makes the path: '?' makes no file, '/' a
        // directory, '|' a FIFO, and any other name a file with the given content. A missing .gif
        // reports the missing decoder, so the extension is checked before the file is opened.
        QTest::newRow("missing gif: the extension first") << "?missing.gif" << QByteArray() << "EInvalidGraphic"
                                                          << noDecoder.arg("gif");
        // A missing .jpg reaches the open and fails there. The %1 is filled with the full path in
        // loadErrors.
        QTest::newRow("missing jpg") << "?missing.jpg" << QByteArray() << "EFOpenError"
                                     << QStringLiteral("ﾌｧｲﾙ %1 は開けません");
        QTest::newRow("directory") << "/dir.jpg" << QByteArray() << "EFOpenError"
                                   << QStringLiteral("ﾌｧｲﾙ %1 は開けません");
        // A FIFO named .jpg is expected to fail at the open, as the directory does, instead of
        // being read.
        QTest::newRow("fifo named jpg") << "|pipe.jpg" << QByteArray() << "EFOpenError"
                                        << QStringLiteral("ﾌｧｲﾙ %1 は開けません");
        // An empty file of each supported type fails in its decoder with that type's own message,
        // not as an open error.
        QTest::newRow("empty jpg") << "g.jpg" << QByteArray() << "EInvalidGraphic" << badJpeg;
        QTest::newRow("empty bmp") << "h.bmp" << QByteArray() << "EInvalidGraphic"
                                   << QStringLiteral("ビットマップ イメージは有効ではありません");
        QTest::newRow("empty ico") << "i.ico" << QByteArray() << "EInvalidGraphic"
                                   << QStringLiteral("アイコン イメージは有効ではありません");
        // The decoder is chosen by extension alone, so a PNG named .jpg fails with the JPEG
        // message.
        QTest::newRow("png named jpg") << "j.jpg" << png << "EInvalidGraphic" << badJpeg;
        QTest::newRow("jpeg named bmp") << "k.bmp" << jpeg << "EInvalidGraphic"
                                        << QStringLiteral("ビットマップ イメージは有効ではありません");
        QTest::newRow("gif named jpg") << "l.jpg" << OnePixelGif << "EInvalidGraphic" << badJpeg;
        // These bytes begin like a JPEG, as the row name says, and then hold only text, so the
        // check must go past the first bytes.
        QTest::newRow("garbage after the start marker") << "m.jpg" << QByteArray("\xFF\xD8\xFF\xE0 not a picture at all")
                                                        << "EInvalidGraphic" << badJpeg;
        // This row keeps only the first 100 bytes of a valid JPEG, so its header cannot be read in
        // full at load.
        QTest::newRow("header cut short") << "n.jpeg" << jpeg.left(100) << "EInvalidGraphic" << badJpeg;
    }
    void loadErrors()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QString path;
        if (name.startsWith(u'?')) {
            path = FDir.filePath(name.mid(1));
        } else if (name.startsWith(u'/')) {
            path = FDir.filePath(name.mid(1));
            QVERIFY(QDir(FDir.path()).mkpath(name.mid(1)));
        } else if (name.startsWith(u'|')) {
            path = FDir.filePath(name.mid(1));
            // mkfifo returning 0 confirms the FIFO exists before the load is tried.
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        } else {
            path = Write(name, content);
        }
        // Only the open-error messages hold %1. They expect the full path exactly as it was passed
        // to LoadFromFile.
        if (message.contains(u"%1"))
            message = message.arg(path);

        TPicture picture;
        picture.LoadFromFile(Good());
        try {
            picture.LoadFromFile(path);
            QFAIL("the load did not fail");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), message);
            // Both error classes are caught through Exception, so the dynamic type is checked here
            // to tell them apart.
            const bool rightKind = kind == u"EFOpenError" ? dynamic_cast<const EFOpenError*>(&e) != nullptr
                                                          : dynamic_cast<const EInvalidGraphic*>(&e) != nullptr;
            QVERIFY2(rightKind, qPrintable(kind));
        }
        // The picture holds what it held.
        QCOMPARE(picture.Width(), 20);
        QCOMPARE(picture.Height(), 10);
        QCOMPARE(picture.Image().pixel(5, 5), qRgb(0, 0, 255));
    }

    // A file of more than 256 MiB is refused as one its decoder refuses, at once and without
    // being read: the peak resident memory rises by far less than the file holds. One of
    // exactly 256 MiB loads. Each file is a small picture and a hole up to its size. The rows
    // that refuse come first, before any large file is read, so that the peak means something.
    void sizeBound_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("refused"); // the error; empty: the file loads
        // The bound is 268435456 bytes, so the first row's file holds 268435457 bytes. The 2.3 GB
        // row exceeds 2147483647, a size past what a 32-bit int can hold.
        const qint64 bound = 256 * 1024 * 1024;
        QTest::newRow("JPEG one byte over") << QByteArray("jpg") << bound + 1
                                            << QStringLiteral("JPEG イメージは有効ではありません");
        QTest::newRow("bitmap of 2.3 GB") << QByteArray("bmp") << qint64(2300000000)
                                          << QStringLiteral("ビットマップ イメージは有効ではありません");
        QTest::newRow("JPEG of exactly 256 MiB") << QByteArray("jpg") << bound << QString();
    }
    void sizeBound()
    {
        QFETCH(QByteArray, format);
        QFETCH(qint64, size);
        QFETCH(QString, refused);
        // The file begins with a real 64 by 48 picture, so a load that accepts its size reports
        // those dimensions.
        const QString path = WriteSparse("sparse." + format, Encoded(64, 48, format, qRgb(255, 0, 0)), size);
        // The size is checked first so the row tests the size it names and not a failed truncate.
        QCOMPARE(QFileInfo(path).size(), size);
        TPicture picture;
        picture.LoadFromFile(Good());
        // The row at exactly the bound must load, so the bound is inclusive: only files larger
        // than it are refused.
        if (refused.isEmpty()) {
            picture.LoadFromFile(path);
            QCOMPARE(picture.Width(), 64);
            QCOMPARE(picture.Height(), 48);
            QCOMPARE(picture.Image().size(), QSize(64, 48));
            return;
        }
        // The peak is read just before the load so that the rise belongs to it alone.
        const long peak = PeakKilobytes();
        try {
            picture.LoadFromFile(path);
            QFAIL("the load did not fail");
        } catch (const EInvalidGraphic& e) {
            QCOMPARE(e.Message(), refused);
        }
        // Kilobytes are turned into bytes. The allowed rise is size / 16: for the first row that
        // is 16777216 bytes, for the 2.3 GB row 143750000.
        const qint64 rise = qint64(PeakKilobytes() - peak) * 1024;
        QVERIFY2(rise < size / 16, qPrintable(QStringLiteral("the peak rose by %1 bytes").arg(rise)));
        QCOMPARE(picture.Width(), 20);
        QCOMPARE(picture.Image().pixel(5, 5), qRgb(0, 0, 255));
    }

    // A JPEG whose scans are far more than any encoder writes is refused at load, before any
    // decoding, and the picture keeps what it held; one with a few repeated scans still loads.
    void manyScans_data()
    {
        QTest::addColumn<int>("repeated");
        QTest::addColumn<bool>("refused");
        QTest::newRow("as encoded") << 0 << false;
        // The row names give the encoded file ten scans, so 100 scans load and 101 are refused.
        QTest::newRow("90 more scans: 100 in all") << 90 << false;
        QTest::newRow("91 more scans: 101 in all") << 91 << true;
        QTest::newRow("5000 more scans") << 5000 << true;
    }
    void manyScans()
    {
        QFETCH(int, repeated);
        QFETCH(bool, refused);
        const QString path = Write("scans.jpg", WithRepeatedScan(ProgressiveJpeg(64, 48), repeated));
        TPicture picture;
        picture.LoadFromFile(Good());
        if (refused) {
            // This macro checks only the exception's type, so the load is repeated in the try
            // below to compare its message.
            QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, picture.LoadFromFile(path));
            try {
                picture.LoadFromFile(path);
            } catch (const EInvalidGraphic& e) {
                QCOMPARE(e.Message(), QStringLiteral("JPEG イメージは有効ではありません"));
            }
            // A refused file leaves the reference picture's size and image in place.
            QCOMPARE(picture.Width(), 20);
            QCOMPARE(picture.Image().size(), QSize(20, 10));
        } else {
            picture.LoadFromFile(path);
            QCOMPARE(picture.Image().size(), QSize(64, 48));
        }
    }

    // A name in the file system's bytes that is not UTF-8 loads; its error texts show it decoded.
    void nameThatIsNotUtf8()
    {
        // The name is built from bytes and never goes through QString, so the file system gets
        // exactly these bytes.
        const QByteArray name = QFile::encodeName(FDir.path()) + "/\x93\xfa\x96\x7b.jpg";
        const QByteArray jpeg = Encoded(24, 12, "jpg");
        // POSIX open and write are used so the byte name reaches the file system unchanged.
        const int file = open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(file >= 0);
        QCOMPARE(write(file, jpeg.constData(), jpeg.size()), jpeg.size());
        close(file);
        TPicture picture;
        picture.LoadFromFile(name);
        QCOMPARE(picture.Image().size(), QSize(24, 12));
        // Removing the file makes the next load fail at the open, so the text of that error can be
        // checked.
        QVERIFY(unlink(name.constData()) == 0);
        try {
            picture.LoadFromFile(name);
            QFAIL("the load did not fail");
        } catch (const EFOpenError& e) {
            // The expected message shows the name as text, so the loader decodes the file system's
            // bytes when it builds the message.
            QCOMPARE(e.Message(), QStringLiteral("ﾌｧｲﾙ %1/日本.jpg は開けません").arg(FDir.path()));
        }
        try {
            // This name is also not UTF-8. The .gif extension is refused before any open, so no
            // file is needed.
            picture.LoadFromFile(QByteArray("caf\xe9.gif"));
            QFAIL("the load did not fail");
        } catch (const EInvalidGraphic& e) {
            QCOMPARE(e.Message(), QStringLiteral("拡張子 .gif の画像形式は処理できません"));
        }
        // Both failed loads leave the 24 by 12 picture loaded earlier.
        QCOMPARE(picture.Width(), 24);
    }

    void headerAtLoadDecodeAtDisplay()
    {
        // Only the tables needed to decode are taken out, so the header still gives width and
        // height at load, and the failure comes when Image is called.
        const QString path = Write("undecodable.jpg", WithoutQuantTables(Encoded(64, 48, "jpg", qRgb(9, 9, 9))));
        TPicture picture;
        picture.LoadFromFile(path);
        QCOMPARE(picture.Width(), 64);
        QCOMPARE(picture.Height(), 48);
        // Two attempts show that a failed decode fails again on the next call, not that it leaves
        // an empty image behind.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                picture.Image();
                QFAIL("the decode did not fail");
            } catch (const EInvalidGraphic& e) {
                QCOMPARE(e.Message(), QStringLiteral("JPEG イメージは有効ではありません"));
            }
        }
        QCOMPARE(picture.Width(), 64);
    }

    void decodesWhatWasLoaded()
    {
        const QString path = Write("changing.jpg", Encoded(40, 30, "jpg", qRgb(255, 0, 0)));
        TPicture picture;
        picture.LoadFromFile(path);
        // The file is replaced after the load, yet Image still gives 40 by 30. The bytes are
        // therefore held from load time, not read again at first display.
        Write("changing.jpg", Encoded(10, 10, "jpg", qRgb(0, 255, 0)));
        QCOMPARE(picture.Image().size(), QSize(40, 30));
        QVERIFY(QFile::remove(path));
        TPicture gone;
        gone.LoadFromFile(Good());
        // The reference bitmap is deleted before its first display and still decodes to blue.
        QVERIFY(QFile::remove(FDir.filePath("good.bmp")));
        QCOMPARE(gone.Image().pixel(0, 0), qRgb(0, 0, 255));
    }

    void copiesAreIndependent()
    {
        TPicture original;
        original.LoadFromFile(Write("first.bmp", Encoded(11, 12, "bmp", qRgb(255, 0, 0))));
        // After copying, reloading and clearing the original leave the copy's 11 by 12 red picture
        // untouched.
        const TPicture copy = original;
        original.LoadFromFile(Write("second.bmp", Encoded(13, 14, "bmp", qRgb(0, 255, 0))));
        QCOMPARE(copy.Width(), 11);
        QCOMPARE(copy.Image().pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(original.Image().size(), QSize(13, 14));
        original.Clear();
        QCOMPARE(copy.Height(), 12);
    }

    void emptyPicture()
    {
        TPicture picture;
        QVERIFY(picture.Empty());
        QCOMPARE(picture.Width(), 0);
        QCOMPARE(picture.Height(), 0);
        // A picture that was never loaded gives a null image from Image without throwing. Clear
        // returns a loaded picture to this same state.
        QVERIFY(picture.Image().isNull());
        picture.LoadFromFile(Good());
        picture.Clear();
        QVERIFY(picture.Empty());
        QCOMPARE(picture.Width(), 0);
        QVERIFY(picture.Image().isNull());
    }
};

// No windows are shown, so the test runs with a main that creates no GUI application.
QTEST_GUILESS_MAIN(TestPicture)
#include "tst_picture.moc"
