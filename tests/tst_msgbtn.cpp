// The confirming button: question, ordinary click and the answer's event, in that order, for
// every way of pressing it.
#include "DialogDouble.h"
#include "Exceptions.h"
#include "MsgBtn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>


namespace {

// A window holding one confirming button whose events write their names into Log.
struct TButtonWindow {
    QWidget Window;
    TMsgBitBtn* Button = new TMsgBitBtn(&Window);
    QStringList Log;
    QList<QObject*> Senders;

    TButtonWindow()
    {
        Button->setText(QStringLiteral("削除(&D)"));
        Button->SetDisplayMsg(QStringLiteral("ファイル削除ＯＫ？"));
        (new QVBoxLayout(&Window))->addWidget(Button);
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

    void Bind(TNotifyEvent& event, const char* name)
    {
        event = [this, name](QObject* sender) {
            Log << QString::fromLatin1(name);
            Senders << sender;
        };
    }

    bool Show()
    {
        Window.show();
        Window.activateWindow();
        return QTest::qWaitForWindowActive(&Window);
    }
};

} // namespace

class TestMsgBtn : public QObject {
    Q_OBJECT
private slots:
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
        QTest::newRow("unknown") << 42 << QStringList{"click"};
    }
    void answers()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, log);
        DialogDouble dialogs;
        dialogs.Answers << answer;
        TButtonWindow w;
        QVERIFY(w.Show());
        QTest::mouseClick(w.Button, Qt::LeftButton);
        QCOMPARE(w.Log, log);
        QCOMPARE(w.Senders, QList<QObject*>(log.size(), static_cast<QObject*>(w.Button)));
        QCOMPARE(w.Button->DialogResult(), answer);
        QCOMPARE(dialogs.Questions.size(), 1);
        QCOMPARE(dialogs.Questions[0].Text, QStringLiteral("ファイル削除ＯＫ？"));
        QCOMPARE(dialogs.Questions[0].Type, mtConfirmation);
        QCOMPARE(dialogs.Questions[0].Buttons, (TMsgDlgButtons{mbOK, mbCancel}));
        QCOMPARE(dialogs.Questions[0].HelpCtx, 0);
        QVERIFY(dialogs.Errors.isEmpty());
    }

    void questionTakesTheProperties()
    {
        DialogDouble dialogs;
        dialogs.Answers << mrYesToAll;
        TButtonWindow w;
        w.Button->SetDisplayMsg(QStringLiteral("上書きしますか？"));
        w.Button->SetMsgDlgType(mtWarning);
        w.Button->SetVisibleButtons({mbYes, mbNo, mbYesToAll});
        w.Button->SetHelpCtx(17);
        w.Button->Click();
        QCOMPARE(dialogs.Questions.size(), 1);
        QCOMPARE(dialogs.Questions[0].Text, QStringLiteral("上書きしますか？"));
        QCOMPARE(dialogs.Questions[0].Type, mtWarning);
        QCOMPARE(dialogs.Questions[0].Buttons, (TMsgDlgButtons{mbYes, mbNo, mbYesToAll}));
        QCOMPARE(dialogs.Questions[0].HelpCtx, 17);
        QCOMPARE(w.Log, QStringList{"click"});
        QCOMPARE(w.Button->DialogResult(), int(mrYesToAll));
    }

    void emptyQuestionAsksNothing()
    {
        DialogDouble dialogs;
        dialogs.Answers << mrOk << mrOk;
        TButtonWindow w;
        w.Button->Click();
        QCOMPARE(w.Button->DialogResult(), int(mrOk));
        w.Log.clear();
        w.Button->SetDisplayMsg(QString());
        w.Button->Click();
        QCOMPARE(dialogs.Questions.size(), 1);
        QCOMPARE(w.Log, QStringList{"click"});
        QCOMPARE(w.Button->DialogResult(), 0);
    }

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
        dialogs.Answers << mrOk << mrOk;
        TButtonWindow w;
        QVERIFY(w.Show());
        if (how == u"mouse") {
            QTest::mouseClick(w.Button, Qt::LeftButton);
        } else if (how == u"alt+d") {
            QTest::keyClick(&w.Window, Qt::Key_D, Qt::AltModifier);
        } else {
            w.Button->setFocus();
            QTest::keyClick(w.Button, Qt::Key_Space);
        }
        QTRY_COMPARE(w.Log, (QStringList{"click", "ok"}));
        // A pressed button has no second click pending.
        QTest::qWait(300);
        QCOMPARE(dialogs.Questions.size(), 1);
        QCOMPARE(w.Log.size(), 2);
    }

    void modalResultGoesToTheDialog()
    {
        DialogDouble dialogs;
        dialogs.Answers << mrCancel << mrOk;
        QDialog dialog;
        auto* button = new TMsgBitBtn(&dialog);
        button->SetDisplayMsg(QStringLiteral("閉じますか？"));
        QStringList log;
        button->OnClick = [&](QObject*) { log << QStringLiteral("click %1").arg(dialog.isVisible()); };
        button->OnCancelClick = [&](QObject*) { log << QStringLiteral("cancel"); };
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Without a modal result the dialog stays open.
        button->click();
        QVERIFY(dialog.isVisible());
        button->SetModalResult(mrOk);
        button->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(mrOk));
        QCOMPARE(log, (QStringList{"click 1", "cancel", "click 0"}));
    }

    void failingHandlerEndsTheClick()
    {
        DialogDouble dialogs;
        TButtonWindow w;
        QVERIFY(w.Show());
        w.Button->OnClick = [](QObject*) { throw EInvalidOperation(QStringLiteral("できません")); };
        QTest::mouseClick(w.Button, Qt::LeftButton);
        QCOMPARE(dialogs.Errors, QStringList{QStringLiteral("できません")});
        QVERIFY(w.Log.isEmpty());
    }

    // The real message dialog: the question as asked, and closing it without a button answers cancel.
    void closingTheQuestionIsCancel()
    {
        TButtonWindow w;
        QVERIFY(w.Show());
        QString title, text;
        QStringList captions;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer closer;
        closer.setInterval(10);
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            closer.stop();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                captions << b->text();
            box->close();
        });
        closer.start();
        QTest::mouseClick(w.Button, Qt::LeftButton);
        QCOMPARE(w.Log, (QStringList{"click", "cancel"}));
        QCOMPARE(w.Button->DialogResult(), int(mrCancel));
        QCOMPARE(text, QStringLiteral("ファイル削除ＯＫ？"));
        QCOMPARE(title, QStringLiteral("確認"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(captions, (QStringList{"OK", QStringLiteral("キャンセル")}));
    }
};

QTEST_MAIN(TestMsgBtn)
#include "tst_msgbtn.moc"
