// Every suite prepares its process as the program does, before QTEST_MAIN makes the application
// object: the HTML viewer's module opens the web engine later, which needs that preparation.
#include "KvApplication.h"

#include <QtGlobal>

namespace {

void PrepareSuiteProcess()
{
    PrepareProcess();
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(PrepareSuiteProcess)
