#pragma once
// Controls: widgets that are components, with their events as signals named after the event.
//
// TControl raises, for the mouse on it: OnMouseDown, OnMouseMove, OnMouseUp (position in the
// control), OnClick (left button pressed and released over the control; not after a double
// click's second press), OnDblClick (then OnMouseDown with ssDouble). For drags between
// controls: OnStartDrag on the source when a drag begins, OnDragOver on the control under the
// cursor (its handler sets Accept), OnDragDrop on the control that accepts the drop, OnEndDrag on
// the source (with the target, or none and 0, 0 when the drag ends elsewhere or with Escape).
// With DragMode dmAutomatic a left press starts the drag at once (no OnMouseDown, no OnClick).
// Handlers get the control as Sender. Every event keeps one handler (EventBinding.h).
//
// A control made with an owner has no parent until SetParent; a new control has the size 0 x 0
// unless its class gives it one. Left, Top, Width and Height are
// the widget's geometry in its parent; for a window (a form), Left and Top are the position of
// its frame and Width and Height the size inside it.
#include "ControlTypes.h"
#include "TComponent.h"

#include <QWidget>

class TControl : public QWidget, public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_CLASSINFO("Default.Visible", "true")
    Q_CLASSINFO("Default.Enabled", "true")
    Q_CLASSINFO("Default.DragMode", "dmManual")
public:
    enum TDragMode { dmManual, dmAutomatic };
    Q_ENUM(TDragMode)

    // A control shown in parent, with no owner.
    explicit TControl(QWidget* parent = nullptr);
    Q_INVOKABLE explicit TControl(TComponent* owner);
    ~TControl() override;

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int left) { move(left, y()); }
    void SetTop(int top) { move(x(), top); }
    void SetWidth(int width) { resize(width, height()); }
    void SetHeight(int height) { resize(width(), height); }

    // Shows the control in parent at its Left and Top; a control that was not hidden is shown
    // there (when parent is shown).
    void SetParent(QWidget* parent);
    // The control is not hidden: it shows whenever its parent shows.
    virtual bool Visible() const;
    virtual void SetVisible(bool visible);

    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode mode) { FDragMode = mode; }

    // The control's text (a label's caption, a form's title).
    const QString& Text() const { return FText; }
    void SetText(const QString& text);
    // A control whose text still equals its name takes a new name as its text as well (when it
    // shows a caption and is not being read).
    void SetName(const QString& name) override;

    // The events' own raisers, as the mouse and the drags call them.
    void Click();
    void DblClick();
    // Accept starts true when a handler is bound (false when none) and is what the handler left.
    bool DragOver(QObject* source, int x, int y, TDragState state);
    void DragDrop(QObject* source, int x, int y);
    void DoStartDrag(TDragObject*& dragObject);
    void DoEndDrag(QObject* target, int x, int y);

    // Starts a drag with this control as its source: it follows the mouse until a button is
    // released (a drop) or Escape is pressed. Nothing happens while another drag runs.
    void BeginDrag();
    // Ends this control's drag: with drop, over the control under the cursor if it accepts.
    void EndDrag(bool drop);
    bool Dragging() const;

signals:
    void OnClick(QObject* Sender);
    void OnDblClick(QObject* Sender);
    void OnDragDrop(QObject* Sender, QObject* Source, int X, int Y);
    void OnDragOver(QObject* Sender, QObject* Source, int X, int Y, TDragState State, bool& Accept);
    void OnEndDrag(QObject* Sender, QObject* Target, int X, int Y);
    void OnMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void OnMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void OnMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void OnStartDrag(QObject* Sender, TDragObject*& DragObject);

protected:
    // True for controls that show their text as a caption.
    virtual bool ShowsCaption() const { return false; }
    virtual void TextChanged() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The button of a press; false for another button, and when the press started an
    // automatic drag.
    bool Pressed(const QMouseEvent* event, TMouseButton& button);
    // The drag that follows the mouse (TControlDrag.cpp).
    void DragMoveTo(const QPoint& globalPos);
    void ForgetDrag();

    QString FText;
    TDragMode FDragMode = dmManual;
    bool FClicked = false;
};

// A control that holds other controls.
class TWinControl : public TControl {
    Q_OBJECT
public:
    explicit TWinControl(QWidget* parent = nullptr);
    Q_INVOKABLE explicit TWinControl(TComponent* owner);

    // The size of the area the held controls are placed in.
    virtual int ClientWidth() const;
    virtual int ClientHeight() const;
};
