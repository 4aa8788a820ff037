// The result list of the main window: its lines and paths, the preview and its fit, select all,
// the clear commands and the two delete commands, through the real widgets with real files.
#include "DialogDouble.h"
#include "Exceptions.h"
#include "FileFixture.h"
#include "KvApplication.h"
#include "KvMainKr.h"
#include "KvResultLine.h"
#include "MsgBtn.h"
#include "PictureFixture.h"
#include "SettingsFixture.h"
#include "TImage.h"
#include "TLineMemo.h"
#include "TListBox.h"
#include "TMenuItem.h"
#include "TStatusBar.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

using PictureFixture::Encoded;
using PictureFixture::OnePixelGif;
using PictureFixture::WithoutQuantTables;

// Collects the indices of the selected lines in ascending order. An empty list or a list with
// nothing selected gives an empty list.
QList<int> Selection(const TListBox& list)
{
    QList<int> selected;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Selected(i))
            selected << i;
    return selected;
}

// The size of the preview panel, which the fit sets from the picture's size and from the two check
// boxes.
QSize PanelSize(const TFormMain& form)
{
    return form.PanelImage->size();
}

// Reads the width and height labels back as numbers. The preview writes the shown picture's pixel
// size there, so the tests use these labels to tell which picture is up. A label that is not a
// number reads as 0.
QSize LabelSize(const TFormMain& form)
{
    return {form.LabelWidth->text().toInt(), form.LabelHeight->text().toInt()};
}

} // namespace

class TestResultList : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> FDir;
    // The dialog double records the error boxes, messages and questions that the form raises, and
    // it hands back queued answers. init creates it before the form, and cleanup drops it after
    // the form.
    std::unique_ptr<DialogDouble> FDialogs;
    // One main window per case. init also publishes it through the global FormMain, and cleanup
    // clears that pointer before it destroys the window.
    std::unique_ptr<TFormMain> FForm;

    // Writes the bytes under the case's temporary directory and returns the path that the fixture
    // gives back. The tests then put that path in lines and compare it with status texts.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        return FileFixture::Write(FDir->filePath(name), bytes);
    }

    // A line added as the searches add theirs: the line text with its path beside it.
    void AddLine(const QString& path)
    {
        // Every line gets the same date, and the size column comes from the file on disk, so a
        // path to a missing file gets 0. The path goes in as bytes through QFile::encodeName,
        // which is why comparisons with GetListPath encode too.
        FForm->AddResultLine(ResultLineDate(QDate(2026, 12, 15)), QFileInfo(path).size(), QFile::encodeName(path));
    }

    // Lines 0 to count - 1, each a JPEG of its own width (100 + 10 × line) and height 50.
    QStringList AddPictureLines(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            // Files are named after the line number, starting at "0.jpg". With a count of 3 the
            // widths are 100, 110 and 120, which is how later checks recover a line from the label
            // size.
            paths << Write(QStringLiteral("%1.jpg").arg(i), Encoded(100 + 10 * i, 50, "jpg"));
            AddLine(paths.last());
        }
        return paths;
    }

    // Shows a picture that no line holds, so that a later preview can be told from it.
    void ShowEarlierPicture()
    {
        // 77 × 33 matches no picture that AddPictureLines makes, since all of those are 50 high. A
        // label still reading 77 × 33 therefore proves that the later action showed nothing new.
        FForm->LoadPreviewImage(QFile::encodeName(Write(QStringLiteral("earlier.jpg"), Encoded(77, 33, "jpg"))));
        QCOMPARE(LabelSize(*FForm), QSize(77, 33));
    }

