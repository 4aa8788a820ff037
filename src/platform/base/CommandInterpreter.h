#pragma once
// The command interpreter that runs an installer's command files: POSIX shell scripts (plain
// UTF-8 text, one command a line, each line ended by LF) run by /bin/sh.
#include <QString>

// text as one word of a command line, whatever it holds: in single quotes, each single quote
// of it written as '\''. Blanks, quotes, "$", ";", "*" and the like stay plain characters.
QString ShellQuoted(const QString& text);

// Starts the command file in workingDirectory and returns at once, without waiting for it and
// without a terminal or window: it reads nothing and what it writes goes nowhere; it may run on
// after this process has ended. Whether it could be started is the only answer.
bool StartHidden(const QString& commandFile, const QString& workingDirectory);
