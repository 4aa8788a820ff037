/*
 * Runs a single help window for the program, made on first use and deleted when the application is
 * about to quit. The free functions open a file in it, show its start, its keyword finder or the
 * block anchored for a context number, and bring the window forward. THelpWindow shows the file in
 * a text browser. On each Open it builds a contents tree from the file's headings and a keyword
 * list from the links under the heading anchored "index". Contents items hold block numbers that
 * scroll the browser, and keywords hold link targets it follows.
 */
#include "THelp.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A QPointer turns null if the window is deleted, so Window then makes a new one.
QPointer<THelpWindow> TheWindow;

THelpWindow& Window()
{
    if (!TheWindow) {
        TheWindow = new THelpWindow;
        // The window goes with the program's end.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, TheWindow.data(), [] { delete TheWindow.data(); });
    }
    return *TheWindow;
}

void Present(THelpWindow& window)
{
    // Showing alone leaves a window behind others; raising and activating bring it to the front.
    window.show();
    window.raise();
    window.activateWindow();
}

// The links of a block with their texts; a link whose text is split into fragments of
// different formats is one link.
struct Keyword {
    QString text;
    QString href;
};

QList<Keyword> LinksOf(const QTextBlock& block)
{
    QList<Keyword> links;
    int linkEnd = -1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (!format.isAnchor() || format.anchorHref().isEmpty())
            continue;
        // Example: the link <a href=x>Big <b>word</b></a> comes as two fragments. The second
        // starts where the first ended and has the same href, so one keyword "Big word" results.
        if (fragment.position() == linkEnd && links.last().href == format.anchorHref())
            links.last().text += fragment.text();
        else
            links.append({fragment.text(), format.anchorHref()});
        // Where the last link fragment ends; only a fragment starting exactly here can continue
        // that link.
        linkEnd = fragment.position() + fragment.length();
    }
    return links;
}

bool HasAnchor(const QTextBlock& block, const QString& name)
{
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().anchorNames().contains(name))
            return true;
    return false;
}

} // namespace

bool RunHelpCommand(const QString& commandLine)
{
    const QString line = commandLine.trimmed();
    // Example: 'WinHelp.exe "help.html"' gives the program "WinHelp.exe", matched without regard
    // to case, and the file help.html with its quotes removed.
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    const QString program = blank < 0 ? line : line.left(blank);
    if (program.compare(QLatin1String("winhelp"), Qt::CaseInsensitive) != 0 &&
        program.compare(QLatin1String("winhelp.exe"), Qt::CaseInsensitive) != 0)
        return false;
    // With no argument the name is empty, and Open shows the not-found page.
    QString file = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
    if (file.size() >= 2 && file.startsWith(QLatin1Char('"')) && file.endsWith(QLatin1Char('"')))
        file = file.mid(1, file.size() - 2);
    ShowHelpFile(file);
    return true;
}

void ShowHelpFile(const QString& fileName)
{
    THelpWindow& window = Window();
    window.Open(fileName);
    window.ShowStart();
    Present(window);
}

void ShowHelpFinder(const QString& fileName)
{
    THelpWindow& window = Window();
    window.Open(fileName);
    // Page 1 is the keyword tab.
    window.ShowFinder(1);
    Present(window);
}

namespace {

QString& HelpFileOfApplication()
{
    // A function-local static, made on first use.
    static QString fileName;
    return fileName;
}

} // namespace

void SetApplicationHelpFile(const QString& fileName)
{
    HelpFileOfApplication() = fileName;
}

QString ApplicationHelpFile()
{
    return HelpFileOfApplication();
}

void ShowHelpContext(int context)
{
    THelpWindow& window = Window();
    window.Open(ApplicationHelpFile());
    // Context 5 looks for the anchor "context5"; when none is found, ShowAnchor shows the start.
    window.ShowAnchor(QStringLiteral("context%1").arg(context));
    Present(window);
}

THelpWindow* HelpWindow()
{
    return TheWindow;
}

