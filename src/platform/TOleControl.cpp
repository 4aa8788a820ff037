/*
 * Finds the module for the class name, asks it to create the control with this widget passed in,
 * and fills the widget with the control's window through a layout with no margins. The control's
 * display name follows objectName through the objectNameChanged connection. FControl is deleted in
 * the destructor. Interface forwards to QueryInterface and turns a null result into EOleError.
 */
#include "TOleControl.h"

#include "ControlModule.h"
#include "Exceptions.h"

#include <QVBoxLayout>

TOleControl::TOleControl(const char* className, const char* moduleFileName, QWidget* parent)
    : QWidget(parent)
    , FClassName(QString::fromLatin1(className))
{
    const TControlModule& module = FindControlModule(FClassName, QString::fromLatin1(moduleFileName));
    FControl = module.Create(className, this);
    if (!FControl)
        throw EOleError(QStringLiteral("コントロール %1 を作成できません").arg(FClassName));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FControl->Window());
    setFocusProxy(FControl->Window());
    FControl->SetDisplayName(objectName());
    connect(this, &QObject::objectNameChanged, this, [this](const QString& name) { FControl->SetDisplayName(name); });
}

TOleControl::~TOleControl()
{
    delete FControl;
}

void* TOleControl::Interface(const char* interfaceName) const
{
    void* found = FControl->QueryInterface(interfaceName);
    if (!found)
        throw EOleError(QStringLiteral("コントロール %1 にインターフェイス %2 がありません")
                            .arg(FClassName, QString::fromLatin1(interfaceName)));
    return found;
}
