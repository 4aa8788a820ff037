/*
 * Quotes words for /bin/sh and starts a script through it, detached and silent.
 */
#include "CommandInterpreter.h"

#include <QProcess>

QString ShellQuoted(const QString& text)
{
    QString quoted = text;
    // For example, it's becomes 'it'\''s': the quote is closed, an escaped quote follows, and the
    // quote is reopened.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool StartHidden(const QString& commandFile, const QString& workingDirectory)
{
    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({commandFile});
    process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Only success at starting is reported; the local QProcess may go out of scope.
    return process.startDetached();
}
