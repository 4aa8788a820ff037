#pragma once
// The layout settings of the multi-image window.
#include <QWidget>

class TFormSetteiMulti : public QWidget {
    Q_OBJECT
public:
    explicit TFormSetteiMulti(QWidget* parent = nullptr);
};

extern TFormSetteiMulti* FormSetteiMulti;
