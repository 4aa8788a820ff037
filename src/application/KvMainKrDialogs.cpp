// The main window's commands that open the settings dialog, the layout settings and the about
// box.
#include "KvMainKr.h"

#include "KvSetMul.h"
#include "KvSettin.h"
#include "KvVersio.h"
#include "TToolButton.h"

#include <QTabWidget>

void TFormMain::BtSetteiClick(QObject*)
{
    FormSetting->show();
    FormSetting->PageControl1->setCurrentWidget(ToolBtWWW->isChecked() ? FormSetting->TabWWW : FormSetting->TabHD);
    FormSetting->show();
    FormSetting->raise();
    FormSetting->activateWindow();
}

void TFormMain::T1Click(QObject*)
{
    BtSetteiClick(nullptr);
}

void TFormMain::B2Click(QObject*)
{
    FormSetteiMulti->show();
    FormSetteiMulti->raise();
}

void TFormMain::About1Click(QObject*)
{
    FormVersion->ShowModal();
}
