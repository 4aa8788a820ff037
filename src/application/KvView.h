#pragma once
// A view window ("View Form"): one picture at its own size, with the stretch switch "伸縮" and
// the close button "閉じる(&C)" in the tail panel at the bottom. The picture's panel scrolls
// when the window is smaller than the scroll ranges the program sets (the picture's size).
// Every view window reads "fmView.Left/Top" at its creation (and "fmView.Width/Height" while
// ViewPreferredWidth is 0, else it takes the preferred size) and writes all four at each close,
// which only hides it. The first showing of a view window is placed by the window system; from
// then on it keeps its position on screen, and sizes the program sets apply where it is.
#include <QWidget>

class QCheckBox;
class QFrame;
class QPushButton;
class QScrollArea;
class TImage;

class TFormView : public QWidget {
    Q_OBJECT
public:
    // Builds the window and loads its placement (FormCreate); hidden.
    explicit TFormView(QWidget* parent = nullptr);

    QWidget* Panel1;
    TImage* Image1;
    QFrame* PanelTail;
    QCheckBox* CheckStretch;
    QPushButton* BitBtn1;

    // The area the panel scrolls over: scroll bars appear where the part of the window above
    // the tail is smaller.
    void SetScrollRanges(int horizontal, int vertical);
    QSize ScrollRanges() const;

    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    void CheckStretchClick(QObject* Sender);
    void BitBtn1Click(QObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildForm();

    QScrollArea* FScroller;
    // The window system has placed the window's first showing, and the program places it since.
    bool FPlaced = false;
};

extern TFormView* FormView;

// A new view window for one showing of the multiple view; it lives until FreeViewWindows.
TFormView* CreateViewWindow();
// Destroys the windows CreateViewWindow made (at the program's end).
void FreeViewWindows();
