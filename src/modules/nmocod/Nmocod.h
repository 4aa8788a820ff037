#pragma once
// The support library of the control modules: the document objects both controls use.
#define NMOCOD_EXPORT __attribute__((visibility("default")))
