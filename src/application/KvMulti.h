#pragma once
// The multi-image window: up to 60 result pictures in a grid, each with its file name.
#include <QWidget>

class TFormMulti : public QWidget {
    Q_OBJECT
public:
    explicit TFormMulti(QWidget* parent = nullptr);
};

extern TFormMulti* FormMulti;
