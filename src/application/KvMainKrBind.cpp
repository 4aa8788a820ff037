// The one place where the main window's controls are bound to their handlers. Every handler
// runs inside the exception guard.
#include "KvMainKr.h"

#include "Guard.h"
#include "MsgBtn.h"
#include "THTML.h"
#include "THTTP.h"
#include "TKeyDown.h"
#include "TListBox.h"
#include "TMenuItem.h"
#include "TTimer.h"
#include "TToolButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

using Handler = void (TFormMain::*)(QObject*);

// The button overload connects the button's clicked signal with the form as the context object, so
// the connection ends when the form is destroyed. The handler runs inside Guarded and always
// receives the button itself as its sender. Which overload a control gets depends on its static
// pointer type.
void OnClick(TFormMain* form, QAbstractButton* button, Handler handler)
{
    QObject::connect(button, &QAbstractButton::clicked, form,
                     [form, button, handler] { Guarded([=] { (form->*handler)(button); }); });
}

// The menu item overload assigns the item's OnClick callback directly, replacing any callback set
// before. The sender passed to the handler is whatever TMenuItem hands to its callback.
void OnClick(TFormMain* form, TMenuItem* item, Handler handler)
{
    item->OnClick = [form, handler](QObject* sender) { (form->*handler)(sender); };
}

} // namespace

