// The grid of the multi-image window's 60 cells, without a display.
#include "KvMultiLayout.h"

#include <QTest>

// Tests ArrangeMultiCells, which places all the cells in one call, and MultiGridFits, which
// decides whether a rows by cols grid can hold them.
class TestMultiLayout : public QObject {
    Q_OBJECT
private slots:
    // Cells of the layout as the settings give them: S, offset, band, cols; then one cell's
    // place.
    void places_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("pictureTop");
        QTest::addColumn<int>("titleTop");
        // In the designed layout the cell width is S plus offset, 100, and the row pitch is S plus
        // band, 120. Each title starts S below its picture, so cell 59, in column 9 and row 5,
        // gets left 900, picture top 600 and title top 700.
        QTest::newRow("designed: first cell") << 100 << 0 << 20 << 10 << 0 << 0 << 0 << 100;
        QTest::newRow("designed: end of the first row") << 100 << 0 << 20 << 10 << 9 << 900 << 0 << 100;
        QTest::newRow("designed: second row") << 100 << 0 << 20 << 10 << 10 << 0 << 120 << 220;
        QTest::newRow("designed: last cell") << 100 << 0 << 20 << 10 << 59 << 900 << 600 << 700;
        QTest::newRow("3 columns: cell 5") << 100 << 0 << 20 << 3 << 5 << 200 << 120 << 220;
        QTest::newRow("3 columns: 20 rows") << 100 << 0 << 20 << 3 << 59 << 200 << 19 * 120 << 19 * 120 + 100;
        QTest::newRow("100 columns: one row") << 100 << 0 << 20 << 100 << 59 << 5900 << 0 << 100;
        // With cols 0 or below, every cell opens a new row, even the first, so cell i sits at left
        // 0 in row i + 1; cell 59 gets picture top 60 × 120.
        QTest::newRow("0 columns: the first cell begins a row") << 100 << 0 << 20 << 0 << 0 << 0 << 120 << 220;
        QTest::newRow("0 columns: every cell begins a row") << 100 << 0 << 20 << 0 << 59 << 0 << 60 * 120 << 60 * 120 + 100;
        QTest::newRow("negative columns as 0") << 100 << 0 << 20 << -5 << 3 << 0 << 4 * 120 << 4 * 120 + 100;
        QTest::newRow("titles off: pitch S") << 100 << 0 << 0 << 10 << 59 << 900 << 500 << 600;
        QTest::newRow("offset -100: width 0, left 0") << 100 << -100 << 20 << 10 << 59 << 0 << 600 << 700;
        QTest::newRow("offset -100: second cell") << 100 << -100 << 20 << 10 << 1 << 0 << 0 << 100;
        // Width is 50 + 30 = 80 and pitch is 50 + 10 = 60, so cell 7, in column 3 and row 1, gets
        // left 240, picture top 60 and title top 110.
        QTest::newRow("wider cells") << 50 << 30 << 10 << 4 << 7 << 240 << 60 << 110;
        QTest::newRow("negative width steps left") << 50 << -80 << 10 << 4 << 3 << -90 << 0 << 50;
        // With S at 0 the pitch is the band alone, so cell 59 in row 5 starts at 100, and its
        // title starts at the same place.
        QTest::newRow("size 0") << 0 << 0 << 20 << 10 << 59 << 0 << 100 << 100;
    }
    void places()
    {
        QFETCH(int, size);
        QFETCH(int, offset);
        QFETCH(int, band);
        QFETCH(int, cols);
        QFETCH(int, cell);
        QFETCH(int, left);
        QFETCH(int, pictureTop);
        QFETCH(int, titleTop);
        // The second argument is the cell width, given as S plus offset so that each row can name
        // the offset instead.
        const TCellPlace place = ArrangeMultiCells(size, size + offset, band, cols).at(cell);
        QCOMPARE(place.Left, left);
        QCOMPARE(place.PictureTop, pictureTop);
        QCOMPARE(place.TitleTop, titleTop);
    }

    // Every cell of a grid with columns stands in column i mod cols and row i div cols.
    void columnsAndRows()
    {
        for (int cols : {1, 2, 7, 10, 59, 60, 61}) {
            // Width 95 equals the pitch 80 + 15, so both axes step by 95; with cols 60 or 61,
            // every cell stays in row 0.
            const TCellPlaces places = ArrangeMultiCells(80, 95, 15, cols);
            for (int i = 0; i < MultiCellCount; ++i) {
                QCOMPARE(places[i].Left, (i % cols) * 95);
                QCOMPARE(places[i].PictureTop, (i / cols) * 95);
                QCOMPARE(places[i].TitleTop, places[i].PictureTop + 80);
            }
        }
    }

    void fits_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<bool>("fits");
        // A grid fits when rows × cols is at most 60: 6 × 10 fits, 6 × 11 and 1 × 61 do not, and
        // any product of 0 or below fits, such as -1 × 100.
        QTest::newRow("designed 6 x 10") << 6 << 10 << true;
        QTest::newRow("2 x 3") << 2 << 3 << true;
        QTest::newRow("0 x 100") << 0 << 100 << true;
        QTest::newRow("6 x 0") << 6 << 0 << true;
        QTest::newRow("6 x 11") << 6 << 11 << false;
        QTest::newRow("1 x 61") << 1 << 61 << false;
        QTest::newRow("negative rows") << -1 << 100 << true;
        QTest::newRow("both negative") << -8 << -8 << false;
        // The product must be taken without 32-bit wraparound, since 65536 × 65536 and -2147483648
        // × -1 would wrap to 0 and -2147483648, and both of those would fit.
        QTest::newRow("product beyond 32 bits") << 65536 << 65536 << false;
        QTest::newRow("largest negative") << -2147483647 - 1 << -1 << false;
    }
    void fits()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(bool, fits);
        QCOMPARE(MultiGridFits(rows, cols), fits);
    }
};

QTEST_GUILESS_MAIN(TestMultiLayout)
#include "tst_multilayout.moc"
