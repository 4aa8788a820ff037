#include "MsgBtn.h"

#include "Guard.h"

#include <QDialog>

TMsgBitBtn::TMsgBitBtn(QWidget* owner) : QPushButton(owner)
{
    // Every activation of a push button ends in one clicked signal: mouse release, the space
    // key, the accelerator key and the default button's Enter key.
    connect(this, &QAbstractButton::clicked, this, [this] { Guarded([this] { Click(); }); });
}

void TMsgBitBtn::Click()
{
    FDialogResult = FDisplayMsg.isEmpty()
                        ? 0
                        : Dialogs().MessageDlg(FDisplayMsg, FMsgDlgType, FVisibleButtons, FHelpCtx);
    ButtonClick();
    // Copies, so that a handler may reassign its event while it runs.
    if (const TNotifyEvent* event = AnswerEvent(FDialogResult); event && *event) {
        const TNotifyEvent handler = *event;
        handler(this);
    }
}

void TMsgBitBtn::ButtonClick()
{
    auto* dialog = qobject_cast<QDialog*>(window());
    if (dialog && dialog->isModal() && FModalResult != mrNone)
        dialog->done(FModalResult);
    if (OnClick) {
        const TNotifyEvent handler = OnClick;
        handler(this);
    }
}

const TNotifyEvent* TMsgBitBtn::AnswerEvent(int answer) const
{
    switch (answer) {
    case mrOk: return &OnOkClick;
    case mrCancel: return &OnCancelClick;
    case mrAbort: return &OnAbortClick;
    case mrRetry: return &OnRetryClick;
    case mrIgnore: return &OnIgnoreClick;
    case mrYes: return &OnYesClick;
    case mrNo: return &OnNoClick;
    case mrAll: return &OnAllClick;
    default: return nullptr;
    }
}
