#pragma once
// The animation control: plays the frames of an AVI clip on a timer at the clip's frame rate.
// Clips are uncompressed (8-bit palette or 24-bit) or RLE8-compressed video without sound, as
// the animation control of the platform plays them. Frames are numbered from 1. While active
// the control plays frame 1 to StopFrame over and over; while inactive it shows StopFrame. The
// colour of the first frame's top left pixel is the clip's background and shows the control's
// own background, so the clip sits on any tool bar.
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

class TAnimate : public QWidget {
    Q_OBJECT
public:
    explicit TAnimate(QWidget* parent = nullptr);

    const QString& FileName() const { return FFileName; }
    // Stops playing and loads the clip. Raises EInOutError when the file cannot be read and
    // EInvalidOperation when it holds no clip that the control plays; the control then holds
    // no clip and FileName is empty.
    void SetFileName(const QString& fileName);

    bool Active() const { return FTimer.isActive(); }
    // Starts or stops playing. Starting raises EInvalidOperation when no clip is loaded.
    void SetActive(bool active);

    // The last frame played and the frame shown while stopped; 0 means the clip's last frame.
    // A number beyond the clip stands for its last frame.
    int StopFrame() const { return FStopFrame; }
    void SetStopFrame(int frame);

    int FrameCount() const { return int(FFrames.size()); }
    QSize FrameSize() const { return FFrameSize; }
    // Milliseconds between two frames; 0 without a clip.
    int FrameInterval() const { return FTimer.interval(); }
    // The frame on screen, from 1; 0 without a clip.
    int CurrentFrame() const { return FCurrent; }
    // Frame number (from 1) as the control draws it, the background transparent; a null image
    // for a number outside the clip.
    QImage Frame(int number) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int LastPlayed() const;
    void Clear();
    void NextFrame();

    QString FFileName;
    QList<QImage> FFrames;
    QSize FFrameSize;
    int FStopFrame = 0;
    int FCurrent = 0;
    QTimer FTimer;
};
