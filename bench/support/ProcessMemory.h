#pragma once
// The memory of this process as the kernel counts it, for the benchmarks that report it.
#include <QtGlobal>

// A field of /proc/self/status in kilobytes ("VmRSS:" the resident size, "VmHWM:" its peak);
// -1 when it cannot be read.
qint64 StatusKilobytes(const char* field);

// Makes the peak resident size start again from the present one.
void ResetPeak();
