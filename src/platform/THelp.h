#pragma once
// The help program and the help engine: one help window of ours, which shows a help file (an
// HTML document) with a finder beside it: its contents, built from the document's headings,
// and its keyword index, the links of the section whose heading carries the anchor "index".
// The window is created at its first use and lives until the program ends.
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTextBlock;
class QToolButton;
class QTreeWidget;

// Starts the help program of a command line: "Winhelp <file>" (the program name in any case)
// shows <file> in the help window at its start. Any other command line starts nothing and
// gives false. Nothing is reported for a file that is missing but what the window shows.
bool RunHelpCommand(const QString& commandLine);

// Shows the help file in the help window at its start.
void ShowHelpFile(const QString& fileName);

// Shows the help file with the finder open on its keyword index, the keyword box focused.
void ShowHelpFinder(const QString& fileName);

// The application's help file, which help contexts refer to; empty until it is set.
void SetApplicationHelpFile(const QString& fileName);
QString ApplicationHelpFile();

// Shows the topic of a help context in the application's help file: the place of the anchor
// named "context" followed by the number (<a name="context17">), the file's start when it holds
// no such anchor.
void ShowHelpContext(int context);

class THelpWindow;
// The help window; nullptr until it was first shown.
THelpWindow* HelpWindow();

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    THelpWindow();

    // Loads the file unless it is the one shown; a missing file shows a message in its place.
    void Open(const QString& fileName);
    // Scrolls to the document's start.
    void ShowStart();
    // Scrolls to the named anchor; to the start when the document has none of that name.
    void ShowAnchor(const QString& name);
    // Opens the finder on its contents (0) or its keyword index (1).
    void ShowFinder(int page);

    const QString& FileName() const { return FFileName; }
    bool FileFound() const { return FFileFound; }
    bool FinderVisible() const;
    QTextBrowser* Browser() const { return FBrowser; }

private:
    void BuildFinder();
    void ScrollToBlock(const QTextBlock& block);
    void FilterKeywords(const QString& text);
    void OpenKeyword();

    QString FFileName;
    bool FFileFound = false;
    QTabWidget* FFinder;
    QTreeWidget* FContents;
    QLineEdit* FKeyword;
    QListWidget* FKeywords;
    QTextBrowser* FBrowser;
    QToolButton* FFinderButton;
};