THelpWindow::THelpWindow()
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("ヘルプ"));
    // Closing help does not end the program, even when it is the last window open.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 560);

    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const QString& name, const QString& text) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
        return button;
    };
    FFinderButton = addButton(QStringLiteral("HelpFinderButton"), QStringLiteral("トピックの検索(&T)"));
    // Its checked state shows or hides the finder through toggled, and FinderVisible reads it.
    FFinderButton->setCheckable(true);
    QToolButton* start = addButton(QStringLiteral("HelpStartButton"), QStringLiteral("目次(&C)"));
    QToolButton* back = addButton(QStringLiteral("HelpBackButton"), QStringLiteral("戻る(&B)"));
    QToolButton* forward = addButton(QStringLiteral("HelpForwardButton"), QStringLiteral("進む(&F)"));
    buttons->addStretch();

    FContents = new QTreeWidget;
    FContents->setObjectName(QStringLiteral("HelpContents"));
    FContents->setHeaderHidden(true);
    FKeyword = new QLineEdit;
    FKeyword->setObjectName(QStringLiteral("HelpKeyword"));
    FKeyword->setPlaceholderText(QStringLiteral("キーワードを入力"));
    FKeywords = new QListWidget;
    FKeywords->setObjectName(QStringLiteral("HelpKeywords"));
    auto* show = new QPushButton(QStringLiteral("表示(&D)"));
    show->setObjectName(QStringLiteral("HelpShowKeyword"));
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(FKeyword);
    indexLayout->addWidget(FKeywords);
    indexLayout->addWidget(show, 0, Qt::AlignRight);
    FFinder = new QTabWidget;
    FFinder->setObjectName(QStringLiteral("HelpFinder"));
    FFinder->addTab(FContents, QStringLiteral("目次"));
    FFinder->addTab(indexPage, QStringLiteral("キーワード"));
    // Hidden until the finder button is checked.
    FFinder->setVisible(false);

    FBrowser = new QTextBrowser;
    FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links do not go to an outside application; the browser follows them itself.
    FBrowser->setOpenExternalLinks(false);
    auto* splitter = new QSplitter;
    splitter->addWidget(FFinder);
    splitter->addWidget(FBrowser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 530});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    connect(FFinderButton, &QToolButton::toggled, FFinder, &QWidget::setVisible);
    connect(start, &QToolButton::clicked, this, &THelpWindow::ShowStart);
    connect(back, &QToolButton::clicked, FBrowser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, FBrowser, &QTextBrowser::forward);
    connect(FBrowser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    // Disabled until the browser reports history; Open clears the history, so each file starts
    // with both disabled.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(FContents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Each contents item holds the block number of its heading.
        const int number = item->data(0, Qt::UserRole).toInt();
        ScrollToBlock(FBrowser->document()->findBlockByNumber(number));
    });
    // A single click counts as activation too.
    connect(FContents, &QTreeWidget::itemClicked, FContents, &QTreeWidget::itemActivated);
    connect(FKeyword, &QLineEdit::textEdited, this, &THelpWindow::FilterKeywords);
    connect(FKeyword, &QLineEdit::returnPressed, this, &THelpWindow::OpenKeyword);
    connect(FKeywords, &QListWidget::itemActivated, this, &THelpWindow::OpenKeyword);
    connect(show, &QPushButton::clicked, this, &THelpWindow::OpenKeyword);
}

void THelpWindow::Open(const QString& fileName)
{
    // An empty name stays empty rather than turning into a path in the current directory.
    FFileName = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    const QFileInfo info(FFileName);
    FFileFound = !FFileName.isEmpty() && info.isFile() && info.isReadable();
    if (FFileFound) {
        // The browser reads the file and its character set (a meta tag; UTF-8 without one). The
        // file shown before is read anew, as it may have changed.
        const QUrl url = QUrl::fromLocalFile(FFileName);
        if (FBrowser->source() == url)
            FBrowser->reload();
        else
            FBrowser->setSource(url, QTextDocument::HtmlResource);
    } else {
        // The name is escaped so that it shows as text in the error page.
        FBrowser->setHtml(QStringLiteral("<h2>ヘルプファイルが見つかりません</h2><p>%1</p>")
                              .arg(fileName.isEmpty() ? QStringLiteral("(ファイル名なし)") : fileName.toHtmlEscaped()));
    }
    // History starts afresh with each file, so Back never leads to an earlier file.
    FBrowser->clearHistory();
    const QString title = FBrowser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("ヘルプ") : title);
    // Built from the document now shown, the not-found page included.
    BuildFinder();
}

