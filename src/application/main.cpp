// Kelvra: the application object, then the program's run (KvApplication).
#include "KvApplication.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    PrepareProcess();
    QApplication application(argc, argv);
    return RunKelvra();
}
