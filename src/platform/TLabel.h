#pragma once
// A text label: shows its caption from its top left corner in its font, clipped to its box.
// With AutoSize (the default) the box takes the caption's size whenever the caption or the font
// changes: the width of its longest line and the height of its lines (one line's height for
// the empty caption, width 0). A new label takes its name as its caption (TControl::SetName).
// The parent shows through where there is no text.
#include "TControl.h"

class TLabel : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("Default.AutoSize", "true")
public:
    explicit TLabel(QWidget* parent = nullptr);
    Q_INVOKABLE explicit TLabel(TComponent* owner);

    const QString& Caption() const { return Text(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);

protected:
    bool ShowsCaption() const override { return true; }
    void TextChanged() override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AdjustBounds();

    bool FAutoSize = true;
};
