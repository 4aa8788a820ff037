#pragma once
// The multi-image window: up to 60 result pictures in a grid, each with its file name as a
// title below it. The window is read from its description (KvMulti.kfm): the picture array
// ArImage and the title array ArLabel of 60 elements each on the scrolling client area
// ClientArea. The main window fills the cells (TFormMain::BtTableClick) and asks for the
// layout, which reads the layout settings (FormSetteiMulti) at the moment it runs. Each cell
// decodes only what it shows: a stretched picture at the cell's size, an unstretched one only
// its part inside the cell, decoded again when a layout changes the cell. It keeps its
// placement in the settings store; closing only hides it.
#include "TForm.h"

class QMenuBar;
class TArImage;
class TArLabel;
class TMenuItem;
class TScrollBox;

class TFormMulti : public TForm {
    Q_OBJECT
public:
    // Reads the description, then loads the placement and empties the titles (FormCreate).
    Q_INVOKABLE explicit TFormMulti(TComponent* owner = nullptr);

    QMenuBar* MainMenu1;
    TMenuItem* S1;
    TMenuItem* C1;
    TScrollBox* ClientArea;
    TArImage* ArImage;
    TArLabel* ArLabel;

    // Places and sizes the 60 cells from the layout settings as they are now. Rows and columns
    // that do not convert raise EConvertError, more than 60 cells give the message
    // "イメージの最大表示個数は ６０ です"; in both cases no cell changes.
    void ArrangeThumbnails();
    void ClearTitles();

    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    void S1Click(QObject* Sender);
    void C1Click(QObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TFormMulti* FormMulti;
