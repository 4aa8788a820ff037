/*
 * Runs the confirming button's click in three steps: the optional question, the bit button's
 * action by kind, then the handler of the answer. ButtonClick does not close a modal dialog
 * holding the button itself. It leaves that closing in a function passed by reference, and Click's
 * scope guard runs it however Click unwinds, so no handler finds its dialog already done.
 */
#include "MsgBtn.h"

#include "Guard.h"
#include "THelp.h"

#include <QDialog>
#include <QPointer>
#include <QScopeGuard>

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
    std::function<void()> closing;
    const auto closeAtEnd = qScopeGuard([&closing] {
        if (closing)
            closing();
    });
    ButtonClick(closing);
    // Copies, so that a handler may reassign its event while it runs.
    if (const TNotifyEvent* event = AnswerEvent(FDialogResult); event && *event) {
        const TNotifyEvent handler = *event;
        handler(this);
    }
}

void TMsgBitBtn::SetKind(TBitBtnKind kind)
{
    FKind = kind;
    // bkHelp and bkClose act in ButtonClick rather than through a result, so they give mrNone;
    // bkCustom keeps whatever ModalResult was set.
    switch (kind) {
    case bkCustom: break;
    case bkOK: FModalResult = mrOk; break;
    case bkCancel: FModalResult = mrCancel; break;
    case bkYes: FModalResult = mrYes; break;
    case bkNo: FModalResult = mrNo; break;
    case bkAbort: FModalResult = mrAbort; break;
    case bkRetry: FModalResult = mrRetry; break;
    case bkIgnore: FModalResult = mrIgnore; break;
    case bkAll: FModalResult = mrAll; break;
    case bkHelp:
    case bkClose: FModalResult = mrNone; break;
    }
}

int TMsgBitBtn::HelpContextInEffect() const
{
    // Walks from the button up through its parents, reading the button's own context through its
    // Q_PROPERTY: button 0, panel 0, form 12 gives 12.
    for (const QWidget* widget = this; widget; widget = widget->parentWidget())
        if (const int context = widget->property("HelpContext").toInt())
            return context;
    return 0;
}

void TMsgBitBtn::ButtonClick(std::function<void()>& closing)
{
    // A button that is itself a top-level window has no form to close or give a result to.
    QWidget* form = window() != this ? window() : nullptr;
    auto* dialog = qobject_cast<QDialog*>(form);
    const bool modal = dialog && dialog->isModal();
    if (FKind == bkClose && form) {
        if (modal)
            closing = [dialog = QPointer<QDialog>(dialog)] {
                if (dialog)
                    dialog->close();
            };
        else
            form->close();
        return;
    }
    if (FKind == bkHelp) {
        if (const int context = HelpContextInEffect()) {
            ShowHelpContext(context);
            return;
        }
    }
    // A help-kind button without a context falls through to here and only fires OnClick.
    if (modal && FModalResult != mrNone)
        closing = [dialog = QPointer<QDialog>(dialog), result = FModalResult] {
            if (dialog)
                dialog->done(result);
        };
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
