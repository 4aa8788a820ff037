// The component model: owners, names and removal notices; controls with their events as
// signals, bound by name one handler at a time; labels that size themselves; pictures drawn
// stretched or clipped; the mouse and the drag between controls.
#define QTEST_QPA_MOUSE_HANDLING
#include "EventBinding.h"
#include "Exceptions.h"
#include "FileFixture.h"
#include "PictureFixture.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A component that is no control and writes down every notice it receives.
class TRecorder : public QObject, public TComponent {
    Q_OBJECT
public:
    // The recorder passes itself as the QObject side and is owned by owner. A null log makes it
    // silent.
    TRecorder(TComponent* owner, const QString& name, QStringList* log) : TComponent(this, owner), FLog(log)
    {
        SetName(name);
    }
    ~TRecorder() override
    {
        // Logged before Destroying, so "destroyed" comes ahead of the remove notices in the
        // ownership tests.
        if (FLog)
            FLog->append(Name() + " destroyed");
        // Called in the body, while the object is still a TRecorder, so its Notification override
        // still runs and can log its own removal, such as "A: remove A".
        Destroying();
    }
    void Notification(TComponent* component, TOperation operation) override
    {
        // The base handling runs first, and only then is the notice logged.
        TComponent::Notification(component, operation);
        if (FLog)
            FLog->append(QStringLiteral("%1: %2 %3").arg(Name(), operation == opInsert ? "insert" : "remove", component->Name()));
    }

private:
    // Not owned. Null means nothing is logged.
    QStringList* FLog;
};

// Receives control events and writes them down.
class TEventLog : public QObject {
    Q_OBJECT
public:
    QStringList Lines;
    // The value DragOver hands back through accept. Tests set it to false to refuse the drop.
    bool AcceptWith = true;

public slots:
    void Click(QObject*) { Lines << "click"; }
    void DblClick(QObject*) { Lines << "dblclick"; }
    void MouseDown(QObject*, TMouseButton button, TShiftState shift, int x, int y)
    {
        // shift.toInt() gives the flag bits, so tests can compare against combinations such as
        // (ssShift | ssLeft).toInt().
        Lines << QStringLiteral("down %1 %2 %3,%4").arg(button).arg(shift.toInt()).arg(x).arg(y);
    }
    void MouseUp(QObject*, TMouseButton button, TShiftState, int x, int y)
    {
        Lines << QStringLiteral("up %1 %2,%3").arg(button).arg(x).arg(y);
    }
    void DragOver(QObject* sender, QObject* source, int, int, TDragState state, bool& accept)
    {
        Lines << QStringLiteral("over %1 from %2 %3").arg(sender->objectName(), source->objectName()).arg(state);
        // accept is a reference, so the control reads this value back as the result of DragOver.
        accept = AcceptWith;
    }
    void DragDrop(QObject* sender, QObject* source, int x, int y)
    {
        Lines << QStringLiteral("drop %1 from %2 at %3,%4").arg(sender->objectName(), source->objectName()).arg(x).arg(y);
    }
    void StartDrag(QObject* sender, TDragObject*&) { Lines << "start " + sender->objectName(); }
    void EndDrag(QObject* sender, QObject* target, int x, int y)
    {
        // A drop that nobody accepted has no target, so the line reads "none".
        Lines << QStringLiteral("end %1 on %2 at %3,%4").arg(sender->objectName(), target ? target->objectName() : "none").arg(x).arg(y);
    }
};

QStringList EventNames(const QMetaObject* metaObject)
{
    QStringList names;
    // Keeps the order EventsOf returns, since tests compare whole ordered lists.
    for (const QMetaMethod& event : EventsOf(metaObject))
        names << QString::fromLatin1(event.name());
    return names;
}

// A form with labels of fixed boxes on it, to be shown.
struct TLabelForm {
    TForm Form;

    TLabel* Add(const QString& name, const QRect& box)
    {
        // The cast picks the owner constructor, so the form owns the label.
        auto* label = new TLabel(static_cast<TComponent*>(&Form));
        label->SetName(name);
        label->SetParent(&Form);
        // With auto size off, the box given to setGeometry stays as set.
        label->SetAutoSize(false);
        label->setGeometry(box);
        return label;
    }
    bool Show()
    {
        // 300 pixels wide leaves room for a label at x 150 that is 50 wide.
        Form.resize(300, 100);
        Form.show();
        // Returns false if the window is not exposed within the wait's timeout; callers check it
        // with QVERIFY.
        return QTest::qWaitForWindowExposed(&Form);
    }
};

