#pragma once
// The file list of a directory chooser: the files of one directory whose names match a mask,
// sorted without regard to case. Hidden files (a name beginning with ".") are not listed.
// A linked edit box shows the selected file's name, or the mask while none is selected.
#include <QListWidget>
#include <QPointer>

class QLineEdit;

class TFileListBox : public QListWidget {
    Q_OBJECT
public:
    // Lists the process's current directory with the mask "*.*".
    explicit TFileListBox(QWidget* parent = nullptr);

    QString Directory() const { return FDirectory; }
    void SetDirectory(const QString& directory);
    // Wildcard patterns separated by ";", matched without regard to case; "*.*" (or "*")
    // matches every file, also one without an extension.
    QString Mask() const { return FMask; }
    void SetMask(const QString& mask);
    void SetFileEdit(QLineEdit* edit);
    void SetItemHeight(int pixels);

    // The name of the selected file; empty when none is selected.
    QString FileName() const;
    // Reads the directory anew.
    void Refresh();

    // Whether a file name matches the mask.
    static bool Matches(const QString& fileName, const QString& mask);

private:
    void ShowSelection();

    QString FDirectory;
    QString FMask;
    QPointer<QLineEdit> FFileEdit;
};
