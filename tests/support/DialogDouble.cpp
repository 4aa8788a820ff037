/*
 * Installs itself with SetDialogs while alive and records every message, question and error;
 * MessageDlg returns queued Answers in order, then mrOk once they run out.
 */
#include "DialogDouble.h"

DialogDouble::DialogDouble()
{
    SetDialogs(this);
}

DialogDouble::~DialogDouble()
{
    SetDialogs(nullptr);
}

void DialogDouble::ShowMessage(const QString& text)
{
    Messages << text;
}

int DialogDouble::MessageDlg(const QString& text, TMsgDlgType type, const TMsgDlgButtons& buttons, int helpCtx)
{
    Questions << Question{text, type, buttons, helpCtx};
    return Answers.isEmpty() ? int(mrOk) : Answers.takeFirst();
}

void DialogDouble::ShowException(const QString& message)
{
    Errors << message;
}
