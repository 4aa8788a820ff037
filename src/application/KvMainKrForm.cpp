// The main window's form: every control with its name, caption, size and place.
#include "KvMainKr.h"

#include "CodePage.h"
#include "DesignFonts.h"
#include "KvPictures.h"
#include "KvResultLine.h"
#include "MsgBtn.h"
#include "TAnimate.h"
#include "THTML.h"
#include "THTTP.h"
#include "TImage.h"
#include "TLineMemo.h"
#include "TListBox.h"
#include "TMenuItem.h"
#include "TStatusBar.h"
#include "TTimer.h"
#include "TToolBar.h"
#include "TToolButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Named sets the object name and returns the same pointer with its own type. Creating, naming and
// assigning a control therefore fit in one expression.
template <typename W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The font uses design size 12 in the named family. The TypeWriter style hint lets Qt fall back to
// a fixed-pitch font when that family is missing. The list page's header widths count on every
// character being as wide as '0'.
QFont FixedPitch(const char* family)
{
    QFont font = DesignFont(12, QString::fromUtf8(family));
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace

// Parts are built top to bottom in the order they stack in the column: toolbars, system panel,
// pages, status bars. The menus come last because they are not in the column.
void TFormMain::BuildForm()
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("ケルヴラ   (Kelvra)   Ver 1.0"));
    setFont(DesignFont(12));
    move(343, 106);
    resize(672, 569);
    setWindowIcon(KvProgramIcon());

    // The image lists must be filled before BuildToolBars, because each toolbar button keeps a
    // pointer to one of these member lists.
    ImageList1 = KvImageList1();
    ImageList2 = KvImageList2();

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The window may be made smaller than its contents, which are then cut off.
    client->setMinimumSize(1, 1);
    setCentralWidget(client);

    BuildToolBars();
    column->addWidget(ToolBar1);
    column->addWidget(ToolBar2);

    // PanelSystem has a fixed height of 38, and Button3 is placed at an absolute position inside
    // it.
    PanelSystem = Named(new QWidget(client), "PanelSystem");
    PanelSystem->setFixedHeight(38);
    Button3 = Named(new QPushButton(QStringLiteral("System(&Y)"), PanelSystem), "Button3");
    Button3->setGeometry(4, 4, 75, 25);
    column->addWidget(PanelSystem);

    BuildPages();
    // Stretch factor 1 gives the page control all the spare height; every other row keeps its own
    // height.
    column->addWidget(PageControl1, 1);

    BuildStatusBarsAndTimers();
    column->addWidget(STB);
    column->addWidget(STA);

    BuildMenus();
}

