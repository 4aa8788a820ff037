#include "THTML.h"

#include "Exceptions.h"
#include "Guard.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

// The page asks its view before every navigation, so link clicks are reported like requests.
class THTMLPage : public QWebEnginePage {
public:
    explicit THTMLPage(THTML* view) : QWebEnginePage(view), FView(view) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!isMainFrame || type == NavigationTypeRedirect)
            return true;
        return FView->RequestingDoc(url);
    }

private:
    THTML* FView;
};

THTML::THTML(QWidget* parent) : QWebEngineView(parent)
{
    auto* page = new THTMLPage(this);
    setPage(page);
    // A link meant for a new window opens here.
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) { load(request.requestedUrl()); });
    connect(this, &QWebEngineView::loadStarted, this, [this] {
        if (OnBeginRetrieval)
            Guarded([this] { OnBeginRetrieval(this); });
    });
    connect(this, &QWebEngineView::loadFinished, this, [this] {
        if (OnEndRetrieval)
            Guarded([this] { OnEndRetrieval(this); });
    });
}

void THTML::RequestDoc(const QString& url)
{
    const QUrl address = QUrl::fromUserInput(url);
    if (url.trimmed().isEmpty() || !address.isValid())
        throw EOleError(QStringLiteral("ドキュメント %1 を要求できません").arg(url));
    load(address);
}

bool THTML::RequestingDoc(const QUrl& url)
{
    bool enableDefault = true;
    if (OnDoRequestDoc)
        Guarded([&] { OnDoRequestDoc(this, url.toString(), enableDefault); });
    return enableDefault;
}
