// The program's end through the run main() uses: only the main window's close runs, so a window
// still open at that moment stores nothing, and one closed earlier keeps what it stored then.
#include "KvApplication.h"
#include "KvCommon.h"
#include "KvMainKr.h"
#include "KvMulti.h"
#include "KvSettin.h"
#include "SettingsFixture.h"

#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Records every window that receives a close event.
class CloseRecorder : public QObject {
public:
    QStringList Closed;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            Closed << watched->objectName();
        return false;
    }
};

// Runs the program; once its loop runs, `before` does what a user would before choosing
// "終了(X)" in the main window's menu.
int RunUntilExit(const std::function<void()>& before, CloseRecorder& recorder)
{
    QTimer::singleShot(0, qApp, [before] {
        before();
        FormMain->Exit1Click(nullptr);
    });
    qApp->installEventFilter(&recorder);
    const int result = RunKelvra();
    qApp->removeEventFilter(&recorder);
    return result;
}

QString StoreText()
{
    QFile file(TRegIniFile(KelvraKey).FileName());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestProgramEnd : public QObject {
    Q_OBJECT
private slots:
    void init() { SettingsFixture::Reset(); }

    void openWindowsStoreNothing_data()
    {
        QTest::addColumn<QStringList>("windows");
        QTest::newRow("settings dialog") << QStringList{"FormSetting"};
        QTest::newRow("layout settings") << QStringList{"FormSetteiMulti"};
        QTest::newRow("settings dialog and layout settings") << QStringList{"FormSetting", "FormSetteiMulti"};
        QTest::newRow("multi-image window") << QStringList{"FormMulti"};
        QTest::newRow("multi-image window and its layout settings") << QStringList{"FormMulti", "FormSetteiMulti"};
        QTest::newRow("view window") << QStringList{"FormView"};
        QTest::newRow("window of the multiple view") << QStringList{"multiple view"};
    }
    void openWindowsStoreNothing()
    {
        QFETCH(QStringList, windows);
        CloseRecorder recorder;
        const int result = RunUntilExit(
            [&] {
                if (windows.contains(u"FormSetting"))
                    FormMain->BtSetteiClick(nullptr);
                if (windows.contains(u"FormMulti"))
                    FormMulti->show();
                if (windows.contains(u"FormSetteiMulti"))
                    FormMain->B2Click(nullptr);
                if (windows.contains(u"FormView"))
                    FormMain->BtSingleClick(nullptr);
                if (windows.contains(u"multiple view"))
                    FormMain->BtMultiClick(nullptr);
            },
            recorder);
        QCOMPARE(result, 0);
        QCOMPARE(recorder.Closed, QStringList{"FormMain"});
        const QString stored = StoreText();
        QVERIFY2(!stored.contains(u"fmSetting."), qPrintable(stored));
        QVERIFY2(!stored.contains(u"fmSetteiMulti"), qPrintable(stored));
        QVERIFY2(!stored.contains(u"fmMulti"), qPrintable(stored));
        QVERIFY2(!stored.contains(u"fmView."), qPrintable(stored));
        QCOMPARE(SettingsFixture::Read(QStringLiteral("Window"), QStringLiteral("fmDornel.Left")), QStringLiteral("343"));
        QCOMPARE(SettingsFixture::Read(QStringLiteral("Setting"), QStringLiteral("fmDornel.AutoDisp")), QStringLiteral("1"));
    }

    // A dialog closed during the run stored its values then; shown again and still open at the
    // end, it does not store what it shows now.
    void closedEarlierIsNotWrittenAgain()
    {
        CloseRecorder recorder;
        const int result = RunUntilExit(
            [] {
                FormMain->BtSetteiClick(nullptr);
                FormSetting->EditStartURL->setText(QStringLiteral("http://first.example/"));
                FormSetting->Close1Click(nullptr);
                FormMain->BtSetteiClick(nullptr);
                FormSetting->EditStartURL->setText(QStringLiteral("http://second.example/"));
            },
            recorder);
        QCOMPARE(result, 0);
        QCOMPARE(recorder.Closed, (QStringList{"FormSetting", "FormMain"}));
        QCOMPARE(SettingsFixture::Read(QStringLiteral("Setting"), QStringLiteral("fmSetting.StartURL")),
                 QStringLiteral("http://first.example/"));
    }
};

QTEST_MAIN(TestProgramEnd)
#include "tst_programend.moc"
