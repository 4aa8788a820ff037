// The list box of the image table and the result list: focus line and selection, the click
// that only the user raises, the list index error, and lines kept as bytes.
#include "CodePage.h"
#include "DialogDouble.h"
#include "Exceptions.h"
#include "TListBox.h"

#include <QTest>

namespace {

// The expected message for a bad index. Tests compare messages, not just the exception type, so
// the reported index is checked too.
QString IndexError(int index)
{
    return EListError::IndexOutOfBounds(index).Message();
}

// A shown list of count lines "line 0", "line 1", ... that counts its click events.
struct ListFixture {
    // Each line gets data i*10, so Data() can be checked after lines move; for example, the line
    // that was 3 must carry 30 wherever it ends up. The tests that send mouse input check Exposed
    // first.
    explicit ListFixture(int count)
    {
        List.resize(400, 300);
        for (int i = 0; i < count; ++i)
            List.Add("line " + QByteArray::number(i), i * 10);
        List.OnClick = [this](QObject* sender) {
            // Every click event must name the list itself as its sender.
            QCOMPARE(sender, &List);
            ++Clicks;
        };
        List.OnDblClick = [this](QObject*) { ++DoubleClicks; };
        List.show();
        Exposed = QTest::qWaitForWindowExposed(&List);
    }

    // Gives the centre of the row's rectangle in viewport coordinates, which is where mouse events
    // sent to viewport() must point.
    QPoint LineCentre(int index) const
    {
        return List.visualRect(List.model()->index(index, 0)).center();
    }

    // Polls Selected(i) over every line, so the result is in ascending order whatever order the
    // selections were made in.
    QList<int> SelectedLines() const
    {
        QList<int> lines;
        for (int i = 0; i < List.Count(); ++i)
            if (List.Selected(i))
                lines << i;
        return lines;
    }

