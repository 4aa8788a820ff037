/*
 * Builds each exception's message. The base class keeps the text as a QString for the error box
 * and a UTF-8 copy that what() hands out; each factory fills one fixed template with its arguments
 * through arg().
 */
#include "Exceptions.h"

// FWhat is initialized from FMessage, which is declared before it, so the moved-in text is already
// in place when it is encoded.
Exception::Exception(QString message) : FMessage(std::move(message)), FWhat(FMessage.toUtf8()) {}

EConvertError EConvertError::NotInteger(const QString& text)
{
    return EConvertError(QStringLiteral("'%1' は整数ではありません").arg(text));
}

EConvertError EConvertError::CannotAssign(const QString& sourceClass, const QString& destClass)
{
    return EConvertError(QStringLiteral("%1 を %2 に代入できません").arg(sourceClass, destClass));
}

EInOutError::EInOutError(QString message, int errorCode)
    : Exception(std::move(message)), ErrorCode(errorCode) {}

EListError EListError::IndexOutOfBounds(int index)
{
    return EListError(QStringLiteral("リストのインデックスが範囲を超えています (%1)").arg(index));
}

EFOpenError EFOpenError::CannotOpen(const QString& fileName)
{
    return EFOpenError(QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(fileName));
}

EFCreateError EFCreateError::CannotCreate(const QString& fileName)
{
    return EFCreateError(QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(fileName));
}

EInvalidGraphic EInvalidGraphic::UnknownExtension(const QString& extension)
{
    return EInvalidGraphic(QStringLiteral("拡張子 .%1 の画像形式は処理できません").arg(extension));
}
