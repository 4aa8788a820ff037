/*
 * Wraps the viewer control. The constructor takes the control's IHTML interface and registers this
 * object for its events, and each event is passed to its On handler, when one is set, inside
 * Guarded.
 */
#include "THTML.h"

#include "Exceptions.h"
#include "Guard.h"

THTML::THTML(QWidget* parent)
    : TOleControl(HtmlControlClass, HtmlControlModule, parent)
    , FControl(static_cast<IHTML*>(Interface(IHTMLName)))
{
    FControl->SetEvents(this);
}

THTML::~THTML()
{
    // The control goes with the container, and reports nothing more on its way.
    FControl->SetEvents(nullptr);
}

void THTML::RequestDoc(const QString& url)
{
    // The control's refusal of the address becomes an EOleError that names it.
    if (!FControl->RequestDoc(url))
        throw EOleError(QStringLiteral("ドキュメント %1 を要求できません").arg(url));
}

void THTML::BeginRetrieval()
{
    if (OnBeginRetrieval)
        Guarded([this] { OnBeginRetrieval(this); });
}

void THTML::EndRetrieval()
{
    if (OnEndRetrieval)
        Guarded([this] { OnEndRetrieval(this); });
}

void THTML::DoRequestDoc(IDocInput* docInput, bool& enableDefault)
{
    if (OnDoRequestDoc)
        Guarded([&] { OnDoRequestDoc(this, docInput->URL(), enableDefault); });
}
