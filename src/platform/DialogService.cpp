/*
 * Provides the program's message dialogs through a replaceable DialogService: Dialogs() returns
 * the service given to SetDialogs, or else a built-in one on QMessageBox. MessageDlg turns a set
 * of button kinds into captioned buttons, maps the clicked one to a modal result with
 * ModalResultOf, and lets a help button show the help topic without answering the question.
 */
#include "DialogService.h"

#include "THelp.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace {

QString KindCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("警告");
    case mtError: return QStringLiteral("エラー");
    case mtInformation: return QStringLiteral("情報");
    case mtConfirmation: return QStringLiteral("確認");
    case mtCustom: break;
    }
    // mtCustom has no caption of its own and shows the application's name.
    return QApplication::applicationName();
}

QMessageBox::Icon KindIcon(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QString ButtonCaption(TMsgDlgBtn button)
{
    switch (button) {
    // The letter after the ampersand is the button's keyboard accelerator.
    case mbYes: return QStringLiteral("はい(&Y)");
    case mbNo: return QStringLiteral("いいえ(&N)");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("キャンセル");
    case mbAbort: return QStringLiteral("中止(&A)");
    case mbRetry: return QStringLiteral("再試行(&R)");
    case mbIgnore: return QStringLiteral("無視(&I)");
    case mbAll: return QStringLiteral("すべて(&A)");
    case mbNoToAll: return QStringLiteral("すべていいえ(&O)");
    case mbYesToAll: return QStringLiteral("すべてはい(&A)");
    case mbHelp: return QStringLiteral("ヘルプ(&H)");
    }
    return {};
}

// Shows the topic of the help context in the help window, which stays usable while the
// dialog asks: it is a transient window of the dialog until the dialog has its answer.
QWindow* ShowHelpBesideModal(int helpCtx, QMessageBox& box)
{
    ShowHelpContext(helpCtx);
    // winId forces the dialog's native window, so windowHandle below is not null.
    box.winId();
    QWindow* help = HelpWindow()->windowHandle();
    help->setTransientParent(box.windowHandle());
    return help;
}

class QtDialogService final : public DialogService {
public:
    void ShowMessage(const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }

    int MessageDlg(const QString& text, TMsgDlgType type, const TMsgDlgButtons& buttons, int helpCtx) override
    {
        QMessageBox box(KindIcon(type), KindCaption(type), text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        // Maps each added button to the result it answers with.
        QHash<QAbstractButton*, int> results;
        QAbstractButton* help = nullptr;
        // The buttons stand in the order of their kinds, as the platform's dialog lays them out.
        for (int b = mbYes; b <= mbHelp; ++b) {
            const auto button = static_cast<TMsgDlgBtn>(b);
            if (!buttons.contains(button))
                continue;
            // All buttons share ActionRole, so the layout keeps the order they are added in.
            QPushButton* push = box.addButton(ButtonCaption(button), QMessageBox::ActionRole);
            results.insert(push, ModalResultOf(button));
            // If both No and Cancel are given, whichever the loop reaches later becomes the escape
            // button.
            if (button == mbCancel || button == mbNo)
                box.setEscapeButton(push);
            if (button == mbHelp)
                help = push;
        }
        // The help button shows the topic of the help context and answers nothing: the
        // question stays until another button or the close box answers it.
        QPointer<QWindow> helpWindow;
        // Each click on help shows the topic and reopens the dialog; only another button or
        // closing it ends the loop.
        for (;;) {
            box.exec();
            if (!help || box.clickedButton() != help)
                break;
            helpWindow = ShowHelpBesideModal(helpCtx, box);
        }
        // The QPointer is null if the help window has gone meanwhile; otherwise its tie to the
        // finished dialog is undone so it stays open alone.
        if (helpWindow)
            helpWindow->setTransientParent(nullptr);
        // A dialog closed without a listed button answers mrCancel.
        return results.value(box.clickedButton(), mrCancel);
    }

    void ShowException(const QString& message) override
    {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }
};

QtDialogService& QtDialogs()
{
    // Built on first use and kept for the program's life.
    static QtDialogService service;
    return service;
}

DialogService* installed = nullptr;

} // namespace

DialogService& Dialogs()
{
    // A null installed service means the built-in one, so SetDialogs(nullptr) restores it.
    return installed ? *installed : QtDialogs();
}

void SetDialogs(DialogService* service)
{
    installed = service;
}

int ModalResultOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    // Help answers nothing, so it maps to mrNone.
    case mbHelp: return mrNone;
    }
    // A value outside the enumeration also gives mrNone.
    return mrNone;
}