void THelpWindow::ShowStart()
{
    FBrowser->moveCursor(QTextCursor::Start);
    FBrowser->verticalScrollBar()->setValue(0);
}

void THelpWindow::ShowAnchor(const QString& name)
{
    // The first block holding the anchor wins.
    for (QTextBlock block = FBrowser->document()->begin(); block.isValid(); block = block.next()) {
        if (HasAnchor(block, name)) {
            ScrollToBlock(block);
            return;
        }
    }
    ShowStart();
}

void THelpWindow::ShowFinder(int page)
{
    // Checking the button shows the finder through the toggled connection.
    FFinderButton->setChecked(true);
    FFinder->setCurrentIndex(page);
    if (page == 1) {
        FKeyword->setFocus();
        FKeyword->selectAll();
    } else {
        FContents->setFocus();
    }
}

bool THelpWindow::FinderVisible() const
{
    return FFinderButton->isChecked();
}

void THelpWindow::BuildFinder()
{
    FContents->clear();
    FKeywords->clear();
    FKeyword->clear();
    // Headings nest by their level; the links under the heading anchored "index" (down to the
    // next heading of its level or above) are the keywords, in the file's order.
    QList<std::pair<int, QTreeWidgetItem*>> open;
    int indexLevel = 0;
    for (QTextBlock block = FBrowser->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // A heading anchored "index" starts the keyword section at its level. A later heading of
        // that level or higher ends it, and deeper headings leave it running. Headings never give
        // keywords, only plain blocks do.
        if (level > 0) {
            if (HasAnchor(block, QStringLiteral("index")))
                indexLevel = level;
            else if (level <= indexLevel)
                indexLevel = 0;
            while (!open.isEmpty() && open.last().first >= level)
                open.removeLast();
            auto* item = new QTreeWidgetItem({block.text().trimmed()});
            item->setData(0, Qt::UserRole, block.blockNumber());
            if (open.isEmpty())
                FContents->addTopLevelItem(item);
            else
                open.last().second->addChild(item);
            open.append({level, item});
        } else if (indexLevel > 0) {
            for (const Keyword& link : LinksOf(block)) {
                auto* item = new QListWidgetItem(link.text.trimmed());
                item->setData(Qt::UserRole, link.href);
                FKeywords->addItem(item);
            }
        }
    }
    FContents->expandAll();
    // Preselects the first keyword, so Enter or the show button opens something.
    if (FKeywords->count() > 0)
        FKeywords->setCurrentRow(0);
}

void THelpWindow::ScrollToBlock(const QTextBlock& block)
{
    if (!block.isValid())
        return;
    // Setting the cursor first, then the scroll value, puts the block's top at the top of the view
    // instead of wherever the cursor move alone would scroll.
    FBrowser->setTextCursor(QTextCursor(block));
    const QRectF place = FBrowser->document()->documentLayout()->blockBoundingRect(block);
    FBrowser->verticalScrollBar()->setValue(int(place.top()));
}

// Selects the first keyword that begins with the text typed, as the help engine's index does.
void THelpWindow::FilterKeywords(const QString& text)
{
    for (int i = 0; i < FKeywords->count(); ++i) {
        // Example: with "Open", "Print" and "printer", typing "pr" selects "Print", the first in
        // list order. Text that no keyword begins with leaves the selection where it was.
        if (FKeywords->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            FKeywords->setCurrentRow(i);
            FKeywords->scrollToItem(FKeywords->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void THelpWindow::OpenKeyword()
{
    const QListWidgetItem* item = FKeywords->currentItem();
    if (!item)
        return;
    // Follows the keyword's link target in the browser, which adds a step to its history.
    FBrowser->setSource(QUrl(item->data(Qt::UserRole).toString()));
}
