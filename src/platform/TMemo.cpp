/*
 * Keeps the added lines in FLines alongside the shown text, so that SaveToFile writes the lines
 * exactly as they were added, not the editor's content. Clear empties both.
 */
#include "TMemo.h"

#include "Exceptions.h"

#include <QSaveFile>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TMemo::Clear()
{
    FLines.clear();
    clear();
}

void TMemo::Add(const QString& line)
{
    FLines << line;
    appendPlainText(line);
}

void TMemo::SaveToFile(const QString& fileName) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError::CannotCreate(fileName);
    for (const QString& line : FLines)
        file.write((line + QLatin1Char('\n')).toUtf8());
    if (!file.commit())
        throw EFCreateError::CannotCreate(fileName);
}
