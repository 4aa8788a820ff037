// The layout settings of the multi-image window through its real controls: every control with
// its range, first value and label, the labels following the scroll bars, the load from the
// settings store with its clamping and defaults, the store at every close, the two buttons.
#include "DialogDouble.h"
#include "ExtArr.h"
#include "KvApplication.h"
#include "KvMainKr.h"
#include "KvMulti.h"
#include "KvSetMul.h"
#include "MultiForms.h"
#include "MsgBtn.h"
#include "SettingsFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// Finds a scroll bar on the current settings window by object name, or returns null when no child
// has that name; scrollBars checks for null before using the result.
QScrollBar* Bar(const char* name)
{
    return FormSetteiMulti->findChild<QScrollBar*>(QLatin1String(name));
}

// Finds a label by object name in the same way as Bar.
QLabel* LabelOf(const char* name)
{
    return FormSetteiMulti->findChild<QLabel*>(QLatin1String(name));
}

} // namespace

// Qt Test runs each private slot as a test, calling init before it and cleanup after it, so every
// test starts from a cleared store and freshly built forms.
class TestLayoutSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<DialogDouble> FDialogs;
    // Owns the multi-window forms for one test; the window globals used below, such as
    // FormSetteiMulti and FormMulti, are read only while this is set.
    std::unique_ptr<MultiForms> FForms;

