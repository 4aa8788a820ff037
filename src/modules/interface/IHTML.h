#pragma once
// The HTML viewer (class "HTML.HTML" of the module "html.so"): shows a document by address and
// fetches it by itself. It tells its container when it begins and ends retrieving, and before
// every document it loads into its main frame (the container's requests and the user's link
// clicks alike) which document it is about to request. A request for a context menu inside the
// viewer goes to the container's window as a context-menu event. Header only (see
// INMOleControl.h).
#include "INMOleControl.h"

inline constexpr char HtmlControlClass[] = "HTML.HTML";
inline constexpr char HtmlControlModule[] = "html.so";
inline constexpr char IHTMLName[] = "IHTML";

// The document the viewer is about to request.
class IDocInput {
public:
    virtual QString URL() const = 0;

protected:
    ~IDocInput() = default;
};

// The container's side of the viewer's events, called on the user-interface thread.
class IHTMLEvents {
public:
    virtual void BeginRetrieval() = 0;
    virtual void EndRetrieval() = 0;
    // Before the document is loaded; clearing enableDefault stops the load.
    virtual void DoRequestDoc(IDocInput* docInput, bool& enableDefault) = 0;

protected:
    ~IHTMLEvents() = default;
};

class IHTML : public INMOleControl {
public:
    // Where the events go; null for nowhere.
    virtual void SetEvents(IHTMLEvents* events) = 0;
    // Retrieves and shows the document at url; false when the text is no address.
    virtual bool RequestDoc(const QString& url) = 0;
};
