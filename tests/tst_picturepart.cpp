// Pictures decoded only in part: a loaded picture decoded at a given size or only in a given
// region from the bytes read at the load, and the image control that decodes only what its box
// shows. What the box shows is compared, pixel by pixel, with the whole picture drawn as the
// image control draws it without that switch.
#include "Exceptions.h"
#include "FileFixture.h"
#include "PictureFixture.h"
#include "TImage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

using PictureFixture::Encoded;
using PictureFixture::Waves;
using PictureFixture::WithoutQuantTables;

namespace {

struct TDifference {
    int Max = 0;       // the largest difference of one colour channel
    double Mean = 0;   // the mean difference over all channels
};

TDifference Compare(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    TDifference difference;
    qint64 sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                difference.Max = std::max(difference.Max, std::abs(d));
                sum += std::abs(d);
            }
        }
    }
    difference.Mean = left.isNull() ? 0 : double(sum) / (3.0 * left.width() * left.height());
    return difference;
}

} // namespace

class TestPicturePart : public QObject {
    Q_OBJECT
    QTemporaryDir FDir;

    QByteArray Write(const QString& name, const QByteArray& bytes)
    {
        return QFile::encodeName(FileFixture::Write(FDir.filePath(name), bytes));
    }

    static QString ErrorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("<none>");
    }

    // Two image controls on one background showing the file's picture: the first decodes only
    // what it shows, the second decodes the whole picture, as the preview does.
    struct TPair {
        std::unique_ptr<QWidget> Parent = std::make_unique<QWidget>();
        TImage* Part;
        TImage* Whole;
        QImage PartShown() const { return Parent->grab(Part->geometry()).toImage(); }
        QImage WholeShown() const { return Parent->grab(Whole->geometry()).toImage(); }
        // Both boxes take the size, side by side.
        void Resize(const QSize& box) const
        {
            Parent->resize(2 * box.width() + 20, box.height() + 20);
            Part->resize(box);
            Whole->setGeometry(box.width() + 10, 0, box.width(), box.height());
        }
    };

    TPair Pair(const QByteArray& path, const QSize& box, bool stretch)
    {
        TPair pair;
        QPalette palette = pair.Parent->palette();
        palette.setColor(QPalette::Window, QColor(1, 2, 3));
        pair.Parent->setPalette(palette);
        pair.Parent->setAutoFillBackground(true);
        TPicture part;
        part.LoadFromFile(path);
        TPicture whole;
        whole.LoadFromFile(path);
        pair.Part = new TImage(pair.Parent.get());
        pair.Part->SetShownPartOnly(true);
        pair.Part->SetPicture(part);
        pair.Whole = new TImage(pair.Parent.get());
        pair.Whole->SetPicture(whole);
        for (TImage* image : {pair.Part, pair.Whole})
            image->SetStretch(stretch);
        pair.Resize(box);
        return pair;
    }

