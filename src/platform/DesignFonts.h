#pragma once
// The fonts the windows were designed with, asked for by their design names: "ＭＳ Ｐゴシック",
// "ＭＳ ゴシック" and "ＭＳ 明朝", which the IPA fonts stand in for.
#include <QFont>
#include <QString>

// Maps the three design names to IPAPGothic, IPAGothic and IPAMincho; call once before the
// first window is made.
void SubstituteDesignFonts();

// The design font family at pixelSize pixels high.
QFont DesignFont(int pixelSize, const QString& family = QStringLiteral("ＭＳ Ｐゴシック"));
