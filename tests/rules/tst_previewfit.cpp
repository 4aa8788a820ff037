// The preview panel's fit to its picture, without a display.
#include "KvPreviewFit.h"

#include <QTest>

class TestPreviewFit : public QObject {
    Q_OBJECT
private slots:
    void fit_data()
    {
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("keepRatio");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("panelWidth");
        QTest::addColumn<int>("panelHeight");
        QTest::addColumn<bool>("showSize");
        // With stretch and ratio both on, a landscape picture gets width 273 and height height ×
        // 273 / width, truncated: 480 × 273 / 640 = 204.75 gives 204.
        QTest::newRow("640x480") << true << true << 640 << 480 << 273 << 204 << true;
        QTest::newRow("1024x768") << true << true << 1024 << 768 << 273 << 204 << true;
        // A picture no wider than it is tall gets height 288 and width width × 288 / height, so
        // 480 × 288 / 640 = 216, and a square becomes 288 × 288.
        QTest::newRow("480x640") << true << true << 480 << 640 << 216 << 288 << true;
        QTest::newRow("square is fitted by height") << true << true << 500 << 500 << 288 << 288 << true;
        QTest::newRow("100x1000") << true << true << 100 << 1000 << 28 << 288 << true;
        // Truncation can reach 0, since 3 × 273 / 1000 is 0.819.
        QTest::newRow("1000x3") << true << true << 1000 << 3 << 273 << 0 << true;
        QTest::newRow("tiny landscape truncates") << true << true << 3 << 2 << 273 << 182 << true;
        QTest::newRow("1x1") << true << true << 1 << 1 << 288 << 288 << true;
        // 65534 × 273 = 17890782 still fits in 32 bits, and dividing by 65535 truncates to 272.
        QTest::newRow("largest size truncates") << true << true << 65535 << 65534 << 273 << 272 << true;
        // With either switch off, the panel keeps 273 × 288 whatever the picture's size.
        QTest::newRow("ratio off") << true << false << 640 << 480 << 273 << 288 << true;
        QTest::newRow("stretch off") << false << true << 640 << 480 << 273 << 288 << true;
        QTest::newRow("both off, portrait") << false << false << 480 << 640 << 273 << 288 << true;
        // The size line is hidden only when both switches are on and a side is 0; with the ratio
        // off, an empty picture still shows it.
        QTest::newRow("width 0") << true << true << 0 << 480 << 273 << 288 << false;
        QTest::newRow("height 0") << true << true << 640 << 0 << 273 << 288 << false;
        QTest::newRow("empty picture") << true << true << 0 << 0 << 273 << 288 << false;
        QTest::newRow("empty picture, ratio off") << true << false << 0 << 0 << 273 << 288 << true;
    }
    void fit()
    {
        QFETCH(bool, stretch);
        QFETCH(bool, keepRatio);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, panelWidth);
        QFETCH(int, panelHeight);
        QFETCH(bool, showSize);
        const TPreviewFit fit = FitPreview(stretch, keepRatio, width, height);
        QCOMPARE(fit.PanelWidth, panelWidth);
        QCOMPARE(fit.PanelHeight, panelHeight);
        QCOMPARE(fit.ShowSize, showSize);
    }

    void imageBoxFollowsThePanel_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("box");
        // The image box is the panel inset by 1 pixel on each side, so 273 × 204 gives 271 × 202,
        // but the box's height stops at 0 for a panel 0 high.
        QTest::newRow("landscape") << 640 << 480 << QRect(1, 1, 271, 202);
        QTest::newRow("portrait") << 480 << 640 << QRect(1, 1, 214, 286);
        QTest::newRow("flat panel") << 1000 << 3 << QRect(1, 1, 271, 0);
    }
    void imageBoxFollowsThePanel()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, box);
        QCOMPARE(FitPreview(true, true, width, height).ImageBox, box);
    }
};

QTEST_APPLESS_MAIN(TestPreviewFit)
#include "tst_previewfit.moc"
