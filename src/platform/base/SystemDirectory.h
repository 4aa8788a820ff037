#pragma once
// The system directory: where the components shared by programs (the control modules and their
// support library) are placed for the user. It is "<data>/Ulvane/System", <data> being the
// user's XDG data directory ($XDG_DATA_HOME, by default ~/.local/share).
#include <QString>

// The system directory as the system reports it: created when it is missing (as the system's
// own always exists), without a trailing "/".
QString SystemDirectory();
