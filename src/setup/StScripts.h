#pragma once
// What the installer unpacks, moves and writes: the archive's files in the order of the move
// step, and the lines of its three command files (CommandInterpreter.h), each run with the
// installer's directory as working directory. Every path in a line is quoted for the shell;
// the wildcard of a mask stays outside the quotes.
#include <QString>
#include <QStringList>

inline const QString ArchiveName = QStringLiteral("Setup.DB");
inline const QString SetupBatchName = QStringLiteral("temp.sh");
inline const QString CleanupBatchName = QStringLiteral("tmp.sh");
// The support library of the two controls: the archive's last file to appear unpacked.
inline const QString SupportLibrary = QStringLiteral("libnmocod.so");

// Moved into the system directory: the support library, then the two control modules.
const QStringList& SystemFiles();
// Moved into the install directory: the program, its help file, the read-me, the animation;
// the names are those the program opens.
const QStringList& ProgramFiles();

// The file an unpacking makes as its last step, named for one run by token; the clean-up's mask
// "temp*.*" takes one left behind.
QString UnpackedMarkerName(const QString& token);

// Unpacks the archive with lhasa (Debian's LHA extractor) into a hidden directory beside the
// installer, makes the program executable and the other files readable, then moves each file
// beside the installer, replacing one left there before, the support library last: it appears
// only whole, once every other file is in place. A line that fails ends the command file there;
// the last line makes the file markerName, which thus appears only after a whole unpacking.
QStringList UnpackingLines(const QString& markerName);

// Registers the support library and the two controls in the system directory silently with
// the registration tool beside the installer, then copies the tool to "nreg.dll".
QStringList RegistrationLines(const QString& systemDir);

// Removes from sourceDir the registration tool, the modules and libraries left there, the
// unpacking command file and the installer's own files.
QStringList CleanupLines(const QString& sourceDir);
