// The multi-image window through the real windows: made from its description, laid out from
// the layout settings' controls, filled from the selected result lines by the main window's
// "ﾃｰﾌﾞﾙ", its menu and its placement, with real picture files.
#include "DialogDouble.h"
#include "ExtArr.h"
#include "FileFixture.h"
#include "KvApplication.h"
#include "KvMainKr.h"
#include "KvMulti.h"
#include "KvResultLine.h"
#include "KvSetMul.h"
#include "MultiForms.h"
#include "PictureFixture.h"
#include "SettingsFixture.h"
#include "StdArr.h"
#include "TListBox.h"
#include "TMenuItem.h"
#include "TScrollBox.h"
#include "TToolButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using PictureFixture::Encoded;
using PictureFixture::OnePixelGif;
using PictureFixture::Waves;

namespace {

TImage* Picture(int i)
{
    return FormMulti->ArImage->ImageAt(i);
}

TLabel* Title(int i)
{
    return FormMulti->ArLabel->LabelAt(i);
}

// Where every cell stands and whether its title shows.
QList<QRect> Places()
{
    QList<QRect> places;
    for (int i = 0; i < 60; ++i)
        places << Picture(i)->geometry() << QRect(Title(i)->pos(), QSize(Title(i)->Visible(), 0));
    return places;
}

// The largest difference of the red and green channels between what a cell shows and the
// whole picture scaled to the cell.
int LargestDifference(const QImage& shown, const QImage& whole)
{
    const QImage expected = whole.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int largest = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            largest = std::max({largest, std::abs(qRed(shown.pixel(x, y)) - qRed(expected.pixel(x, y))),
                                std::abs(qGreen(shown.pixel(x, y)) - qGreen(expected.pixel(x, y)))});
    return largest;
}

QImage Shown(int cell)
{
    return FormMulti->ClientArea->grab(Picture(cell)->geometry()).toImage();
}

void SetLayout(int size, int offset, int band, const QString& rows, const QString& cols, bool titles)
{
    FormSetteiMulti->ScrollSize->setValue(size);
    FormSetteiMulti->ScrollHiritsu->setValue(offset);
    FormSetteiMulti->ScrollTitle->setValue(band);
    FormSetteiMulti->EditGyou->setText(rows);
    FormSetteiMulti->EditRetsu->setText(cols);
    FormSetteiMulti->CheckTitle->setChecked(titles);
}

} // namespace

class TestMultiWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<DialogDouble> FDialogs;
    std::unique_ptr<MultiForms> FForms;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        return FileFixture::Write(FDir->filePath(name), bytes);
    }

    void AddLine(const QString& path)
    {
        FormMain->AddResultLine(ResultLineDate(QDate(2026, 12, 15)), 1000, QFile::encodeName(path));
    }

    // Lines for the pictures named, each a JPEG of its own width (20 + its number) unless its
    // name says otherwise; the lines are not selected.
    void AddPictures(const QStringList& names)
    {
        for (const QString& name : names) {
            const int width = 20 + int(FormMain->ListImage->Count());
            QByteArray bytes = Encoded(width, 30, "jpg");
            if (name.endsWith(u".gif"))
                bytes = OnePixelGif;
            else if (name.endsWith(u".bmp"))
                bytes = Encoded(width, 30, "bmp");
            AddLine(name.startsWith(u'?') ? FDir->filePath(name.mid(1)) : Write(name, bytes));
        }
    }

    void Select(const QList<int>& lines)
    {
        FormMain->ListImage->ClearSelection();
        for (int line : lines)
            FormMain->ListImage->SetSelected(line, true);
    }

    // Fills through the button as a user does, the error box included.
    void PressTable()
    {
        FormMain->BtTable->click();
    }

    // The cells 0 to count - 1 filled from lines of those names, the window hidden again.
    void FillEarlier(const QStringList& names)
    {
        FormMain->ListImage->Clear();
        AddPictures(names);
        FormMain->Button1Click(nullptr);
        PressTable();
        QVERIFY(FormMulti->isVisible());
        FormMulti->hide();
        FormMain->ListImage->Clear();
    }

