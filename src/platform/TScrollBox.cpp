/*
 * Keeps the box, which is the scrolled plane, sized to its direct child widgets and to the view's
 * viewport. Adding or removing a child (seen in event) and moving, resizing, showing or hiding a
 * child or the viewport (seen through event filters) each post a LayoutRequest. When that request
 * arrives, UpdateExtent resizes the box to cover the viewport and every child that is not
 * explicitly hidden. Until View() has made the view there is no viewport, and UpdateExtent does
 * nothing.
 */
#include "TScrollBox.h"

#include <QApplication>
#include <QChildEvent>
#include <QScrollArea>

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) {}

TScrollBox::~TScrollBox()
{
    Destroying();
}

QScrollArea* TScrollBox::View()
{
    if (!FView) {
        FView = new QScrollArea;
        FView->setFrameShape(QFrame::NoFrame);
        FView->setBackgroundRole(QPalette::Window);
        FView->setWidget(this);
        // The viewport is filtered so that when the view is resized the plane grows again to at
        // least the part in sight.
        FView->viewport()->installEventFilter(this);
        RequestExtent();
    }
    return FView;
}

int TScrollBox::ClientWidth() const
{
    return FView ? FView->viewport()->width() : TWinControl::ClientWidth();
}

int TScrollBox::ClientHeight() const
{
    return FView ? FView->viewport()->height() : TWinControl::ClientHeight();
}

bool TScrollBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        // Only widget children are tracked; each gets the box as a filter, so that its later moves
        // and resizes reach eventFilter.
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) {
            if (event->type() == QEvent::ChildAdded)
                child->installEventFilter(this);
            else
                child->removeEventFilter(this);
            RequestExtent();
        }
        break;
    case QEvent::LayoutRequest:
        UpdateExtent();
        return true;
    default:
        break;
    }
    return TWinControl::event(event);
}

bool TScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // A resize of the box itself, which UpdateExtent makes, must not post another request.
        if (watched != this)
            RequestExtent();
        break;
    default:
        break;
    }
    return TWinControl::eventFilter(watched, event);
}

void TScrollBox::RequestExtent()
{
    // Qt folds the requests waiting in the queue into one.
    QApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void TScrollBox::UpdateExtent()
{
    if (!FView)
        return;
    QSize extent = FView->viewport()->size();
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child is left out only when it was hidden on purpose; a child merely not yet shown
        // still counts.
        if (child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->testAttribute(Qt::WA_WState_Hidden))
            continue;
        // For example, with a viewport of 300x200 and a child at (250, 50) of size 100x30, the
        // extent becomes 350x200, so the plane scrolls 50 pixels sideways.
        extent = extent.expandedTo(QSize(child->x() + child->width(), child->y() + child->height()));
    }
    resize(extent);
}
