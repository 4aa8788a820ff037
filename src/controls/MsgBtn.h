#pragma once
// The confirming button: a push button with a picture that asks its question in the standard
// message dialog before its ordinary click, then fires the event of the answer.
#include "DialogService.h"
#include "Events.h"

#include <QPushButton>

class TMsgBitBtn : public QPushButton {
    Q_OBJECT
public:
    // DisplayMsg empty, HelpCtx 0, MsgDlgType mtConfirmation, VisibleButtons [mbOK, mbCancel].
    explicit TMsgBitBtn(QWidget* owner = nullptr);

    // Runs for every activation (mouse, accelerator key, keyboard), inside the exception guard:
    // 1. asks DisplayMsg through the dialog service when it is not empty (FDialogResult := the
    //    answer, else 0);
    // 2. the button's ordinary click, whatever the answer: a modal dialog holding the button
    //    takes ModalResult as its result when that is not mrNone, then OnClick;
    // 3. the event of the answer: 1 OnOkClick, 2 OnCancelClick, 3 OnAbortClick, 4 OnRetryClick,
    //    5 OnIgnoreClick, 6 OnYesClick, 7 OnNoClick, 8 OnAllClick; none for any other answer.
    // Every event gets the button as its sender.
    void Click();

    // The question; empty asks nothing.
    const QString& DisplayMsg() const { return FDisplayMsg; }
    void SetDisplayMsg(const QString& text) { FDisplayMsg = text; }
    // The help context handed to the dialog.
    int HelpCtx() const { return FHelpCtx; }
    void SetHelpCtx(int context) { FHelpCtx = context; }
    // The dialog's kind: its icon and caption.
    TMsgDlgType MsgDlgType() const { return FMsgDlgType; }
    void SetMsgDlgType(TMsgDlgType type) { FMsgDlgType = type; }
    // The dialog's buttons.
    const TMsgDlgButtons& VisibleButtons() const { return FVisibleButtons; }
    void SetVisibleButtons(const TMsgDlgButtons& buttons) { FVisibleButtons = buttons; }
    // The result the button gives the modal dialog that holds it; mrNone gives none.
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int result) { FModalResult = result; }

    // The answer of the last click; 0 when no question was asked.
    int DialogResult() const { return FDialogResult; }

    TNotifyEvent OnClick;
    TNotifyEvent OnAbortClick;
    TNotifyEvent OnAllClick;
    TNotifyEvent OnCancelClick;
    TNotifyEvent OnIgnoreClick;
    TNotifyEvent OnNoClick;
    TNotifyEvent OnOkClick;
    TNotifyEvent OnRetryClick;
    TNotifyEvent OnYesClick;

private:
    // The ordinary click of the button.
    void ButtonClick();
    // The event of an answer; nullptr for an answer that has none.
    const TNotifyEvent* AnswerEvent(int answer) const;

    QString FDisplayMsg;
    int FHelpCtx = 0;
    TMsgDlgType FMsgDlgType = mtConfirmation;
    TMsgDlgButtons FVisibleButtons{mbOK, mbCancel};
    int FModalResult = mrNone;
    int FDialogResult = 0;
};
