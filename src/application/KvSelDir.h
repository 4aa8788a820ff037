#pragma once
// The directory chooser: a modal dialog in which the user picks a directory by drive and
// directory tree while seeing the image files it holds. Callers show it with ShowModal() and,
// when that gives mrOk, take DirectoryListBox1->Directory(). It keeps its placement and its
// last directory in the settings store.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDirectoryListBox;
class TDriveComboBox;
class TFileListBox;
class TFilterComboBox;

class TFormSelectDir : public QDialog {
    Q_OBJECT
public:
    // Builds the window and loads its placement and directory (FormCreate).
    explicit TFormSelectDir(QWidget* parent = nullptr);

    QWidget* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    TDirectoryListBox* DirectoryListBox1;
    TDriveComboBox* DriveComboBox1;
    TFilterComboBox* FilterComboBox1;
    TFileListBox* FileListBox1;
    QLineEdit* FileEdit;
    QPushButton* Button2;
    QPushButton* Button1;

    // Shows the chooser modally: mrOk (1) from "閉じる(&C)", mrCancel (2) from "ｷｬﾝｾﾙ", the close
    // box or Escape.
    int ShowModal();

    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button1Click(QObject* Sender);

    // Every close ends here: the store, then the window hides with the result.
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
};

extern TFormSelectDir* FormSelectDir;
