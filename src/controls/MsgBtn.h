#pragma once
// The confirming button: a push button with a picture that asks its question in the standard
// message dialog before its ordinary click, then fires the event of the answer.
#include "DialogService.h"
#include "Events.h"

#include <QPushButton>
#include <functional>

// What a bit button's click does: a close-kind button closes its form, a help-kind button
// shows the help of its help context; every other kind sets its form's modal result and
// fires OnClick. Setting a kind other than bkCustom sets the button's ModalResult to the
// kind's result (mrOk for bkOK, ..., mrNone for bkHelp and bkClose).
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

class TMsgBitBtn : public QPushButton {
    Q_OBJECT
    // Read by the help kind, as the "HelpContext" property of any widget is.
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
public:
    // DisplayMsg empty, HelpCtx 0, MsgDlgType mtConfirmation, VisibleButtons [mbOK, mbCancel].
    explicit TMsgBitBtn(QWidget* owner = nullptr);

    // Runs for every activation (mouse, accelerator key, keyboard), inside the exception guard:
    // 1. asks DisplayMsg through the dialog service when it is not empty (FDialogResult := the
    //    answer, else 0);
    // 2. the bit button's click, whatever the answer, by Kind: bkClose closes the window
    //    holding the button; bkHelp shows the topic of the help context in effect (below);
    //    any other kind (and these two without a window or a context) gives a modal dialog
    //    holding the button ModalResult as its result when that is not mrNone, then OnClick;
    // 3. the event of the answer: 1 OnOkClick, 2 OnCancelClick, 3 OnAbortClick, 4 OnRetryClick,
    //    5 OnIgnoreClick, 6 OnYesClick, 7 OnNoClick, 8 OnAllClick; none for any other answer.
    // A modal dialog holding the button closes (with the result, or by closing for bkClose)
    // only after every handler of the click has run, also when one of them fails. Every event
    // gets the button as its sender.
    void Click();

    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind kind);
    // The control's help context, for the help kind; 0 for none. The context in effect is
    // the first that is not 0 of the button and the widgets holding it (their "HelpContext"
    // property).
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int context) { FHelpContext = context; }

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
    // The bit button's click; what closes a modal dialog holding the button is left in
    // closing, to run once the click's handlers are done.
    void ButtonClick(std::function<void()>& closing);
    int HelpContextInEffect() const;
    // The event of an answer; nullptr for an answer that has none.
    const TNotifyEvent* AnswerEvent(int answer) const;

    QString FDisplayMsg;
    int FHelpCtx = 0;
    TMsgDlgType FMsgDlgType = mtConfirmation;
    TMsgDlgButtons FVisibleButtons{mbOK, mbCancel};
    int FModalResult = mrNone;
    int FDialogResult = 0;
    TBitBtnKind FKind = bkCustom;
    int FHelpContext = 0;
};