private slots:
    void initTestCase() { InitializeApplication(); }

    void init()
    {
        SettingsFixture::Reset();
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        FDialogs = std::make_unique<DialogDouble>();
        FForms = std::make_unique<MultiForms>();
    }

    void cleanup()
    {
        FForms.reset();
        FDialogs.reset();
        FDir.reset();
    }

    void formFromItsDescription()
    {
        QCOMPARE(FormMulti->objectName(), QStringLiteral("FormMulti"));
        QCOMPARE(FormMulti->windowTitle(), QStringLiteral("マルチテーブル表示"));
        QVERIFY(!FormMulti->isVisible());
        QCOMPARE(FormMulti->geometry(), QRect(63, 62, 679, 512));
        QCOMPARE(FormMulti->font().pixelSize(), 12);
        QCOMPARE(FormMulti->ArImage->NumOfArry(), 60);
        QCOMPARE(FormMulti->ArLabel->NumOfArry(), 60);
        QCOMPARE(FormMulti->ArImage->ArryParent(), FormMulti->ClientArea);
        QCOMPARE(FormMulti->ArLabel->ArryParent(), FormMulti->ClientArea);
        for (int i = 0; i < 60; ++i) {
            QCOMPARE(Picture(i)->objectName(), QStringLiteral("ArImage1_%1").arg(i + 1));
            QCOMPARE(Title(i)->objectName(), QStringLiteral("ArLabel1_%1").arg(i + 1));
            QCOMPARE(Picture(i)->parentWidget(), FormMulti->ClientArea);
            QCOMPARE(Title(i)->parentWidget(), FormMulti->ClientArea);
            QVERIFY(!Picture(i)->Stretch());
            QVERIFY(Picture(i)->ShownPartOnly());
            QVERIFY(Picture(i)->Picture().Empty());
            QCOMPARE(Title(i)->Caption(), QString());
            QVERIFY(Title(i)->AutoSize());
        }
        QCOMPARE(FormMulti->MainMenu1->actions(), (QList<QAction*>{FormMulti->S1, FormMulti->C1}));
        QCOMPARE(FormMulti->S1->text(), QStringLiteral("設定(&S)"));
        QCOMPARE(FormMulti->C1->text(), QStringLiteral("閉じる(&C)"));
    }

    // The layout through "再表示(&R)" with the settings as given: one cell's place and size.
    void layout_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("cols");
        QTest::addColumn<bool>("titles");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QRect>("picture");
        QTest::addColumn<QPoint>("title");
        QTest::newRow("designed: cell 59") << 100 << 0 << 20 << "6" << "10" << true << 59 << QRect(900, 600, 100, 100) << QPoint(900, 700);
        QTest::newRow("designed: cell 10") << 100 << 0 << 20 << "6" << "10" << true << 10 << QRect(0, 120, 100, 100) << QPoint(0, 220);
        QTest::newRow("2 x 3: 20 rows") << 100 << 0 << 20 << "2" << "3" << true << 59 << QRect(200, 2280, 100, 100) << QPoint(200, 2380);
        QTest::newRow("0 x 100: one row") << 100 << 0 << 20 << "0" << "100" << true << 59 << QRect(5900, 0, 100, 100) << QPoint(5900, 100);
        QTest::newRow("columns 0: a row each") << 100 << 0 << 20 << "6" << "0" << true << 0 << QRect(0, 120, 100, 100) << QPoint(0, 220);
        QTest::newRow("titles off: pitch S") << 100 << 0 << 20 << "6" << "10" << false << 59 << QRect(900, 500, 100, 100) << QPoint(900, 600);
        QTest::newRow("offset -100: no width") << 100 << -100 << 20 << "6" << "10" << true << 59 << QRect(0, 600, 0, 100) << QPoint(0, 700);
        QTest::newRow("offset -100 -> width below 0") << 50 << -100 << 10 << "6" << "10" << true << 2 << QRect(-100, 0, 0, 50) << QPoint(-100, 50);
        QTest::newRow("hexadecimal and blanks") << 40 << 10 << 0 << " $2" << "+5" << true << 7 << QRect(100, 40, 50, 40) << QPoint(100, 80);
    }
    void layout()
    {
        QFETCH(int, size);
        QFETCH(int, offset);
        QFETCH(int, band);
        QFETCH(QString, rows);
        QFETCH(QString, cols);
        QFETCH(bool, titles);
        QFETCH(int, cell);
        QFETCH(QRect, picture);
        QFETCH(QPoint, title);
        SetLayout(size, offset, band, rows, cols, titles);
        FormSetteiMulti->Button1->click();
        QCOMPARE(FDialogs->Messages, QStringList());
        QCOMPARE(FDialogs->Errors, QStringList());
        QCOMPARE(Picture(cell)->geometry(), picture);
        QCOMPARE(Title(cell)->pos(), title);
        for (int i = 0; i < 60; ++i)
            QCOMPARE(Title(i)->Visible(), titles);
        // The layout shows no window.
        QVERIFY(!FormMulti->isVisible());
    }

    // A layout that stops changes no cell.
    void refusedLayout_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("cols");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error");
        QTest::newRow("6 x 11") << "6" << "11" << "イメージの最大表示個数は ６０ です" << "";
        QTest::newRow("product past 32 bits") << "65536" << "65536" << "イメージの最大表示個数は ６０ です" << "";
        QTest::newRow("rows abc") << "abc" << "10" << "" << "'abc' は整数ではありません";
        QTest::newRow("columns with a trailing blank") << "6" << "10 " << "" << "'10 ' は整数ではありません";
        QTest::newRow("empty columns") << "6" << "" << "" << "'' は整数ではありません";
        QTest::newRow("rows past 32 bits") << "2147483648" << "1" << "" << "'2147483648' は整数ではありません";
    }
    void refusedLayout()
    {
        QFETCH(QString, rows);
        QFETCH(QString, cols);
        QFETCH(QString, message);
        QFETCH(QString, error);
        SetLayout(80, 10, 15, "6", "7", true);
        FormSetteiMulti->Button1->click();
        const QList<QRect> before = Places();
        SetLayout(100, 0, 20, rows, cols, false);
        FormSetteiMulti->Button1->click();
        QCOMPARE(FDialogs->Messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(FDialogs->Errors, error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(Places(), before);
    }

    // The client area scrolls where the cells lie beyond the window.
    void clientAreaScrolls()
    {
        FormMulti->show();
        FormSetteiMulti->Button1->click();
        QCoreApplication::processEvents();
        QScrollArea* view = FormMulti->ClientArea->View();
        QCOMPARE(FormMulti->ClientArea->size(), QSize(1000, 700 + Title(59)->height()));
        QCOMPARE(view->horizontalScrollBar()->maximum(), 1000 - view->viewport()->width());
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
        QCOMPARE(FormMulti->ClientArea->ClientWidth(), view->viewport()->width());
        // 5 rows of 12 cells of 50 fit; the hidden titles below them take no room.
        SetLayout(50, 0, 0, "5", "12", false);
        FormSetteiMulti->Button1->click();
        QCoreApplication::processEvents();
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(view->verticalScrollBar()->maximum(), 0);
        QCOMPARE(FormMulti->ClientArea->size(), view->viewport()->size());
    }

    // ".jpg", ".gif", ".bmp" selected: cells 0 and 2 filled, cell 1 kept as it was.
    void gifKeepsItsCell()
    {
        FillEarlier({"e0.jpg", "e1.jpg", "e2.jpg"});
        QCOMPARE(Title(1)->Caption(), QStringLiteral("e1.jpg"));
        const int earlierWidth = Picture(1)->Picture().Width();
        AddPictures({"a.jpg", "b.gif", "c.bmp"});
        Select({0, 1, 2});
        PressTable();
        QCOMPARE(FDialogs->Errors, QStringList());
        QCOMPARE(Title(0)->Caption(), QStringLiteral("a.jpg"));
        QCOMPARE(Picture(0)->Picture().Width(), 20);
        QCOMPARE(Title(1)->Caption(), QStringLiteral("e1.jpg"));
        QCOMPARE(Picture(1)->Picture().Width(), earlierWidth);
        QCOMPARE(Title(2)->Caption(), QStringLiteral("c.bmp"));
        QCOMPARE(Picture(2)->Picture().Width(), 22);
        QVERIFY(FormMulti->isVisible());
        QCOMPARE(Picture(59)->geometry(), QRect(900, 600, 100, 100));
    }

    // Only the first 60 selected lines in list order, without a message.
    void seventyLines()
    {
        QStringList names;
        for (int i = 0; i < 70; ++i)
            names << QStringLiteral("p%1.jpg").arg(i);
        AddPictures(names);
        QList<int> lines;
        for (int i = 69; i >= 0; --i)
            lines << i;
        Select(lines);
        PressTable();
        QCOMPARE(FDialogs->Messages, QStringList());
        QCOMPARE(FDialogs->Errors, QStringList());
        for (int i = 0; i < 60; ++i) {
            QCOMPARE(Title(i)->Caption(), QStringLiteral("p%1.jpg").arg(i));
            QCOMPARE(Picture(i)->Picture().Width(), 20 + i);
        }
    }

    void threeAfterTen()
    {
        QStringList earlier;
        for (int i = 0; i < 10; ++i)
            earlier << QStringLiteral("ten%1.jpg").arg(i);
        FillEarlier(earlier);
        AddPictures({"x.jpg", "y.jpg", "z.jpg", "unselected.jpg"});
        Select({0, 1, 2});
        PressTable();
        QCOMPARE(Title(2)->Caption(), QStringLiteral("z.jpg"));
        for (int i = 3; i < 10; ++i) {
            QCOMPARE(Title(i)->Caption(), QStringLiteral("ten%1.jpg").arg(i));
            QCOMPARE(Picture(i)->Picture().Width(), 20 + i);
        }
        QVERIFY(Picture(10)->Picture().Empty());
    }

    // The stretch switch is copied at the fill: a later change alters only the next fill.
    void stretchCopiedAtTheFill()
    {
        AddPictures({"s.jpg"});
        Select({0});
        FormMain->CheckStretch->setChecked(false);
        PressTable();
        QVERIFY(!Picture(0)->Stretch());
        FormMain->CheckStretch->setChecked(true);
        QVERIFY(!Picture(0)->Stretch());
        PressTable();
        QVERIFY(Picture(0)->Stretch());
    }

    void noSelection()
    {
        FillEarlier({"kept.jpg"});
        AddPictures({"a.jpg"});
        FormMain->ListImage->ClearSelection();
        PressTable();
        QCOMPARE(FDialogs->Messages, QStringList{"リストを選択してください"});
        QVERIFY(!FormMulti->isVisible());
        QCOMPARE(Title(0)->Caption(), QStringLiteral("kept.jpg"));
    }

    // A file that cannot be loaded ends the fill in the standard error box: the cells before it
    // keep their new pictures, no layout runs, the window is not shown.
    void fileThatDoesNotLoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << "?gone.jpg" << "ﾌｧｲﾙ %1 は開けません";
        QTest::newRow("no decoder") << "b.png" << "拡張子 .png の画像形式は処理できません";
    }
    void fileThatDoesNotLoad()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        FillEarlier({"e0.jpg", "e1.jpg", "e2.jpg"});
        SetLayout(50, 0, 0, "6", "3", true);
        AddPictures({"a.jpg", name, "c.jpg"});
        Select({0, 1, 2});
        PressTable();
        QCOMPARE(FDialogs->Errors, QStringList{error.arg(FDir->filePath(name.mid(1)))});
        QCOMPARE(Title(0)->Caption(), QStringLiteral("a.jpg"));
        QCOMPARE(Title(1)->Caption(), QStringLiteral("e1.jpg"));
        QCOMPARE(Title(2)->Caption(), QStringLiteral("e2.jpg"));
        QVERIFY(!FormMulti->isVisible());
        QCOMPARE(Picture(1)->geometry(), QRect(100, 0, 100, 100));
    }

    // A layout that stops after a fill: rows that do not convert end it unshown; too many
    // cells give the message and the window shows the new pictures in the former places.
    void layoutStopsAfterTheFill_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("shown");
        QTest::newRow("rows abc") << "abc" << false;
        QTest::newRow("6 x 11") << "6" << true;
    }
    void layoutStopsAfterTheFill()
    {
        QFETCH(QString, rows);
        QFETCH(bool, shown);
        AddPictures({"a.jpg"});
        Select({0});
        SetLayout(50, 0, 0, rows, "11", true);
        PressTable();
        QCOMPARE(Title(0)->Caption(), QStringLiteral("a.jpg"));
        QCOMPARE(FormMulti->isVisible(), shown);
        QCOMPARE(Picture(1)->geometry(), QRect(100, 0, 100, 100));
        if (shown)
            QCOMPARE(FDialogs->Messages, QStringList{"イメージの最大表示個数は ６０ です"});
        else
            QCOMPARE(FDialogs->Errors, QStringList{"'abc' は整数ではありません"});
    }

    // The menu item of the main window fills as the button does; titles show the file name
    // as text.
    void menuItemFills()
    {
        AddPictures({"画像 1.jpg"});
        Select({0});
        FormMain->T3->trigger();
        QCOMPARE(Title(0)->Caption(), QStringLiteral("画像 1.jpg"));
        QVERIFY(FormMulti->isVisible());
    }

    // A filled cell shows its picture as the whole picture drawn in it would, and a layout
    // that changes the cells shows them at their new size.
    void cellsShowTheirPictures()
    {
        const QString path = Write("waves.jpg", Waves(800, 600, "jpg"));
        AddLine(path);
        Select({0});
        PressTable();
        QCOMPARE(FDialogs->Errors, QStringList());
        QImage whole;
        QVERIFY(whole.load(path));
        for (int size : {100, 150}) {
            FormSetteiMulti->ScrollSize->setValue(size);
            FormSetteiMulti->Button1->click();
            const QImage shown = Shown(0);
            QCOMPARE(shown.size(), QSize(size, size));
            const int largest = LargestDifference(shown, whole);
            QVERIFY2(largest <= 6, qPrintable(QString::number(largest)));
        }
    }

    // A cell holds its picture as its file was at the fill: with every file deleted, or written
    // over as a later crawl writes its numbered files, the cells drawn at a new size (the window
    // enlarged, the cells laid out anew) still show their own pictures.
    void cellsNeedNoFileAfterTheFill_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("files deleted") << true;
        QTest::newRow("files written over") << false;
    }
    void cellsNeedNoFileAfterTheFill()
    {
        QFETCH(bool, deleted);
        constexpr int Cells = 12;
        QStringList paths;
        for (int i = 0; i < Cells; ++i) {
            paths << Write(QStringLiteral("%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0')), Waves(400, 300, "jpg", 30 * i));
            AddLine(paths.last());
        }
        FormMain->CheckStretch->setChecked(true);
        FormMain->Button1Click(nullptr);
        PressTable();
        QCOMPARE(FDialogs->Errors, QStringList());
        for (int i = 0; i < Cells; ++i) {
            if (deleted)
                QVERIFY(QFile::remove(paths[i]));
            else
                Write(QFileInfo(paths[i]).fileName(), Waves(400, 300, "jpg", 30 * i + 15));
        }
        FormMulti->resize(1300, 900);
        FormSetteiMulti->ScrollSize->setValue(140);
        FormSetteiMulti->Button1->click();
        // The client area takes its new extent once the events run.
        QCoreApplication::processEvents();
        for (int i = 0; i < Cells; ++i) {
            const QImage shown = Shown(i);
            QCOMPARE(shown.size(), QSize(140, 140));
            const int own = LargestDifference(shown, QImage::fromData(Waves(400, 300, "jpg", 30 * i), "jpg"));
            QVERIFY2(own <= 6, qPrintable(QStringLiteral("cell %1: %2").arg(i).arg(own)));
        }
    }

    // The menu: S1 shows the layout settings, C1 hides the window, which stores its placement.
    void menuAndClose()
    {
        FormMulti->show();
        FormMulti->S1->trigger();
        QVERIFY(FormSetteiMulti->isVisible());
        FormMulti->move(120, 130);
        FormMulti->C1->trigger();
        QVERIFY(!FormMulti->isVisible());
        QCOMPARE(SettingsFixture::Read("Window", "fmMulti.Left"), QStringLiteral("120"));
        QCOMPARE(SettingsFixture::Read("Window", "fmMulti.Top"), QStringLiteral("130"));
        QCOMPARE(SettingsFixture::Read("Window", "fmMulti.Width"), QString::number(FormMulti->frameGeometry().width()));
        QCOMPARE(SettingsFixture::Read("Window", "fmMulti.Height"), QString::number(FormMulti->frameGeometry().height()));
        QVERIFY(FormSetteiMulti->isVisible());
    }

    // The main window's "テーブル表示(&B)" shows the layout settings too.
    void settingsFromTheMainWindow()
    {
        FormMain->B2->trigger();
        QVERIFY(FormSetteiMulti->isVisible());
    }

    void storedPlacement()
    {
        SettingsFixture::Write("Window", "fmMulti.Left", "-8");
        SettingsFixture::Write("Window", "fmMulti.Top", "40");
        SettingsFixture::Write("Window", "fmMulti.Width", "300");
        SettingsFixture::Write("Window", "fmMulti.Height", "0x100");
        TFormMulti form;
        QCOMPARE(form.pos(), QPoint(-8, 40));
        QCOMPARE(form.frameGeometry().size(), QSize(300, 256));
        for (int i = 0; i < 60; ++i)
            QCOMPARE(form.ArLabel->LabelAt(i)->Caption(), QString());
    }
};

QTEST_MAIN(TestMultiWindow)
#include "tst_multiwindow.moc"