void TFormMain::BuildToolBars()
{
    // Each button shows picture index picture from the given list and gets a fixed size. A tooltip
    // is set only when the hint is non-empty; BtBack and BtForward pass "" and get none.
    auto button = [](TToolBar* bar, const QList<QIcon>* images, const char* name, const char* caption,
                     const char* hint, int picture, QSize size) {
        auto* b = Named(new TToolButton(images, bar), name);
        b->setText(QString::fromUtf8(caption));
        if (*hint)
            b->setToolTip(QString::fromUtf8(hint));
        b->SetImageIndex(picture);
        b->setFixedSize(size);
        bar->Add(b);
        return b;
    };
    auto separator = [](TToolBar* bar, const char* name, int width) { bar->AddSeparator(QLatin1String(name), width); };

    ToolBar1 = Named(new TToolBar(this), "ToolBar1");
    const QSize size1(52, 35);
    BtDirectory = button(ToolBar1, &ImageList1, "BtDirectory", "ﾃﾞｨﾚｸﾄﾘ", "探索するディレクトリを指定", 0, size1);
    BtSettei = button(ToolBar1, &ImageList1, "BtSettei", "設定", "ユーザーの探索条件を設定", 4, size1);
    ToolButton3 = button(ToolBar1, &ImageList1, "ToolButton3", "検索", "検索を実行", 1, size1);
    // ToolButton3 and ToolButton4 start disabled, although BindHandlers still binds their clicks.
    ToolButton3->setEnabled(false);
    BtSingle = button(ToolBar1, &ImageList1, "BtSingle", "画像", "単一イメージを表示", 2, size1);
    BtMulti = button(ToolBar1, &ImageList1, "BtMulti", "複数", "複数画面としてイメージを表示", 3, size1);
    BtTable = button(ToolBar1, &ImageList1, "BtTable", "ﾃｰﾌﾞﾙ", "画像をテーブルで一覧表示", 10, size1);
    ToolButton4 = button(ToolBar1, &ImageList1, "ToolButton4", "Dornel", "Dornel起動", 5, size1);
    ToolButton4->setEnabled(false);
    separator(ToolBar1, "ToolButton10", 1);
    BtStop = button(ToolBar1, &ImageList1, "BtStop", "中止", "探索中止", 8, size1);
    BtBack = button(ToolBar1, &ImageList1, "BtBack", "戻る", "", 6, size1);
    BtForward = button(ToolBar1, &ImageList1, "BtForward", "進む", "", 7, size1);
    BtSelect = button(ToolBar1, &ImageList1, "BtSelect", "収集", "URL下段の画像を収集", 11, size1);
    separator(ToolBar1, "ToolButton8", 3);
    Animate1 = Named(new TAnimate(ToolBar1), "Animate1");
    Animate1->setFixedSize(60, 35);
    Animate1->SetStopFrame(13);
    ToolBar1->Add(Animate1);

    ToolBar2 = Named(new TToolBar(this), "ToolBar2");
    ToolBar2->setFrameShape(QFrame::StyledPanel);
    ToolBar2->setFixedHeight(40);
    const QSize size2(61, 35);
    // With autoRaise off, the two checkable target buttons always draw their frame, so their
    // checked state stays visible.
    ToolBtHard = button(ToolBar2, &ImageList2, "ToolBtHard", "ﾊｰﾄﾞﾃﾞｨｽｸ", "探索の対象はハードディスク", 1, size2);
    ToolBtHard->setCheckable(true);
    ToolBtHard->setAutoRaise(false);
    ToolBtWWW = button(ToolBar2, &ImageList2, "ToolBtWWW", "WWW", "探索の対象はＷＷＷ", 0, size2);
    ToolBtWWW->setCheckable(true);
    ToolBtWWW->setAutoRaise(false);

    Panel1 = Named(new QWidget(ToolBar2), "Panel1");
    Panel1->setFixedSize(399, 35);
    LabelTaishou = Named(new QLabel(Panel1), "LabelTaishou");
    LabelTaishou->setGeometry(4, 10, 50, 16);
    ComboDirectory = Named(new QComboBox(Panel1), "ComboDirectory");
    ComboURL = Named(new QComboBox(Panel1), "ComboURL");
    // Both combo boxes get the same rectangle and overlap inside Panel1. With NoInsert, pressing
    // Enter does not add the typed text to the list.
    for (QComboBox* combo : {ComboDirectory, ComboURL}) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setGeometry(52, 6, 345, 22);
    }
    ToolBar2->Add(Panel1);
    separator(ToolBar2, "ToolButton11", 8);
    BtTansaku = button(ToolBar2, &ImageList2, "BtTansaku", "探索", "探索を開始", 2, size2);
    BtTansaku->setAutoRaise(false);
    BtWeb = button(ToolBar2, &ImageList2, "BtWeb", "Web", "ＷＥＢを表示", 3, size2);
    BtWeb->setAutoRaise(false);
}

void TFormMain::BuildPages()
{
    // The tabs are added in this order: WWW, URL, HTTP, Log, then the file list.
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    BuildWebPages();
    BuildListPage();
}

