#pragma once
// A status bar of numbered panels, each of a fixed width with a text of its own, drawn
// left to right; the space after the last panel stays empty. A text wider than its panel is
// drawn condensed to fit, down to MinimumStretch percent of its width; only what is wider still
// is cut at the panel's edge.
#include <QFont>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class TStatusBar;

class TStatusPanel {
public:
    QString Text() const { return FText; }
    void SetText(const QString& text);
    int Width() const { return FWidth; }

private:
    friend class TStatusBar;
    TStatusPanel(TStatusBar* bar, int width) : FBar(bar), FWidth(width) {}
    TStatusBar* FBar;
    int FWidth;
    QString FText;
};

class TStatusBar : public QWidget {
    Q_OBJECT
public:
    // One panel for each width, in order.
    explicit TStatusBar(const QVector<int>& panelWidths, QWidget* parent = nullptr);
    ~TStatusBar() override;

    int PanelCount() const { return int(FPanels.size()); }
    // The panel at index; EListError when there is none.
    TStatusPanel* Panels(int index) const;

    QSize sizeHint() const override;

    // The narrowest a text is condensed to, in percent of its width.
    static constexpr int MinimumStretch = 70;
    // The box that the text of the panel at index is drawn in, and the font it is drawn with:
    // the bar's own, condensed as far as the text needs. EListError when there is no panel.
    QRect TextRect(int index) const;
    QFont TextFont(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<TStatusPanel*> FPanels;
};
