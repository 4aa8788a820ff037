#pragma once
// The installer's directory chooser: the directory tree list of the current drive and two
// buttons, shown modally. "閉じる(&C)" gives mrOk (1), "ｷｬﾝｾﾙ", the close box and Escape give
// mrCancel (2); the chosen directory is DirBox->Directory(), which is also the process's current
// directory once the user has opened it.
#include <QDialog>

class QPushButton;
class TDirectoryListBox;

class TFormDirectory : public QDialog {
    Q_OBJECT
public:
    explicit TFormDirectory(QWidget* parent = nullptr);

    TDirectoryListBox* DirBox;
    QPushButton* Button1;
    QPushButton* Button2;

    int ShowModal();

    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TFormDirectory* FormDirectory;