void TFormMain::BuildWebPages()
{
    // Each tab page is created without a parent; addTab reparents it into PageControl1.
    TabWeb = Named(new QWidget, "TabWeb");
    auto* webColumn = new QVBoxLayout(TabWeb);
    webColumn->setContentsMargins(0, 0, 0, 0);
    HTML1 = Named(new THTML(TabWeb), "HTML1");
    // This policy is what makes HTML1 emit the customContextMenuRequested signal that BindHandlers
    // connects to PopRight.
    HTML1->setContextMenuPolicy(Qt::CustomContextMenu);
    webColumn->addWidget(HTML1);
    PageControl1->addTab(TabWeb, QStringLiteral("ＷＷＷ"));

    TabURL = Named(new QWidget, "TabURL");
    auto* urlColumn = new QVBoxLayout(TabURL);
    urlColumn->setContentsMargins(0, 0, 0, 0);
    urlColumn->setSpacing(0);
    MemoLink = Named(new TLineMemo(TabURL), "MemoLink");
    MemoLink->setFixedHeight(149);
    MemoLink->setFont(FixedPitch("ＭＳ 明朝"));
    ImageLink = Named(new TListBox(TabURL), "ImageLink");
    ImageLink->setFont(FixedPitch("ＭＳ 明朝"));
    ImageLink->SetItemHeight(12);
    // ImageLink is given CodePage::ToText as its decoder.
    ImageLink->SetDecoder(&CodePage::ToText);
    urlColumn->addWidget(MemoLink);
    urlColumn->addWidget(ImageLink, 1);
    PageControl1->addTab(TabURL, QStringLiteral("URL"));

    TabHTTP = Named(new QWidget, "TabHTTP");
    auto* httpRow = new QHBoxLayout(TabHTTP);
    httpRow->setContentsMargins(0, 0, 0, 0);
    auto* controls = new QWidget(TabHTTP);
    controls->setFixedWidth(117);
    auto* controlColumn = new QVBoxLayout(controls);
    controlColumn->setContentsMargins(2, 2, 2, 2);
    controlColumn->setSpacing(2);
    // Index i is slot i, and index 0 is HTTP0. The array holds seven pointers, so the loop's upper
    // bound SlotCount must not exceed 6.
    THTTP** http[] = {&HTTP0, &HTTP1, &HTTP2, &HTTP3, &HTTP4, &HTTP5, &HTTP6};
    for (int i = 0; i <= SlotCount; ++i) {
        *http[i] = new THTTP(controls);
        (*http[i])->setObjectName(QStringLiteral("HTTP%1").arg(i));
        controlColumn->addWidget(*http[i]);
    }
    Button2 = Named(new QPushButton(QStringLiteral("HttpToHtml"), controls), "Button2");
    controlColumn->addWidget(Button2);
    controlColumn->addStretch();
    httpRow->addWidget(controls);

    auto* edits = new QWidget(TabHTTP);
    auto* editColumn = new QVBoxLayout(edits);
    editColumn->setContentsMargins(2, 2, 2, 2);
    editColumn->setSpacing(2);
    QLineEdit** edit[] = {&EditHttpURL, &EditHttp1, &EditHttp2, &EditHttp3, &EditHttp4, &EditHttp5, &EditHttp6};
    for (int i = 0; i <= SlotCount; ++i) {
        *edit[i] = new QLineEdit(edits);
        (*edit[i])->setObjectName(i == 0 ? QStringLiteral("EditHttpURL") : QStringLiteral("EditHttp%1").arg(i));
        editColumn->addWidget(*edit[i]);
    }
    MemoSrc = Named(new QPlainTextEdit(edits), "MemoSrc");
    MemoSrc->setLineWrapMode(QPlainTextEdit::NoWrap);
    editColumn->addWidget(MemoSrc, 1);
    httpRow->addWidget(edits, 1);
    PageControl1->addTab(TabHTTP, QStringLiteral("HTTP"));

    // The Normal End group keeps a fixed width of 377, and the Error group takes any width left
    // over.
    TabLog = Named(new QWidget, "TabLog");
    auto* logRow = new QHBoxLayout(TabLog);
    logRow->setContentsMargins(0, 0, 0, 0);
    GroupNormal = Named(new QGroupBox(QStringLiteral("Normal End"), TabLog), "GroupNormal");
    GroupNormal->setFixedWidth(377);
    MemoLog = Named(new TLineMemo(GroupNormal), "MemoLog");
    (new QVBoxLayout(GroupNormal))->addWidget(MemoLog);
    GroupError = Named(new QGroupBox(QStringLiteral("Error"), TabLog), "GroupError");
    GroupError->setMinimumWidth(283);
    MemoError = Named(new TLineMemo(GroupError), "MemoError");
    (new QVBoxLayout(GroupError))->addWidget(MemoError);
    logRow->addWidget(GroupNormal);
    logRow->addWidget(GroupError, 1);
    PageControl1->addTab(TabLog, QStringLiteral("Log"));
}

