#pragma once
// A status bar of numbered panels, each of a fixed width with a text of its own, drawn
// left to right; the space after the last panel stays empty.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<TStatusPanel*> FPanels;
};
