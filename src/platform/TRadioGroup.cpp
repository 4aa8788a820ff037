/*
 * Builds the radio buttons from a list of texts and gives each one its position in FButtons as its
 * id in the QButtonGroup, so the group's checked id is the item index, and -1 when no button is
 * on.
 */
#include "TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), FGroup(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 4, 8, 4);
    layout->setSpacing(0);
}

// qDeleteAll destroys the old buttons before the new ones are made, and FButtons is cleared, so
// ids start again at 0.
void TRadioGroup::SetItems(const QStringList& items)
{
    qDeleteAll(FButtons);
    FButtons.clear();
    for (const QString& item : items) {
        auto* button = new QRadioButton(item, this);
        // The id is the size of FButtons before the append, so the ids run 0 to n-1 in list order.
        FGroup->addButton(button, int(FButtons.size()));
        layout()->addWidget(button);
        FButtons.append(button);
    }
}

int TRadioGroup::ItemIndex() const
{
    return FGroup->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    // With no buttons the range is -1 to -1, so every index becomes -1 and only clears.
    index = std::clamp(index, -1, Count() - 1);
    if (index >= 0) {
        FButtons.at(index)->setChecked(true);
        return;
    }
    // An exclusive group keeps one button on: let go of it for a moment.
    FGroup->setExclusive(false);
    for (QRadioButton* button : FButtons)
        button->setChecked(false);
    FGroup->setExclusive(true);
}
