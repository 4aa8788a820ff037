/*
 * Produces the shell lines the installer writes as command files, along with the fixed lists of
 * files it moves. The unpacking extracts into a private directory, moves each file up beside the
 * installer and touches the marker last. Registration runs the tool on each system file, and
 * clean-up removes the installer's leftovers.
 */
#include "StScripts.h"

#include "CommandInterpreter.h"

namespace {

const QString RegistrationTool = QStringLiteral("kvregsvr");
const QString UnpackDirectory = QStringLiteral(".Setup.unpack");

QString Unpacked(const QString& name)
{
    // Quoted as one word, so a path with spaces reaches the command intact.
    return ShellQuoted(UnpackDirectory + QLatin1Char('/') + name);
}

} // namespace

const QStringList& SystemFiles()
{
    static const QStringList files = {SupportLibrary, QStringLiteral("httpct.so"), QStringLiteral("html.so")};
    return files;
}

const QStringList& ProgramFiles()
{
    static const QStringList files = {QStringLiteral("Kelvra"), QStringLiteral("Kelvra.HLP"),
                                      QStringLiteral("Readme.txt"), QStringLiteral("cool.avi")};
    return files;
}

QString UnpackedMarkerName(const QString& token)
{
    return QStringLiteral("temp.%1.done").arg(token);
}

QStringList UnpackingLines(const QString& markerName)
{
    // e: extract; f: replace without asking (a question nobody sees would stop the unpacking);
    // i: every file into the one directory, whatever path the archive gives it.
    QStringList lines = {
        QStringLiteral("set -e"),
        QStringLiteral("lhasa %1 %2").arg(ShellQuoted(QStringLiteral("efiw=") + UnpackDirectory), ShellQuoted(ArchiveName)),
        QStringLiteral("chmod 644 %1*").arg(ShellQuoted(UnpackDirectory + QLatin1Char('/'))),
        QStringLiteral("chmod 755 %1").arg(Unpacked(ProgramFiles().first())),
    };
    // The support library goes last. The order is Kelvra, Kelvra.HLP, Readme.txt, cool.avi,
    // httpct.so, html.so, then the library, so the library appears only after every other file has
    // moved.
    QStringList order = ProgramFiles() + SystemFiles();
    order.removeOne(SupportLibrary);
    order << SupportLibrary;
    for (const QString& name : order)
        lines << QStringLiteral("mv -f %1 %2").arg(Unpacked(name), ShellQuoted(name));
    lines << QStringLiteral("rmdir %1").arg(ShellQuoted(UnpackDirectory));
    // The last line. Under set -e any failed step ends the script first, so the marker exists only
    // if every step succeeded.
    lines << QStringLiteral("touch %1").arg(ShellQuoted(markerName));
    return lines;
}

QStringList RegistrationLines(const QString& systemDir)
{
    QStringList lines;
    for (const QString& name : SystemFiles())
        lines << QStringLiteral("%1 /s %2").arg(ShellQuoted(QStringLiteral("./") + RegistrationTool),
                                                ShellQuoted(systemDir + QLatin1Char('/') + name));
    lines << QStringLiteral("cp %1 %2").arg(ShellQuoted(RegistrationTool), ShellQuoted(QStringLiteral("nreg.dll")));
    return lines;
}

QStringList CleanupLines(const QString& sourceDir)
{
    const QString directory = ShellQuoted(sourceDir + QLatin1Char('/'));
    // The support libraries and the control modules are all "*.so" here; the archiver and the
    // runtime libraries are the system's own packages and stay.
    QStringList lines = {QStringLiteral("rm -f %1").arg(ShellQuoted(sourceDir + QLatin1Char('/') + RegistrationTool))};
    for (const QString& mask : {QStringLiteral("*.so"), QStringLiteral("temp*.*"), QStringLiteral("Setup.*")})
        lines << QStringLiteral("rm -f %1%2").arg(directory, mask);
    lines << QStringLiteral("rm -f %1").arg(ShellQuoted(sourceDir + QStringLiteral("/Setup")));
    return lines;
}
