// The memo of the link table and the logs: byte lines, one line on screen each, changed only
// by the program.
#include "CodePage.h"
#include "Exceptions.h"
#include "TLineMemo.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

namespace {

// Reads back the display text the model gives for each row of column 0, which is what the user
// sees. Tests compare it with Strings(), which returns the stored bytes.
QStringList Shown(const TLineMemo& memo)
{
    QStringList lines;
    for (int row = 0; row < memo.model()->rowCount(); ++row)
        lines << memo.model()->data(memo.model()->index(row, 0)).toString();
    return lines;
}

} // namespace

class TestLineMemo : public QObject {
    Q_OBJECT
private slots:
    // Strings() returns every line byte for byte, including the broken sequence. The display turns
    // each line into exactly one row. Only the shown forms of the broken line and the empty third
    // line go unchecked.
    void everyLineIsOneLineOnScreen()
    {
        TLineMemo memo;
        const QByteArray done = CodePage::FromText(QStringLiteral("0000  終了     http://h/"));
        const QByteArray broken("\x82\x20\xff", 3);
        memo.Add("");
        memo.Add(done);
        memo.Add("a\nb\r\nc");
        memo.Add(broken);
        // Empty lines at the start and at the end are real rows, not skipped: Count is 5 and both
        // show as an empty QString.
        memo.Add("");
        QCOMPARE(memo.Count(), 5);
        QCOMPARE(memo.Strings(0), QByteArray());
        QCOMPARE(memo.Strings(1), done);
        QCOMPARE(memo.Strings(2), QByteArray("a\nb\r\nc"));
        QCOMPARE(memo.Strings(3), broken);
        const QStringList shown = Shown(memo);
        QCOMPARE(shown.size(), 5);
        QCOMPARE(shown[0], QString());
        QCOMPARE(shown[1], QStringLiteral("0000  終了     http://h/"));
        // Line breaks are drawn as Unicode control pictures instead of breaking the row. LF
        // becomes U+240A and CR becomes U+240D, so "\r\n" turns into two symbols.
        QCOMPARE(shown[2], QStringLiteral("a\u240Ab\u240D\u240Ac"));
        QCOMPARE(shown[4], QString());
    }

    // SetStrings swaps one row's bytes in place. The count and the neighbouring rows stay as they
    // were, and the model's display text follows the new bytes.
    void replacesALineInPlace()
    {
        TLineMemo memo;
        memo.Add("0000  ----     http://h/");
        memo.Add("0001  ----     http://h/a.html");
        memo.Add("0002  ----     http://h/b.html");
        const QByteArray done = CodePage::FromText(QStringLiteral("0001  終了     http://h/a.html"));
        memo.SetStrings(1, done);
        QCOMPARE(memo.Strings(1), done);
        QCOMPARE(memo.Count(), 3);
        QCOMPARE(Shown(memo), (QStringList{QStringLiteral("0000  ----     http://h/"),
                                           QStringLiteral("0001  終了     http://h/a.html"),
                                           QStringLiteral("0002  ----     http://h/b.html")}));
    }

    void missingLineRaisesTheListIndexError()
    {
        TLineMemo memo;
        memo.Add("a");
        for (const int index : {-1, 1}) {
            try {
                memo.Strings(index);
                QFAIL("no list index error");
            } catch (const EListError& e) {
                QCOMPARE(e.Message(), EListError::IndexOutOfBounds(index).Message());
            }
            QVERIFY_THROWS_EXCEPTION(EListError, memo.SetStrings(index, "x"));
        }
        QCOMPARE(memo.Strings(0), QByteArray("a"));
    }

    // Typing, Return, Backspace and Delete change nothing, so the memo is read-only to the
    // keyboard. Ctrl+A then Ctrl+C still copies every line.
    void theUserCanCopyButNotEdit()
    {
        TLineMemo memo;
        memo.resize(200, 100);
        // Three hundred 'x' characters make the line far wider than the 200-pixel widget, so a
        // horizontal scroll range must appear.
        const QByteArray longLine = "0000  ----     http://host/" + QByteArray(300, 'x') + ".html";
        memo.Add(longLine);
        memo.Add(CodePage::FromText(QStringLiteral("0001  開始     http://host/あ.html")));
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        memo.setFocus();
        QTest::keyClicks(&memo, "typed");
        QTest::keyClick(&memo, Qt::Key_Return);
        QTest::keyClick(&memo, Qt::Key_Backspace);
        QTest::keyClick(&memo, Qt::Key_Delete);
        QCOMPARE(memo.Count(), 2);
        QCOMPARE(memo.Strings(0), longLine);
        // Not wrapped: the long line keeps one row and scrolls sideways.
        const QRect first = memo.visualRect(memo.model()->index(0, 0));
        // Row 1 begins on the pixel right under row 0, so even the very long first line takes a
        // single row's height.
        QCOMPARE(memo.visualRect(memo.model()->index(1, 0)).top(), first.bottom() + 1);
        QVERIFY(memo.horizontalScrollBar()->maximum() > 0);
        QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
        // Copied lines are joined with '\n' and have no trailing newline. fromLatin1 is enough for
        // the first line because it is pure ASCII.
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromLatin1(longLine) + QStringLiteral("\n0001  開始     http://host/あ.html"));
    }

    // The view sticks to the bottom only while the scroll bar sits at its maximum. Each
    // processEvents lets the view finish its pending layout before the bar is read.
    void followsTheEndWhileShowingIt()
    {
        TLineMemo memo;
        memo.resize(300, 100);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        for (int i = 0; i < 200; ++i)
            memo.Add("line " + QByteArray::number(i));
        QCoreApplication::processEvents();
        QScrollBar* bar = memo.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        memo.Add("line 200");
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), bar->maximum());
        // Scrolled away from the end by the user: the view stays where it is.
        bar->setValue(0);
        memo.Add("one more");
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 0);
    }

    // Clear empties both the stored bytes and the model rows. The memo stays usable, and the next
    // Add lands at row 0 again.
    void clearEmptiesIt()
    {
        TLineMemo memo;
        memo.Add("a");
        memo.Add("b");
        memo.Clear();
        QCOMPARE(memo.Count(), 0);
        QCOMPARE(memo.model()->rowCount(), 0);
        memo.Add("c");
        QCOMPARE(memo.Strings(0), QByteArray("c"));
        QCOMPARE(Shown(memo), QStringList{QStringLiteral("c")});
    }

    // The window is shown but exposure is not awaited. Replacing the first and last lines after
    // the bulk add must keep the count, the untouched middle line, and the view's hold on the end.
    void holdsAHundredThousandLines()
    {
        TLineMemo memo;
        memo.resize(300, 150);
        memo.show();
        for (int i = 0; i < 100000; ++i)
            memo.Add("line " + QByteArray::number(i));
        memo.SetStrings(99999, "last");
        memo.SetStrings(0, "first");
        QCoreApplication::processEvents();
        QCOMPARE(memo.Count(), 100000);
        QCOMPARE(memo.Strings(99999), QByteArray("last"));
        QCOMPARE(memo.Strings(50000), QByteArray("line 50000"));
        // The view follows the end: the last line is the one at the bottom.
        const QPoint bottom(5, memo.viewport()->height() - 1);
        QCOMPARE(memo.indexAt(bottom).row(), 99999);
    }
};

// QTEST_MAIN builds main with the QApplication that widgets need and runs each private slot as a
// test. The .moc include supplies the meta-object for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestLineMemo)
#include "tst_linememo.moc"
