/*
 * Loads an AVI clip into a list of frames with the background keyed out, and steps through them on
 * a timer. SetFileName clears everything first, so a failed load leaves no clip. SetActive starts
 * the timer at frame 1, and each tick's NextFrame wraps after LastPlayed. While stopped, FCurrent
 * is LastPlayed, and both a load and SetStopFrame refresh it. paintEvent draws FCurrent centred in
 * the fixed 60 x 35 area.
 */
#include "TAnimate.h"

#include "AviClip.h"
#include "Exceptions.h"

#include <QFile>
#include <QPainter>

namespace {

// Larger files are no tool-bar animation; they are refused before they are read.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

} // namespace

TAnimate::TAnimate(QWidget* parent) : QWidget(parent)
{
    setFixedSize(60, 35);
    connect(&FTimer, &QTimer::timeout, this, &TAnimate::NextFrame);
}

void TAnimate::SetFileName(const QString& fileName)
{
    // Cleared before any check that can throw, so every failure, ReadAviClip's included, leaves no
    // clip and an empty FileName.
    Clear();
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(fileName), int(file.error()));
    if (file.size() > MaxFileSize)
        throw EInvalidOperation(QStringLiteral("AVI を開けません: ファイルが大きすぎます"));
    const QByteArray data = file.readAll();
    // A read that fails partway is refused like a file that cannot be opened.
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(fileName), int(file.error()));
    AviClip clip = ReadAviClip(data);

    // The first frame's top left pixel is the background, drawn transparent.
    const QRgb background = clip.Frames.first().pixel(0, 0);
    for (QImage& frame : clip.Frames) {
        // Converted to ARGB32 so each pixel is one QRgb word and writing 0 makes it fully
        // transparent.
        frame = frame.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < frame.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                if (line[x] == background)
                    line[x] = 0;
        }
    }
    FFrames = clip.Frames;
    FFrameSize = FFrames.first().size();
    FTimer.setInterval(clip.FrameInterval);
    FFileName = fileName;
    // A load leaves the control stopped, so it shows StopFrame, or the last frame when StopFrame
    // is 0 or beyond the clip.
    FCurrent = LastPlayed();
    update();
}

void TAnimate::SetActive(bool active)
{
    if (active == Active())
        return;
    if (active) {
        if (FFrames.isEmpty())
            throw EInvalidOperation(QStringLiteral("AVI を開けません: ファイルがありません"));
        // Playing always starts over at frame 1, and the timer's first tick moves to 2.
        FCurrent = 1;
        FTimer.start();
    } else {
        FTimer.stop();
        FCurrent = LastPlayed();
    }
    update();
}

void TAnimate::SetStopFrame(int frame)
{
    // A negative number counts as 0, the clip's last frame.
    FStopFrame = std::max(0, frame);
    if (!Active() && !FFrames.isEmpty()) {
        FCurrent = LastPlayed();
        update();
    }
}

QImage TAnimate::Frame(int number) const
{
    return number >= 1 && number <= FrameCount() ? FFrames[number - 1] : QImage();
}

void TAnimate::paintEvent(QPaintEvent*)
{
    const QImage frame = Frame(FCurrent);
    if (frame.isNull())
        return;
    QPainter painter(this);
    painter.drawImage((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame);
}

int TAnimate::LastPlayed() const
{
    if (FFrames.isEmpty())
        return 0;
    // With 10 frames: StopFrame 0 or 12 gives 10, and StopFrame 4 gives 4.
    return FStopFrame == 0 || FStopFrame > FrameCount() ? FrameCount() : FStopFrame;
}

void TAnimate::Clear()
{
    FTimer.stop();
    FTimer.setInterval(0);
    FFrames.clear();
    FFrameSize = QSize();
    FFileName.clear();
    FCurrent = 0;
    update();
}

void TAnimate::NextFrame()
{
    // At or past LastPlayed it wraps to 1. With StopFrame 3 of 10 the frames go 1, 2, 3, 1, and so
    // on. A frame beyond a newly lowered StopFrame wraps as well.
    FCurrent = FCurrent >= LastPlayed() ? 1 : FCurrent + 1;
    update();
}
