#pragma once
// The about box: the program's icon, its product name and its version line, shown modally.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TFormVersion : public QDialog {
    Q_OBJECT
public:
    explicit TFormVersion(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QFrame* Shape1;
    QPushButton* OKButton;

    // Shows the box modally, centred on the screen; mrOk from "OK", mrCancel from the close box
    // or Escape.
    int ShowModal();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TFormVersion* FormVersion;
