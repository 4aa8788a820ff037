#pragma once
// The main of every benchmark that needs the program's windows: the application object with
// all windows created (offscreen unless a platform is set), then the registered benchmarks.
#include <functional>

// prepare runs after the windows exist and before the first benchmark.
int RunWindowBenchmarks(int argc, char** argv, bool showMainWindow, const std::function<void()>& prepare = {});