void TFormMain::BuildListPage()
{
    TabList = Named(new QWidget, "TabList");
    auto* outer = new QVBoxLayout(TabList);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->setSpacing(2);

    auto* left = new QWidget(TabList);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    auto* header = Named(new QWidget(left), "PanelHeader");
    header->setFixedHeight(28);
    ListImage = Named(new TListBox(left), "ListImage");
    ListImage->setFont(FixedPitch("ＭＳ ゴシック"));
    ListImage->SetItemHeight(12);
    ListImage->setContextMenuPolicy(Qt::CustomContextMenu);

    // The two header labels stand centred over the date and size columns of the lines: the
    // date takes its text's width (at least 8 characters), then a blank and 8 for the size.
    const int charWidth = QFontMetrics(ListImage->font()).horizontalAdvance(u'0');
    // The sample date sets the label width. If it renders as 10 characters, the label gets 10
    // character widths; a shorter text still gets 8.
    const int dateChars = int(std::max<qsizetype>(8, ResultLineDate(QDate(2000, 12, 28)).size()));
    // Frame width, plus the focus frame margin, plus 1 pixel puts the header text where the list
    // draws its line text.
    const int textLeft = ListImage->frameWidth() + ListImage->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(textLeft, 2, 2, 2);
    headerRow->setSpacing(0);
    LabelDate = Named(new QLabel(QStringLiteral("作成日"), header), "LabelDate");
    LabelSize = Named(new QLabel(QStringLiteral("サイズ"), header), "LabelSize");
    LabelDate->setMinimumWidth(dateChars * charWidth);
    LabelSize->setMinimumWidth(8 * charWidth);
    for (QLabel* label : {LabelDate, LabelSize})
        label->setAlignment(Qt::AlignCenter);
    headerRow->addWidget(LabelDate);
    // One character of space matches the blank between the date and size columns.
    headerRow->addSpacing(charWidth);
    headerRow->addWidget(LabelSize);
    headerRow->addStretch();
    Button1 = Named(new QPushButton(QStringLiteral("全選択(&Z)"), header), "Button1");
    MsgBitBtn1 = Named(new TMsgBitBtn(header), "MsgBitBtn1");
    MsgBitBtn1->setText(QStringLiteral("削除(&D)"));
    MsgBitBtn1->SetDisplayMsg(QStringLiteral("ファイル削除ＯＫ？"));
    ButtonListErase = Named(new QPushButton(QStringLiteral("消去(&R)"), header), "ButtonListErase");
    // The cast gives the initializer list a single element type; TMsgBitBtn is used here as a
    // QPushButton.
    for (QPushButton* b : {Button1, static_cast<QPushButton*>(MsgBitBtn1), ButtonListErase}) {
        b->setFixedSize(75, 24);
        headerRow->addSpacing(2);
        headerRow->addWidget(b);
    }
    leftColumn->addWidget(header);
    leftColumn->addWidget(ListImage, 1);
    listRow->addWidget(left, 1);

    // The preview side: the switches, the panel at (1, 37) with room for the fit box of
    // 288 x 288 (the widest fit of a portrait picture), the size labels under that box.
    auto* right = Named(new QWidget(TabList), "PanelPreview");
    // 1 for the panel's left offset, plus the 288 fit box, plus 3 gives 292. The height is 37 +
    // 288 + 26 = 351, leaving room for the size labels.
    right->setFixedWidth(1 + 288 + 3);
    right->setMinimumHeight(37 + 288 + 26);
    CheckStretch = Named(new QCheckBox(QStringLiteral("伸縮"), right), "CheckStretch");
    CheckStretch->setChecked(true);
    CheckHiritsu = Named(new QCheckBox(QStringLiteral("比率調整"), right), "CheckHiritsu");
    CheckHiritsu->setChecked(true);
    CheckAutoDisp = Named(new QCheckBox(QStringLiteral("自動表示"), right), "CheckAutoDisp");
    CheckStretch->setGeometry(4, 8, 60, 20);
    CheckHiritsu->setGeometry(68, 8, 90, 20);
    CheckAutoDisp->setGeometry(162, 8, 90, 20);

    PanelImage = Named(new QWidget(right), "PanelImage");
    // The caption label fills the whole panel, and the image sits on top of it, inset by one
    // pixel.
    PanelImage->setGeometry(1, 37, 273, 232);
    PanelImage->setAutoFillBackground(true);
    LabelImageCaption = Named(new QLabel(QStringLiteral("（画像）"), PanelImage), "LabelImageCaption");
    LabelImageCaption->setGeometry(0, 0, 273, 232);
    LabelImageCaption->setAlignment(Qt::AlignCenter);
    Image = Named(new TImage(PanelImage), "Image");
    Image->setGeometry(1, 1, 271, 220);

    // The box ends at 37 + 288 = 325, so the labels start 4 pixels lower, at 329.
    const int labelTop = 37 + 288 + 4;
    LabelWidthCaption = Named(new QLabel(QStringLiteral("Width"), right), "LabelWidthCaption");
    LabelWidth = Named(new QLabel(QStringLiteral("0"), right), "LabelWidth");
    LabelHeightCaption = Named(new QLabel(QStringLiteral("Height"), right), "LabelHeightCaption");
    LabelHeight = Named(new QLabel(QStringLiteral("0"), right), "LabelHeight");
    LabelWidthCaption->setGeometry(4, labelTop, 36, 16);
    LabelWidth->setGeometry(42, labelTop, 56, 16);
    LabelHeightCaption->setGeometry(104, labelTop, 40, 16);
    LabelHeight->setGeometry(146, labelTop, 56, 16);
    for (QLabel* number : {LabelWidth, LabelHeight}) {
        QPalette blue = number->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        number->setPalette(blue);
    }
    listRow->addWidget(right);

    PanelBottom = Named(new QWidget(TabList), "PanelBottom");
    outer->addLayout(listRow, 1);
    outer->addWidget(PanelBottom);
    PageControl1->addTab(TabList, QStringLiteral("ファイルリスト"));
}

