/*
 * Maps the design font names to IPA families and makes fonts by family and pixel size.
 */
#include "DesignFonts.h"

void SubstituteDesignFonts()
{
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
}

QFont DesignFont(int pixelSize, const QString& family)
{
    QFont font(family);
    // Pixel size, not point size, keeps the designed height whatever the screen's resolution.
    font.setPixelSize(pixelSize);
    return font;
}