// Every control named here is dereferenced or connected, so all of them must already exist, as
// BuildForm creates them. Calling this twice would add a second clicked connection to each button,
// while callbacks would simply be reassigned.
void TFormMain::BindHandlers()
{
    OnClick(this, ToolButton3, &TFormMain::ToolButton3Click);
    OnClick(this, ToolButton4, &TFormMain::ToolButton4Click);
    OnClick(this, ToolBtHard, &TFormMain::ToolBtHardClick);
    OnClick(this, ToolBtWWW, &TFormMain::ToolBtWWWClick);
    OnClick(this, Button3, &TFormMain::Button3Click);

    OnClick(this, Exit1, &TFormMain::Exit1Click);
    OnClick(this, M1, &TFormMain::M1Click);
    OnClick(this, MenuAllClear, &TFormMain::MenuAllClearClick);
    OnClick(this, MenuHard, &TFormMain::MenuHardClick);
    OnClick(this, MenuWWW, &TFormMain::MenuWWWClick);
    OnClick(this, Contents1, &TFormMain::Contents1Click);
    OnClick(this, K1, &TFormMain::K1Click);

    // Settings dialog, chooser and about box
    OnClick(this, BtSettei, &TFormMain::BtSetteiClick);
    OnClick(this, T1, &TFormMain::T1Click);
    OnClick(this, B2, &TFormMain::B2Click);
    OnClick(this, About1, &TFormMain::About1Click);

    // Search control and hard-disk search
    OnClick(this, BtTansaku, &TFormMain::BtTansakuClick);
    OnClick(this, BtSelect, &TFormMain::BtSelectClick);
    OnClick(this, BtStop, &TFormMain::BtStopClick);
    OnClick(this, BtDirectory, &TFormMain::BtDirectoryClick);
    OnClick(this, J1, &TFormMain::J1Click);
    OnClick(this, S2, &TFormMain::S2Click);
    OnClick(this, T4, &TFormMain::T4Click);
    OnClick(this, D1, &TFormMain::D1Click);
    TimerTansaku->OnTimer = [this](QObject* sender) { TimerTansakuTimer(sender); };

    // Download slots
    using Tick = void (TFormMain::*)(QObject*);
    using Output = void (TFormMain::*)(QObject*, TDocOutput*);
    // The two arrays are indexed by slot number minus one, so slot 3 gets TimerF3Timer and
    // HTTP3DocOutput. With six entries each, SlotCount must not exceed 6.
    const Tick ticks[] = {&TFormMain::TimerF1Timer, &TFormMain::TimerF2Timer, &TFormMain::TimerF3Timer,
                          &TFormMain::TimerF4Timer, &TFormMain::TimerF5Timer, &TFormMain::TimerF6Timer};
    const Output outputs[] = {&TFormMain::HTTP1DocOutput, &TFormMain::HTTP2DocOutput, &TFormMain::HTTP3DocOutput,
                              &TFormMain::HTTP4DocOutput, &TFormMain::HTTP5DocOutput, &TFormMain::HTTP6DocOutput};
    // The loop starts at 1 because slot 0, HTTP0, is the single-document channel and is bound on
    // its own further down.
    for (int s = 1; s <= SlotCount; ++s) {
        // The init-capture copies this slot's member pointer into the lambda, so each timer keeps
        // its own handler after the loop moves on.
        SlotTimer(s)->OnTimer = [this, tick = ticks[s - 1]](QObject* sender) { (this->*tick)(sender); };
        SlotHttp(s)->OnDocOutput = [this, output = outputs[s - 1]](QObject* sender, TDocOutput* docOutput) {
            (this->*output)(sender, docOutput);
        };
    }

    // Multi-image window
    OnClick(this, BtTable, &TFormMain::BtTableClick);
    OnClick(this, T3, &TFormMain::T3Click);

    // Web view and single-document channel
    OnClick(this, BtWeb, &TFormMain::BtWebClick);
    OnClick(this, WebW1, &TFormMain::WebW1Click);
    OnClick(this, BtBack, &TFormMain::BtBackClick);
    OnClick(this, BtForward, &TFormMain::BtForwardClick);
    OnClick(this, N2, &TFormMain::N2Click);
    OnClick(this, H1, &TFormMain::H1Click);
    OnClick(this, S4, &TFormMain::S4Click);
    SetOnKeyDown(ComboURL, [this](QObject* sender, quint16 key, TShiftState shift) {
        ComboURLKeyDown(sender, key, shift);
    });
    HTML1->OnBeginRetrieval = [this](QObject* sender) { HTML1BeginRetrieval(sender); };
    HTML1->OnEndRetrieval = [this](QObject* sender) { HTML1EndRetrieval(sender); };
    // The flag is passed by reference, so HTML1DoRequestDoc can change it and THTML reads the new
    // value afterwards.
    HTML1->OnDoRequestDoc = [this](QObject* sender, const QString& url, bool& enableDefault) {
        HTML1DoRequestDoc(sender, url, enableDefault);
    };
    // This signal only fires because BuildWebPages sets HTML1 to Qt::CustomContextMenu. The
    // position is local to the widget, so it is mapped to screen coordinates before the popup
    // opens.
    connect(HTML1, &QWidget::customContextMenuRequested, PopRight,
            [this](const QPoint& pos) { PopRight->popup(HTML1->mapToGlobal(pos)); });
    HTTP0->OnDocOutput = [this](QObject* sender, TDocOutput* output) { HTTP0DocOutput(sender, output); };
    // FSourceFill is created in BuildStatusBarsAndTimers. Each timeout runs FillPageSourceSlice
    // once, inside the guard.
    connect(FSourceFill, &QTimer::timeout, this, [this] { Guarded([this] { FillPageSourceSlice(); }); });

    // Result list and preview
    ListImage->OnClick = [this](QObject* sender) { ListImageClick(sender); };
    // For a scroll-area list, Qt reports the position in viewport coordinates, so it is mapped
    // through the viewport rather than the list itself.
    connect(ListImage, &QWidget::customContextMenuRequested, PopupDelete,
            [this](const QPoint& pos) { PopupDelete->popup(ListImage->viewport()->mapToGlobal(pos)); });
    OnClick(this, Delete1, &TFormMain::Delete1Click);
    OnClick(this, Button1, &TFormMain::Button1Click);
    OnClick(this, ButtonListErase, &TFormMain::ButtonListEraseClick);
    // The delete button is wired through its OnOkClick callback, not the clicked overload.
    MsgBitBtn1->OnOkClick = [this](QObject* sender) { MsgBitBtn1OkClick(sender); };
    // Both check boxes take the button overload. QAbstractButton::clicked fires on user clicks,
    // not on setChecked called from code.
    OnClick(this, CheckStretch, &TFormMain::CheckStretchClick);
    OnClick(this, CheckHiritsu, &TFormMain::CheckHiritsuClick);

    // View windows
    OnClick(this, BtSingle, &TFormMain::BtSingleClick);
    OnClick(this, BtMulti, &TFormMain::BtMultiClick);
    OnClick(this, S3, &TFormMain::S3Click);
    OnClick(this, M2, &TFormMain::M2Click);
    ListImage->OnDblClick = [this](QObject* sender) { ListImageDblClick(sender); };
    ImageLink->OnDblClick = [this](QObject* sender) { ImageLinkDblClick(sender); };
    TimerGazou->OnTimer = [this](QObject* sender) { TimerGazouTimer(sender); };
}
