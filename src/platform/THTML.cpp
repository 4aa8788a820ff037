#include "THTML.h"

#include "Exceptions.h"
#include "Guard.h"

#include <QWebEnginePage>

// The page asks its view before every navigation, so link clicks are reported like requests.
class THTMLPage : public QWebEnginePage {
public:
    explicit THTMLPage(THTML* view) : QWebEnginePage(view), FView(view) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return !isMainFrame || FView->RequestingDoc(url);
    }

private:
    THTML* FView;
};

THTML::THTML(QWidget* parent) : QWebEngineView(parent)
{
    setPage(new THTMLPage(this));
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
