/*
 * Makes a form a top-level window, ties Visible to whether the window is shown, keeps the window
 * title equal to the text, and reads the form's description from a Qt resource.
 */
#include "TForm.h"

#include "FormReader.h"

TForm::TForm(TComponent* owner) : TWinControl(owner)
{
    setWindowFlag(Qt::Window);
    resize(640, 480);
}

TForm::~TForm()
{
    Destroying();
}

bool TForm::Visible() const
{
    return isVisible();
}

void TForm::SetVisible(bool visible)
{
    setVisible(visible);
}

void TForm::ReadFormResource(const QString& unit)
{
    ReadComponentResource(this, QStringLiteral(":/forms/%1.kfm").arg(unit));
}

void TForm::TextChanged()
{
    setWindowTitle(Text());
}
