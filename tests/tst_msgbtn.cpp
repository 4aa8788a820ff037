// The confirming button: question, ordinary click and the answer's event, in that order, for
// every way of pressing it.
#include "DialogDouble.h"
#include "Exceptions.h"
#include "FileFixture.h"
#include "MsgBtn.h"
#include "THelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>


namespace {

// A window holding one confirming button whose events write their names into Log.
struct TButtonWindow {
    QWidget Window;
    // Created with Window as its parent, so Window must stay declared above it: members initialize
    // in declaration order, and Window's destructor deletes the button.
    TMsgBitBtn* Button = new TMsgBitBtn(&Window);
    // Names of the events in the order they fired, compared whole against sequences such as
    // {"click", "ok"}.
    QStringList Log;
    // The sender each event received, kept parallel to Log so a test can check that every event
    // came from the button itself.
    QList<QObject*> Senders;

    TButtonWindow()
    {
        // The &D makes Alt+D the accelerator that everyActivationClicksOnce presses.
        Button->setText(QStringLiteral("削除(&D)"));
        // A non-empty message, so a click asks the question before any answer event;
        // emptyQuestionAsksNothing shows that an empty one asks nothing.
        Button->SetDisplayMsg(QStringLiteral("ファイル削除ＯＫ？"));
        (new QVBoxLayout(&Window))->addWidget(Button);
        // OnClick is bound like the answer events, so Log shows the ordinary click ahead of the
        // answer's event.
        Bind(Button->OnClick, "click");
        Bind(Button->OnOkClick, "ok");
        Bind(Button->OnCancelClick, "cancel");
        Bind(Button->OnAbortClick, "abort");
        Bind(Button->OnRetryClick, "retry");
        Bind(Button->OnIgnoreClick, "ignore");
        Bind(Button->OnYesClick, "yes");
        Bind(Button->OnNoClick, "no");
        Bind(Button->OnAllClick, "all");
    }

    // Assigning replaces whatever the event held, so a test that later sets OnClick directly drops
    // the logging of "click".
    void Bind(TNotifyEvent& event, const char* name)
    {
        // Only string literals are passed as name, and the handler captures this, so the struct
        // must outlive every click of its button.
        event = [this, name](QObject* sender) {
            Log << QString::fromLatin1(name);
            Senders << sender;
        };
    }

    // QTest keyboard and mouse events need an active window; returns false if the window never
    // becomes active.
    bool Show()
    {
        Window.show();
        Window.activateWindow();
        return QTest::qWaitForWindowActive(&Window);
    }
};

} // namespace

// Each test holds a DialogDouble that records questions and errors and supplies queued answers,
// except the two that drive the real QMessageBox.
class TestMsgBtn : public QObject {
    Q_OBJECT
    QTemporaryDir FDir;
    // Path of the help file written once in initTestCase and shared by the help tests.
    QString FHelpFile;

