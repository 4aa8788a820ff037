// The picture loader: the decoder by extension, the header at load, the decode at first display,
// and the errors, on real files in a temporary directory.
#include "Exceptions.h"
#include "TPicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A 1 x 1 GIF: a picture that Qt itself could read, so only the extension can refuse it.
const QByteArray OnePixelGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

QImage Picture(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A JPEG without its quantisation tables: its header reads, its picture does not decode.
QByteArray WithoutQuantTables(const QByteArray& jpeg)
{
    QByteArray out = jpeg.left(2);
    qsizetype i = 2;
    while (i + 4 <= jpeg.size()) {
        const auto marker = quint8(jpeg[i + 1]);
        if (marker == 0xDA) { // start of scan: the rest is picture data
            out += jpeg.mid(i);
            break;
        }
        const int length = (quint8(jpeg[i + 2]) << 8) | quint8(jpeg[i + 3]);
        if (marker != 0xDB)
            out += jpeg.mid(i, length + 2);
        i += length + 2;
    }
    return out;
}

} // namespace

class TestPicture : public QObject {
    Q_OBJECT
    QTemporaryDir FDir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = FDir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QString Good()
    {
        return Write("good.bmp", Encoded(Picture(20, 10, qRgb(0, 0, 255)), "bmp"));
    }

private slots:
    void initTestCase() { QVERIFY(FDir.isValid()); }

