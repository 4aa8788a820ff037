// kvregsvr, the registration tool: records the control classes of each module named on the
// command line, with the module's path, in the registry of controls (ControlRegistry.h).
//
//   kvregsvr [/s | -s] module...
//
// The modules are registered in turn; a second registration of a class replaces its path. /s
// (or -s) is silent: nothing at all is written to the terminal. Exit status: 0 when every
// module was registered; 1 when one could not be (no such file, no module of ours, a registry
// that cannot be written), after the others were; 2 for a command line without a module or
// with a switch of another kind.
#include "ControlModule.h"
#include "ControlRegistry.h"
#include "Exceptions.h"

#include <QDir>
#include <QStringList>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool IsSilentSwitch(const QString& argument)
{
    return argument.compare(QLatin1String("/s"), Qt::CaseInsensitive) == 0
        || argument.compare(QLatin1String("-s"), Qt::CaseInsensitive) == 0;
}

// Sends every later write to the terminal, the libraries' own included, nowhere.
void Silence()
{
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0)
        return;
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
}

void Print(FILE* stream, const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char* argv[])
{
    bool silent = false;
    QStringList modules;
    QStringList unknown;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (IsSilentSwitch(argument))
            silent = true;
        else if (argument.startsWith(QLatin1Char('-')))
            unknown << argument;
        else
            modules << argument;
    }
    if (silent)
        Silence();
    if (!unknown.isEmpty() || modules.isEmpty()) {
        if (!unknown.isEmpty())
            Print(stderr, QStringLiteral("kvregsvr: スイッチ %1 はありません").arg(unknown.join(QLatin1Char(' '))));
        Print(stderr, QStringLiteral("使い方: kvregsvr [/s] モジュール..."));
        return 2;
    }
    int status = 0;
    for (const QString& path : modules) {
        try {
            const TControlModule& module = OpenControlModule(path);
            RegisterClasses(module.Classes, module.Path);
            Print(stdout, QStringLiteral("%1 を登録しました: %2")
                              .arg(QDir::toNativeSeparators(module.Path), module.Classes.join(QStringLiteral(", "))));
        } catch (const Exception& e) {
            Print(stderr, QStringLiteral("kvregsvr: %1").arg(e.Message()));
            status = 1;
        }
    }
    return status;
}
