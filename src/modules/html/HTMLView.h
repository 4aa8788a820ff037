#pragma once
// The HTML viewer of the module, over QWebEngineView (see IHTML.h). It fetches its documents
// itself, with the application's proxy. A link meant for a new window opens in the viewer; a
// server's redirection belongs to the request it answers and is not reported again.
#include "IHTML.h"

#include <QWebEngineView>

class HTMLView final : public QWebEngineView, public IHTML {
    Q_OBJECT
public:
    explicit HTMLView(QWidget* parent);

    void* QueryInterface(const char* interfaceName) override;
    QWidget* Window() override { return this; }
    void SetDisplayName(const QString&) override {}

    void SetEvents(IHTMLEvents* events) override { FEvents = events; }
    bool RequestDoc(const QString& url) override;

private:
    friend class HTMLPage;
    bool RequestingDoc(const QUrl& url);

    IHTMLEvents* FEvents = nullptr;
};