private slots:
    void initTestCase() { QVERIFY(FDir.isValid()); }

    // The parts of a loaded picture, before and after it has been decoded whole, are the same
    // pixels: a region exactly those of the whole picture.
    void regionIsTheWholePicturesPart_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("part");
        for (const char* format : {"jpg", "bmp"}) {
            QTest::addRow("%s top left", format) << format << QRect(0, 0, 100, 80) << QRect(0, 0, 100, 80);
            QTest::addRow("%s inside", format) << format << QRect(130, 50, 64, 40) << QRect(130, 50, 64, 40);
            QTest::addRow("%s past the corner", format) << format << QRect(600, 400, 100, 100) << QRect(600, 400, 40, 80);
            QTest::addRow("%s larger than the picture", format) << format << QRect(0, 0, 1000, 1000) << QRect(0, 0, 640, 480);
            QTest::addRow("%s outside", format) << format << QRect(700, 0, 10, 10) << QRect();
        }
    }
    void regionIsTheWholePicturesPart()
    {
        QFETCH(QString, format);
        QFETCH(QRect, rect);
        QFETCH(QRect, part);
        const QByteArray path = Write("waves." + format, Waves(640, 480, qPrintable(format)));
        TPicture loaded;
        loaded.LoadFromFile(path);
        const QImage fromBytes = loaded.RegionImage(rect);
        const QImage whole = loaded.Image();
        const QImage expected = part.isEmpty() ? QImage() : whole.copy(part);
        QCOMPARE(fromBytes.size(), expected.size());
        QCOMPARE(fromBytes.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(loaded.RegionImage(rect).convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    }

    void scaledHasTheSize_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("size");
        QTest::newRow("jpg to a square") << "jpg" << QSize(100, 100);
        QTest::newRow("jpg, not an eighth") << "jpg" << QSize(37, 211);
        QTest::newRow("jpg enlarged") << "jpg" << QSize(900, 700);
        QTest::newRow("bmp") << "bmp" << QSize(100, 100);
        QTest::newRow("one pixel") << "jpg" << QSize(1, 1);
        QTest::newRow("width 0") << "jpg" << QSize(0, 100);
        QTest::newRow("negative") << "bmp" << QSize(-5, 100);
    }
    void scaledHasTheSize()
    {
        QFETCH(QString, format);
        QFETCH(QSize, size);
        TPicture picture;
        picture.LoadFromFile(Write("scaled." + format, Waves(640, 480, qPrintable(format))));
        const QImage image = picture.ScaledImage(size);
        QCOMPARE(image.size(), size.isEmpty() ? QImage().size() : size);
    }

    // A loaded picture needs its file no more: deleted, replaced or written over, the parts and
    // the whole picture are those of the file as it was at the load.
    void fileNotNeededAfterTheLoad_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("another file at its name") << "replaced";
        QTest::newRow("written over") << "rewritten";
    }
    void fileNotNeededAfterTheLoad()
    {
        QFETCH(QString, change);
        const QByteArray path = Write("kept.jpg", Waves(320, 240, "jpg"));
        const QImage before = QImage::fromData(Waves(320, 240, "jpg"), "jpg");
        TPicture picture;
        picture.LoadFromFile(path);
        const QString name = QFile::decodeName(path);
        if (change == u"deleted") {
            QVERIFY(QFile::remove(name));
        } else if (change == u"replaced") {
            const QString other = FileFixture::Write(FDir.filePath("other.jpg"), Waves(320, 240, "jpg", 50));
            QVERIFY(QFile::remove(name));
            QVERIFY(QFile::rename(other, name));
        } else {
            FileFixture::Write(name, Waves(320, 240, "jpg", 90));
        }
        QVERIFY(Compare(picture.ScaledImage(QSize(320, 240)), before).Mean < 1.0);
        QCOMPARE(picture.RegionImage(QRect(0, 0, 100, 100)).convertToFormat(QImage::Format_RGB32),
                 before.copy(0, 0, 100, 100).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(picture.Image().convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32));
    }

    void refusedData()
    {
        TPicture picture;
        picture.LoadFromFile(Write("noquant.jpg", WithoutQuantTables(Waves(64, 48, "jpg"))));
        const QString refused = QStringLiteral("JPEG イメージは有効ではありません");
        QCOMPARE(ErrorOf([&] { picture.ScaledImage(QSize(10, 10)); }), refused);
        QCOMPARE(ErrorOf([&] { picture.RegionImage(QRect(0, 0, 10, 10)); }), refused);
    }

    // What a box shows of a picture decoded for it, against the whole picture drawn in it.
    // Unstretched, the part is the whole picture's own pixels: equal. Stretched and made
    // smaller, the whole picture is sampled bilinearly at each pixel of the box, while the
    // decode at the box's size averages the pixels each box pixel covers (libjpeg's scaled
    // decode, then a smooth scaling), so the two cannot be equal bit for bit: on these waves,
    // which change by at most about 1.5 levels per pixel, they differ by up to 3 levels (0.4 on
    // average). Tolerance: at most 6 of 255 in any channel of any pixel and 1 on average; the
    // same waves shifted by 40 pixels are far outside it. Made larger, both scale the same way.
    void boxShowsWhatTheWholeShows_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<bool>("stretch");
        QTest::newRow("jpg stretched down") << "jpg" << QSize(800, 600) << QSize(100, 100) << true;
        QTest::newRow("jpg stretched, other proportions") << "jpg" << QSize(640, 480) << QSize(90, 140) << true;
        QTest::newRow("jpg stretched up") << "jpg" << QSize(60, 40) << QSize(150, 100) << true;
        QTest::newRow("bmp stretched") << "bmp" << QSize(640, 480) << QSize(100, 100) << true;
        QTest::newRow("jpg clipped") << "jpg" << QSize(800, 600) << QSize(100, 100) << false;
        QTest::newRow("jpg smaller than the box") << "jpg" << QSize(70, 50) << QSize(100, 100) << false;
        QTest::newRow("jpg wider than the box") << "jpg" << QSize(300, 40) << QSize(100, 100) << false;
        QTest::newRow("bmp clipped") << "bmp" << QSize(640, 480) << QSize(100, 120) << false;
    }
    void boxShowsWhatTheWholeShows()
    {
        QFETCH(QString, format);
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QFETCH(bool, stretch);
        const QByteArray path = Write("box." + format, Waves(picture.width(), picture.height(), qPrintable(format)));
        const TPair pair = Pair(path, box, stretch);
        const QImage part = pair.PartShown();
        const QImage whole = pair.WholeShown();
        QCOMPARE(part.size(), box);
        const TDifference difference = Compare(part, whole);
        if (stretch) {
            QVERIFY2(difference.Max <= 6 && difference.Mean <= 1.0,
                     qPrintable(QStringLiteral("max %1, mean %2").arg(difference.Max).arg(difference.Mean)));
            const QByteArray otherPath = Write("other." + format, Waves(picture.width(), picture.height(), qPrintable(format), 40));
            const TPair other = Pair(otherPath, box, stretch);
            QVERIFY(Compare(other.PartShown(), whole).Mean > 10);
        } else {
            QCOMPARE(difference.Max, 0);
        }
    }

    // A box that changes size, or its stretch, decodes again for what it shows now.
    void changedBoxDecodesAgain()
    {
        const TPair pair = Pair(Write("grow.jpg", Waves(800, 600, "jpg")), QSize(100, 100), true);
        QVERIFY(Compare(pair.PartShown(), pair.WholeShown()).Max <= 6);
        pair.Resize(QSize(250, 180));
        const QImage grown = pair.PartShown();
        QCOMPARE(grown.size(), QSize(250, 180));
        const TDifference difference = Compare(grown, pair.WholeShown());
        QVERIFY2(difference.Max <= 6 && difference.Mean <= 1.0, qPrintable(QString::number(difference.Max)));
        for (TImage* image : {pair.Part, pair.Whole})
            image->SetStretch(false);
        QCOMPARE(Compare(pair.PartShown(), pair.WholeShown()).Max, 0);
    }

    // Once the file is gone, a box that changes decodes its new part from the bytes of the load
    // all the same: it shows what the whole picture shows.
    void goneFileStillShown()
    {
        const QString name = FDir.filePath("vanishing.jpg");
        const TPair pair = Pair(Write("vanishing.jpg", Waves(800, 600, "jpg")), QSize(100, 100), true);
        QVERIFY(Compare(pair.PartShown(), pair.WholeShown()).Max <= 6);
        QVERIFY(QFile::remove(name));
        pair.Resize(QSize(200, 200));
        const TDifference difference = Compare(pair.PartShown(), pair.WholeShown());
        QVERIFY2(difference.Max <= 6 && difference.Mean <= 1.0, qPrintable(QString::number(difference.Max)));
    }

    // A box without ShownPartOnly keeps the whole picture; switched on, it shows the same.
    void switchedOnShowsTheSame()
    {
        const TPair pair = Pair(Write("switch.jpg", Waves(300, 200, "jpg")), QSize(120, 90), false);
        pair.Part->SetShownPartOnly(false);
        QCOMPARE(Compare(pair.PartShown(), pair.WholeShown()).Max, 0);
        pair.Part->SetShownPartOnly(true);
        QCOMPARE(Compare(pair.PartShown(), pair.WholeShown()).Max, 0);
    }
};

QTEST_MAIN(TestPicturePart)
#include "tst_picturepart.moc"
