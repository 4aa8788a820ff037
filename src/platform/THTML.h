#pragma once
// The HTML viewer: shows a document by address and fetches it by itself. It tells its owner
// when it begins and ends retrieving, and before every load, the program's own requests and
// the user's link clicks alike, which document it is about to request.
#include "Events.h"

#include <QWebEngineView>
#include <functional>

class THTML : public QWebEngineView {
    Q_OBJECT
public:
    explicit THTML(QWidget* parent = nullptr);

    // Retrieves and shows the document at url; a text that is no address raises EOleError.
    void RequestDoc(const QString& url);

    TNotifyEvent OnBeginRetrieval;
    TNotifyEvent OnEndRetrieval;
    // Raised before a document is loaded; leaving EnableDefault true lets the load go on.
    std::function<void(QObject* Sender, const QString& URL, bool& EnableDefault)> OnDoRequestDoc;

private:
    friend class THTMLPage;
    bool RequestingDoc(const QUrl& url);
};
