#pragma once
// The layout settings of the multi-image window, a small modeless window: the cell height,
// the width offset and the title band on scroll bars, rows and columns as texts, titles on or
// off. Its controls hold these values for the whole run and nothing keeps a copy: the layout
// (TFormMulti::ArrangeThumbnails) reads them when it runs. It loads its placement and values
// from the settings store when it is created and stores them each time it closes; closing only
// hides it.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class TMsgBitBtn;

class TFormSetteiMulti : public QWidget {
    Q_OBJECT
public:
    // Builds the window and loads it (FormCreate).
    explicit TFormSetteiMulti(QWidget* parent = nullptr);

    QWidget* Panel1;
    QScrollBar* ScrollSize;
    QLabel* LabelSize;
    QLineEdit* EditGyou;
    QLineEdit* EditRetsu;
    QScrollBar* ScrollHiritsu;
    QLabel* LabelHiritsu;
    QCheckBox* CheckTitle;
    QScrollBar* ScrollTitle;
    QLabel* LabelTitle;
    QWidget* Panel3;
    TMsgBitBtn* BitBtnShuuryou;
    QPushButton* Button1;

    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    // The three labels show the positions of their scroll bars.
    void ShowScrollValues();
    void ScrollSizeChange(QObject* Sender);
    void ScrollTitleChange(QObject* Sender);
    void ScrollHiritsuChange(QObject* Sender);
    // "再表示(&R)": the multi-image window lays its cells out anew, shown or not.
    void Button1Click(QObject* Sender);
    void BitBtnShuuryouClick(QObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildForm();
    void BindHandlers();
};

extern TFormSetteiMulti* FormSetteiMulti;
