#pragma once
// A group box of radio buttons, one per item, stacked from the top; ItemIndex names the one
// that is on, -1 none.
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(const QString& caption, QWidget* parent = nullptr);

    // Replaces the buttons by one per item; none is on afterwards.
    void SetItems(const QStringList& items);
    int Count() const { return int(FButtons.size()); }
    QRadioButton* Button(int index) const { return FButtons.at(index); }

    int ItemIndex() const;
    // Turns the button at index on; an index below -1 counts as -1, one beyond the last
    // button as the last.
    void SetItemIndex(int index);

private:
    QButtonGroup* FGroup;
    QList<QRadioButton*> FButtons;
};
