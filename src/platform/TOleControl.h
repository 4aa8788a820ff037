#pragma once
// The container of a control that lives in a module: it opens the module that holds the control's
// class (ControlModule.h), makes the control and hosts its window, filling the container. The
// control shows the container's name; a context menu asked for inside it is the container's.
// A control that cannot be made raises EOleError from the constructor, naming the control.
#include <QWidget>

class INMOleControl;

class TOleControl : public QWidget {
    Q_OBJECT
public:
    ~TOleControl() override;

protected:
    TOleControl(const char* className, const char* moduleFileName, QWidget* parent);

    // The control as the interface of that name; EOleError when it has none.
    void* Interface(const char* interfaceName) const;

private:
    QString FClassName;
    INMOleControl* FControl;
};
