#include "KvPlacement.h"

#include "KvCommon.h"

#include <QEvent>
#include <QWidget>

namespace {

const QString Window = QStringLiteral("Window");

// The frame around the window's client area as Qt knows it now; none before it is known.
QMargins FrameOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Holds a window's wanted outer size until its frame is known, then sets the client size
// for it once and goes. A resize by anyone else ends its work too.
class TOuterSizeKeeper : public QObject {
public:
    TOuterSizeKeeper(QWidget& window, const QSize& outer) : QObject(&window), FWindow(window), FOuter(outer)
    {
        window.installEventFilter(this);
        Apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &FWindow)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
            if (FWindow.size() != FClient) {
                Finish();
                return false;
            }
            [[fallthrough]];
        case QEvent::Show:
        case QEvent::Move:
            if (FrameOf(FWindow) != FFrame)
                Apply();
            if (!FFrame.isNull())
                Finish();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Apply()
    {
        FFrame = FrameOf(FWindow);
        FClient = FOuter.shrunkBy(FFrame).expandedTo(QSize(0, 0));
        FWindow.resize(FClient);
        // The window may not take the size (its minimum size); what it took counts as ours.
        FClient = FWindow.size();
    }

    void Finish()
    {
        FWindow.removeEventFilter(this);
        deleteLater();
    }

    QWidget& FWindow;
    QSize FOuter;
    QSize FClient;
    QMargins FFrame;
};

} // namespace

void SetOuterSize(QWidget& window, const QSize& outer)
{
    // A newer size replaces one still waiting for the frame.
    for (QObject* child : window.children()) {
        if (auto* earlier = dynamic_cast<TOuterSizeKeeper*>(child)) {
            delete earlier;
            break;
        }
    }
    new TOuterSizeKeeper(window, outer);
}

void ReadPlacement(QWidget& window, const QString& prefix, bool withSize)
{
    window.move(SettingsStore->ReadInteger(Window, prefix + QStringLiteral(".Left"), window.x()), window.y());
    window.move(window.x(), SettingsStore->ReadInteger(Window, prefix + QStringLiteral(".Top"), window.y()));
    if (!withSize)
        return;
    const QSize outer = window.frameGeometry().size();
    const int width = SettingsStore->ReadInteger(Window, prefix + QStringLiteral(".Width"), outer.width());
    const int height = SettingsStore->ReadInteger(Window, prefix + QStringLiteral(".Height"), outer.height());
    SetOuterSize(window, {width, height});
}

void WritePlacement(const QWidget& window, const QString& prefix)
{
    const QRect frame = window.frameGeometry();
    SettingsStore->WriteInteger(Window, prefix + QStringLiteral(".Left"), frame.x());
    SettingsStore->WriteInteger(Window, prefix + QStringLiteral(".Top"), frame.y());
    SettingsStore->WriteInteger(Window, prefix + QStringLiteral(".Width"), frame.width());
    SettingsStore->WriteInteger(Window, prefix + QStringLiteral(".Height"), frame.height());
}
