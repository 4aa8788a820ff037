#pragma once
// The file-type filter list of a directory chooser. Its filter text holds pairs of a
// description and a mask separated by "|", as in "Image Files (*.jpg)|*.jpg|All (*.*)|*.*";
// the list shows the descriptions, and choosing one gives its mask to the linked file list.
#include <QComboBox>
#include <QPointer>

class TFileListBox;

class TFilterComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TFilterComboBox(QWidget* parent = nullptr);

    QString Filter() const { return FFilter; }
    // Replaces the entries and shows the first one.
    void SetFilter(const QString& filter);
    // The mask of the entry shown; "*.*" when there is none.
    QString Mask() const;
    void SetFileList(TFileListBox* list);

private:
    void GiveMask();

    QString FFilter;
    QPointer<TFileListBox> FFileList;
};