void TFormMain::BuildStatusBarsAndTimers()
{
    // STB has six panels and STA has seven; each number is one panel's width.
    STB = Named(new TStatusBar({90, 85, 85, 85, 260, 50}, this), "STB");
    STA = Named(new TStatusBar({90, 90, 90, 90, 90, 90, 90}, this), "STA");

    // The timer and name arrays are parallel, and the loop count of 8 must match the length of
    // both.
    TTimer** timers[] = {&TimerTansaku, &TimerF1, &TimerF2, &TimerF3, &TimerF4, &TimerF5, &TimerF6, &TimerGazou};
    const char* names[] = {"TimerTansaku", "TimerF1", "TimerF2", "TimerF3", "TimerF4", "TimerF5", "TimerF6",
                           "TimerGazou"};
    for (int i = 0; i < 8; ++i)
        *timers[i] = Named(new TTimer(this), names[i]);
    FSourceFill = new QTimer(this);
}

void TFormMain::BuildMenus()
{
    // A null parent puts the menu on the menu bar. Its action is named after the menu with "Item"
    // appended, for example Close1Item.
    auto menu = [this](QMenu* parent, const char* name, const char* caption) {
        QMenu* m = parent ? parent->addMenu(QString::fromUtf8(caption)) : menuBar()->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Item"));
        return m;
    };
    auto item = [this](QMenu* parent, const char* name, const char* caption) {
        auto* action = new TMenuItem(QLatin1String(name), QString::fromUtf8(caption), this);
        parent->addAction(action);
        return action;
    };

    Close1 = menu(nullptr, "Close1", "ファイル(&F)");
    Exit1 = item(Close1, "Exit1", "終了(&X)");
    T2 = menu(nullptr, "T2", "探索(&T)");
    J1 = item(T2, "J1", "実行(&G)");
    S2 = item(T2, "S2", "中止(&S)");
    WebW1 = item(T2, "WebW1", "Web表示(&W)");
    T4 = item(T2, "T4", "収集(&T)");
    E1 = menu(nullptr, "E1", "消去(&E)");
    M1 = item(E1, "M1", "ファイルリスト消去(&R)");
    MenuAllClear = item(E1, "MenuAllClear", "全消去(&Z)");
    B1 = menu(nullptr, "B1", "ブックマーク(&B)");
    H1 = item(B1, "H1", "ホーム(&H)");
    S4 = item(B1, "S4", "サポート掲示板(&S)");
    S1 = menu(nullptr, "S1", "設定(&S)");
    D1 = item(S1, "D1", "ディレクトリ(&D)");
    T1 = item(S1, "T1", "探索条件(&J)");
    N1 = menu(S1, "N1", "探索対象(&T)");
    MenuHard = item(N1, "MenuHard", "ハードディスク(&H)");
    // The hard-disk entry starts checked and the WWW entry unchecked.
    MenuHard->SetChecked(true);
    MenuWWW = item(N1, "MenuWWW", "ＷＷＷ(&W)");
    MenuWWW->SetChecked(false);
    B2 = item(S1, "B2", "テーブル表示(&B)");
    Show1 = menu(nullptr, "Show1", "表示(&L)");
    S3 = item(Show1, "S3", "単独画像(&S)");
    M2 = item(Show1, "M2", "複数画像(&M)");
    T3 = item(Show1, "T3", "テーブル表示(&T)");
    Help1 = menu(nullptr, "Help1", "ヘルプ(&H)");
    Contents1 = item(Help1, "Contents1", "目次(&C)");
    K1 = item(Help1, "K1", "ｷｰﾜｰﾄﾞ検索(&K)");
    About1 = item(Help1, "About1", "バージョン情報(&A)");

    // Both popups are parented to the form and only open through the context-menu connections in
    // BindHandlers.
    PopupDelete = Named(new QMenu(this), "PopupDelete");
    Delete1 = item(PopupDelete, "Delete1", "削除");
    PopRight = Named(new QMenu(this), "PopRight");
    N2 = item(PopRight, "N2", "戻る");
}
