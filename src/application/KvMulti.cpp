#include "KvMulti.h"

TFormMulti* FormMulti = nullptr;

TFormMulti::TFormMulti(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormMulti"));
    setWindowTitle(QStringLiteral("マルチテーブル表示"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    setGeometry(63, 62, 679, 512);
}
