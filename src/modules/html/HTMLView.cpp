/*
 * Puts a web-engine view behind the module's IHTML interface and reports to the container's
 * events. Each main-frame navigation that is not a redirect passes through RequestingDoc, whose
 * handler may stop it. Load start and finish become BeginRetrieval and EndRetrieval. With no
 * events set, every navigation goes ahead.
 */
#include "HTMLView.h"

#include "DocInput.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

// The page asks its view before every navigation, so link clicks are reported like requests.
class HTMLPage : public QWebEnginePage {
public:
    explicit HTMLPage(HTMLView* view) : QWebEnginePage(view), FView(view) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        // Loads inside subframes go ahead unreported as well.
        if (!isMainFrame || type == NavigationTypeRedirect)
            return true;
        return FView->RequestingDoc(url);
    }

private:
    HTMLView* FView;
};

HTMLView::HTMLView(QWidget* parent) : QWebEngineView(parent)
{
    auto* page = new HTMLPage(this);
    setPage(page);
    // A link meant for a new window opens here.
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) { load(request.requestedUrl()); });
    connect(this, &QWebEngineView::loadStarted, this, [this] {
        if (FEvents)
            FEvents->BeginRetrieval();
    });
    connect(this, &QWebEngineView::loadFinished, this, [this] {
        if (FEvents)
            FEvents->EndRetrieval();
    });
    // The container decides on the context menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (QWidget* container = parentWidget()) {
            // The request is resent to the container as a mouse context-menu event, at the same
            // spot in the container's coordinates.
            QContextMenuEvent event(QContextMenuEvent::Mouse, mapTo(container, pos), mapToGlobal(pos));
            QCoreApplication::sendEvent(container, &event);
        }
    });
}

void* HTMLView::QueryInterface(const char* interfaceName)
{
    return qstrcmp(interfaceName, IHTMLName) == 0 ? static_cast<IHTML*>(this) : nullptr;
}

bool HTMLView::RequestDoc(const QString& url)
{
    const QUrl address = QUrl::fromUserInput(url);
    // Blank text is turned away, as is any text that QUrl::fromUserInput cannot make a valid
    // address of; nothing is loaded then.
    if (url.trimmed().isEmpty() || !address.isValid())
        return false;
    load(address);
    return true;
}

bool HTMLView::RequestingDoc(const QUrl& url)
{
    bool enableDefault = true;
    if (FEvents) {
        DocInput document(url);
        // enableDefault starts true, so a handler that leaves it untouched lets the page load;
        // clearing it stops the navigation.
        FEvents->DoRequestDoc(&document, enableDefault);
    }
    return enableDefault;
}