private slots:
    void initTestCase() { InitializeApplication(); }

    void init()
    {
        // Resets the settings before the form is constructed, so each case begins from the same
        // settings whatever the previous case left.
        SettingsFixture::Reset();
        FDir = std::make_unique<QTemporaryDir>();
        // A temporary directory that could not be made fails the case here, rather than in a later
        // write.
        QVERIFY(FDir->isValid());
        FDialogs = std::make_unique<DialogDouble>();
        FForm = std::make_unique<TFormMain>();
        // FormMain must point at this case's window before any test step runs.
        FormMain = FForm.get();
    }

    void cleanup()
    {
        // The global is cleared first, so nothing reaches the window while it is being destroyed.
        FormMain = nullptr;
        FForm.reset();
        FDialogs.reset();
        // A directory made read-only by a case must be writable again to be removed.
        QFile::setPermissions(FDir->filePath(QStringLiteral("locked")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Destroying the QTemporaryDir removes the directory together with the files the case
        // wrote.
        FDir.reset();
    }

    void resultLine_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("line");
        // The expected lines show the layout. The date is right-aligned in 8 columns ("  1/5/02")
        // but never cut ("2026/12/15"). Then come a blank, the size right-aligned in 8 columns but
        // never cut (123456789 takes 9), another blank, and the path as given.
        QTest::newRow("8-character date") << "02/11/05" << qint64(34567) << "/img/a.jpg"
                                          << "02/11/05    34567 /img/a.jpg";
        QTest::newRow("short date and size") << "1/5/02" << qint64(0) << "/b.gif" << "  1/5/02        0 /b.gif";
        QTest::newRow("4-digit year") << "2026/12/15" << qint64(12) << "/c.bmp" << "2026/12/15       12 /c.bmp";
        QTest::newRow("9-digit size") << "02/11/05" << qint64(123456789) << "/d.jpg"
                                      << "02/11/05 123456789 /d.jpg";
        // The "%1" and "%s" in this path check that the path is not used as a format string while
        // the line is built.
        QTest::newRow("path with blanks and %") << "02/11/05" << qint64(5) << "/x y/%1 %s 画像.jpg"
                                                << "02/11/05        5 /x y/%1 %s 画像.jpg";
    }
    // The path comes back exact whatever the widths before it.
    void resultLine()
    {
        QFETCH(QString, date);
        QFETCH(qint64, size);
        QFETCH(QString, path);
        QFETCH(QString, line);
        // Checks FormatResultLine on its own first, then the same fields through AddResultLine and
        // the list.
        QCOMPARE(FormatResultLine(date, size, path), line);
        FForm->AddResultLine(date, size, path.toUtf8());
        // A second line with a different path shows that each line keeps its own path, rather than
        // the path of the last line added.
        FForm->AddResultLine(date, size, "/other");
        QCOMPARE(QString::fromUtf8(FForm->ListImage->Strings(0)), line);
        QCOMPARE(FForm->GetListPath(0), path.toUtf8());
        QCOMPARE(FForm->GetListPath(1), QByteArray("/other"));
        // Index 2 is one past the two lines and -1 is below them. Both throw EListError instead of
        // returning a path.
        QVERIFY_THROWS_EXCEPTION(EListError, FForm->GetListPath(2));
        QVERIFY_THROWS_EXCEPTION(EListError, FForm->GetListPath(-1));
    }

    // Every date of the list takes one width, so the columns after it stay in line.
    void dateWidth()
    {
        // Dates with one-digit days or months (5 November, 5 January) must come out as wide as 28
        // November, so the one-digit parts are padded.
        const qsizetype width = ResultLineDate(QDate(2002, 11, 28)).size();
        QCOMPARE(ResultLineDate(QDate(2002, 11, 5)).size(), width);
        QCOMPARE(ResultLineDate(QDate(2002, 1, 5)).size(), width);
        // Day 5 appears as "05", so the padding is a leading zero inside the date.
        QVERIFY(ResultLineDate(QDate(2002, 11, 5)).contains(u"05"));
    }

    void userClickPreviews()
    {
        // Three lines with widths 100, 110 and 120. The click below lands on the third.
        const QStringList paths = AddPictureLines(3);
        FForm->show();
        TListBox& list = *FForm->ListImage;
        // A real mouse click at the centre of row 2, made after show() has made the list visible,
        // so the path runs through the widget's own click handling rather than a direct
        // ListImageClick call.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(2, 0)).center());
        // Status panel 4 shows the path of the previewed file.
        QCOMPARE(FForm->STB->Panels(4)->Text(), paths[2]);
        QCOMPARE(LabelSize(*FForm), QSize(120, 50));
        QCOMPARE(FForm->Image->Picture().Width(), 120);
        // A 120 × 50 picture, wider than it is high, is fitted to width 273. The height is 50 ×
        // 273 / 120 = 113.75, kept as 113 by integer division.
        QCOMPARE(PanelSize(*FForm), QSize(273, 50 * 273 / 120));
        QVERIFY(FDialogs->Errors.isEmpty());
        // Stretched, the picture fills its box; unstretched it keeps its size at the top left.
        const auto isPicture = [](const QImage& image, int x, int y) {
            const QColor colour = image.pixelColor(x, y);
            // The pixel test accepts a mostly red colour and rejects others, which tells the
            // picture's pixels from the background around them.
            return colour.red() > 150 && colour.green() < 100 && colour.blue() < 100;
        };
        const QImage stretched = FForm->Image->grab().toImage();
        // When stretched, a pixel 3 in from the bottom right corner of the box still belongs to
        // the picture.
        QVERIFY(isPicture(stretched, stretched.width() - 3, stretched.height() - 3));
        FForm->CheckStretch->click();
        const QImage plain = FForm->Image->grab().toImage();
        QVERIFY(isPicture(plain, 5, 5));
        // When unstretched, the 120 × 50 picture covers only the top left, so row 100 near the
        // right edge shows background.
        QVERIFY(!isPicture(plain, plain.width() - 3, 100));
    }

    void fitTable_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("keepRatio");
        QTest::addColumn<QSize>("panel");
        // When the picture is wider than it is high, it is fitted to width 273 and the height is
        // scaled: 480 × 273 / 640 = 204.75, giving 204. Otherwise it is fitted to height 288 and
        // the width is scaled: 480 × 288 / 640 = 216. A square 500 × 500 takes the height branch
        // and gives 288 × 288.
        QTest::newRow("640 x 480") << 640 << 480 << true << true << QSize(273, 204);
        QTest::newRow("1024 x 768") << 1024 << 768 << true << true << QSize(273, 204);
        QTest::newRow("480 x 640") << 480 << 640 << true << true << QSize(216, 288);
        QTest::newRow("500 x 500") << 500 << 500 << true << true << QSize(288, 288);
        // 100 × 288 / 1000 = 28.8 gives 28. In the next row, 3 × 273 / 1000 = 0.819 gives a panel
        // 0 high.
        QTest::newRow("100 x 1000") << 100 << 1000 << true << true << QSize(28, 288);
        QTest::newRow("1000 x 3") << 1000 << 3 << true << true << QSize(273, 0);
        // With either switch off, the panel stays at the full box of 273 × 288 whatever the
        // picture's shape.
        QTest::newRow("640 x 480 no ratio") << 640 << 480 << true << false << QSize(273, 288);
        QTest::newRow("640 x 480 no stretch") << 640 << 480 << false << true << QSize(273, 288);
        QTest::newRow("480 x 640 neither") << 480 << 640 << false << false << QSize(273, 288);
    }
    void fitTable()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, stretch);
        QFETCH(bool, keepRatio);
        QFETCH(QSize, panel);
        FForm->CheckStretch->setChecked(stretch);
        FForm->CheckHiritsu->setChecked(keepRatio);
        AddLine(Write(QStringLiteral("p.jpg"), Encoded(width, height, "jpg")));
        FForm->ListImageClick(FForm->ListImage);
        QCOMPARE(PanelSize(*FForm), panel);
        // The labels give the picture's own size, not the panel's.
        QCOMPARE(LabelSize(*FForm), QSize(width, height));
        // Image's Stretch follows the stretch box alone. The "keep ratio off" row still expects it
        // on.
        QCOMPARE(FForm->Image->Stretch(), stretch);
        // The picture's box follows the panel inside its 1-pixel margin.
        QCOMPARE(FForm->Image->geometry(),
                 QRect(1, 1, std::max(0, panel.width() - 2), std::max(0, panel.height() - 2)));
    }

    // "伸縮" re-fits the picture it shows, without reading the file again.
    void stretchClickRefitsWithoutReload()
    {
        const QString path = Write(QStringLiteral("p.jpg"), Encoded(640, 480, "jpg"));
        AddLine(path);
        FForm->ListImageClick(FForm->ListImage);
        // With the file removed, anything shown from here on can only come from the picture
        // already loaded.
        QVERIFY(QFile::remove(path));
        FForm->CheckStretch->click();
        QVERIFY(!FForm->Image->Stretch());
        // When unstretched, the panel takes the full box of 273 × 288.
        QCOMPARE(PanelSize(*FForm), QSize(273, 288));
        FForm->CheckStretch->click();
        QVERIFY(FForm->Image->Stretch());
        // When stretched again with keep-ratio on, 640 × 480 fits to 273 × 204 as in fitTable. The
        // labels and the picture stay 640 wide although the file is gone.
        QCOMPARE(PanelSize(*FForm), QSize(273, 204));
        QCOMPARE(LabelSize(*FForm), QSize(640, 480));
        QCOMPARE(FForm->Image->Picture().Width(), 640);
    }

    // Before any picture, both switches on: the fit box, and the labels keep their texts.
    void fitWithoutPicture()
    {
        // A width text is set before any picture is shown, and it must survive the refit.
        FForm->LabelWidth->setText(QStringLiteral("12"));
        FForm->CheckStretch->setChecked(false);
        // setChecked(false) followed by click() makes sure that the click turns stretching on,
        // whatever the box's starting state.
        FForm->CheckStretch->click();
        QVERIFY(FForm->Image->Stretch());
        // With no picture, the panel takes the full box of 273 × 288.
        QCOMPARE(PanelSize(*FForm), QSize(273, 288));
        QCOMPARE(FForm->LabelWidth->text(), QStringLiteral("12"));
        // The height label reads "0" when there is no picture.
        QCOMPARE(FForm->LabelHeight->text(), QStringLiteral("0"));
    }

    // "比率調整" reads the focus line's file again.
    void ratioClickReloads()
    {
        const QString path = Write(QStringLiteral("p.jpg"), Encoded(640, 480, "jpg"));
        AddLine(path);
        FForm->ListImageClick(FForm->ListImage);
        // The file is rewritten with a 480 × 640 picture after the first preview, so only a fresh
        // read can show the new size.
        Write(QStringLiteral("p.jpg"), Encoded(480, 640, "jpg"));
        FForm->CheckHiritsu->click();
        // The first click turns keep-ratio off. The labels show the newly read 480 × 640, and the
        // panel takes the full box.
        QCOMPARE(LabelSize(*FForm), QSize(480, 640));
        QCOMPARE(PanelSize(*FForm), QSize(273, 288));
        FForm->CheckHiritsu->click();
        // The second click turns keep-ratio back on: 480 × 288 / 640 = 216, giving 216 × 288.
        QCOMPARE(PanelSize(*FForm), QSize(216, 288));
        QVERIFY(FDialogs->Errors.isEmpty());
    }

    // With an empty list the preview of the missing focus line ends in the error box.
    void ratioClickOnEmptyList()
    {
        ShowEarlierPicture();
        const QSize panel = PanelSize(*FForm);
        // With no lines the focus index is -1, and the preview started by the click reports that
        // index in the error box.
        FForm->CheckHiritsu->click();
        QCOMPARE(FDialogs->Errors, QStringList{EListError::IndexOutOfBounds(-1).Message()});
        QCOMPARE(FForm->ListImage->Count(), 0);
        // After the error, the earlier 77 × 33 picture and its panel stay, and status panel 4
        // stays empty.
        QCOMPARE(LabelSize(*FForm), QSize(77, 33));
        QCOMPARE(PanelSize(*FForm), panel);
        QCOMPARE(FForm->Image->Picture().Width(), 77);
        QVERIFY(FForm->STB->Panels(4)->Text().isEmpty());
    }

    void previewKeepsEarlierPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // Each row gives the line a file that the preview does not take: a GIF, a JPEG passed
        // through WithoutQuantTables, a JPEG cut to 40 bytes, no bytes, a PNG behind a .jpg name,
        // text behind a .bmp name, or no file at all.
        QTest::newRow("GIF") << "a.gif" << OnePixelGif;
        QTest::newRow("broken JPEG") << "b.jpg" << WithoutQuantTables(Encoded(640, 480, "jpg"));
        QTest::newRow("truncated JPEG header") << "c.jpg" << Encoded(640, 480, "jpg").left(40);
        QTest::newRow("empty file") << "d.jpg" << QByteArray();
        QTest::newRow("PNG named .jpg") << "e.jpg" << Encoded(64, 64, "png");
        QTest::newRow("text named .bmp") << "f.bmp" << QByteArray("not a picture");
        QTest::newRow("missing file") << "" << QByteArray();
    }
    void previewKeepsEarlierPicture()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        // An empty name marks the missing-file row. Its path in the directory is never written,
        // and its line gets size 0.
        const QString path = name.isEmpty() ? FDir->filePath(QStringLiteral("gone.jpg")) : Write(name, content);
        AddLine(path);
        // The earlier picture is shown after the line is added, so it is the picture that the
        // failed preview has to leave in place.
        ShowEarlierPicture();
        const QSize panel = PanelSize(*FForm);
        FForm->ListImageClick(FForm->ListImage);
        // The path still reaches status panel 4, although the picture is not replaced.
        QCOMPARE(FForm->STB->Panels(4)->Text(), path);
        QCOMPARE(LabelSize(*FForm), QSize(77, 33));
        QCOMPARE(PanelSize(*FForm), panel);
        QCOMPARE(FForm->Image->Picture().Width(), 77);
        QCOMPARE(FForm->Image->Picture().Image().size(), QSize(77, 33));
        // None of these files raises an error box or a message.
        QVERIFY(FDialogs->Errors.isEmpty());
        QVERIFY(FDialogs->Messages.isEmpty());
    }

    void selectAll()
    {
        // On an empty list, select all leaves no focus line.
        FForm->Button1->click();
        QCOMPARE(FForm->ListImage->ItemIndex(), -1);
        AddPictureLines(4);
        ShowEarlierPicture();
        // Select all runs after the earlier picture is shown, so the test can see that it previews
        // nothing.
        FForm->Button1->click();
        QCOMPARE(Selection(*FForm->ListImage), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(FForm->ListImage->ItemIndex(), 3);
        // Status panel 4 stays empty and the labels keep 77 × 33: selecting does not preview.
        QVERIFY(FForm->STB->Panels(4)->Text().isEmpty());
        QCOMPARE(LabelSize(*FForm), QSize(77, 33));
        QVERIFY(FDialogs->Errors.isEmpty());
    }

    // "消去(&R)" and its menu item empty the list and the saved-image count only.
    void clearList_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("button") << false;
        QTest::newRow("menu M1") << true;
    }
    void clearList()
    {
        QFETCH(bool, menu);
        AddPictureLines(3);
        FForm->ListImageClick(FForm->ListImage);
        FForm->MemoLink->Add(QStringLiteral("0000  ----     http://127.0.0.1/").toUtf8());
        FForm->ImageLink->Add("0001  ----     http://127.0.0.1/a.jpg");
        FForm->STB->Panels(0)->SetText(QStringLiteral("status"));
        // The three counters get distinct non-zero values, so the one that is reset can be told
        // from the two that are kept.
        FForm->FSavedImages = 5;
        FForm->FLinkCursor = 2;
        FForm->FImageCursor = 3;
        // Both rows reach the same command, one through the M1 menu action and one through the
        // button.
        if (menu)
            FForm->M1->trigger();
        else
            FForm->ButtonListErase->click();
        QCOMPARE(FForm->ListImage->Count(), 0);
        QCOMPARE(FForm->FSavedImages, 0);
        QCOMPARE(FForm->FLinkCursor, 2);
        QCOMPARE(FForm->FImageCursor, 3);
        QCOMPARE(FForm->MemoLink->Strings(0), QByteArray("0000  ----     http://127.0.0.1/"));
        QCOMPARE(FForm->ImageLink->Count(), 1);
        QCOMPARE(FForm->STB->Panels(0)->Text(), QStringLiteral("status"));
        QCOMPARE(LabelSize(*FForm), QSize(100, 50));
        QCOMPARE(FForm->Image->Picture().Width(), 100);
    }

    void clearEverything()
    {
        AddPictureLines(2);
        FForm->ListImageClick(FForm->ListImage);
        FForm->MemoLink->Add(QStringLiteral("0000  ----     http://127.0.0.1/").toUtf8());
        FForm->ImageLink->Add("0001  ----     http://127.0.0.1/a.jpg");
        FForm->MemoLog->Add(QStringLiteral("Found : http://127.0.0.1/").toUtf8());
        FForm->MemoError->Add(QStringLiteral("打ち切り(URL) : http://127.0.0.1/").toUtf8());
        FForm->STB->Panels(0)->SetText(QStringLiteral("status"));
        FForm->STA->Panels(3)->SetText(QStringLiteral("slot"));
        FForm->FSavedImages = 5;
        FForm->FLinkCursor = 2;
        FForm->FImageCursor = 3;
        FForm->FListedCount = 4;
        FForm->FFoundCount = 6;
        // A single trigger of MenuAllClear. The checks below separate what it resets from what it
        // keeps.
        FForm->MenuAllClear->trigger();
        QCOMPARE(FForm->ListImage->Count(), 0);
        QCOMPARE(FForm->ImageLink->Count(), 0);
        QCOMPARE(FForm->MemoLink->Count(), 0);
        QCOMPARE(FForm->MemoLog->Count(), 0);
        QCOMPARE(FForm->MemoError->Count(), 0);
        // Panels 0 and 4 of STB and panel 3 of STA are emptied.
        QVERIFY(FForm->STB->Panels(0)->Text().isEmpty());
        QVERIFY(FForm->STB->Panels(4)->Text().isEmpty());
        QVERIFY(FForm->STA->Panels(3)->Text().isEmpty());
        QCOMPARE(FForm->FSavedImages, 0);
        QCOMPARE(FForm->FLinkCursor, 0);
        QCOMPARE(FForm->FImageCursor, 0);
        // FListedCount and FFoundCount keep 4 and 6. Only the saved-image count and both cursors
        // go to 0.
        QCOMPARE(FForm->FListedCount, 4);
        QCOMPARE(FForm->FFoundCount, 6);
        // The preview stays, as it does with the narrower clear.
        QCOMPARE(LabelSize(*FForm), QSize(100, 50));
        QCOMPARE(FForm->Image->Picture().Width(), 100);
    }

    void deleteSelected_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("gone");       // lines whose file is missing before the delete
        QTest::addColumn<QList<int>>("remaining");  // the former numbers of the lines that stay
        QTest::addColumn<int>("focus");             // -1: nothing selected afterwards
        QTest::addColumn<int>("previewed");         // the former line previewed; -1: the earlier picture stays
        QTest::newRow("lines 2 and 5 of 7") << QList<int>{2, 5} << QList<int>{} << QList<int>{0, 1, 3, 4, 6} << 4 << 6;
        QTest::newRow("last line only") << QList<int>{6} << QList<int>{} << QList<int>{0, 1, 2, 3, 4, 5} << -1 << -1;
        QTest::newRow("every line") << QList<int>{0, 1, 2, 3, 4, 5, 6} << QList<int>{} << QList<int>{} << -1 << -1;
        QTest::newRow("first line") << QList<int>{0} << QList<int>{} << QList<int>{1, 2, 3, 4, 5, 6} << 0 << 1;
        QTest::newRow("a run") << QList<int>{1, 2, 3} << QList<int>{} << QList<int>{0, 4, 5, 6} << 1 << 4;
        // A selected line whose file is already gone is still removed and counted, like a present
        // one.
        QTest::newRow("missing file") << QList<int>{3} << QList<int>{3} << QList<int>{0, 1, 2, 4, 5, 6} << 3 << 4;
        QTest::newRow("missing and present") << QList<int>{1, 4} << QList<int>{1} << QList<int>{0, 2, 3, 5, 6} << 3 << 5;
    }
    void deleteSelected()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, gone);
        QFETCH(QList<int>, remaining);
        QFETCH(int, focus);
        QFETCH(int, previewed);
        // Seven lines, where line n is a JPEG 100 + 10 × n wide, so the previewed line can be read
        // back from the label width.
        const QStringList paths = AddPictureLines(7);
        // Files are removed before the delete so that the delete meets missing files.
        for (int line : gone)
            QVERIFY(QFile::remove(paths[line]));
        TListBox& list = *FForm->ListImage;
        for (int line : selected)
            list.SetSelected(line, true);
        // The earlier picture is shown after selecting. A preview by the delete replaces it, while
        // no preview leaves 77 × 33.
        ShowEarlierPicture();
        FForm->Delete1->trigger();

        QCOMPARE(list.Count(), remaining.size());
        // The remaining lines keep their former order, compared through the byte form of their
        // paths.
        for (int i = 0; i < remaining.size(); ++i)
            QCOMPARE(FForm->GetListPath(i), QFile::encodeName(paths[remaining[i]]));
        // Each file exists on disk exactly when its line remains: the selected files are deleted
        // and no others.
        for (int line = 0; line < paths.size(); ++line)
            QCOMPARE(QFile::exists(paths[line]), remaining.contains(line));
        QCOMPARE(Selection(list), focus < 0 ? QList<int>{} : QList<int>{focus});
        if (focus >= 0)
            QCOMPARE(list.ItemIndex(), focus);
        const QSize shown = previewed < 0 ? QSize(77, 33) : QSize(100 + 10 * previewed, 50);
        QCOMPARE(LabelSize(*FForm), shown);
        QCOMPARE(FForm->Image->Picture().Width(), shown.width());
        if (previewed >= 0)
            QCOMPARE(FForm->STB->Panels(4)->Text(), paths[previewed]);
        // The count in the status is the number of selected lines, missing files included.
        QCOMPARE(FForm->STB->Panels(0)->Text(), QStringLiteral("削除完了 : %1 件").arg(selected.size()));
        // The menu delete asks no question and shows no message or error box.
        QVERIFY(FDialogs->Questions.isEmpty());
        QVERIFY(FDialogs->Messages.isEmpty());
        QVERIFY(FDialogs->Errors.isEmpty());
    }

    // Lines 0 (the case's file), 1 and 2 (pictures) with 0 and 1 selected. A file that is gone
    // already loses its line and counts; one that cannot be deleted keeps its line, selected, is
    // not counted, and the error message names it with the system's reason.
    void deleteFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");   // 0: the line goes and counts
        QTest::newRow("missing file") << "missing" << 0;
        QTest::newRow("parent is a regular file") << "under file" << 0;
        QTest::newRow("a directory named .jpg") << "directory" << EISDIR;
        QTest::newRow("read-only directory") << "locked" << EACCES;
    }
    void deleteFailures()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        // Root can delete files in a directory without write permission, so the read-only row
        // cannot be tested as root.
        if (kind == u"locked" && geteuid() == 0)
            QSKIP("a read-only directory does not stop root from deleting in it");
        QString path;
        if (kind == u"missing") {
            path = FDir->filePath(QStringLiteral("gone.jpg"));
        } else if (kind == u"under file") {
            // "plain" is a regular file, so "plain/a.jpg" is a path under a file. The data expects
            // this path to be handled like a missing one.
            Write(QStringLiteral("plain"), "x");
            path = FDir->filePath(QStringLiteral("plain/a.jpg"));
        } else if (kind == u"directory") {
            path = FDir->filePath(QStringLiteral("folder.jpg"));
            // A directory with a .jpg name. Deleting it as a file fails with EISDIR, according to
            // the data.
            QVERIFY(QDir().mkdir(path));
        } else {
            QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("locked")));
            path = Write(QStringLiteral("locked/b.jpg"), Encoded(10, 10, "jpg"));
            // Leaves the directory readable and searchable but not writable, so b.jpg cannot be
            // removed from it. cleanup gives write permission back.
            QVERIFY(QFile::setPermissions(FDir->filePath(QStringLiteral("locked")),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        AddLine(path);
        const QString deletable = Write(QStringLiteral("c.jpg"), Encoded(30, 20, "jpg"));
        AddLine(deletable);
        const QString after = Write(QStringLiteral("d.jpg"), Encoded(40, 20, "jpg"));
        AddLine(after);
        TListBox& list = *FForm->ListImage;
        list.SetSelected(0, true);
        list.SetSelected(1, true);
        FForm->Delete1->trigger();

        QVERIFY(!QFile::exists(deletable));
        QCOMPARE(LabelSize(*FForm), QSize(40, 20));
        QVERIFY(FDialogs->Messages.isEmpty());
        QVERIFY(FDialogs->Errors.isEmpty());
        if (error == 0) {
            QCOMPARE(list.Count(), 1);
            QCOMPARE(Selection(list), QList<int>{0});
            QCOMPARE(FForm->STB->Panels(0)->Text(), QStringLiteral("削除完了 : 2 件"));
            QVERIFY(FDialogs->Questions.isEmpty());
            return;
        }
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(list.Count(), 2);
        QCOMPARE(FForm->GetListPath(0), QFile::encodeName(path));
        QCOMPARE(Selection(list), (QList<int>{0, 1}));
        QCOMPARE(list.ItemIndex(), 1);
        QCOMPARE(FForm->STB->Panels(0)->Text(), QStringLiteral("削除完了 : 1 件"));
        // The failure comes as a single question dialog of error type with only an OK button. Its
        // text names the path and the system's message for the error number.
        QCOMPARE(FDialogs->Questions.size(), 1);
        QCOMPARE(FDialogs->Questions[0].Type, mtError);
        QCOMPARE(FDialogs->Questions[0].Buttons, TMsgDlgButtons{mbOK});
        QCOMPARE(FDialogs->Questions[0].Text,
                 QStringLiteral("ﾌｧｲﾙ %1 を削除できません (%2)").arg(path, qt_error_string(error)));
    }

    // Many files that cannot be deleted: the message names the first ten and counts the rest;
    // with nothing deleted the selection and the preview stay.
    void deleteFailuresNamedUpToTen()
    {
        QStringList paths;
        for (int i = 0; i < 12; ++i) {
            // Zero-padded numbers ("folder00" to "folder11") keep the names in the order in which
            // the lines are added.
            paths << FDir->filePath(QStringLiteral("folder%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
            // Directories with .jpg names cannot be removed as files, so all 12 deletions fail.
            QVERIFY(QDir().mkdir(paths.last()));
            AddLine(paths.last());
        }
        ShowEarlierPicture();
        // Selects every line, then runs the menu delete.
        FForm->Button1->click();
        FForm->Delete1->trigger();
        QCOMPARE(FForm->ListImage->Count(), 12);
        // Nothing is deleted, so all 12 lines stay selected and the earlier picture stays.
        QCOMPARE(Selection(*FForm->ListImage).size(), 12);
        QCOMPARE(LabelSize(*FForm), QSize(77, 33));
        QCOMPARE(FForm->STB->Panels(0)->Text(), QStringLiteral("削除完了 : 0 件"));
        QCOMPARE(FDialogs->Questions.size(), 1);
        const QStringList lines = FDialogs->Questions[0].Text.split(u'\n');
        // Ten lines name the first ten paths in list order, and an eleventh counts the other 12 −
        // 10 = 2.
        QCOMPARE(lines.size(), 11);
        for (int i = 0; i < 10; ++i)
            QVERIFY2(lines[i].contains(paths[i]), qPrintable(lines[i]));
        QCOMPARE(lines[10], QStringLiteral("ほか 2 件のﾌｧｲﾙも削除できません"));
    }

    void deleteWithNothingSelected_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("lines, none selected") << 3;
        QTest::newRow("empty list") << 0;
    }
    void deleteWithNothingSelected()
    {
        QFETCH(int, lines);
        // With 0 lines the returned list is empty, and the existence loop below checks nothing.
        const QStringList paths = AddPictureLines(lines);
        FForm->STB->Panels(0)->SetText(QStringLiteral("status"));
        FForm->Delete1->trigger();
        // The delete stops at the message: no line or file goes, and status panel 0 keeps its
        // text.
        QCOMPARE(FDialogs->Messages, QStringList{QStringLiteral("リストを選択してください")});
        QCOMPARE(FForm->ListImage->Count(), lines);
        for (const QString& path : paths)
            QVERIFY(QFile::exists(path));
        QCOMPARE(FForm->STB->Panels(0)->Text(), QStringLiteral("status"));
    }

    void confirmingButton()
    {
        QCOMPARE(FForm->MsgBitBtn1->text(), QStringLiteral("削除(&D)"));
        QCOMPARE(FForm->MsgBitBtn1->DisplayMsg(), QStringLiteral("ファイル削除ＯＫ？"));
        // The button is set up as a confirmation with OK and Cancel, and its question text is its
        // display message.
        QCOMPARE(FForm->MsgBitBtn1->VisibleButtons(), (TMsgDlgButtons{mbOK, mbCancel}));
        QCOMPARE(FForm->MsgBitBtn1->MsgDlgType(), mtConfirmation);
    }

    void confirmingButtonDeletes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deletes");
        QTest::newRow("OK") << int(mrOk) << true;
        QTest::newRow("Cancel") << int(mrCancel) << false;
    }
    void confirmingButtonDeletes()
    {
        QFETCH(int, answer);
        QFETCH(bool, deletes);
        const QStringList paths = AddPictureLines(3);
        FForm->ListImage->SetSelected(1, true);
        // The dialog double hands this answer back when the button asks its question.
        FDialogs->Answers << answer;
        FForm->MsgBitBtn1->click();
        QCOMPARE(FDialogs->Questions.size(), 1);
        QCOMPARE(FDialogs->Questions[0].Text, QStringLiteral("ファイル削除ＯＫ？"));
        QCOMPARE(FForm->ListImage->Count(), deletes ? 2 : 3);
        QCOMPARE(QFile::exists(paths[1]), !deletes);
        // Cancel leaves status panel 0 empty, as the fresh form had it.
        QCOMPARE(FForm->STB->Panels(0)->Text(), deletes ? QStringLiteral("削除完了 : 1 件") : QString());
        QVERIFY(FDialogs->Messages.isEmpty());
    }

    // With nothing selected the message comes after the question was answered with OK.
    void confirmingButtonWithNothingSelected()
    {
        AddPictureLines(2);
        FDialogs->Answers << mrOk;
        FForm->MsgBitBtn1->click();
        QCOMPARE(FDialogs->Questions.size(), 1);
        QCOMPARE(FDialogs->Messages, QStringList{QStringLiteral("リストを選択してください")});
        QCOMPARE(FForm->ListImage->Count(), 2);
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test, with init and
// cleanup around each one.
QTEST_MAIN(TestResultList)
#include "tst_resultlist.moc"
