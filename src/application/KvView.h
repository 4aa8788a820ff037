#pragma once
// A view window: one picture at its own size with a stretch switch and a close button.
#include <QWidget>

class TFormView : public QWidget {
    Q_OBJECT
public:
    explicit TFormView(QWidget* parent = nullptr);
};

extern TFormView* FormView;
