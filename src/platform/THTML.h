#pragma once
// The HTML viewer as the program holds it: the container of the control of class "HTML.HTML",
// made from the module html.so (IHTML.h, TOleControl.h). It shows a document by address and
// fetches it by itself, with no proxy (the application's proxy is none). It tells its owner
// when it begins and ends retrieving, and before every document it loads into its main frame,
// the program's own requests and the user's link clicks alike (a link meant for a new window
// opens in the viewer), which address it is about to request. A server's redirection belongs
// to the request it answers and is not reported again.
#include "Events.h"
#include "IHTML.h"
#include "TOleControl.h"

#include <functional>

class THTML : public TOleControl, private IHTMLEvents {
    Q_OBJECT
public:
    // Makes the viewer; EOleError when its module cannot be found or opened.
    explicit THTML(QWidget* parent = nullptr);
    ~THTML() override;

    // Retrieves and shows the document at url; a text that is no address raises EOleError.
    void RequestDoc(const QString& url);

    TNotifyEvent OnBeginRetrieval;
    TNotifyEvent OnEndRetrieval;
    // Raised before a document is loaded; leaving EnableDefault true lets the load go on.
    std::function<void(QObject* Sender, const QString& URL, bool& EnableDefault)> OnDoRequestDoc;

private:
    void BeginRetrieval() override;
    void EndRetrieval() override;
    void DoRequestDoc(IDocInput* docInput, bool& enableDefault) override;

    IHTML* FControl;
};
