/*
 * Builds the multi-image window from its stored description, wires its two menu items and places
 * its picture and title cells from the layout settings, which ArrangeThumbnails reads afresh on
 * each call. The constructor finds ClientArea, ArImage and ArLabel by name before anything touches
 * the cells. Only then does it run FormCreate, which restores the placement saved under the
 * "fmMulti" prefix and empties every title. Closing runs FormClose, which writes the placement
 * back under the same prefix, and then accepts the close.
 */
#include "KvMulti.h"

#include "DesignFonts.h"
#include "DialogService.h"
#include "ExtArr.h"
#include "Guard.h"
#include "IntConv.h"
#include "KvCommon.h"
#include "KvMultiLayout.h"
#include "KvPlacement.h"
#include "KvSetMul.h"
#include "StdArr.h"
#include "TMenuItem.h"
#include "TScrollBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

TFormMulti* FormMulti = nullptr;

TFormMulti::TFormMulti(TComponent* owner) : TForm(owner)
{
    setFont(DesignFont(12));
    ReadFormResource(QStringLiteral("KvMulti"));
    ClientArea = ComponentNamed<TScrollBox>(this, QStringLiteral("ClientArea"));
    ArImage = ComponentNamed<TArImage>(this, QStringLiteral("ArImage"));
    ArLabel = ComponentNamed<TArLabel>(this, QStringLiteral("ArLabel"));
    // Each picture decodes only its shown part, so the size that ArrangeThumbnails gives a cell
    // decides how much is decoded.
    for (int i = 0; i < MultiCellCount; ++i)
        ArImage->ImageAt(i)->SetShownPartOnly(true);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    S1 = new TMenuItem(QStringLiteral("S1"), QStringLiteral("設定(&S)"), this);
    C1 = new TMenuItem(QStringLiteral("C1"), QStringLiteral("閉じる(&C)"), this);
    MainMenu1->addAction(S1);
    MainMenu1->addAction(C1);
    S1->OnClick = [this](QObject* sender) { S1Click(sender); };
    C1->OnClick = [this](QObject* sender) { C1Click(sender); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ClientArea->View());

    // FormCreate runs last, so that ReadPlacement acts on the finished window with its menu and
    // layout in place.
    Guarded([this] { FormCreate(this); });
}

void TFormMulti::ArrangeThumbnails()
{
    const TFormSetteiMulti& settings = *FormSetteiMulti;
    const int size = settings.ScrollSize->value();
    // The cell width is the picture size plus the ScrollHiritsu value, which may be negative: a
    // size of 100 with -20 gives 80.
    const int width = size + settings.ScrollHiritsu->value();
    const int rows = StrToInt(settings.EditGyou->text());
    const int cols = StrToInt(settings.EditRetsu->text());
    // The grid is checked before any cell is touched, so a refused grid leaves every cell where it
    // was. Rows serve only this check; the arrangement itself is driven by the columns.
    if (!MultiGridFits(rows, cols)) {
        Dialogs().ShowMessage(QStringLiteral("イメージの最大表示個数は ６０ です"));
        return;
    }
    const bool titles = settings.CheckTitle->isChecked();
    // Without titles, a title height of 0 is passed, so the rows of pictures close up.
    const TCellPlaces places = ArrangeMultiCells(size, width, titles ? settings.ScrollTitle->value() : 0, cols);
    for (int i = 0; i < MultiCellCount; ++i) {
        const TCellPlace& place = places[i];
        // A width below 0 makes a cell of no width; the columns still step by it.
        ArImage->ImageAt(i)->setGeometry(place.Left, place.PictureTop, std::max(width, 0), size);
        TLabel* title = ArLabel->LabelAt(i);
        title->move(place.Left, place.TitleTop);
        title->SetVisible(titles);
    }
}

void TFormMulti::ClearTitles()
{
    for (int i = 0; i < MultiCellCount; ++i)
        ArLabel->LabelAt(i)->SetCaption(QString());
}

void TFormMulti::FormCreate(QObject*)
{
    OpenSettingsStore();
    ReadPlacement(*this, QStringLiteral("fmMulti"));
    FreeSettingsStore();
    ClearTitles();
}

void TFormMulti::FormClose(QObject*)
{
    OpenSettingsStore();
    WritePlacement(*this, QStringLiteral("fmMulti"));
    FreeSettingsStore();
}

void TFormMulti::S1Click(QObject*)
{
    FormSetteiMulti->show();
    FormSetteiMulti->raise();
}

void TFormMulti::C1Click(QObject*)
{
    close();
}

void TFormMulti::closeEvent(QCloseEvent* event)
{
    // FormClose runs before the close is accepted, so the placement is written while the window is
    // still shown.
    Guarded([this] { FormClose(this); });
    event->accept();
}