// Base control events in alphabetical order, the order eventsOfAClassBaseClassesFirst expects.
const QStringList ControlEvents{"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag",
                                "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDrag"};

} // namespace

class TestComponent : public QObject {
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("letters and digits") << "ArLabel1_2" << true;
        QTest::newRow("underscore first") << "_1" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("taken") << "Taken" << false;
        // Names clash regardless of letter case.
        QTest::newRow("taken, other case") << "TAKEN" << false;
        QTest::newRow("digit first") << "1abc" << false;
        QTest::newRow("minus") << "a-b" << false;
        QTest::newRow("blank") << "a b" << false;
        QTest::newRow("not ASCII") << "名前" << false;
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        TForm form;
        // A component named Taken under the same owner, so the label may not take that name.
        TRecorder taken(&form, "Taken", nullptr);
        TLabel label(static_cast<TComponent*>(&form));
        label.SetName("Old");
        try {
            label.SetName(name);
            QVERIFY(accepted);
            QCOMPARE(label.Name(), name);
        } catch (const EComponentError&) {
            QVERIFY(!accepted);
            // A refused name leaves the previous one in place.
            QCOMPARE(label.Name(), QString("Old"));
        }
    }

    void ownerTellsItsComponentsOfComingAndGoing()
    {
        QStringList log;
        TForm form;
        auto* a = new TRecorder(&form, "A", &log);
        auto* b = new TRecorder(&form, "B", &log);
        QCOMPARE(form.ComponentCount(), 2);
        // Components are indexed in the order they were added.
        QCOMPARE(form.Components(1), b);
        log.clear();
        delete a;
        // The owner passes its notice on to every component it has, the one going included.
        QCOMPARE(log, (QStringList{"A destroyed", "B: remove A", "A: remove A"}));
        QCOMPARE(form.ComponentCount(), 1);
        QCOMPARE(b->Owner(), &form);
    }

    void ownerDestroysItsComponentsLastFirst()
    {
        QStringList log;
        auto* form = new TForm;
        new TRecorder(form, "A", &log);
        new TRecorder(form, "B", &log);
        new TRecorder(form, "C", &log);
        log.clear();
        delete form;
        // The last component made goes first. Each one's notice reaches the remaining components
        // from the latest to the earliest, itself included, as in the two-component case above.
        QCOMPARE(log, (QStringList{"C destroyed", "C: remove C", "B: remove C", "A: remove C",
                                   "B destroyed", "B: remove B", "A: remove B", "A destroyed", "A: remove A"}));
    }

    void freeNotificationLinksOtherOwners()
    {
        QStringList log;
        TForm one, two;
        TRecorder a(&one, "A", &log);
        auto* b = new TRecorder(&two, "B", &log);
        // Links a to b across two owners, so b's deletion reaches a even though they share no
        // owner.
        a.FreeNotification(b);
        log.clear();
        delete b;
        QVERIFY(log.contains("A: remove B"));
    }

    void freeNotificationNotWithinOneOwner()
    {
        QStringList log;
        TForm form;
        TRecorder a(&form, "A", &log);
        auto* b = new TRecorder(&form, "B", &log);
        a.FreeNotification(b);
        log.clear();
        delete b;
        // Only the owner's notice: no second one through a link.
        QCOMPARE(log.count("A: remove B"), 1);
    }

    void designModeReachesOwnedComponents()
    {
        TForm form;
        TRecorder a(&form, "A", nullptr);
        // Setting design mode on the owner also shows in the components it owns.
        form.SetDesigning(true);
        QVERIFY(a.Designing());
    }

    void eventsOfAClassBaseClassesFirst()
    {
        QCOMPARE(EventNames(&TControl::staticMetaObject), ControlEvents);
        QCOMPARE(EventNames(&TLabel::staticMetaObject), ControlEvents);
        // TImage adds OnProgress after the events it inherits.
        QCOMPARE(EventNames(&TImage::staticMetaObject), ControlEvents + QStringList{"OnProgress"});
    }

    void bindingReplacesTheHandler()
    {
        TLabel label;
        TEventLog first, second;
        const QMetaMethod event = QMetaMethod::fromSignal(&TControl::OnClick);
        SetEventHandler(&label, event, &first, FindHandler(&first, "Click", event));
        // Binding a second handler to the same event replaces the first, so only second logs the
        // click.
        SetEventHandler(&label, event, &second, FindHandler(&second, "Click", event));
        label.Click();
        QCOMPARE(first.Lines, QStringList());
        QCOMPARE(second.Lines, QStringList{"click"});
        // Clearing the binding leaves the click with no handler.
        ClearEventHandler(&label, event);
        label.Click();
        QCOMPARE(second.Lines, QStringList{"click"});
    }

    void handlerFoundByNameAndParameters()
    {
        TEventLog log;
        const QMetaMethod click = QMetaMethod::fromSignal(&TControl::OnClick);
        QVERIFY(FindHandler(&log, "Click", click).isValid());
        QVERIFY(!FindHandler(&log, "Missing", click).isValid());
        // A method of that name with other parameters is no handler of the event.
        QVERIFY(!FindHandler(&log, "Click", QMetaMethod::fromSignal(&TControl::OnDragDrop)).isValid());
    }

    void dragOverAcceptComesFromTheHandler_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<bool>("handlerSets");
        QTest::addColumn<bool>("accept");
        // With nothing bound, DragOver reports false whatever AcceptWith says.
        QTest::newRow("no handler") << false << true << false;
        QTest::newRow("handler accepts") << true << true << true;
        QTest::newRow("handler refuses") << true << false << false;
    }

    void dragOverAcceptComesFromTheHandler()
    {
        QFETCH(bool, bound);
        QFETCH(bool, handlerSets);
        QFETCH(bool, accept);
        TLabel label, source;
        TEventLog log;
        log.AcceptWith = handlerSets;
        if (bound)
            BindEvent(&label, &TControl::OnDragOver, &log, &TEventLog::DragOver);
        QCOMPARE(label.DragOver(&source, 1, 2, dsDragMove), accept);
    }

    void mouseClickAndDoubleClick()
    {
        TLabelForm form;
        TLabel* label = form.Add("Label", {10, 10, 80, 30});
        TEventLog log;
        BindEvent(label, &TControl::OnClick, &log, &TEventLog::Click);
        BindEvent(label, &TControl::OnDblClick, &log, &TEventLog::DblClick);
        BindEvent(label, &TControl::OnMouseDown, &log, &TEventLog::MouseDown);
        BindEvent(label, &TControl::OnMouseUp, &log, &TEventLog::MouseUp);
        QVERIFY(form.Show());

        // A click is a press and a release: the log shows down, then click, then up, so the click
        // comes before the release.
        QTest::mouseClick(label, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
        QCOMPARE(log.Lines, (QStringList{QStringLiteral("down %1 %2 5,6").arg(mbLeft).arg((ssShift | ssLeft).toInt()), "click",
                                         QStringLiteral("up %1 5,6").arg(mbLeft)}));
        log.Lines.clear();
        // The second press of a double click raises dblclick, and its down line carries ssDouble.
        QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
        // The second press of a double click raises no click.
        const QString down = QStringLiteral("down %1 %2 7,8").arg(mbLeft).arg(int(ssLeft));
        const QString up = QStringLiteral("up %1 7,8").arg(mbLeft);
        QCOMPARE(log.Lines, (QStringList{down, "click", up, "dblclick",
                                         QStringLiteral("down %1 %2 7,8").arg(mbLeft).arg((ssLeft | ssDouble).toInt()), up}));
    }

    void dragFromOneControlToAnother_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("last");
        QTest::newRow("accepted") << true << "end Source on Target at 4,5";
        // A refused drop ends the drag with no target at 0,0.
        QTest::newRow("refused") << false << "end Source on none at 0,0";
    }

    void dragFromOneControlToAnother()
    {
        QFETCH(bool, accept);
        QFETCH(QString, last);
        TLabelForm form;
        TLabel* source = form.Add("Source", {10, 10, 50, 50});
        TLabel* target = form.Add("Target", {150, 10, 50, 50});
        // Automatic drag mode starts a drag on press, as checked right after.
        source->SetDragMode(TControl::dmAutomatic);
        TEventLog log;
        log.AcceptWith = accept;
        BindEvent(source, &TControl::OnStartDrag, &log, &TEventLog::StartDrag);
        BindEvent(source, &TControl::OnEndDrag, &log, &TEventLog::EndDrag);
        BindEvent(target, &TControl::OnDragOver, &log, &TEventLog::DragOver);
        BindEvent(target, &TControl::OnDragDrop, &log, &TEventLog::DragDrop);
        QVERIFY(form.Show());

        QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(source->Dragging());
        // Two moves over the target: the first brings a drag-enter state and the second a
        // drag-move.
        QTest::mouseMove(target, QPoint(3, 4));
        QTest::mouseMove(target, QPoint(4, 5));
        // Releasing on the target ends the drag at target coordinates 4,5.
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, QPoint(4, 5));
        QVERIFY(!source->Dragging());
        QCOMPARE(log.Lines.first(), QString("start Source"));
        QVERIFY(log.Lines.contains(QStringLiteral("over Target from Source %1").arg(dsDragEnter)));
        QVERIFY(log.Lines.contains(QStringLiteral("over Target from Source %1").arg(dsDragMove)));
        QCOMPARE(log.Lines.contains("drop Target from Source at 4,5"), accept);
        QCOMPARE(log.Lines.last(), last);
    }

    void labelSizesItselfToItsCaption()
    {
        TLabel label;
        const QFontMetrics metrics = label.fontMetrics();
        // With an empty caption the label is 0 wide and one line high.
        QCOMPARE(label.size(), QSize(0, metrics.height()));
        label.SetCaption("ArLabel1_1");
        QCOMPARE(label.size(), metrics.size(0, "ArLabel1_1"));
        label.SetCaption("one\nlonger line");
        // A multi-line caption sizes the label to cover all of its lines.
        QCOMPARE(label.size(), metrics.size(0, "one\nlonger line"));
        label.SetAutoSize(false);
        // With auto size off, a new caption keeps the size set by hand.
        label.resize(5, 5);
        label.SetCaption("other");
        QCOMPARE(label.size(), QSize(5, 5));
    }

    void labelFollowsItsFont()
    {
        TForm form;
        TLabel label(static_cast<TComponent*>(&form));
        label.SetCaption("Caption");
        QFont font = label.font();
        font.setPixelSize(40);
        label.setFont(font);
        // Changing the font resizes the label to the caption in the new font.
        QCOMPARE(label.size(), QFontMetrics(font).size(0, "Caption"));
    }

    void captionFollowsTheNameUntilChanged()
    {
        TForm form;
        TLabel label(static_cast<TComponent*>(&form));
        label.SetName("ArLabel1_1");
        // While the caption has never been set, it follows the label's name.
        QCOMPARE(label.Caption(), QString("ArLabel1_1"));
        label.SetName("ArLabel1_2");
        QCOMPARE(label.Caption(), QString("ArLabel1_2"));
        label.SetCaption("photo.jpg");
        label.SetName("ArLabel1_3");
        // Once the caption has been set, renaming the label leaves it alone.
        QCOMPARE(label.Caption(), QString("photo.jpg"));
        TImage image(static_cast<TComponent*>(&form));
        image.SetName("ArImage1_1");
        // An image does not take its name as its text.
        QCOMPARE(image.Text(), QString());
    }

    void pictureDrawnStretchedOrClipped()
    {
        QTemporaryDir dir;
        TPicture picture;
        picture.LoadFromFile(FileFixture::Write(dir.filePath("red.bmp"), PictureFixture::Encoded(20, 10, "bmp", qRgb(255, 0, 0))));
        TImage image;
        image.resize(60, 40);
        image.SetPicture(picture);
        // The thresholds allow for colour shifts from encoding and scaling.
        const auto red = [](const QImage& shot, int x, int y) { return qRed(shot.pixel(x, y)) > 200 && qGreen(shot.pixel(x, y)) < 50; };
        const QImage clipped = image.grab().toImage();
        QVERIFY(red(clipped, 0, 0));
        QVERIFY(red(clipped, 19, 9));
        // Without stretch, the 20 x 10 picture is drawn at its own size from the top-left corner,
        // so 30,20 lies outside it.
        QVERIFY(!red(clipped, 30, 20));
        image.SetStretch(true);
        const QImage stretched = image.grab().toImage();
        QVERIFY(red(stretched, 0, 0));
        // With stretch, the picture fills all of 60 x 40, corners included.
        QVERIFY(red(stretched, 59, 39));
    }

    void progressReportsTheFirstDrawingOfANewPicture()
    {
        QTemporaryDir dir;
        TPicture picture;
        picture.LoadFromFile(FileFixture::Write(dir.filePath("p.jpg"), PictureFixture::Encoded(8, 8, "jpg")));
        TImage image;
        image.resize(8, 8);
        QList<int> stages;
        connect(&image, &TImage::OnProgress, this, [&](QObject*, TProgressStage stage, int, bool, const QRect&, const QString&) { stages << stage; });
        image.grab();
        // Drawing with no picture reports no progress.
        QCOMPARE(stages, QList<int>());
        image.SetPicture(picture);
        image.grab();
        image.grab();
        // Two drawings after SetPicture give one starting and one ending stage, so only the first
        // drawing of a new picture reports.
        QCOMPARE(stages, (QList<int>{psStarting, psEnding}));
    }
};

QTEST_MAIN(TestComponent)
#include "tst_component.moc"
