// Kelvra driven from its command line, for the tests that run the program as a process of its
// own (copied alone into a directory, its controls found where they were placed):
//
//   kelvra-driven [FETCH_URL [PAGE_URL]]
//
// The program's own start (PrepareProcess, the application object, RunKelvra) with a driver
// that, once the main window runs, fetches FETCH_URL through the single-document channel HTTP0,
// shows PAGE_URL in the Web view, and then ends the program through its menu command, as a
// user would. It prints on standard output what came: "HTTP0 end <bytes> bytes" and the
// document's bytes on the next line, "HTML1 request <url>" for every document the viewer asks
// for, "HTML1 end" when it has retrieved the page. The dialog service prints every text it is
// to show on standard error ("error: ..." for the standard error box) and answers OK. The exit
// code is the program's.
#include "DialogService.h"
#include "KvApplication.h"
#include "KvMainKr.h"
#include "THTML.h"
#include "THTTP.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

namespace {

void Print(FILE* stream, const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

class PrintingDialogs final : public DialogService {
public:
    void ShowMessage(const QString& text) override { Print(stderr, "message: " + text.toUtf8()); }
    int MessageDlg(const QString& text, TMsgDlgType, const TMsgDlgButtons&, int) override
    {
        Print(stderr, "question: " + text.toUtf8());
        return mrOk;
    }
    void ShowException(const QString& message) override { Print(stderr, "error: " + message.toUtf8()); }
};

// Fetches url through HTTP0 and prints its end and the bytes that came.
void Fetch(const QString& url)
{
    QEventLoop ended;
    QByteArray document;
    const auto handler = FormMain->HTTP0->OnDocOutput;
    FormMain->HTTP0->OnDocOutput = [&](QObject* sender, TDocOutput* output) {
        handler(sender, output);
        if (output->State == TDocOutput::icDocData)
            document += output->GetData();
        if (output->State == TDocOutput::icDocEnd) {
            Print(stdout, "HTTP0 end " + QByteArray::number(output->TotalBytes) + " bytes");
            Print(stdout, document);
            ended.quit();
        }
    };
    FormMain->FSlotIsImage[0] = false;
    FormMain->EditHttpURL->setText(url);
    FormMain->FetchSingleDocument();
    ended.exec();
    FormMain->HTTP0->OnDocOutput = handler;
}

// Shows url in the Web view and prints the viewer's requests and its end.
void Show(const QString& url)
{
    QEventLoop ended;
    const auto requested = FormMain->HTML1->OnDoRequestDoc;
    const auto retrieved = FormMain->HTML1->OnEndRetrieval;
    FormMain->HTML1->OnDoRequestDoc = [&](QObject* sender, const QString& address, bool& enableDefault) {
        requested(sender, address, enableDefault);
        Print(stdout, "HTML1 request " + address.toUtf8());
    };
    FormMain->HTML1->OnEndRetrieval = [&](QObject* sender) {
        retrieved(sender);
        Print(stdout, "HTML1 end");
        ended.quit();
    };
    FormMain->ComboURL->setEditText(url);
    FormMain->BtWebClick(nullptr);
    ended.exec();
    FormMain->HTML1->OnDoRequestDoc = requested;
    FormMain->HTML1->OnEndRetrieval = retrieved;
}

} // namespace

int main(int argc, char* argv[])
{
    PrepareProcess();
    QApplication application(argc, argv);
    PrintingDialogs dialogs;
    SetDialogs(&dialogs);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QTimer::singleShot(0, &application, [arguments] {
        if (!arguments.isEmpty())
            Fetch(arguments.at(0));
        if (arguments.size() > 1)
            Show(arguments.at(1));
        FormMain->Exit1Click(nullptr);
    });
    return RunKelvra();
}
