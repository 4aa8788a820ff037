#include "KvSetMul.h"

TFormSetteiMulti* FormSetteiMulti = nullptr;

TFormSetteiMulti::TFormSetteiMulti(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormSetteiMulti"));
    setWindowTitle(QStringLiteral("マルチ画面 設定"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    setGeometry(87, 32, 261, 269);
}
