#include "KvMainKr.h"

TFormMain* FormMain = nullptr;

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("ケルヴラ   (Kelvra)   Ver 1.0"));
    setGeometry(343, 106, 672, 569);
}
