// Window placement: Left and Top are the frame's position, Width and Height the outer size with
// the frame, applied and stored so. The offscreen platform gives every window a frame, which it
// knows once the window is shown, as a window manager's is known.
#include "DialogDouble.h"
#include "KvApplication.h"
#include "KvMainKr.h"
#include "KvSelDir.h"
#include "KvSettin.h"
#include "SettingsFixture.h"

#include <QTest>
#include <memory>

namespace {

const QString Window = QStringLiteral("Window");

std::unique_ptr<QWidget> Create(const QString& prefix)
{
    if (prefix == u"fmDornel")
        return std::make_unique<TFormMain>();
    if (prefix == u"fmSelectDir")
        return std::make_unique<TFormSelectDir>();
    return std::make_unique<TFormSetting>();
}

QRect StoredPlacement(const QString& prefix)
{
    const auto value = [&](const char* field) {
        return SettingsFixture::Read(Window, prefix + QLatin1String(field)).toInt();
    };
    return {value(".Left"), value(".Top"), value(".Width"), value(".Height")};
}

QMargins FrameOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT
    std::unique_ptr<DialogDouble> FDialogs;

private slots:
    void initTestCase()
    {
        InitializeApplication();
        // The settings dialog hands its proxy to the main window's controls when it loads.
        FormMain = new TFormMain;
    }
    void cleanupTestCase()
    {
        delete FormMain;
        FormMain = nullptr;
    }
    void init()
    {
        SettingsFixture::Reset();
        FDialogs = std::make_unique<DialogDouble>();
    }
    void cleanup() { FDialogs.reset(); }

    void outerSize_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QRect>("stored");   // written before the window is made; empty: nothing
        QTest::addColumn<QRect>("frame");    // the frame expected once shown; empty size: fixed
        QTest::newRow("main window, first run") << "fmDornel" << QRect() << QRect(343, 106, 672, 569);
        QTest::newRow("main window, stored") << "fmDornel" << QRect(20, 30, 700, 500) << QRect(20, 30, 700, 500);
        QTest::newRow("chooser, first run") << "fmSelectDir" << QRect() << QRect(105, 85, 328, 349);
        QTest::newRow("chooser, stored") << "fmSelectDir" << QRect(8, 40, 400, 420) << QRect(8, 40, 400, 420);
        // The settings dialog restores its position only; its outer size is its fixed size
        // with the frame, and that is what it writes.
        QTest::newRow("settings dialog") << "fmSetting" << QRect(50, 60, 900, 900) << QRect(50, 60, 0, 0);
    }
    void outerSize()
    {
        QFETCH(QString, prefix);
        QFETCH(QRect, stored);
        QFETCH(QRect, frame);
        if (!stored.isNull()) {
            SettingsFixture::Write(Window, prefix + QStringLiteral(".Left"), QString::number(stored.x()));
            SettingsFixture::Write(Window, prefix + QStringLiteral(".Top"), QString::number(stored.y()));
            SettingsFixture::Write(Window, prefix + QStringLiteral(".Width"), QString::number(stored.width()));
            SettingsFixture::Write(Window, prefix + QStringLiteral(".Height"), QString::number(stored.height()));
        }
        std::unique_ptr<QWidget> window = Create(prefix);
        const QSize fixed = window->size();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QMargins margins = FrameOf(*window);
        QVERIFY2(!margins.isNull(), "the platform gives no frame");
        if (frame.isEmpty())
            frame.setSize(fixed.grownBy(margins));
        QTRY_COMPARE(window->frameGeometry(), frame);
        QCOMPARE(window->size(), frame.size().shrunkBy(margins));
        window->close();
        QCOMPARE(StoredPlacement(prefix), frame);

        // A second run shows and stores the same: the frame is not added again.
        window = Create(prefix);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(window->frameGeometry(), frame);
        window->close();
        QCOMPARE(StoredPlacement(prefix), frame);
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