    TListBox List;
    bool Exposed = false;
    int Clicks = 0;
    int DoubleClicks = 0;
};

} // namespace

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    // On an empty list ItemIndex is -1. Passing it straight to Strings throws
    // IndexOutOfBounds(-1), so callers must check the focus line before using it.
    void emptyListHasNoFocusLine()
    {
        TListBox list;
        QCOMPARE(list.Count(), 0);
        QCOMPARE(list.ItemIndex(), -1);
        QCOMPARE(list.SelCount(), 0);
        try {
            list.Strings(list.ItemIndex());
            QFAIL("no list index error");
        } catch (const EListError& e) {
            QCOMPARE(e.Message(), IndexError(-1));
        }
    }

    // Add returns the new line's index. The first line becomes the focus line without being
    // selected, and later adds leave the focus where it is.
    void firstLineTakesTheFocusUnselected()
    {
        TListBox list;
        QCOMPARE(list.Add("a"), 0);
        QCOMPARE(list.ItemIndex(), 0);
        QCOMPARE(list.Add("b"), 1);
        QCOMPARE(list.ItemIndex(), 0);
        QCOMPARE(list.SelCount(), 0);
    }

    // SetSelected(i, true) moves the focus to i. Deselecting leaves the focus in place, and
    // SelectAll and ClearSelection leave it too. None of these raise OnClick: only user input
    // does, so Clicks stays 0.
    void selectingByProgramMovesTheFocusWithoutClick()
    {
        ListFixture f(8);
        f.List.SetSelected(3, true);
        QCOMPARE(f.List.ItemIndex(), 3);
        f.List.SetSelected(5, true);
        QCOMPARE(f.List.ItemIndex(), 5);
        QCOMPARE(f.SelectedLines(), (QList<int>{3, 5}));
        f.List.SetSelected(5, false);
        QCOMPARE(f.List.ItemIndex(), 5);
        QCOMPARE(f.SelectedLines(), QList<int>{3});
        f.List.SelectAll();
        QCOMPARE(f.List.SelCount(), 8);
        QCOMPARE(f.List.ItemIndex(), 5);
        f.List.ClearSelection();
        QCOMPARE(f.List.SelCount(), 0);
        QCOMPARE(f.List.ItemIndex(), 5);
        QCOMPARE(f.Clicks, 0);
    }

    // SetItemIndex moves only the focus and keeps the selection. Out-of-range values such as 6
    // (equal to Count) and -1 are ignored without an error, unlike the methods that take a line
    // index.
    void itemIndexMovesOnlyTheFocus()
    {
        ListFixture f(6);
        f.List.SetSelected(1, true);
        f.List.SetItemIndex(4);
        QCOMPARE(f.List.ItemIndex(), 4);
        QCOMPARE(f.SelectedLines(), QList<int>{1});
        f.List.SetItemIndex(6);
        f.List.SetItemIndex(-1);
        QCOMPARE(f.List.ItemIndex(), 4);
        QCOMPARE(f.Clicks, 0);
    }

    // Each operation code matches one case of the switch below. Three indices (-1, Count() = 3,
    // and 100) times six operations make 18 rows.
    void missingLineRaisesTheListIndexError_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("index");
        for (const int index : {-1, 3, 100}) {
            const QByteArray at = " " + QByteArray::number(index);
            QTest::newRow("Strings" + at) << 0 << index;
            QTest::newRow("SetStrings" + at) << 1 << index;
            QTest::newRow("Data" + at) << 2 << index;
            QTest::newRow("Delete" + at) << 3 << index;
            QTest::newRow("Selected" + at) << 4 << index;
            QTest::newRow("SetSelected" + at) << 5 << index;
        }
    }
    // After the throw the list is intact: still 3 lines with "c" last. A refused call, Delete
    // included, changes nothing.
    void missingLineRaisesTheListIndexError()
    {
        QFETCH(int, operation);
        QFETCH(int, index);
        TListBox list;
        list.Add("a");
        list.Add("b");
        list.Add("c");
        try {
            switch (operation) {
            case 0: list.Strings(index); break;
            case 1: list.SetStrings(index, "x"); break;
            case 2: list.Data(index); break;
            case 3: list.Delete(index); break;
            case 4: list.Selected(index); break;
            case 5: list.SetSelected(index, true); break;
            }
            QFAIL("no list index error");
        } catch (const EListError& e) {
            QCOMPARE(e.Message(), IndexError(index));
        }
        QCOMPARE(list.Count(), 3);
        QCOMPARE(list.Strings(2), QByteArray("c"));
    }

    // Deleting a line moves the lines after it, with their selections, focus and data, up by one.
    void deleteKeepsTheOtherSelections()
    {
        ListFixture f(7);
        f.List.SetSelected(2, true);
        f.List.SetSelected(5, true);
        f.List.SetSelected(6, true);
        f.List.Delete(2);
        QCOMPARE(f.List.Count(), 6);
        QCOMPARE(f.List.Strings(2), QByteArray("line 3"));
        QCOMPARE(f.List.Data(2).toInt(), 30);
        QCOMPARE(f.SelectedLines(), (QList<int>{4, 5}));
        QCOMPARE(f.List.ItemIndex(), 5);  // moved up with its line
        f.List.SetItemIndex(3);
        // With the focus line deleted, the focus stays at index 3, which now holds the line that
        // followed it.
        f.List.Delete(3);
        QCOMPARE(f.List.ItemIndex(), 3);  // the line that followed
        QCOMPARE(f.List.Strings(3), QByteArray("line 5"));
        // Deleting index 4, the last line, leaves the focus at 3, which is now the last line.
        // Emptying the list brings the focus to -1, and no step raises a click.
        f.List.Delete(4);
        QCOMPARE(f.List.ItemIndex(), 3);  // was the last line: now the last
        while (f.List.Count() > 0)
            f.List.Delete(0);
        QCOMPARE(f.List.ItemIndex(), -1);
        QCOMPARE(f.Clicks, 0);
    }

    // Replacing row 2's text drops only row 2's selection. Its data (20) and the focus on row 3
    // survive, and the display shows the new text.
    void replacedLineLosesOnlyItsOwnSelection()
    {
        ListFixture f(5);
        f.List.SetSelected(1, true);
        f.List.SetSelected(2, true);
        f.List.SetSelected(3, true);
        f.List.SetStrings(2, "new");
        QCOMPARE(f.List.Strings(2), QByteArray("new"));
        QCOMPARE(f.List.Data(2).toInt(), 20);
        QCOMPARE(f.SelectedLines(), (QList<int>{1, 3}));
        QCOMPARE(f.List.ItemIndex(), 3);
        QCOMPARE(f.List.model()->data(f.List.model()->index(2, 0)).toString(), QStringLiteral("new"));
        QCOMPARE(f.Clicks, 0);
    }

    // Clear resets the lines, the selection and the focus to -1. The next Add takes focus 0 again,
    // just as on a fresh list.
    void clearEmptiesLinesSelectionAndFocus()
    {
        ListFixture f(4);
        f.List.SetSelected(2, true);
        f.List.Clear();
        QCOMPARE(f.List.Count(), 0);
        QCOMPARE(f.List.SelCount(), 0);
        QCOMPARE(f.List.ItemIndex(), -1);
        f.List.Add("again");
        QCOMPARE(f.List.ItemIndex(), 0);
        QCOMPARE(f.List.Strings(0), QByteArray("again"));
    }

    // Click trace: the plain click on 2 gives 1 click. Then 4, Ctrl+6 and Ctrl+4 give 4 clicks,
    // with only 6 selected and the focus on 4. Shift+8 gives 5 clicks, and Down gives 6.
    void userClicksAndKeysRaiseClick()
    {
        ListFixture f(10);
        QVERIFY(f.Exposed);
        QTest::mouseClick(f.List.viewport(), Qt::LeftButton, Qt::NoModifier, f.LineCentre(2));
        QCOMPARE(f.Clicks, 1);
        QCOMPARE(f.List.ItemIndex(), 2);
        QCOMPARE(f.SelectedLines(), QList<int>{2});
        // A Ctrl-click that deselects still makes the line the focus line.
        QTest::mouseClick(f.List.viewport(), Qt::LeftButton, Qt::NoModifier, f.LineCentre(4));
        QTest::mouseClick(f.List.viewport(), Qt::LeftButton, Qt::ControlModifier, f.LineCentre(6));
        QTest::mouseClick(f.List.viewport(), Qt::LeftButton, Qt::ControlModifier, f.LineCentre(4));
        QCOMPARE(f.Clicks, 4);
        QCOMPARE(f.List.ItemIndex(), 4);
        QCOMPARE(f.SelectedLines(), QList<int>{6});
        // Shift-click selects the range from the last clicked line (4) to 8.
        QTest::mouseClick(f.List.viewport(), Qt::LeftButton, Qt::ShiftModifier, f.LineCentre(8));
        QCOMPARE(f.SelectedLines(), (QList<int>{4, 5, 6, 7, 8}));
        QCOMPARE(f.Clicks, 5);
        // From focus 8, Down moves to 9 and selects only 9. A second Down at the last line changes
        // nothing, so no click is counted.
        QTest::keyClick(&f.List, Qt::Key_Down);
        QCOMPARE(f.List.ItemIndex(), 9);
        QCOMPARE(f.SelectedLines(), QList<int>{9});
        QCOMPARE(f.Clicks, 6);
        // A key that changes nothing raises nothing.
        QTest::keyClick(&f.List, Qt::Key_Down);
        QCOMPARE(f.Clicks, 6);
    }

    void dragSelectsARangeWithOneClick()
    {
        ListFixture f(10);
        QVERIFY(f.Exposed);
        QTest::mousePress(f.List.viewport(), Qt::LeftButton, Qt::NoModifier, f.LineCentre(1));
        QTest::mouseMove(f.List.viewport(), f.LineCentre(2));
        QTest::mouseMove(f.List.viewport(), f.LineCentre(4));
        QTest::mouseRelease(f.List.viewport(), Qt::LeftButton, Qt::NoModifier, f.LineCentre(4));
        QCOMPARE(f.SelectedLines(), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(f.List.ItemIndex(), 4);
        QCOMPARE(f.Clicks, 1);
    }

    // A double-click raises OnDblClick once and moves the focus to the clicked line. OnClick is
    // not counted here.
    void doubleClickRaisesDblClick()
    {
        ListFixture f(3);
        QVERIFY(f.Exposed);
        QTest::mouseDClick(f.List.viewport(), Qt::LeftButton, Qt::NoModifier, f.LineCentre(1));
        QCOMPARE(f.DoubleClicks, 1);
        QCOMPARE(f.List.ItemIndex(), 1);
    }

    // The handler's EListError does not escape the mouse event. It reaches the dialog service as
    // exactly one error message, with the message for index 7.
    void clickHandlerRunsInsideTheGuard()
    {
        DialogDouble dialogs;
        ListFixture f(3);
        QVERIFY(f.Exposed);
        f.List.OnClick = [&](QObject*) { f.List.Strings(7); };
        QTest::mouseClick(f.List.viewport(), Qt::LeftButton, Qt::NoModifier, f.LineCentre(0));
        QCOMPARE(dialogs.Errors, QStringList{IndexError(7)});
    }

    // SetDecoder supplies the function that turns stored bytes into display text, while Strings
    // still returns the raw bytes. Even after decoding, the broken line's display text contains no
    // '\n', and a tab shows as U+2409.
    void linesStayBytesAndShowDecoded()
    {
        TListBox list;
        const QByteArray error = CodePage::FromText(QStringLiteral("0002  エラー   http://h/a.jpg"));
        const QByteArray broken("\x82\x20\xff\x0a/x", 6);
        list.SetDecoder([](const QByteArray& bytes) { return CodePage::ToText(bytes); });
        list.Add(error);
        list.Add(broken);
        list.Add("a\tb");
        QCOMPARE(list.Strings(0), error);
        QCOMPARE(list.Strings(1), broken);
        const auto shown = [&](int row) { return list.model()->data(list.model()->index(row, 0)).toString(); };
        QCOMPARE(shown(0), QStringLiteral("0002  エラー   http://h/a.jpg"));
        QVERIFY(!shown(1).contains(QLatin1Char('\n')));
        QCOMPARE(shown(2), QStringLiteral("a\u2409b"));
    }

    // BeginUpdate and EndUpdate bracket the bulk add. Focusing the last line scrolls it into the
    // viewport. Replacing a middle line leaves the one selection on row 99999 alone.
    void holdsAHundredThousandLines()
    {
        ListFixture f(0);
        f.List.BeginUpdate();
        for (int i = 0; i < 100000; ++i)
            f.List.Add("line " + QByteArray::number(i));
        f.List.EndUpdate();
        QCoreApplication::processEvents();
        QCOMPARE(f.List.Count(), 100000);
        QCOMPARE(f.List.Strings(99999), QByteArray("line 99999"));
        f.List.SetSelected(99999, true);
        f.List.SetItemIndex(99999);
        QCoreApplication::processEvents();
        QVERIFY(f.List.visualRect(f.List.model()->index(99999, 0)).intersects(f.List.viewport()->rect()));
        f.List.SetStrings(50000, "changed");
        QCOMPARE(f.List.Strings(50000), QByteArray("changed"));
        QCOMPARE(f.List.SelCount(), 1);
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot. The .moc include compiles the
// meta-object for the class in this file.
QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