private slots:
    // Runs once, before the first init.
    void initTestCase() { InitializeApplication(); }

    void init()
    {
        // The store is cleared before the forms are built, so each test sees the defaults unless
        // it writes a value first.
        SettingsFixture::Reset();
        FDialogs = std::make_unique<DialogDouble>();
        FForms = std::make_unique<MultiForms>();
    }

    void cleanup()
    {
        // Teardown runs in the reverse order of init, so the dialog double is still alive while
        // the forms are destroyed.
        FForms.reset();
        FDialogs.reset();
    }

    // With an empty store the window starts hidden, with 6 rows, 10 columns and the title check
    // on.
    void window()
    {
        QCOMPARE(FormSetteiMulti->windowTitle(), QStringLiteral("マルチ画面 設定"));
        QCOMPARE(FormSetteiMulti->geometry(), QRect(87, 32, 261, 269));
        QCOMPARE(FormSetteiMulti->font().pixelSize(), 12);
        QVERIFY(!FormSetteiMulti->isVisible());
        QCOMPARE(FormSetteiMulti->EditGyou->text(), QStringLiteral("6"));
        QCOMPARE(FormSetteiMulti->EditRetsu->text(), QStringLiteral("10"));
        QCOMPARE(FormSetteiMulti->EditGyou->geometry(), QRect(44, 64, 33, 20));
        QCOMPARE(FormSetteiMulti->EditRetsu->geometry(), QRect(44, 96, 33, 20));
        QVERIFY(FormSetteiMulti->CheckTitle->isChecked());
        QCOMPARE(FormSetteiMulti->CheckTitle->text(), QStringLiteral("タイトル表示"));
        QCOMPARE(FormSetteiMulti->BitBtnShuuryou->text(), QStringLiteral("閉じる(&C)"));
        // Besides its text, the close button must have the close kind.
        QCOMPARE(FormSetteiMulti->BitBtnShuuryou->Kind(), bkClose);
        QCOMPARE(FormSetteiMulti->BitBtnShuuryou->geometry(), QRect(6, 4, 75, 25));
        QCOMPARE(FormSetteiMulti->Button1->text(), QStringLiteral("再表示(&R)"));
        QCOMPARE(FormSetteiMulti->Button1->geometry(), QRect(88, 4, 75, 25));
        QCOMPARE(FormSetteiMulti->Panel3->height(), 32);
        // The buttons sit in the 32-pixel Panel3 and the scroll bars in Panel1.
        QCOMPARE(FormSetteiMulti->BitBtnShuuryou->parentWidget(), FormSetteiMulti->Panel3);
        QCOMPARE(FormSetteiMulti->ScrollSize->parentWidget(), FormSetteiMulti->Panel1);
    }

    // Each scroll bar: its range, first position, small and large step of 1, its label.
    void scrollBars_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("label");
        // The orientation is kept as an int and compared against int(scroll->orientation()).
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        QTest::addColumn<QRect>("place");
        // Each row lists name, label, orientation, range, first position and geometry; for example
        // the offset bar runs from -100 to 100 and starts at 0.
        QTest::newRow("size") << "ScrollSize" << "LabelSize" << int(Qt::Horizontal) << 0 << 400 << 100 << QRect(72, 20, 125, 16);
        QTest::newRow("offset") << "ScrollHiritsu" << "LabelHiritsu" << int(Qt::Horizontal) << -100 << 100 << 0 << QRect(120, 88, 81, 16);
        QTest::newRow("band") << "ScrollTitle" << "LabelTitle" << int(Qt::Vertical) << 0 << 80 << 20 << QRect(172, 136, 16, 61);
    }
    void scrollBars()
    {
        QFETCH(QString, bar);
        QFETCH(QString, label);
        QFETCH(int, orientation);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, position);
        QFETCH(QRect, place);
        // qPrintable's buffer lives until the end of the full expression, which is long enough for
        // the findChild call inside the helper.
        QScrollBar* scroll = Bar(qPrintable(bar));
        QLabel* text = LabelOf(qPrintable(label));
        // Stops the row here if either lookup returned null, before anything is dereferenced.
        QVERIFY(scroll && text);
        QCOMPARE(int(scroll->orientation()), orientation);
        QCOMPARE(scroll->minimum(), minimum);
        QCOMPARE(scroll->maximum(), maximum);
        QCOMPARE(scroll->value(), position);
        QCOMPARE(scroll->singleStep(), 1);
        QCOMPARE(scroll->pageStep(), 1);
        QCOMPARE(scroll->geometry(), place);
        // The label's text and its blue colour are checked at the first position.
        QCOMPARE(text->text(), QString::number(position));
        QCOMPARE(text->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // Moving the bar only updates its label; the large step moves it by 1 too.
        const QPoint cells = FormMulti->ArImage->ImageAt(59)->pos();
        // With a page step of 1, the size bar goes from 100 to 101, and its label becomes "101".
        scroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(scroll->value(), position + 1);
        QCOMPARE(text->text(), QString::number(position + 1));
        // Jumping to the minimum, for example -100 on the offset bar, must also reach the label.
        scroll->setValue(minimum);
        QCOMPARE(text->text(), QString::number(minimum));
        QCOMPARE(FormMulti->ArImage->ImageAt(59)->pos(), cells);
    }

    // What the store holds comes into the controls; a position outside its range is clamped.
    void storedValues_data()
    {
        // The name is a key in the "Setting" group, stored is its raw text, and shown is the
        // expected value of the control as a string.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        // For the title check, a stored 1 turns it on and the numbers 0 and 7 turn it off; a
        // missing key or text that is not a number leaves the default, on.
        QTest::newRow("titles 0") << "fmSetteiMulti" << "0" << "CheckTitle" << "off";
        QTest::newRow("titles 7") << "fmSetteiMulti" << "7" << "CheckTitle" << "off";
        QTest::newRow("titles 1") << "fmSetteiMulti" << "1" << "CheckTitle" << "on";
        QTest::newRow("titles missing") << "" << "" << "CheckTitle" << "on";
        QTest::newRow("titles no number") << "fmSetteiMulti" << "yes" << "CheckTitle" << "on";
        // The size is clamped to 0..400, hexadecimal text is read as a number, and a trailing
        // blank makes the text fail, which gives the default of 100.
        QTest::newRow("size 500 clamped") << "fmSetteiMulti.Size" << "500" << "ScrollSize" << "400";
        QTest::newRow("size below 0") << "fmSetteiMulti.Size" << "-3" << "ScrollSize" << "0";
        QTest::newRow("size in hexadecimal") << "fmSetteiMulti.Size" << "0x40" << "ScrollSize" << "64";
        QTest::newRow("size no number") << "fmSetteiMulti.Size" << "12 " << "ScrollSize" << "100";
        QTest::newRow("offset -150 clamped") << "fmSetteiMulti.Hiritsu" << "-150" << "ScrollHiritsu" << "-100";
        QTest::newRow("offset") << "fmSetteiMulti.Hiritsu" << "-8" << "ScrollHiritsu" << "-8";
        QTest::newRow("band 81 clamped") << "fmSetteiMulti.Title" << "81" << "ScrollTitle" << "80";
        QTest::newRow("band") << "fmSetteiMulti.Title" << "0" << "ScrollTitle" << "0";
        // The row and column texts are copied as stored, blanks and non-numbers included, with no
        // check.
        QTest::newRow("rows not a number") << "fmSetteiMulti.Gyou" << "abc" << "EditGyou" << "abc";
        QTest::newRow("rows empty") << "fmSetteiMulti.Gyou" << "" << "EditGyou" << "";
        QTest::newRow("columns with blanks") << "fmSetteiMulti.Retsu" << " 12 " << "EditRetsu" << " 12 ";
    }
    void storedValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        // An empty name skips the write, so the key is absent from the store.
        if (!name.isEmpty())
            SettingsFixture::Write(QStringLiteral("Setting"), name, stored);
        // Builds the settings window again so that it loads from the store as it is now.
        MultiForms::RecreateSettings();
        QString value;
        // The control is matched by its type; a check box is mapped to "on" or "off" so that it
        // can be compared with the shown column.
        if (auto* box = FormSetteiMulti->findChild<QCheckBox*>(control))
            value = box->isChecked() ? "on" : "off";
        else if (auto* edit = FormSetteiMulti->findChild<QLineEdit*>(control))
            value = edit->text();
        else if (auto* bar = FormSetteiMulti->findChild<QScrollBar*>(control))
            value = QString::number(bar->value());
        QCOMPARE(value, shown);
        // The labels show the positions loaded.
        QCOMPARE(FormSetteiMulti->LabelSize->text(), QString::number(FormSetteiMulti->ScrollSize->value()));
        QCOMPARE(FormSetteiMulti->LabelHiritsu->text(), QString::number(FormSetteiMulti->ScrollHiritsu->value()));
        QCOMPARE(FormSetteiMulti->LabelTitle->text(), QString::number(FormSetteiMulti->ScrollTitle->value()));
    }

    // Every close stores the placement and the values as the controls hold them; a rows text
    // that does not convert comes back at the next start and fails again at the next layout.
    void storedAtClose()
    {
        // The window is shown first, so the close button has a visible window to hide.
        FormSetteiMulti->show();
        FormSetteiMulti->ScrollSize->setValue(150);
        FormSetteiMulti->ScrollHiritsu->setValue(-20);
        FormSetteiMulti->ScrollTitle->setValue(35);
        FormSetteiMulti->EditGyou->setText(QStringLiteral("abc"));
        FormSetteiMulti->EditRetsu->setText(QStringLiteral(" 7"));
        FormSetteiMulti->CheckTitle->setChecked(false);
        // This position is later read back from the "Window" group as Left 50 and Top 60.
        FormSetteiMulti->move(50, 60);
        // Clicking close is what writes the store; nothing is written while the controls change.
        FormSetteiMulti->BitBtnShuuryou->click();
        QVERIFY(!FormSetteiMulti->isVisible());
        const QString setting = QStringLiteral("Setting");
        QCOMPARE(SettingsFixture::Read(setting, "fmSetteiMulti.Size"), QStringLiteral("150"));
        QCOMPARE(SettingsFixture::Read(setting, "fmSetteiMulti.Hiritsu"), QStringLiteral("-20"));
        QCOMPARE(SettingsFixture::Read(setting, "fmSetteiMulti.Title"), QStringLiteral("35"));
        QCOMPARE(SettingsFixture::Read(setting, "fmSetteiMulti.Gyou"), QStringLiteral("abc"));
        QCOMPARE(SettingsFixture::Read(setting, "fmSetteiMulti.Retsu"), QStringLiteral(" 7"));
        // An unchecked title check is stored as "7", which storedValues shows loads back as off.
        QCOMPARE(SettingsFixture::Read(setting, "fmSetteiMulti"), QStringLiteral("7"));
        QCOMPARE(SettingsFixture::Read("Window", "fmSetteiMulti.Left"), QStringLiteral("50"));
        QCOMPARE(SettingsFixture::Read("Window", "fmSetteiMulti.Top"), QStringLiteral("60"));
        // The stored width is the frame width, not the client width.
        QCOMPARE(SettingsFixture::Read("Window", "fmSetteiMulti.Width"),
                 QString::number(FormSetteiMulti->frameGeometry().width()));

        // After a rebuild the window returns at (50, 60) with the texts exactly as typed, the
        // check off and the band at 35.
        MultiForms::RecreateSettings();
        QCOMPARE(FormSetteiMulti->pos(), QPoint(50, 60));
        QCOMPARE(FormSetteiMulti->EditGyou->text(), QStringLiteral("abc"));
        QCOMPARE(FormSetteiMulti->EditRetsu->text(), QStringLiteral(" 7"));
        QVERIFY(!FormSetteiMulti->CheckTitle->isChecked());
        QCOMPARE(FormSetteiMulti->ScrollTitle->value(), 35);
        QCOMPARE(FormSetteiMulti->LabelTitle->text(), QStringLiteral("35"));
        // The rows text "abc" fails as soon as a layout is requested.
        const QPoint cell = FormMulti->ArImage->ImageAt(59)->pos();
        FormSetteiMulti->Button1->click();
        // The failed conversion shows exactly one error through the dialog double, and cell 59
        // keeps its place.
        QCOMPARE(FDialogs->Errors, QStringList{"'abc' は整数ではありません"});
        QCOMPARE(FormMulti->ArImage->ImageAt(59)->pos(), cell);
    }

    // "再表示(&R)" lays the cells out also while the multi-image window is hidden.
    void redisplayWhileHidden()
    {
        // The rows stay at their default of 6, so only the column count changes.
        FormSetteiMulti->EditRetsu->setText(QStringLiteral("4"));
        FormSetteiMulti->Button1->click();
        // The multi-image window stays hidden, yet its cells are still moved.
        QVERIFY(!FormMulti->isVisible());
        QCOMPARE(FormMulti->ArImage->ImageAt(5)->pos(), QPoint(100, 120));
    }
};

// QTEST_MAIN supplies main for this test class; the included moc file is needed because a Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestLayoutSettings)
#include "tst_layoutsettings.moc"
