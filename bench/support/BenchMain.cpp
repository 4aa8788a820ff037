/*
 * Runs benchmarks that need the program's windows: the offscreen platform unless one is chosen,
 * the application and all forms set up, then the registered benchmarks, then the forms destroyed.
 */
#include "BenchMain.h"

#include "KvApplication.h"
#include "KvMainKr.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int RunWindowBenchmarks(int argc, char** argv, bool showMainWindow, const std::function<void()>& prepare)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareProcess();
    QApplication application(argc, argv);
    InitializeApplication();
    CreateForms();
    if (showMainWindow)
        FormMain->show();
    if (prepare)
        prepare();
    // This comes after the application object, which has already taken its own options out of argc
    // and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}
