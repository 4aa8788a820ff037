/*
 * Builds the directory chooser at its designed geometry and routes both buttons through Guarded to
 * handlers that end the modal loop. ShowModal returns exec()'s result, which is the mrOk or
 * mrCancel code passed to done().
 */
#include "StDirect.h"

#include "DesignFonts.h"
#include "DialogService.h"
#include "Guard.h"
#include "TDirectoryListBox.h"

#include <QPushButton>

// Starts null, so it must be created before anything calls ShowModal or reads DirBox through it.
TFormDirectory* FormDirectory = nullptr;

TFormDirectory::TFormDirectory(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDirectory"));
    setWindowTitle(QStringLiteral("ディレクトリ選択"));
    setFont(DesignFont(12));
    move(5, 16);
    setFixedSize(266, 193);

    DirBox = new TDirectoryListBox(this);
    DirBox->setObjectName(QStringLiteral("DirBox"));
    DirBox->setGeometry(4, 8, 253, 145);
    DirBox->SetItemHeight(16);

    Button1 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(44, 164, 75, 25);
    Button2 = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(148, 164, 75, 25);
    // Enter opens the directory of the list; it presses no button.
    for (QPushButton* button : {Button1, Button2}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(Button1); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(Button2); }); });
}

int TFormDirectory::ShowModal()
{
    return exec();
}

void TFormDirectory::Button1Click(QObject*)
{
    done(mrCancel);
}

void TFormDirectory::Button2Click(QObject*)
{
    done(mrOk);
}

// Escape and the close box come here. Routing them to done(mrCancel) gives the same code as the
// cancel button, not QDialog's Rejected (0).
void TFormDirectory::reject()
{
    done(mrCancel);
}

// Runs on every showing, not only the first, so the list stays current between uses.
void TFormDirectory::showEvent(QShowEvent* event)
{
    // A directory made since the last showing is in the list.
    DirBox->Refresh();
    QDialog::showEvent(event);
}
