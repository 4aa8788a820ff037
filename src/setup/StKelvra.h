#pragma once
// The installer's main window. Its creation unpacks the archive beside the installer (an
// unpacking command file started without waiting); the run button then drives a 200 ms phase
// clock: 0 reads the system directory, 1 waits until this run's unpacking has made its marker
// and the unpacked support library opens, then moves the files into the system and install
// directories and starts the registration command file, 2 confirms, writes the clean-up command
// file and closes the window. Files an earlier run left beside the installer do not count.
// Nothing a move or the registration command file does is examined.
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TMemo;
class TTimer;

// The installer's state.
extern int InstallPhase;        // 0 ready, 1 waiting for the unpacked archive, 2 registering and finishing
extern QString SourceDir;       // the installer's directory, without a trailing "/" ("/" for the root)
extern QString InstallDir;      // the install directory, from EditDirectory
extern QString SetupBatch;      // SourceDir + "/temp.sh": the unpacking, later the registration
extern QString UnpackedMarker;  // SourceDir + "/temp.<token>.done", new for each run: the unpacking's last step
extern QString CleanupBatch;    // SourceDir + "/tmp.sh": the clean-up
extern QString CommandBuffer;   // the command file started last or about to be
extern QString SystemDir;       // the system directory, read by the first tick

class TFormInstall : public QWidget {
    Q_OBJECT
public:
    // programFile is the installer's own program file, whose directory holds the archive.
    // waitMilliseconds is the pause after starting the unpacking and before the end.
    explicit TFormInstall(const QString& programFile, int waitMilliseconds = 3000, QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Image1;
    QLabel* Label2;
    QLabel* LabelStatus;
    QLabel* LabelDir;
    QPushButton* Button2;
    QLineEdit* EditDirectory;
    QPushButton* Button1;
    QPushButton* Button3;
    QPushButton* ButtonJikkou;
    QLabel* LabelMsg;
    TMemo* MemoCommand;
    TTimer* Timer1;

    void FormCreate(QObject* Sender);
    void ButtonJikkouClick(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void BeginCopyPhase();
    void MoveFilesAndRegister();
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);

signals:
    // The window has closed: the installer ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildForm();
    void BindHandlers();
    void FinishInstall();
    // Collects the lines in MemoCommand and saves them as fileName (EFCreateError).
    void WriteCommandFile(const QStringList& lines, const QString& fileName);

    const QString FProgramFile;
    const int FWaitMilliseconds;
};

extern TFormInstall* FormInstall;