    // The anchor of the first block that the help window shows at its top.
    static QString TopAnchor()
    {
        // Usable only once a help window exists, as HelpWindow() is used directly.
        QTextBrowser* browser = HelpWindow()->Browser();
        // The cursor at a point just inside the top-left corner gives the first block visible
        // after the browser scrolled to a topic.
        const QTextCursor top = browser->cursorForPosition(QPoint(4, 4));
        // Walks forward from that block through each fragment and returns the first anchor name,
        // so a view scrolled to the context17 heading yields "context17".
        for (QTextBlock block = top.block(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (const QStringList names = it.fragment().charFormat().anchorNames(); !names.isEmpty())
                    return names.first();
        // No anchor at or below the top block gives an empty string.
        return {};
    }

private slots:
    void initTestCase()
    {
        // A help file whose context topics lie far apart.
        QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body><h1><a name=\"top\">目次</a></h1>";
        // Each context heading follows 120 paragraphs, so scrolling to one moves the other out of
        // view and TopAnchor can tell which topic is shown.
        for (const char* anchor : {"context5", "context17"}) {
            for (int i = 0; i < 120; ++i)
                html += "<p>本文の行です。</p>";
            // The anchor name doubles as the visible heading text.
            html += QByteArray("<h2><a name=\"") + anchor + "\">" + anchor + "</a></h2>";
        }
        // Trailing paragraphs leave room to scroll context17 to the top instead of stopping at the
        // document's end.
        for (int i = 0; i < 120; ++i)
            html += "<p>終わりの行です。</p>";
        html += "</body></html>";
        // Written with the .HLP extension into the temporary directory, which lives as long as the
        // test object.
        FHelpFile = FileFixture::Write(FDir.filePath(QStringLiteral("sample.HLP")), html);
    }

    // A fresh button has no message, no help context, a confirmation with OK and Cancel, no modal
    // result and no answer yet.
    void defaults()
    {
        TMsgBitBtn button;
        QCOMPARE(button.DisplayMsg(), QString());
        QCOMPARE(button.HelpCtx(), 0);
        QCOMPARE(button.MsgDlgType(), mtConfirmation);
        QCOMPARE(button.VisibleButtons(), (TMsgDlgButtons{mbOK, mbCancel}));
        QCOMPARE(button.ModalResult(), int(mrNone));
        QCOMPARE(button.DialogResult(), 0);
    }

    // Each answer the question could give and the events expected: an answer with its own event
    // fires it after the click; the to-all answers, none and an unknown 42 fire the click alone.
    void answers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("OK") << int(mrOk) << QStringList{"click", "ok"};
        QTest::newRow("cancel") << int(mrCancel) << QStringList{"click", "cancel"};
        QTest::newRow("abort") << int(mrAbort) << QStringList{"click", "abort"};
        QTest::newRow("retry") << int(mrRetry) << QStringList{"click", "retry"};
        QTest::newRow("ignore") << int(mrIgnore) << QStringList{"click", "ignore"};
        QTest::newRow("yes") << int(mrYes) << QStringList{"click", "yes"};
        QTest::newRow("no") << int(mrNo) << QStringList{"click", "no"};
        QTest::newRow("all") << int(mrAll) << QStringList{"click", "all"};
        QTest::newRow("no to all") << int(mrNoToAll) << QStringList{"click"};
        QTest::newRow("yes to all") << int(mrYesToAll) << QStringList{"click"};
        QTest::newRow("none") << int(mrNone) << QStringList{"click"};
        // 42 matches no modal result, so only OnClick runs, yet DialogResult still stores 42.
        QTest::newRow("unknown") << 42 << QStringList{"click"};
    }
    // A real mouse click: the question is asked once with the button's properties, then OnClick,
    // then the answer's event, each with the button as sender.
    void answers()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, log);
        DialogDouble dialogs;
        // One queued answer for the single question the click asks.
        dialogs.Answers << answer;
        TButtonWindow w;
        QVERIFY(w.Show());
        QTest::mouseClick(w.Button, Qt::LeftButton);
        QCOMPARE(w.Log, log);
        // One sender entry per log entry, each the button.
        QCOMPARE(w.Senders, QList<QObject*>(log.size(), static_cast<QObject*>(w.Button)));
        // DialogResult keeps the raw answer, including answers that fire no event.
        QCOMPARE(w.Button->DialogResult(), answer);
        QCOMPARE(dialogs.Questions.size(), 1);
        QCOMPARE(dialogs.Questions[0].Text, QStringLiteral("ファイル削除ＯＫ？"));
        QCOMPARE(dialogs.Questions[0].Type, mtConfirmation);
        QCOMPARE(dialogs.Questions[0].Buttons, (TMsgDlgButtons{mbOK, mbCancel}));
        QCOMPARE(dialogs.Questions[0].HelpCtx, 0);
        // No handler failed, so the error box never appeared.
        QVERIFY(dialogs.Errors.isEmpty());
    }

    // The question carries the message, type, buttons and help context set on the button.
    void questionTakesTheProperties()
    {
        DialogDouble dialogs;
        // Yes to all fires no answer event, so Log holds only the click.
        dialogs.Answers << mrYesToAll;
        TButtonWindow w;
        w.Button->SetDisplayMsg(QStringLiteral("上書きしますか？"));
        w.Button->SetMsgDlgType(mtWarning);
        w.Button->SetVisibleButtons({mbYes, mbNo, mbYesToAll});
        w.Button->SetHelpCtx(17);
        // Click() runs the same path as a mouse press without needing a shown window.
        w.Button->Click();
        QCOMPARE(dialogs.Questions.size(), 1);
        QCOMPARE(dialogs.Questions[0].Text, QStringLiteral("上書きしますか？"));
        QCOMPARE(dialogs.Questions[0].Type, mtWarning);
        QCOMPARE(dialogs.Questions[0].Buttons, (TMsgDlgButtons{mbYes, mbNo, mbYesToAll}));
        QCOMPARE(dialogs.Questions[0].HelpCtx, 17);
        QCOMPARE(w.Log, QStringList{"click"});
        QCOMPARE(w.Button->DialogResult(), int(mrYesToAll));
    }

    // An empty message skips the question: the click fires alone and DialogResult goes back to 0.
    void emptyQuestionAsksNothing()
    {
        DialogDouble dialogs;
        // Two answers queued while only one question is expected, so a second question would not
        // fail for lack of an answer; the question count catches it instead.
        dialogs.Answers << mrOk << mrOk;
        TButtonWindow w;
        // The first click asks and stores mrOk, so the later 0 proves the result was reset, not
        // just left at its default.
        w.Button->Click();
        QCOMPARE(w.Button->DialogResult(), int(mrOk));
        // Clearing the log keeps only the second click's events for the comparison below.
        w.Log.clear();
        w.Button->SetDisplayMsg(QString());
        w.Button->Click();
        QCOMPARE(dialogs.Questions.size(), 1);
        QCOMPARE(w.Log, QStringList{"click"});
        QCOMPARE(w.Button->DialogResult(), 0);
    }

    // Mouse, Alt+D through the &D accelerator in the caption, and Space on the focused button.
    void everyActivationClicksOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("accelerator key") << "alt+d";
        QTest::newRow("space key") << "space";
    }
    void everyActivationClicksOnce()
    {
        QFETCH(QString, how);
        DialogDouble dialogs;
        // A second answer lets a duplicate click run through and show up in the counts instead of
        // failing elsewhere.
        dialogs.Answers << mrOk << mrOk;
        TButtonWindow w;
        QVERIFY(w.Show());
        if (how == u"mouse") {
            QTest::mouseClick(w.Button, Qt::LeftButton);
        } else if (how == u"alt+d") {
            // Sent to the window, not the button, since the accelerator is looked up from the
            // window.
            QTest::keyClick(&w.Window, Qt::Key_D, Qt::AltModifier);
        } else {
            // Space presses only the focused button.
            w.Button->setFocus();
            QTest::keyClick(w.Button, Qt::Key_Space);
        }
        // QTRY_COMPARE waits in case the key press reaches the button through the event loop.
        QTRY_COMPARE(w.Log, (QStringList{"click", "ok"}));
        // A pressed button has no second click pending.
        QTest::qWait(300);
        // After the wait, one question and two log entries show the activation clicked exactly
        // once.
        QCOMPARE(dialogs.Questions.size(), 1);
        QCOMPARE(w.Log.size(), 2);
    }

    // A modal result closes the dialog holding the button only once the click's handlers have
    // run: OnClick and the answer's event still see it open.
    void modalResultClosesAfterTheHandlers()
    {
        // Cancel answers the first click and OK the second.
        DialogDouble dialogs;
        dialogs.Answers << mrCancel << mrOk;
        QDialog dialog;
        auto* button = new TMsgBitBtn(&dialog);
        button->SetDisplayMsg(QStringLiteral("閉じますか？"));
        QStringList log;
        // Each handler logs whether the dialog is still visible, as 1 or 0, when it runs.
        button->OnClick = [&](QObject*) { log << QStringLiteral("click %1").arg(dialog.isVisible()); };
        button->OnCancelClick = [&](QObject*) { log << QStringLiteral("cancel %1").arg(dialog.isVisible()); };
        button->OnOkClick = [&](QObject*) { log << QStringLiteral("ok %1").arg(dialog.isVisible()); };
        // open() shows the dialog window-modally without blocking, so the test goes on and clicks
        // directly.
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Without a modal result the dialog stays open.
        button->click();
        // With ModalResult mrNone the first click, answered Cancel, leaves the dialog open.
        QVERIFY(dialog.isVisible());
        button->SetModalResult(mrOk);
        button->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(mrOk));
        // Both pairs logged 1: the close came after OnOkClick, not before OnClick.
        QCOMPARE(log, (QStringList{"click 1", "cancel 1", "click 1", "ok 1"}));
    }

    // A handler that fails ends in the error box, and the modal result closes the dialog all the same.
    void modalResultClosesAfterAFailingHandler()
    {
        // No answers are queued, as this button has no message and so asks nothing.
        DialogDouble dialogs;
        QDialog dialog;
        auto* button = new TMsgBitBtn(&dialog);
        button->SetModalResult(mrAbort);
        // The exception leaves OnClick and is reported through the error box the double records.
        button->OnClick = [](QObject*) { throw EInvalidOperation(QStringLiteral("できません")); };
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        button->click();
        QCOMPARE(dialogs.Errors, QStringList{QStringLiteral("できません")});
        // The dialog still closes with mrAbort after the failure.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(mrAbort));
    }

    // What the click does by the button's kind, in a modal dialog and in a plain window.
    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<int>("modalResult");     // the button's ModalResult after SetKind
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("open");           // the window is still shown afterwards
        QTest::addColumn<int>("result");          // the dialog's result when it closed
        // No answer is queued in kinds(), and the expected run still ends in OnOkClick while the
        // window is shown.
        const QStringList clickAndOk{"click 1", "ok 1"};
        // A custom kind has no modal result, so the dialog stays open and its result goes
        // unchecked.
        QTest::newRow("custom") << int(bkCustom) << true << int(mrNone) << clickAndOk << true << 0;
        QTest::newRow("OK") << int(bkOK) << true << int(mrOk) << clickAndOk << false << int(mrOk);
        QTest::newRow("cancel") << int(bkCancel) << true << int(mrCancel) << clickAndOk << false << int(mrCancel);
        QTest::newRow("yes") << int(bkYes) << true << int(mrYes) << clickAndOk << false << int(mrYes);
        QTest::newRow("all") << int(bkAll) << true << int(mrAll) << clickAndOk << false << int(mrAll);
        // A modal result closes only a dialog; a plain window stays shown.
        QTest::newRow("OK in a plain window") << int(bkOK) << false << int(mrOk) << clickAndOk << true << 0;
        // The close kind logs no click, yet OnOkClick runs while the dialog is visible, and the
        // dialog ends rejected.
        QTest::newRow("close in a dialog") << int(bkClose) << true << int(mrNone) << QStringList{"ok 1"} << false
                                           << int(QDialog::Rejected);
        // In a plain window the same kind has hidden the window before OnOkClick, which logs 0.
        QTest::newRow("close in a plain window") << int(bkClose) << false << int(mrNone) << QStringList{"ok 0"} << false
                                                 << 0;
        // With no help context on the button or its window, the help kind falls back to the
        // ordinary click and question.
        QTest::newRow("help without a context") << int(bkHelp) << true << int(mrNone) << clickAndOk << true << 0;
    }
    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, modal);
        QFETCH(int, modalResult);
        QFETCH(QStringList, log);
        QFETCH(bool, open);
        QFETCH(int, result);
        DialogDouble dialogs;
        // The unique_ptr owns the QDialog or plain QWidget and, through it, the button.
        std::unique_ptr<QWidget> window = modal ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        auto* button = new TMsgBitBtn(window.get());
        button->SetDisplayMsg(QStringLiteral("よろしいですか？"));
        // SetKind also sets ModalResult, checked next against the column.
        button->SetKind(TBitBtnKind(kind));
        QCOMPARE(button->Kind(), TBitBtnKind(kind));
        QCOMPARE(button->ModalResult(), modalResult);
        QStringList seen;
        button->OnClick = [&](QObject*) { seen << QStringLiteral("click %1").arg(window->isVisible()); };
        button->OnOkClick = [&](QObject*) { seen << QStringLiteral("ok %1").arg(window->isVisible()); };
        // The cast holds because modal chose a QDialog above.
        if (modal)
            static_cast<QDialog*>(window.get())->open();
        else
            window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        button->click();
        QCOMPARE(seen, log);
        QCOMPARE(window->isVisible(), open);
        // result() is checked only for a dialog that closed.
        if (modal && !open)
            QCOMPARE(static_cast<QDialog*>(window.get())->result(), result);
        QVERIFY(dialogs.Errors.isEmpty());
    }

    // The help kind shows the topic of its help context, its own or the nearest of the widgets
    // holding it, and fires no OnClick.
    void helpKindShowsItsContext_data()
    {
        // The button's own help context; 0 means none, so the dialog's HelpContext property
        // applies.
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("anchor");
        QTest::newRow("its own") << 17 << 5 << "context17";
        // Own context 0 falls back to the dialog's 5.
        QTest::newRow("its window's") << 0 << 5 << "context5";
    }
    void helpKindShowsItsContext()
    {
        QFETCH(int, own);
        QFETCH(int, window);
        QFETCH(QString, anchor);
        DialogDouble dialogs;
        // The help file must be known to the application before the click opens help.
        SetApplicationHelpFile(FHelpFile);
        QDialog dialog;
        // A dynamic property named HelpContext on the holding widget, used when the button has no
        // context of its own.
        dialog.setProperty("HelpContext", window);
        auto* button = new TMsgBitBtn(&dialog);
        button->SetKind(bkHelp);
        // SetHelpContext is the help kind's context, apart from SetHelpCtx, which sets the
        // question's context.
        button->SetHelpContext(own);
        bool clicked = false;
        button->OnClick = [&](QObject*) { clicked = true; };
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        button->click();
        // The help kind neither fires OnClick nor closes the dialog.
        QVERIFY(!clicked);
        QVERIFY(dialog.isVisible());
        QVERIFY(HelpWindow() && HelpWindow()->isVisible());
        // The help window holds the file by its absolute path.
        QCOMPARE(HelpWindow()->FileName(), QFileInfo(FHelpFile).absoluteFilePath());
        QCOMPARE(TopAnchor(), anchor);
        // Closed so the next test starts without a visible help window.
        HelpWindow()->close();
    }

    // A throwing OnClick ends the click: the error box shows its message and no answer event
    // follows.
    void failingHandlerEndsTheClick()
    {
        DialogDouble dialogs;
        TButtonWindow w;
        QVERIFY(w.Show());
        w.Button->OnClick = [](QObject*) { throw EInvalidOperation(QStringLiteral("できません")); };
        QTest::mouseClick(w.Button, Qt::LeftButton);
        QCOMPARE(dialogs.Errors, QStringList{QStringLiteral("できません")});
        // Empty Log proves the answer's event never fired; no "click" entry appears because
        // OnClick was replaced.
        QVERIFY(w.Log.isEmpty());
    }

    // The real message dialog: the question as asked, and closing it without a button answers cancel.
    void closingTheQuestionIsCancel()
    {
        // No DialogDouble here, so the click brings up a real QMessageBox.
        TButtonWindow w;
        QVERIFY(w.Show());
        QString title, text;
        QStringList captions;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Polls for the box, because the click blocks in the box's event loop until it closes.
        QTimer closer;
        closer.setInterval(10);
        connect(&closer, &QTimer::timeout, this, [&] {
            // activeModalWidget is null or some other widget until the box comes up, so the timer
            // keeps polling.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped first so no later tick reads another modal widget.
            closer.stop();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                captions << b->text();
            // Closing without a button is what must count as cancel.
            box->close();
        });
        closer.start();
        // Returns only after the timer has closed the box.
        QTest::mouseClick(w.Button, Qt::LeftButton);
        QCOMPARE(w.Log, (QStringList{"click", "cancel"}));
        QCOMPARE(w.Button->DialogResult(), int(mrCancel));
        QCOMPARE(text, QStringLiteral("ファイル削除ＯＫ？"));
        // The confirmation type gives the title and the question icon.
        QCOMPARE(title, QStringLiteral("確認"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(captions, (QStringList{"OK", QStringLiteral("キャンセル")}));
    }

    // The real message dialog with a help button: it shows the topic of the help context in a
    // help window that stays usable, and the question stays until it is answered.
    void helpButtonShowsTheHelpContext()
    {
        // The box's help button needs the help file set before the click.
        SetApplicationHelpFile(FHelpFile);
        TButtonWindow w;
        QVERIFY(w.Show());
        // Adding mbHelp puts a help button on the real box.
        w.Button->SetVisibleButtons({mbOK, mbCancel, mbHelp});
        w.Button->SetHelpCtx(17);
        QString anchor;
        bool helpShown = false;
        bool helpUsable = false;
        // 0 until the help button is pressed, then 1 so the next tick checks the help and answers
        // OK.
        int step = 0;
        QTimer driver;
        driver.setInterval(20);
        connect(&driver, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Skips ticks while no box is active or visible, as while the help window opens.
            if (!box || !box->isVisible())
                return;
            // First tick: press the help button, found by its caption with its accelerator.
            if (step == 0) {
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == QStringLiteral("ヘルプ(&H)"))
                        b->click();
                step = 1;
            } else {
                // Stopped before pressing OK, since that answer ends the box.
                driver.stop();
                anchor = TopAnchor();
                // The question is up again, with the help beside it.
                helpShown = HelpWindow()->isVisible();
                // The help window is transient for the box, which keeps it usable beside the modal
                // question.
                helpUsable = HelpWindow()->windowHandle()->transientParent() == box->windowHandle();
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == QStringLiteral("OK"))
                        b->click();
            }
        });
        driver.start();
        // Blocks until the timer answers OK.
        QTest::mouseClick(w.Button, Qt::LeftButton);
        QCOMPARE(w.Log, (QStringList{"click", "ok"}));
        QCOMPARE(anchor, QStringLiteral("context17"));
        QVERIFY(helpShown);
        QVERIFY(helpUsable);
        // Once the question is gone, the help window no longer has the box as its transient
        // parent.
        QCOMPARE(HelpWindow()->windowHandle()->transientParent(), nullptr);
        HelpWindow()->close();
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot as a test.
QTEST_MAIN(TestMsgBtn)
#include "tst_msgbtn.moc"