    void loadsByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("jpg") << "a.jpg" << QByteArray("jpg") << 64 << 48;
        QTest::newRow("jpeg") << "b.jpeg" << QByteArray("jpg") << 48 << 64;
        QTest::newRow("JPG") << "C.JPG" << QByteArray("jpg") << 100 << 100;
        QTest::newRow("Jpeg") << "d.Jpeg" << QByteArray("jpg") << 3 << 1000;
        QTest::newRow("bmp") << "e.bmp" << QByteArray("bmp") << 30 << 70;
        QTest::newRow("BMP") << "f.BMP" << QByteArray("bmp") << 1 << 1;
        QTest::newRow("ico") << "g.ico" << QByteArray("ico") << 32 << 16;
        QTest::newRow("ICO") << "h.ICO" << QByteArray("ico") << 48 << 48;
        QTest::newRow("dots before the extension") << "i.gif.jpg" << QByteArray("jpg") << 5 << 6;
        QTest::newRow("directory with a dot") << "j.d/k.bmp" << QByteArray("bmp") << 7 << 8;
    }
    void loadsByExtension()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(int, width);
        QFETCH(int, height);
        QDir(FDir.path()).mkpath(QFileInfo(FDir.filePath(name)).path());
        const QString path = Write(name, Encoded(Picture(width, height, qRgb(255, 0, 0)), format));
        TPicture picture;
        picture.LoadFromFile(path);
        QVERIFY(!picture.Empty());
        QCOMPARE(picture.Width(), width);
        QCOMPARE(picture.Height(), height);
        const QImage& image = picture.Image();
        QCOMPARE(image.size(), QSize(width, height));
        const QRgb centre = image.pixel(width / 2, height / 2);
        QVERIFY2(qRed(centre) > 200 && qGreen(centre) < 60 && qBlue(centre) < 60, qPrintable(QString::number(centre, 16)));
    }

    void loadErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QByteArray jpeg = Encoded(Picture(64, 48, qRgb(0, 255, 0)), "jpg");
        const QByteArray png = Encoded(Picture(8, 8, qRgb(0, 255, 0)), "png");
        const QString noDecoder = QStringLiteral("拡張子 .%1 の画像形式は処理できません");
        const QString badJpeg = QStringLiteral("JPEG イメージは有効ではありません");
        QTest::newRow("gif") << "a.gif" << OnePixelGif << "EInvalidGraphic" << noDecoder.arg("gif");
        QTest::newRow("GIF as written") << "b.GIF" << OnePixelGif << "EInvalidGraphic" << noDecoder.arg("GIF");
        QTest::newRow("png") << "c.png" << png << "EInvalidGraphic" << noDecoder.arg("png");
        QTest::newRow("metafile") << "d.wmf" << png << "EInvalidGraphic" << noDecoder.arg("wmf");
        QTest::newRow("no extension") << "jpg" << jpeg << "EInvalidGraphic" << noDecoder.arg("");
        QTest::newRow("trailing dot") << "e." << jpeg << "EInvalidGraphic" << noDecoder.arg("");
        QTest::newRow("last extension counts") << "f.jpg.txt" << jpeg << "EInvalidGraphic" << noDecoder.arg("txt");
        QTest::newRow("missing gif: the extension first") << "?missing.gif" << QByteArray() << "EInvalidGraphic"
                                                          << noDecoder.arg("gif");
        QTest::newRow("missing jpg") << "?missing.jpg" << QByteArray() << "EFOpenError"
                                     << QStringLiteral("ﾌｧｲﾙ %1 は開けません");
        QTest::newRow("directory") << "/dir.jpg" << QByteArray() << "EFOpenError"
                                   << QStringLiteral("ﾌｧｲﾙ %1 は開けません");
        QTest::newRow("empty jpg") << "g.jpg" << QByteArray() << "EInvalidGraphic" << badJpeg;
        QTest::newRow("empty bmp") << "h.bmp" << QByteArray() << "EInvalidGraphic"
                                   << QStringLiteral("ビットマップ イメージは有効ではありません");
        QTest::newRow("empty ico") << "i.ico" << QByteArray() << "EInvalidGraphic"
                                   << QStringLiteral("アイコン イメージは有効ではありません");
        QTest::newRow("png named jpg") << "j.jpg" << png << "EInvalidGraphic" << badJpeg;
        QTest::newRow("jpeg named bmp") << "k.bmp" << jpeg << "EInvalidGraphic"
                                        << QStringLiteral("ビットマップ イメージは有効ではありません");
        QTest::newRow("gif named jpg") << "l.jpg" << OnePixelGif << "EInvalidGraphic" << badJpeg;
        QTest::newRow("garbage after the start marker") << "m.jpg" << QByteArray("\xFF\xD8\xFF\xE0 not a picture at all")
                                                        << "EInvalidGraphic" << badJpeg;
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
        } else {
            path = Write(name, content);
        }
        if (message.contains(u"%1"))
            message = message.arg(path);

        TPicture picture;
        picture.LoadFromFile(Good());
        try {
            picture.LoadFromFile(path);
            QFAIL("the load did not fail");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), message);
            const bool rightKind = kind == u"EFOpenError" ? dynamic_cast<const EFOpenError*>(&e) != nullptr
                                                          : dynamic_cast<const EInvalidGraphic*>(&e) != nullptr;
            QVERIFY2(rightKind, qPrintable(kind));
        }
        // The picture holds what it held.
        QCOMPARE(picture.Width(), 20);
        QCOMPARE(picture.Height(), 10);
        QCOMPARE(picture.Image().pixel(5, 5), qRgb(0, 0, 255));
    }

    void headerAtLoadDecodeAtDisplay()
    {
        const QString path = Write("undecodable.jpg", WithoutQuantTables(Encoded(Picture(64, 48, qRgb(9, 9, 9)), "jpg")));
        TPicture picture;
        picture.LoadFromFile(path);
        QCOMPARE(picture.Width(), 64);
        QCOMPARE(picture.Height(), 48);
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
        const QString path = Write("changing.jpg", Encoded(Picture(40, 30, qRgb(255, 0, 0)), "jpg"));
        TPicture picture;
        picture.LoadFromFile(path);
        Write("changing.jpg", Encoded(Picture(10, 10, qRgb(0, 255, 0)), "jpg"));
        QCOMPARE(picture.Image().size(), QSize(40, 30));
        QVERIFY(QFile::remove(path));
        TPicture gone;
        gone.LoadFromFile(Good());
        QVERIFY(QFile::remove(FDir.filePath("good.bmp")));
        QCOMPARE(gone.Image().pixel(0, 0), qRgb(0, 0, 255));
    }

    void copiesAreIndependent()
    {
        TPicture original;
        original.LoadFromFile(Write("first.bmp", Encoded(Picture(11, 12, qRgb(255, 0, 0)), "bmp")));
        const TPicture copy = original;
        original.LoadFromFile(Write("second.bmp", Encoded(Picture(13, 14, qRgb(0, 255, 0)), "bmp")));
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
        QVERIFY(picture.Image().isNull());
        picture.LoadFromFile(Good());
        picture.Clear();
        QVERIFY(picture.Empty());
        QCOMPARE(picture.Width(), 0);
        QVERIFY(picture.Image().isNull());
    }
};

QTEST_GUILESS_MAIN(TestPicture)
#include "tst_picture.moc"
