// The filter of downloaded images through the real windows with real files: the size range in
// kilobytes of 1000 bytes, the ratio test on the view window's picture, which reads only the
// picture's header, the listing with its count, selection and auto display, the error log.
#include "CodePage.h"
#include "DialogDouble.h"
#include "Exceptions.h"
#include "FileFixture.h"
#include "KvApplication.h"
#include "KvMainKr.h"
#include "KvResultLine.h"
#include "KvSettin.h"
#include "KvView.h"
#include "PictureFixture.h"
#include "SettingsFixture.h"
#include "TImage.h"
#include "TLineMemo.h"
#include "TListBox.h"
#include "TMaskEdit.h"
#include "TMenuItem.h"
#include "TStatusBar.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

namespace {

using PictureFixture::Encoded;

const QDate Day(2026, 12, 15);

QDate TestDay()
{
    return Day;
}

// A JPEG of that size padded after its end to exactly bytes bytes (when it is shorter).
QByteArray PaddedJpeg(int width, int height, qint64 bytes)
{
    QByteArray jpeg = Encoded(width, height, "jpg");
    if (jpeg.size() < bytes)
        jpeg.append(QByteArray(bytes - jpeg.size(), '\0'));
    return jpeg;
}

// A bitmap whose header says 4 x 0.
QByteArray BitmapOfHeightZero()
{
    QByteArray bmp = Encoded(4, 1, "bmp");
    // The height of the information header, 32 bits at byte 22.
    for (int i = 0; i < 4; ++i)
        bmp[22 + i] = 0;
    return bmp;
}

QByteArray LastErrorLine()
{
    const int count = FormMain->MemoError->Count();
    return count == 0 ? QByteArray() : FormMain->MemoError->Strings(count - 1);
}

QList<int> Selection()
{
    QList<int> selected;
    for (int i = 0; i < FormMain->ListImage->Count(); ++i)
        if (FormMain->ListImage->Selected(i))
            selected << i;
    return selected;
}

int LineHeight(const TListBox& list)
{
    return list.visualRect(list.model()->index(0, 0)).height();
}

bool InView(const TListBox& list, int line)
{
    return list.viewport()->rect().contains(list.visualRect(list.model()->index(line, 0)));
}

int FirstInView(const TListBox& list)
{
    return list.indexAt(QPoint(0, 0)).row();
}

// Where the user points at the line, in the main window, through which the window system
// delivers the mouse.
QPoint LineCentreInWindow(const TListBox& list, int line)
{
    return list.viewport()->mapTo(FormMain, list.visualRect(list.model()->index(line, 0)).center());
}

// The user turns the mouse wheel over the list, notches up (negative: down).
void Wheel(TListBox& list, int notches)
{
    const QPointF at = list.viewport()->rect().center();
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.viewport(), &wheel);
        QCoreApplication::processEvents();
    }
}

QSize Measured()
{
    const TPicture& picture = FormView->Image1->Picture();
    return {picture.Width(), picture.Height()};
}

} // namespace

class TestDownloadFilter : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DialogDouble> FDialogs;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        return FileFixture::Write(FDir->filePath(name), bytes);
    }

    // The file as slot s's download, filtered.
    bool Filter(const QString& file, int s = 1)
    {
        FormMain->FSlotFile[s] = file;
        return FormMain->CheckDownloadedImage(s);
    }

    // The file as the next download, filtered, and the events that follow it handled.
    bool Download(const QString& file)
    {
        const bool listed = Filter(file);
        QCoreApplication::processEvents();
        return listed;
    }

    void ShowResultList()
    {
        FormMain->show();
        FormMain->PageControl1->setCurrentWidget(FormMain->TabList);
        QVERIFY(QTest::qWaitForWindowExposed(FormMain));
    }

    // Puts a picture no download holds into the measuring canvas.
    void MeasureEarlierPicture()
    {
        TPicture earlier;
        earlier.LoadFromFile(Write(QStringLiteral("earlier.jpg"), Encoded(77, 33, "jpg")));
        FormView->Image1->SetPicture(earlier);
    }

    void SetFilters(bool size, bool ratio, const QString& limit = QStringLiteral("200"))
    {
        FormSetting->CheckSize->setChecked(size);
        FormSetting->EditMinSize->setText(QStringLiteral("5"));
        FormSetting->EditMaxSize->setText(QStringLiteral("120"));
        FormSetting->CheckHiritsu->setChecked(ratio);
        FormSetting->EditHiritsu->SetText(limit);
    }

    // The file was listed last: its line dated today with its size, its path kept.
    void VerifyListedLast(const QString& file)
    {
        const int last = FormMain->ListImage->Count() - 1;
        QVERIFY(last >= 0);
        QCOMPARE(FormMain->GetListPath(last), QFile::encodeName(file));
        QCOMPARE(QString::fromUtf8(FormMain->ListImage->Strings(last)),
                 FormatResultLine(ResultLineDate(Day), QFileInfo(file).size(), file));
    }

