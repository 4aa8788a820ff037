/*
 * Constructs the program's exceptions. Each keeps its message as a QString and a UTF-8 copy, and
 * named factories put a bad text or index into a fixed message.
 */
#include "Exceptions.h"

Exception::Exception(QString message) : FMessage(std::move(message)), FWhat(FMessage.toUtf8()) {}

EConvertError EConvertError::NotInteger(const QString& text)
{
    return EConvertError(QStringLiteral("'%1' は整数ではありません").arg(text));
}

EInOutError::EInOutError(QString message, int errorCode)
    : Exception(std::move(message)), ErrorCode(errorCode) {}

EListError EListError::IndexOutOfBounds(int index)
{
    return EListError(QStringLiteral("リストのインデックスが範囲を超えています (%1)").arg(index));
}
