#pragma once
// A tool-bar button that shows one picture of its tool bar's picture list, chosen by index,
// with its caption under the picture, laid out as a compact tool bar draws it.
#include <QIcon>
#include <QList>
#include <QToolButton>

class TToolButton : public QToolButton {
    Q_OBJECT
public:
    TToolButton(const QList<QIcon>* images, QWidget* parent = nullptr);

    int ImageIndex() const { return FImageIndex; }
    // Shows picture index of the list; an index outside the list shows none.
    void SetImageIndex(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QList<QIcon>* FImages;
    int FImageIndex = -1;
};
