#pragma once
// The main window: the hub of the program. It holds the search target with the URL and
// directory boxes, the tool bars, the pages (Web view, link and image tables, the diagnostic
// pages, the result list with its preview), the status bars, the seven HTTP controls, the
// HTML viewer, the timers, the menus and every field of a search's state. The class is one,
// its definition is spread over the KvMainKr*.cpp files by concern.
#include "Events.h"
#include "KvResultLine.h"
#include "KvSlot.h"
#include "KvUrl.h"
#include "KvUrlIndex.h"

#include <QDate>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <QTime>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class TAnimate;
class TDocOutput;
class TFormView;
class THTML;
class THTTP;
class TImage;
class TLineMemo;
class TListBox;
class TMenuItem;
class TMsgBitBtn;
class TPicture;
class TStatusBar;
class TTimer;
class TToolBar;
class TToolButton;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Slots 1 to 6 and the single-document channel 0.
    static constexpr int SlotCount = 6;

    // --- Tool bars --------------------------------------------------------------------------
    TToolBar* ToolBar1;
    TToolButton* BtDirectory;
    TToolButton* BtSettei;
    TToolButton* ToolButton3;
    TToolButton* BtSingle;
    TToolButton* BtMulti;
    TToolButton* BtTable;
    TToolButton* ToolButton4;
    TToolButton* BtStop;
    TToolButton* BtBack;
    TToolButton* BtForward;
    TToolButton* BtSelect;
    TAnimate* Animate1;

    TToolBar* ToolBar2;
    TToolButton* ToolBtHard;
    TToolButton* ToolBtWWW;
    QWidget* Panel1;
    QLabel* LabelTaishou;
    QComboBox* ComboDirectory;
    QComboBox* ComboURL;
    TToolButton* BtTansaku;
    TToolButton* BtWeb;

    QWidget* PanelSystem;
    QPushButton* Button3;

    // --- Pages ------------------------------------------------------------------------------
    QTabWidget* PageControl1;
    QWidget* TabWeb;
    THTML* HTML1;
    QWidget* TabURL;
    TLineMemo* MemoLink;
    TListBox* ImageLink;
    QWidget* TabHTTP;
    THTTP* HTTP0;
    THTTP* HTTP1;
    THTTP* HTTP2;
    THTTP* HTTP3;
    THTTP* HTTP4;
    THTTP* HTTP5;
    THTTP* HTTP6;
    QPushButton* Button2;
    QLineEdit* EditHttpURL;
    QLineEdit* EditHttp1;
    QLineEdit* EditHttp2;
    QLineEdit* EditHttp3;
    QLineEdit* EditHttp4;
    QLineEdit* EditHttp5;
    QLineEdit* EditHttp6;
    QPlainTextEdit* MemoSrc;
    QWidget* TabLog;
    QGroupBox* GroupNormal;
    TLineMemo* MemoLog;
    QGroupBox* GroupError;
    TLineMemo* MemoError;
    QWidget* TabList;
    QLabel* LabelDate;
    QLabel* LabelSize;
    QPushButton* Button1;
    TMsgBitBtn* MsgBitBtn1;
    QPushButton* ButtonListErase;
    TListBox* ListImage;
    QCheckBox* CheckStretch;
    QCheckBox* CheckHiritsu;
    QCheckBox* CheckAutoDisp;
    QWidget* PanelImage;
    QLabel* LabelImageCaption;
    TImage* Image;
    QLabel* LabelWidthCaption;
    QLabel* LabelWidth;
    QLabel* LabelHeightCaption;
    QLabel* LabelHeight;
    QWidget* PanelBottom;

    // --- Status bars and timers ---------------------------------------------------------------
    TStatusBar* STB;
    TStatusBar* STA;
    TTimer* TimerTansaku;
    TTimer* TimerF1;
    TTimer* TimerF2;
    TTimer* TimerF3;
    TTimer* TimerF4;
    TTimer* TimerF5;
    TTimer* TimerF6;
    TTimer* TimerGazou;

    // --- Menus --------------------------------------------------------------------------------
    QMenu* Close1;
    TMenuItem* Exit1;
    QMenu* T2;
    TMenuItem* J1;
    TMenuItem* S2;
    TMenuItem* WebW1;
    TMenuItem* T4;
    QMenu* E1;
    TMenuItem* M1;
    TMenuItem* MenuAllClear;
    QMenu* B1;
    TMenuItem* H1;
    TMenuItem* S4;
    QMenu* S1;
    TMenuItem* D1;
    TMenuItem* T1;
    QMenu* N1;
    TMenuItem* MenuHard;
    TMenuItem* MenuWWW;
    TMenuItem* B2;
    QMenu* Show1;
    TMenuItem* S3;
    TMenuItem* M2;
    TMenuItem* T3;
    QMenu* Help1;
    TMenuItem* Contents1;
    TMenuItem* K1;
    TMenuItem* About1;
    QMenu* PopupDelete;
    TMenuItem* Delete1;
    QMenu* PopRight;
    TMenuItem* N2;

    // The picture lists of the two tool bars.
    QList<QIcon> ImageList1;
    QList<QIcon> ImageList2;

    // --- State of a search, shared by all concerns ----------------------------------------------
    QTime FStartTime{0, 0};
    int FLinkCursor = 0;
    int FImageCursor = 0;
    int FSavedImages = 0;
    int FListedCount = 0;
    int FFoundCount = 0;
    QByteArray FStartHost;
    QByteArray FPageSource;
    // The bytes of body the channel's transfer has brought so far: an image's bytes go only to
    // its file, so an end with data is told by this count.
    qint64 FPageBytes = 0;
    QString FRootDir;
    QString FExtJpg;
    QString FExtGif;
    QString FExtBmp;
    std::array<QByteArray, 4> FStatusWords;
    std::array<int, SlotCount + 1> FSlotItem{};
    std::array<int, SlotCount + 1> FSlotTicks{};
    std::array<int, SlotCount + 1> FSlotState{};
    std::array<QByteArray, SlotCount + 1> FSlotHost;
    std::array<QByteArray, SlotCount + 1> FSlotUrl;
    std::array<QByteArray, SlotCount + 1> FSlotBuffer;
    std::array<QString, SlotCount + 1> FSlotFile;
    std::array<bool, SlotCount + 1> FSlotFree{};
    std::array<bool, SlotCount + 1> FSlotIsImage{};
    // The bytes of body the slot's transfer has brought so far: an image's bytes go only to its
    // file, so its end with data is told by this count (a page's bytes are in FSlotBuffer too).
    std::array<qint64, SlotCount + 1> FSlotBytes{};
    QStringList* FUrlHistory = nullptr;
    int FUrlHistoryPos = 0;
    bool FSingleView = false;
    bool FFollowLinks = false;
    bool FSelectedOnly = false;
    bool FWebTarget = false;
    bool FRecordHistory = false;

    // --- Start-up, target, status, commands ------------------------------------------------------
    void FormCreate(QObject* Sender);
    void InitMainWindow();
    void ApplySearchTarget();
    void ClearStatus();
    void ShowSystemPages();
    void FormClose(QObject* Sender);
    void FormDestroy(QObject* Sender);

    void ToolBtWWWClick(QObject* Sender);
    void ToolBtHardClick(QObject* Sender);
    void MenuHardClick(QObject* Sender);
    void MenuWWWClick(QObject* Sender);
    void BtSetteiClick(QObject* Sender);
    void T1Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Contents1Click(QObject* Sender);
    void K1Click(QObject* Sender);
    void Exit1Click(QObject* Sender);
    void About1Click(QObject* Sender);
    void B2Click(QObject* Sender);
    void ToolButton3Click(QObject* Sender);
    void ToolButton4Click(QObject* Sender);

    // --- Link and image tables, logs (KvMainKrTables.cpp) -------------------------------------------
    // The operations of the tables' update.
    static constexpr int TableAdd = 1;
    static constexpr int TableMark = 2;
    // Operation 1 adds the URL, normalised and trimmed, as a new last line with the word of
    // code unless the table holds it (index is not used); operation 2 writes the word of code
    // into the line at index. False for an empty URL and for a URL already held; true for a new
    // line, for every mark (one of a line that is not there changes nothing) and for any other
    // operation (nothing changes). EListError for a code without a word.
    bool UpdateLinkTable(int index, int operation, const QByteArray& url, int code);
    // As UpdateLinkTable; a marked line loses its selection, every other line keeps its own,
    // and the marked line goes to the normal log. New lines are numbered from 0001.
    bool UpdateImageTable(int index, int operation, const QByteArray& url, int code);
    // Whether the table holds the URL, byte for byte; answered from the table's index.
    bool LinkTableContains(const QByteArray& url) const;
    bool ImageTableContains(const QByteArray& url) const;
    // "%4.4d  %-8s %-s" of number, state word and URL, filled by bytes.
    QByteArray FormatLinkLine(int number, const QByteArray& url, const QByteArray& word) const;
    QByteArray FormatImageLine(int number, const QByteArray& url, const QByteArray& word) const;
    // The state code of the line at index, and its URL into url; -1 for an index that is not in
    // the table or a line without a state word, url then keeps its value. The line read shows
    // in panel 5 of STA.
    int ParseLinkLine(int index, QByteArray& url);
    int ParseImageLine(int index, QByteArray& url);
    // As ParseLinkLine and ParseImageLine without showing the line: a walk over many lines
    // shows only the last one it read (ShowReadLine), the one the panel would keep.
    int ReadLinkLine(int index, QByteArray& url) const;
    int ReadImageLine(int index, QByteArray& url) const;
    void ShowReadLine(const QByteArray& line);
    // Appends the CP932 text as the last line of the normal log / the error log.
    void AddLog(const QByteArray& text);
    void AddErrorLog(const QByteArray& text);
    // Empties the link and the image table with their indexes.
    void ClearTables();
    // The URLs of each table's lines, in step with every add and every emptying.
    KvUrlIndex FLinkIndex;
    KvUrlIndex FImageIndex;
    // While ExtractPageLinks scans a page: its slot and what its links are completed against.
    int FScanSlot = -1;
    PageBase FScanBase;

    // --- Page scan and URL handling (KvMainKrScan.cpp) -------------------------------------------------
    // Scans the page that slot s received (FSlotBuffer[s], empty afterwards) and adds its wanted
    // images to the image table and its page links to the link table.
    void ExtractPageLinks(int s);
    // The same scan in parts: the next part of slot s's page from FSlotScanAt[s] on, ending after
    // the tag that passes maxBytes of the page or hands out maxValues values; true when the page
    // is done (and consumed). An empty page, or a slot without host or URL, is done at once.
    bool ScanPageSlice(int s, qsizetype maxBytes, qsizetype maxValues);
    // Where the scan of each slot's page goes on (0: it has not begun).
    std::array<qsizetype, SlotCount + 1> FSlotScanAt{};
    // Whether the URL names an image of a type switched on in the settings dialog, read now.
    bool IsWantedImage(QByteArrayView url) const;
    // The link made absolute against slot s's host and page URL, normalised.
    QByteArray MakeAbsoluteUrl(int s, QByteArrayView link) const;
    QByteArray NormalizeUrl(const QByteArray& url) const;
    // Adds a page link of slot s's page to the link table and counts it in FFoundCount.
    void AddLink(int s, QByteArrayView link);
    // Adds an image of slot s's page to the image table.
    void AddImageUrl(int s, QByteArrayView link);

    // --- Search control (KvMainKrSearch.cpp) ------------------------------------------------------------
    void BtTansakuClick(QObject* Sender);
    void J1Click(QObject* Sender);
    void BtSelectClick(QObject* Sender);
    void T4Click(QObject* Sender);
    void StartCollect();
    void BeginSearch();
    void TimerTansakuTimer(QObject* Sender);
    void StartWebSearch();
    void ResetWebResults();
    void EndSearch();
    void BtStopClick(QObject* Sender);
    void S2Click(QObject* Sender);
    // The clock of the search's start and end times; tests set their own.
    QTime (*TimeOfDay)() = &QTime::currentTime;
    // STB panel 5 := the whole seconds since FStartTime and " 秒".
    void ShowElapsedSeconds();

    // --- Download slots (KvMainKrSlots.cpp) --------------------------------------------------------------
    // The states of a slot (FSlotState).
    enum TSlotState { ssIdle, ssPicking, ssLoading, ssLoaded, ssNoData, ssStopped };
    // The controls of slot s (1 to 6): its timer, HTTP control and URL box; nullptr for any
    // other number.
    TTimer* SlotTimer(int s) const;
    THTTP* SlotHttp(int s) const;
    QLineEdit* SlotEdit(int s) const;
    // The lowest free slot up to ScrollSpeed's position into s; false when there is none.
    bool FindFreeSlot(int& s);
    // Wakes the lowest free slot (idle, its timer at the step period, "START", logged), or shows
    // "No More Timer" in STA panel 0 when none may be woken.
    void WakeNextSlot();
    // Sets the interval of slot s's timer; a number outside 1 to 6 changes nothing.
    void SetSlotTimer(int s, int interval);
    void TimerF1Timer(QObject* Sender);
    void TimerF2Timer(QObject* Sender);
    void TimerF3Timer(QObject* Sender);
    void TimerF4Timer(QObject* Sender);
    void TimerF5Timer(QObject* Sender);
    void TimerF6Timer(QObject* Sender);
    // One tick of slot s: its timer stops for the step and runs again after it, unless the slot
    // stopped (then it is free and the all-idle test runs). An error in the step shows in the
    // standard error box; the slot's line is then marked "エラー" and the slot stops as well.
    void TickSlot(int s);
    // One step of slot s by its state; false when the slot stops.
    bool StepSlot(int s);
    // False when a limit is reached ("URL Max : " in STB panel 0, "Image Max : " in panel 3).
    bool WithinLimits();
    // Picks slot s's next line (an image first while saving is on, else a link of the start
    // host while links are followed) and requests it; false when its URL cannot be fetched
    // ("Irigal URL : url" logged, the line left "開始"). Nothing to pick: the slot is stopped.
    bool PickSlotWork(int s);
    // Takes the first line from the cursor on that qualifies, marks it "開始" and moves the
    // cursor onto it; false when none does.
    bool PickNextImage(int s, int& index, QByteArray& url);
    bool PickNextLink(int s, int& index, QByteArray& url);
    void SetSlotUrl(int s, const QByteArray& url);
    // Requests slot s's URL on the control: an image into FSlotFile[s], a page into memory.
    void StartSlotTransfer(int s, THTTP* control);
    void HTTP1DocOutput(QObject* Sender, TDocOutput* DocOutput);
    void HTTP2DocOutput(QObject* Sender, TDocOutput* DocOutput);
    void HTTP3DocOutput(QObject* Sender, TDocOutput* DocOutput);
    void HTTP4DocOutput(QObject* Sender, TDocOutput* DocOutput);
    void HTTP5DocOutput(QObject* Sender, TDocOutput* DocOutput);
    void HTTP6DocOutput(QObject* Sender, TDocOutput* DocOutput);
    // Takes in a report of slot s's control: the byte count, a page's text, the end with or
    // without data. The slot's next step does the rest.
    void SlotDocOutput(TDocOutput* DocOutput, int s);
    // Whether slot s's timer runs, so that a step will follow.
    bool SlotAwake(int s) const;
    // Slot s's page has come past PageBound: its transfer is cut off (CutOffPastBound), and the
    // next step scans what was kept.
    void CapSlotPage(int s);
    // A page of control's has come past PageBound: "打ち切り(Size) : " and the control's URL go
    // into the error log, and its transfer is cancelled. Slots and the channel alike.
    void CutOffPastBound(THTTP* control);
    // Drops what slot s has kept of a page, at every end of its transfer that leaves no page
    // to scan (cut-off, cancel, no data, an error in a step, the user's stop, the search end).
    void FreeSlotPage(int s);
    void FreeSlotPages();
    // Marks slot s's line "エラー", cancels its transfer and logs its control's URL.
    void CutOffSlot(int s);
    // Writes the state into slot s's line of its table with the operation.
    void MarkSlotLine(int s, int operation, int state);
    // Ends the search when every slot timer is stopped and every slot control idle.
    void CheckAllSlotsIdle();
    // The period of the slots' steps in milliseconds; tests set their own.
    int SlotPeriod = SlotStepPeriod;

    // --- Hard-disk search (KvMainKrDisk.cpp) --------------------------------------------------------------
    void BtDirectoryClick(QObject* Sender);
    void D1Click(QObject* Sender);
    void AddDirectoryHistory(const QString& directory);
    // The most-recent-first list of a combo box, while FRecordHistory is on: the text moves to
    // the top of the box's drop-down list (in the letter case the list has it in, found without
    // regard to case), or goes in there when it is new. The text in the edit field stays.
    void AddRecentEntry(QComboBox& box, const QString& text);
    void RunDiskSearch();
    void StartDirectorySearch();
    // The mask relative to the root in the file system's bytes: "*.*" for the root itself,
    // "dir/sub/*.*" below it.
    void SearchDirectory(const QByteArray& mask);
    // The path of a found file relative to the root, in the file system's bytes.
    void AddFoundFile(const QByteArray& path);
    // The size in bytes of an existing file, opened for reading only; EInOutError when it
    // cannot be opened, measured or closed.
    qint64 MeasureFileSize(const QString& fileName);
    // FRootDir and the three filter fields in the file system's bytes, fixed with them.
    QByteArray FRootPath;
    std::array<QByteArray, 3> FExtFilter;

    // --- Result list and preview (KvMainKrResults.cpp) ------------------------------------------------
    // The path of the result line at index (0-based), in the file system's own bytes exactly as
    // the walk found the file (or the program named it): the one way from a line to its file.
    // Open it through the byte form of TPicture::LoadFromFile or POSIX calls and show it with
    // CodePage::FileNameText; never through a QString, which loses a name that is not UTF-8
    // (QFile::decodeName/encodeName do not round-trip it). The bytes are kept beside the line
    // (ListImage's Data, a QByteArray), so they are exact whatever the width of the date or
    // size. EListError when there is no such line.
    QByteArray GetListPath(int index) const;
    // The path of the line at index with the length of its listing's root (TResultFile);
    // EListError when there is no such line.
    TResultFile GetListFile(int index) const;
    // Appends the result line of a file (date text, size, its path in the file system's bytes,
    // shown decoded) with the path and the length of the root its listing started at (its
    // first rootLength bytes; by default the directory that holds the file) kept beside it; the
    // one way lines enter the result list.
    static constexpr qsizetype FileDirectoryRoot = -1;
    void AddResultLine(const QString& date, qint64 size, const QByteArray& path, qsizetype rootLength = FileDirectoryRoot);
    // Shows the focus line's path in status panel 4 and previews its file; EListError when the
    // list is empty.
    void ListImageClick(QObject* Sender);
    // Loads the file into Image and fits the panel; on any error the picture, the panel and
    // the labels stay as they were.
    void LoadPreviewImage(const QByteArray& path);
    // Loads the file into Image, decoded, so that a file whose data do not decode fails here;
    // the panel and the labels stay. On an error (raised) the picture stays as it was.
    void LoadImagePicture(const QByteArray& path);
    // Sets Image's stretch, the panel's size, the picture's box in it and the size labels.
    void FitPreviewImage(bool stretch, bool keepRatio, QWidget& panel);
    void CheckStretchClick(QObject* Sender);
    void CheckHiritsuClick(QObject* Sender);
    void Button1Click(QObject* Sender);
    void ButtonListEraseClick(QObject* Sender);
    void MenuAllClearClick(QObject* Sender);
    void M1Click(QObject* Sender);
    void MsgBitBtn1OkClick(QObject* Sender);
    void Delete1Click(QObject* Sender);

    // --- Multi-image window (KvMainKrTable.cpp) ----------------------------------------------------
    // Fills the cells of FormMulti from the selected result lines, in list order and 60 at
    // most: a GIF line keeps its cell as it was, every other line loads its file into its cell
    // (the file's bytes as read now, from which the cell decodes only what it shows, so it
    // needs the file no more) with CheckStretch's state and its file name as the title. Then
    // the layout, and the window is shown. Nothing selected: the message
    // "リストを選択してください". A file that does not load ends the fill with its error:
    // the cells filled before keep their new pictures, no layout runs and the window is not
    // shown; so do rows or columns that do not convert. More than 60 cells: the layout's
    // message, and the window shows the new pictures in the cells' former places.
    void BtTableClick(QObject* Sender);
    void T3Click(QObject* Sender);

    // --- Web view and single-document channel (KvMainKrWeb.cpp) ------------------------------------
    void BtWebClick(QObject* Sender);
    void WebW1Click(QObject* Sender);
    // Enter (VK_RETURN, whatever the shift state) shows the URL box's address; other keys are
    // left alone.
    void ComboURLKeyDown(QObject* Sender, quint16 Key, Qt::KeyboardModifiers Shift);
    void BtBackClick(QObject* Sender);
    void BtForwardClick(QObject* Sender);
    void N2Click(QObject* Sender);
    void H1Click(QObject* Sender);
    void S4Click(QObject* Sender);
    // Shows the URL box's address: through the channel while a proxy is in use, else in the viewer.
    void Navigate();
    void RequestPage();
    void HTML1BeginRetrieval(QObject* Sender);
    void HTML1EndRetrieval(QObject* Sender);
    // Follows the viewer's request into the history, the Back and Forward buttons, the URL
    // box's list and text, and status panel 4.
    void HTML1DoRequestDoc(QObject* Sender, const QString& URL, bool& EnableDefault);
    // Fetches EditHttpURL's address through HTTP0: into FSlotFile[0] when FSlotIsImage[0] is on.
    void FetchSingleDocument();
    // Takes in a report of HTTP0. A page is kept up to PageBound: one that comes past it is
    // cut off there (its transfer cancelled, "打ち切り(Size) : " and the URL in the error log)
    // and shown as far as it was kept, as at the end of a whole page.
    void HTTP0DocOutput(QObject* Sender, TDocOutput* DocOutput);
    // The channel's page has come: its source goes into MemoSrc, and the search ends.
    void ShowPageSource();
    // Arms TimerGazou, which shows the picture the channel has fetched.
    void StartImageTimer();
    // A long page source goes into MemoSrc slice by slice, one slice per event, so that the
    // window keeps answering: FSourceFillAt is where in FPageSource the next slice begins (-1
    // when nothing waits), FSourceFill runs the next slice. A new transfer's begin ends it;
    // StopPageSourceFill, at the last slice or wherever a fill is cut short, frees FPageSource.
    static constexpr qsizetype PageSourceSlice = 256 << 10;
    qsizetype FSourceFillAt = -1;
    QTimer* FSourceFill = nullptr;
    void StartPageSourceFill();
    void FillPageSourceSlice();
    void StopPageSourceFill();
    // The address of the support board that S4 shows.
    static const QString SupportBoardUrl;

    // --- Downloaded-image filter (KvMainKrFilter.cpp) -------------------------------------------------
    // Measures the file slot s has downloaded (FSlotFile[s]) and, when it passes the size and
    // ratio filters the settings dialog switches on, lists it dated today: FListedCount and
    // "画像 : n件" in STB panel 2 count it, the new line becomes the selected focus line (only
    // the line before it is deselected) and, with CheckAutoDisp, the preview shows it. A file
    // that fails is named once in the error log ("File Size " or "比率チェック " and its path),
    // the size filter first. True when listed. EInOutError when the file cannot be measured.
    bool CheckDownloadedImage(int s);
    // Whether the ratio filter rejects the file: it is loaded into FormView's picture (its
    // header read, so nothing is decoded unless that window shows it) and is too wide for the
    // limit in EditHiritsu. Every error (no number in the limit, a file that does not load) is
    // a pass.
    bool FailsRatioFilter(const QString& file);
    // The day a listed download is dated; tests set their own.
    QDate (*Today)() = &QDate::currentDate;

    // --- View windows (KvMainKrView.cpp) ---------------------------------------------------------------
    // The view commands: in the one view window (single) or in a new one each time (multiple).
    void BtSingleClick(QObject* Sender);
    void S3Click(QObject* Sender);
    void BtMultiClick(QObject* Sender);
    void M2Click(QObject* Sender);
    void ListImageDblClick(QObject* Sender);
    void ImageLinkDblClick(QObject* Sender);
    // What a view command shows: on the page TabURL the picture of the image table's focus
    // line, downloaded; on any other page the preview picture.
    void ViewCurrentImage();
    // Downloads the image table's focus URL through the channel into the save directory's
    // "0000" file with the URL's extension; only a URL ending in ".jpg" (any letter case).
    // EListError when the table is empty.
    void ViewSelectedImageUrl();
    // Shows the preview picture in a view window with the caption.
    void ShowImageWindow(const QString& caption);
    // Sets the preferred size for a new window, picks the window (FormView for the single
    // view, a new one otherwise) and fills it.
    void OpenImageView(const TPicture& picture, const QString& caption);
    // Gives the window the picture, its caption with the size, its scroll ranges and size, and
    // shows it in front, restored to normal.
    void FillImageView(TFormView& view, const TPicture& picture, const QString& caption);
    // Shows the picture the channel has fetched (FSlotFile[0]) and stops; any error leaves the
    // timer to try again at its next period.
    void TimerGazouTimer(QObject* Sender);

    // The running indicator: picture 8 of BtStop while busy, 9 while idle.
    void SetRunningIndicator(bool running);
    // Starts or stops Animate1; a clip that cannot play leaves it still.
    void PlayAnimation(bool active);


signals:
    // The window has closed: the program ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildForm();
    void BuildToolBars();
    void BuildPages();
    void BuildWebPages();
    void BuildListPage();
    void BuildMenus();
    void BuildStatusBarsAndTimers();
    void BindHandlers();
};

extern TFormMain* FormMain;
