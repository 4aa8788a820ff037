#include "KvView.h"

TFormView* FormView = nullptr;

TFormView::TFormView(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormView"));
    setWindowTitle(QStringLiteral("View Form"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    setGeometry(96, 62, 365, 281);
}
