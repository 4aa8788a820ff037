#pragma once
// Runs a handler entered from Qt. An exception that ends it is shown in the standard error box
// and goes no further, so the program carries on with the next event.
#include <functional>

void Guarded(const std::function<void()>& handler);
