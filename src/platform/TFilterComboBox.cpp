/*
 * Splits a filter text of description|mask pairs into items that show the description and hold the
 * mask as their data. Each change of the current item gives its mask to a linked file list.
 */
#include "TFilterComboBox.h"

#include "TFileListBox.h"

TFilterComboBox::TFilterComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] { GiveMask(); });
}

void TFilterComboBox::SetFilter(const QString& filter)
{
    FFilter = filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    clear();
    // A description left without a mask is dropped: "A|*.a|B" gives one item.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        addItem(parts.at(i), parts.at(i + 1));
    setCurrentIndex(count() > 0 ? 0 : -1);
}

QString TFilterComboBox::Mask() const
{
    return currentIndex() >= 0 ? currentData().toString() : QStringLiteral("*.*");
}

void TFilterComboBox::SetFileList(TFileListBox* list)
{
    FFileList = list;
    GiveMask();
}

void TFilterComboBox::GiveMask()
{
    if (FFileList)
        FFileList->SetMask(Mask());
}
