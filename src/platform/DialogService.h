#pragma once
// Message boxes and the standard error box. The program asks through Dialogs(); the Qt
// implementation runs a modal dialog (a nested event loop, so timers and network events keep
// arriving); tests install a double that records the texts and answers as scripted.
#include <QSet>
#include <QString>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = QSet<TMsgDlgBtn>;

// Modal results: the number of the button that closed a dialog.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // A plain information box with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // A dialog of the given kind with the given buttons; returns the modal result of the
    // button that closed it, mrCancel when it was closed without one.
    virtual int MessageDlg(const QString& text, TMsgDlgType type, const TMsgDlgButtons& buttons, int helpCtx) = 0;
    // The application's standard error box for an exception that ended a handler.
    virtual void ShowException(const QString& message) = 0;
};

// The service in use; the Qt implementation unless one was installed.
DialogService& Dialogs();
// Installs a service (not owned) in place of the Qt one; nullptr restores the Qt one.
void SetDialogs(DialogService* service);

// The modal result a button stands for.
int ModalResultOf(TMsgDlgBtn button);
