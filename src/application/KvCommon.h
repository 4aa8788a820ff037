#pragma once
// What the windows of the program share: the settings store of one load or store, the proxy
// switch and the size wanted for the next view window.
#include "RegIniFile.h"

// The key under which every window keeps its values.
inline const QString KelvraKey = QStringLiteral("\\SoftWare\\Ulvane\\Kelvra");

// The store of the load or store that runs; nullptr between two of them.
extern TRegIniFile* SettingsStore;

// Opens the store on the key into SettingsStore.
void OpenSettingsStore();
// Closes the store and writes what was written; raises EInOutError when the file cannot be
// written (SettingsStore is empty afterwards all the same).
void FreeSettingsStore();

// Set by the settings dialog: Web pages are fetched through HTTP0 instead of the HTML viewer.
extern bool ProxyInUse;
// The size wanted for the next view window; a width of 0 means the stored size.
extern int ViewPreferredWidth;
extern int ViewPreferredHeight;

// Deletes the files of the result list's selected lines from disk (by their path bytes) and
// their lines from the list of FormMain. A file that is gone already loses its line too; a file
// that cannot be deleted keeps its line, still selected, and an error message names it with
// the system's reason. The line after the last deleted one then becomes the focus line,
// selected and previewed, and status panel 0 counts the deleted lines. With nothing selected:
// the message "リストを選択してください" and false.
bool DeleteSelectedFiles();
