// The about box: its texts and picture, centred on the screen, and the results of its ways out.
#include "DialogService.h"
#include "KvVersio.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

// Tests the about box. The first test builds it and checks its title, size, texts, default button
// and a 32×32 picture that is not one flat colour. For each data row, waysOut shows the box
// modally. A zero-delay timer inside the modal loop checks that the frame is centred on the
// available screen area, then leaves by that row's way. The test then expects the row's ShowModal
// result and a hidden box.
class TestVersion : public QObject {
    Q_OBJECT
private slots:
    void showsNameVersionAndIcon()
    {
        TFormVersion box;
        QCOMPARE(box.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(box.size(), QSize(283, 279));
        QCOMPARE(box.ProductName->text(), QStringLiteral("ドーネル"));
        QCOMPARE(box.Version->text(), QStringLiteral("Version 1.00"));
        QCOMPARE(box.OKButton->text(), QStringLiteral("OK"));
        QVERIFY(box.OKButton->isDefault());
        const QPixmap icon = box.ProgramIcon->pixmap();
        QCOMPARE(icon.size(), QSize(32, 32));
        // A picture, not an empty square.
        const QImage image = icon.toImage();
        QVERIFY(image.pixel(16, 16) != image.pixel(0, 0) || image.pixel(8, 20) != image.pixel(0, 0));
    }

    void waysOut_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("result");
        // The way number picks the branch of the switch in waysOut: OK and Enter accept, Escape
        // and the close box cancel.
        QTest::newRow("OK") << 0 << int(mrOk);
        QTest::newRow("Enter") << 1 << int(mrOk);
        QTest::newRow("Escape") << 2 << int(mrCancel);
        QTest::newRow("close box") << 3 << int(mrCancel);
    }
    void waysOut()
    {
        QFETCH(int, way);
        QFETCH(int, result);
        TFormVersion box;
        // The timer only fires once ShowModal's loop is running, so the centring check and the
        // click or key reach a shown box.
        QTimer::singleShot(0, &box, [&box, way] {
            const QRect available = box.screen()->availableGeometry();
            QCOMPARE(box.frameGeometry().center(), available.center());
            switch (way) {
            case 0: QTest::mouseClick(box.OKButton, Qt::LeftButton); break;
            case 1: QTest::keyClick(&box, Qt::Key_Return); break;
            case 2: QTest::keyClick(&box, Qt::Key_Escape); break;
            // Way 3, and any number not listed, closes the box the way the title-bar close does.
            default: box.close(); break;
            }
        });
        QCOMPARE(box.ShowModal(), result);
        QVERIFY(!box.isVisible());
    }
};

QTEST_MAIN(TestVersion)
#include "tst_version.moc"
