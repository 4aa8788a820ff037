#pragma once
// The dialog service of the tests: records every text it is asked to show and answers
// confirmation dialogs with the modal results scripted in Answers (mrOk when none is left).
#include "DialogService.h"

#include <QList>
#include <QStringList>

class DialogDouble final : public DialogService {
public:
    DialogDouble();
    ~DialogDouble() override;

    struct Question {
        QString Text;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        int HelpCtx;
    };

    void ShowMessage(const QString& text) override;
    int MessageDlg(const QString& text, TMsgDlgType type, const TMsgDlgButtons& buttons, int helpCtx) override;
    void ShowException(const QString& message) override;

    QStringList Messages;
    QList<Question> Questions;
    QStringList Errors;
    QList<int> Answers;
};