private slots:
    void initTestCase()
    {
        SettingsFixture::Reset();
        InitializeApplication();
        CreateForms();
        FormMain->Today = &TestDay;
    }

    void cleanupTestCase() { DestroyForms(); }

    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        FDialogs = std::make_unique<DialogDouble>();
        FormMain->ListImage->Clear();
        FormMain->ClearStatus();
        FormMain->FListedCount = 0;
        FormMain->CheckAutoDisp->setChecked(false);
        FormMain->Image->SetPicture(TPicture());
        FormView->hide();
        FormView->Image1->SetPicture(TPicture());
        SetFilters(true, true);
    }

    void cleanup()
    {
        FDialogs.reset();
        FDir.reset();
    }

    void sizeFilter_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("listed");
        QTest::newRow("4999") << qint64(4999) << false;
        QTest::newRow("5000") << qint64(5000) << true;
        QTest::newRow("120999") << qint64(120999) << true;
        QTest::newRow("121000") << qint64(121000) << false;
    }
    // From 5 to 120 kilobytes of 1000 bytes, both ends included.
    void sizeFilter()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, listed);
        const QString file = Write(QStringLiteral("0012.jpg"), PaddedJpeg(100, 100, bytes));
        QCOMPARE(QFileInfo(file).size(), bytes);
        QCOMPARE(Filter(file, 3), listed);
        QCOMPARE(FormMain->ListImage->Count(), listed ? 1 : 0);
        QCOMPARE(FormMain->FListedCount, listed ? 1 : 0);
        if (listed) {
            VerifyListedLast(file);
            QCOMPARE(FormMain->STB->Panels(2)->Text(), QStringLiteral("画像 : 1件"));
            QCOMPARE(FormMain->MemoError->Count(), 0);
        } else {
            QCOMPARE(FormMain->MemoError->Count(), 1);
            QCOMPARE(LastErrorLine(), CodePage::FromText(QStringLiteral("File Size ") + file));
            QVERIFY(FormMain->STB->Panels(2)->Text().isEmpty());
            QVERIFY(QFile::exists(file));
        }
    }

    void ratioFilter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QSize>("measured"); // the measuring canvas afterwards; empty: unchanged
        QTest::newRow("300 x 100") << "a.jpg" << Encoded(300, 100, "jpg") << "200" << false << QSize(300, 100);
        QTest::newRow("299 x 100") << "a.jpg" << Encoded(299, 100, "jpg") << "200" << true << QSize(299, 100);
        QTest::newRow("100 x 1000") << "a.jpg" << Encoded(100, 1000, "jpg") << "200" << true << QSize(100, 1000);
        QTest::newRow("square at 99") << "a.jpg" << Encoded(100, 100, "jpg") << "99" << false << QSize(100, 100);
        QTest::newRow("square at 100") << "a.jpg" << Encoded(100, 100, "jpg") << "100" << true << QSize(100, 100);
        QTest::newRow("wide bitmap") << "a.bmp" << Encoded(300, 100, "bmp") << "200" << false << QSize(300, 100);
        QTest::newRow("upper-case extension") << "a.JPG" << Encoded(400, 100, "jpg") << "300" << false << QSize(400, 100);
        // Measured by its header: a picture whose data would not decode is as wide as it says.
        QTest::newRow("header only") << "a.jpg" << PictureFixture::WithoutQuantTables(Encoded(300, 100, "jpg"))
                                     << "200" << false << QSize(300, 100);
        QTest::newRow("GIF") << "a.gif" << PictureFixture::OnePixelGif << "0" << true << QSize();
        QTest::newRow("error page as .jpg") << "a.jpg" << QByteArray("<html>Not Found</html>") << "0" << true << QSize();
        QTest::newRow("height 0") << "a.bmp" << BitmapOfHeightZero() << "0" << true << QSize();
        QTest::newRow("no limit filled in") << "a.jpg" << Encoded(300, 100, "jpg") << "   " << true << QSize();
        QTest::newRow("blank between digits") << "a.jpg" << Encoded(300, 100, "jpg") << "2 0" << true << QSize();
    }
    // Too wide is width div height above limit div 100; whatever fails to measure passes.
    void ratioFilter()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, limit);
        QFETCH(bool, listed);
        QFETCH(QSize, measured);
        SetFilters(false, true, limit);
        MeasureEarlierPicture();
        const QString file = Write(name, bytes);
        QCOMPARE(Filter(file), listed);
        QCOMPARE(FormMain->ListImage->Count(), listed ? 1 : 0);
        if (listed) {
            VerifyListedLast(file);
            QCOMPARE(FormMain->MemoError->Count(), 0);
        } else {
            QCOMPARE(FormMain->MemoError->Count(), 1);
            QCOMPARE(LastErrorLine(), CodePage::FromText(QStringLiteral("比率チェック ") + file));
        }
        QCOMPARE(Measured(), measured.isEmpty() ? QSize(77, 33) : measured);
        QVERIFY(FDialogs->Messages.isEmpty());
        QVERIFY(FDialogs->Errors.isEmpty());
    }

    // A file that fails both filters is named once, by the size filter, and is not loaded.
    void failsBoth()
    {
        MeasureEarlierPicture();
        const QString file = Write(QStringLiteral("wide.jpg"), PaddedJpeg(300, 100, 121000));
        QVERIFY(!Filter(file));
        QCOMPARE(FormMain->MemoError->Count(), 1);
        QCOMPARE(LastErrorLine(), CodePage::FromText(QStringLiteral("File Size ") + file));
        QCOMPARE(Measured(), QSize(77, 33));
    }

    // With both filters off every download is listed.
    void bothFiltersOff()
    {
        SetFilters(false, false);
        MeasureEarlierPicture();
        const QStringList files{Write(QStringLiteral("1.gif"), PictureFixture::OnePixelGif),
                                Write(QStringLiteral("2.jpg"), QByteArray("<html>error</html>")),
                                Write(QStringLiteral("3.jpg"), PaddedJpeg(900, 10, 200000)),
                                Write(QStringLiteral("4.bmp"), QByteArray())};
        for (int i = 0; i < files.size(); ++i) {
            QVERIFY(Filter(files[i], i + 1));
            VerifyListedLast(files[i]);
        }
        QCOMPARE(FormMain->FListedCount, 4);
        QCOMPARE(FormMain->STB->Panels(2)->Text(), QStringLiteral("画像 : 4件"));
        QCOMPARE(FormMain->MemoError->Count(), 0);
        QCOMPARE(Measured(), QSize(77, 33));
    }

    // The new line is selected and the focus line; only the line before it is deselected, so
    // lines the user selected further up keep their selection.
    void selection()
    {
        const QString first = Write(QStringLiteral("first.jpg"), PaddedJpeg(50, 50, 6000));
        QVERIFY(Filter(first));
        QCOMPARE(Selection(), QList<int>{0});
        QCOMPARE(FormMain->ListImage->ItemIndex(), 0);

        FormMain->AddResultLine(ResultLineDate(Day), 1, "/earlier/a.jpg");
        FormMain->AddResultLine(ResultLineDate(Day), 1, "/earlier/b.jpg");
        FormMain->ListImage->SetSelected(1, true);
        FormMain->ListImage->SetSelected(2, true);
        FormMain->ListImage->SetItemIndex(1);
        for (int i = 0; i < 2; ++i)
            QVERIFY(Filter(Write(QStringLiteral("next%1.jpg").arg(i), PaddedJpeg(50, 50, 6000))));
        QCOMPARE(Selection(), (QList<int>{0, 1, 4}));
        QCOMPARE(FormMain->ListImage->ItemIndex(), 4);
        QCOMPARE(FormMain->FListedCount, 3);
        QCOMPARE(FormMain->STB->Panels(2)->Text(), QStringLiteral("画像 : 3件"));
    }

    // The list follows the downloads while the user leaves its view at the end, as a log view
    // does: "up" the user wheels it up first, "back" then wheels it down to the end again; with
    // "drag" the user presses a line, holds the button while downloads come, moves down one
    // line and releases. A view that follows shows each new line; one the user moved away
    // keeps its first visible line; a held button keeps the view, so the drag selects the two
    // lines under the pointer; the new lines are selected one after the other throughout.
    void viewDuringDownloads_data()
    {
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("back");
        QTest::addColumn<bool>("drag");
        QTest::addColumn<bool>("follows");
        QTest::newRow("at its end") << 0 << 0 << false << true;
        QTest::newRow("scrolled up") << 2 << 0 << false << false;
        QTest::newRow("scrolled up and back to the end") << 2 << 8 << false << true;
        QTest::newRow("drag at its end") << 0 << 0 << true << true;
        QTest::newRow("drag scrolled up") << 2 << 0 << true << false;
    }
    void viewDuringDownloads()
    {
        QFETCH(int, up);
        QFETCH(int, back);
        QFETCH(bool, drag);
        QFETCH(bool, follows);
        ShowResultList();
        TListBox& list = *FormMain->ListImage;
        const QString file = Write(QStringLiteral("listed.jpg"), PaddedJpeg(50, 50, 6000));
        for (int i = 0; i < 60; ++i) {
            QVERIFY(Download(file));
            QVERIFY2(InView(list, i), qPrintable(QStringLiteral("line %1").arg(i)));
        }
        QVERIFY(list.verticalScrollBar()->value() > 0);
        Wheel(list, up);
        Wheel(list, -back);
        QCOMPARE(list.verticalScrollBar()->value() == list.verticalScrollBar()->maximum(), follows);
        const int first = FirstInView(list);

        QList<int> dragged;
        if (drag) {
            const int pressed = first + list.viewport()->height() / LineHeight(list) / 2;
            dragged = {pressed, pressed + 1};
            QTest::mousePress(FormMain->windowHandle(), Qt::LeftButton, {}, LineCentreInWindow(list, pressed));
            for (int i = 0; i < 3; ++i)
                QVERIFY(Download(file));
            QTest::mouseMove(FormMain->windowHandle(), LineCentreInWindow(list, pressed + 1));
            for (int i = 0; i < 3; ++i)
                QVERIFY(Download(file));
            QCOMPARE(FirstInView(list), first);
            QTest::mouseRelease(FormMain->windowHandle(), Qt::LeftButton, {}, LineCentreInWindow(list, pressed + 1));
            QCOMPARE(FirstInView(list), first);
        }
        for (int i = 0; i < 20; ++i) {
            QVERIFY(Download(file));
            const int last = list.Count() - 1;
            if (follows)
                QVERIFY2(InView(list, last), qPrintable(QStringLiteral("line %1").arg(last)));
            else
                QCOMPARE(FirstInView(list), first);
            QCOMPARE(list.ItemIndex(), last);
            QCOMPARE(Selection(), dragged + QList<int>{last});
        }
        FormMain->hide();
    }

    // A delete chosen from the pop-up shows the new focus line, although the pop-up took the
    // release of the right button: the user selected line 70 near the end, wheeled up to the
    // top, added line 2 with Ctrl and chose "削除" on it.
    void deleteFromThePopUpShowsTheFocusLine()
    {
        ShowResultList();
        TListBox& list = *FormMain->ListImage;
        QStringList files;
        for (int i = 0; i < 80; ++i) {
            files << Write(QStringLiteral("%1.jpg").arg(i), PaddedJpeg(50, 50, 6000));
            QVERIFY(Download(files.last()));
        }
        QWindow* window = FormMain->windowHandle();
        QVERIFY(InView(list, 70));
        QTest::mouseClick(window, Qt::LeftButton, {}, LineCentreInWindow(list, 70));
        Wheel(list, 30);
        QCOMPARE(FirstInView(list), 0);
        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, LineCentreInWindow(list, 2));
        QCOMPARE(Selection(), (QList<int>{2, 70}));
        QTest::mousePress(window, Qt::RightButton, {}, LineCentreInWindow(list, 2));
        QVERIFY(QTest::qWaitForWindowExposed(FormMain->PopupDelete));
        QTest::mouseRelease(window, Qt::RightButton, {}, LineCentreInWindow(list, 2));
        FormMain->Delete1->trigger();
        FormMain->PopupDelete->hide();
        QVERIFY(!QFile::exists(files[2]) && !QFile::exists(files[70]));
        QCOMPARE(list.Count(), 78);
        QCOMPARE(list.ItemIndex(), 69);
        QCOMPARE(Selection(), QList<int>{69});
        QVERIFY(!InView(list, 0));
        QVERIFY(InView(list, 69));
        FormMain->hide();
    }

    // With auto display the preview shows the newly listed file; without it the preview stays.
    void autoDisplay()
    {
        const QString shown = Write(QStringLiteral("shown.jpg"), PaddedJpeg(120, 60, 6000));
        QVERIFY(Filter(shown));
        QVERIFY(FormMain->Image->Picture().Empty());
        FormMain->CheckAutoDisp->setChecked(true);
        const QString previewed = Write(QStringLiteral("previewed.jpg"), PaddedJpeg(140, 70, 6000));
        QVERIFY(Filter(previewed));
        QCOMPARE(FormMain->Image->Picture().Width(), 140);
        QCOMPARE(FormMain->STB->Panels(4)->Text(), previewed);
    }

    // Measuring reads the header: the view window's picture is decoded only when that window
    // shows it. On screen, it shows the last file measured with its caption and size as they
    // were.
    void measuredByHeader()
    {
        QImage large(6000, 4000, QImage::Format_Grayscale8);
        large.fill(128);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(large.save(&buffer, "jpg"));
        SetFilters(false, true);
        const QString file = Write(QStringLiteral("large.jpg"), bytes);
        int drawn = 0;
        connect(FormView->Image1, &TImage::OnProgress, this, [&drawn] { ++drawn; });
        QVERIFY(Filter(file));
        QCOMPARE(Measured(), QSize(6000, 4000));
        QTest::qWait(50);
        QCOMPARE(drawn, 0);

        FormView->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormView));
        QTRY_COMPARE(drawn, 2);
        const QString caption = FormView->windowTitle();
        const QRect placed = FormView->frameGeometry();
        QVERIFY(!Filter(Write(QStringLiteral("wide.jpg"), Encoded(500, 100, "jpg"))));
        QCOMPARE(Measured(), QSize(500, 100));
        QTRY_COMPARE(drawn, 4);
        QCOMPARE(FormView->windowTitle(), caption);
        QCOMPARE(FormView->frameGeometry(), placed);
        disconnect(FormView->Image1, &TImage::OnProgress, this, nullptr);
    }

    // A file that cannot be measured raises the input/output error to the caller; nothing is
    // listed or logged.
    void missingFile()
    {
        FormMain->FSlotFile[2] = FDir->filePath(QStringLiteral("never.jpg"));
        QVERIFY_THROWS_EXCEPTION(EInOutError, FormMain->CheckDownloadedImage(2));
        QCOMPARE(FormMain->ListImage->Count(), 0);
        QCOMPARE(FormMain->MemoError->Count(), 0);
        QCOMPARE(FormMain->FListedCount, 0);
    }
};

QTEST_MAIN(TestDownloadFilter)
#include "tst_downloadfilter.moc"
