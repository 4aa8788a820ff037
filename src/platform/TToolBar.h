#pragma once
// A tool bar: a row of controls and gaps, left to right, with no spacing of its own.
#include <QFrame>

class QHBoxLayout;

class TToolBar : public QFrame {
    Q_OBJECT
public:
    explicit TToolBar(QWidget* parent = nullptr);

    // Appends a control at the right end.
    void Add(QWidget* control);
    // Appends an empty gap of the given width, as a separator button takes it.
    QWidget* AddSeparator(const QString& name, int width);

private:
    QHBoxLayout* FRow;
};
