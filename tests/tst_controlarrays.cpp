// Control arrays: elements made, named, placed and wrapped by the count; destroyed last first;
// accepted by class; bound to the array's sinks and funnelled into array events with their
// position; leaving the array when destroyed elsewhere; unbound when the array goes.
#include "DialogDouble.h"
#include "EventBinding.h"
#include "Exceptions.h"
#include "ExtArr.h"
#include "StdArr.h"
#include "TForm.h"

#include <QTest>
#include <functional>
#include <memory>

namespace {

// A label that tells how many handlers each of its events has.
class TCountedLabel : public TLabel {
    Q_OBJECT
public:
    // Q_INVOKABLE makes this owner-taking constructor callable through the meta-object, so
    // QMetaObject::newInstance can build the class as well as plain new.
    Q_INVOKABLE explicit TCountedLabel(TComponent* owner) : TLabel(owner) {}
    ~TCountedLabel() override
    {
        // The callback runs in this class's destructor, before TLabel's and QObject's destructors
        // run, so the connections are still in place; formDestroysItsComponentsLastFirst relies on
        // this to count bound events at the moment of destruction.
        if (OnDestroy)
            OnDestroy();
    }

    // Empty by default; when empty, the destructor does nothing extra.
    std::function<void()> OnDestroy;

    // Counts the receivers connected to one signal, named by its signature, for example
    // "OnClick(QObject*)".
    int Handlers(const char* event) const
    {
        // The name is normalized first, so spacing variants of the same signature find the same
        // signal index.
        const QMetaMethod signal = metaObject()->method(metaObject()->indexOfSignal(QMetaObject::normalizedSignature(event)));
        // QObject::receivers expects the string the SIGNAL() macro would produce, so the signal
        // code is prefixed to the signature.
        return receivers(QByteArray::number(QSIGNAL_CODE).append(signal.methodSignature()).constData());
    }
    // Gives how many of the events that EventsOf lists for this class have at least one handler,
    // not how many handlers there are in all.
    int BoundEvents() const
    {
        int bound = 0;
        // Each comparison adds 0 or 1, so an event with three handlers still counts once.
        for (const QMetaMethod& event : EventsOf(metaObject()))
            bound += Handlers(event.methodSignature().constData()) > 0;
        return bound;
    }
};

// A form big enough for every element, owning arrays named as in the multi-image window.
struct TArrayForm {
    // The form owns both arrays below and every element made for them, so all of them go when a
    // TArrayForm goes out of scope.
    TForm Form;
    TArLabel* Labels;
    TArImage* Images;

    // The resize to 800 by 600 keeps new elements from wrapping in tests that do not resize the
    // form.
    TArrayForm()
    {
        Form.SetName("FormMulti");
        Form.resize(800, 600);
        Labels = new TArLabel(&Form);
        Labels->SetName("ArLabel1");
        // The first element is placed relative to this position: (36, 108) gives (66, 108), as
        // raisingTheCountMakesNamesAndPlacesElements expects.
        Labels->SetDesignPosition(36, 108);
        Images = new TArImage(&Form);
        Images->SetName("ArImage1");
    }

    // Makes a counted label that is owned by and shown on the form but belongs to no array until
    // AddControl is called.
    TCountedLabel* NewLabel(const QString& name)
    {
        auto* label = new TCountedLabel(&Form);
        label->SetName(name);
        label->SetParent(&Form);
        return label;
    }
};

// Lists element names in array order; an array with no elements gives an empty list.
QStringList Names(const TArCntrl* array)
{
    QStringList names;
    for (int i = 0; i < array->NumOfArry(); ++i)
        names << array->ControlAt(i)->Name();
    return names;
}

} // namespace

class TestControlArrays : public QObject {
    Q_OBJECT
private slots:
    void raisingTheCountMakesNamesAndPlacesElements()
    {
        TArrayForm f;
        QCOMPARE(f.Labels->ArryParent(), nullptr);
        // Raising the count from 0 to 3 creates three elements and sets the array's parent to the
        // form, which was null before.
        f.Labels->SetArrayCount(3);
        QCOMPARE(f.Labels->NumOfArry(), 3);
        QCOMPARE(f.Labels->ArryParent(), &f.Form);
        QCOMPARE(Names(f.Labels), (QStringList{"ArLabel1_1", "ArLabel1_2", "ArLabel1_3"}));
        // The first element sits at the design position plus (30, 0); each later one adds (15,
        // 30): 36+30=66 and 108, then 81 and 138, then 96 and 168.
        const QList<QPoint> places{{66, 108}, {81, 138}, {96, 168}};
        for (int i = 0; i < 3; ++i) {
            TLabel* label = f.Labels->LabelAt(i);
            QCOMPARE(label->pos(), places.at(i));
            QCOMPARE(label->Caption(), label->Name());
            // Each caption is the element's name, and the size is exactly that text's size in the
            // label's own font.
            QCOMPARE(label->size(), label->fontMetrics().size(0, label->Name()));
            QCOMPARE(label->parentWidget(), &f.Form);
            QCOMPARE(label->Owner(), &f.Form);
            QVERIFY(label->Visible());
            // Elements made by raising the count are not marked EventSeted, yet the click further
            // down still reaches the array event.
            QVERIFY(!f.Labels->Collection()->ItemAt(i)->EventSeted());
        }
        QList<int> clicked;
        // The array's OnClick carries the element's position, so a click on the third element
        // reports 2.
        connect(f.Labels, &TArCntrl::OnClick, this, [&](QObject*, int index) { clicked << index; });
        f.Labels->LabelAt(2)->Click();
        QCOMPARE(clicked, QList<int>{2});
    }

    void takenNamesAreSkippedNotReused()
    {
        TArrayForm f;
        // A component on the form already holds the name the second element would take.
        f.NewLabel("ArLabel1_2");
        f.Labels->SetArrayCount(3);
        // The name that is already taken is skipped and numbering goes on, so three elements end
        // at suffix 4 rather than 3.
        QCOMPARE(Names(f.Labels), (QStringList{"ArLabel1_1", "ArLabel1_3", "ArLabel1_4"}));
    }

    void wrapping_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("last");
        QTest::addColumn<QPoint>("placed");
        // Each new image is 105 by 105 and placed at the last image's position plus (15, 30):
        // (100, 100) gives (115, 130).
        QTest::newRow("room enough") << QSize(600, 600) << QPoint(100, 100) << QPoint(115, 130);
        QTest::newRow("height: 270 + 30 + 105 > 400") << QSize(600, 400) << QPoint(100, 270) << QPoint(115, 30);
        // 270 + 30 + 105 = 405 is not above a height of 405, so the image stays at y 300.
        QTest::newRow("height: exactly fits") << QSize(600, 405) << QPoint(100, 270) << QPoint(115, 300);
        // The width overflows, so x restarts at 15 while y still steps by 30.
        QTest::newRow("width: 290 + 15 + 105 > 400") << QSize(400, 600) << QPoint(290, 100) << QPoint(15, 130);
        // Both overflow, so the image goes to (15, 30), the step itself taken from the origin.
        QTest::newRow("both") << QSize(400, 400) << QPoint(290, 270) << QPoint(15, 30);
    }

    void wrapping()
    {
        QFETCH(QSize, client);
        QFETCH(QPoint, last);
        QFETCH(QPoint, placed);
        TArrayForm f;
        f.Form.resize(client);
        f.Images->SetArrayCount(1);
        // Moving the single element sets the "last" position that the next element is placed from.
        f.Images->ImageAt(0)->move(last);
        f.Images->SetArrayCount(2);
        QCOMPARE(f.Images->ImageAt(1)->size(), QSize(105, 105));
        QCOMPARE(f.Images->ImageAt(1)->pos(), placed);
    }

    // Destruction order is checked through QObject::destroyed on every element.
    void loweringTheCountDestroysTheLastFirst()
    {
        QStringList destroyed;
        TArrayForm f;
        f.Labels->SetArrayCount(5);
        for (int i = 0; i < 5; ++i) {
            TLabel* label = f.Labels->LabelAt(i);
            // The name is captured now because QObject::destroyed fires after the TLabel part is
            // gone, so Name() can no longer be called in the handler.
            connect(label, &QObject::destroyed, this, [&destroyed, name = label->Name()] { destroyed << name; });
        }
        TLabel* first = f.Labels->LabelAt(0);
        const QPoint second = f.Labels->LabelAt(1)->pos();
        // Lowering from 5 to 2 destroys elements 5, 4, then 3, leaves the first two untouched and
        // drops their collection items.
        f.Labels->SetArrayCount(2);
        QCOMPARE(destroyed, (QStringList{"ArLabel1_5", "ArLabel1_4", "ArLabel1_3"}));
        QCOMPARE(f.Labels->NumOfArry(), 2);
        QCOMPARE(f.Labels->Collection()->Count(), 2);
        QCOMPARE(f.Labels->LabelAt(0), first);
        QCOMPARE(f.Labels->LabelAt(1)->pos(), second);
        // 4 = the two arrays plus the two elements left.
        QCOMPARE(f.Form.ComponentCount(), 4);
        // Raising again goes on from the last element left.
        f.Labels->SetArrayCount(3);
        // Suffix 3 is free again, so it is reused rather than continuing from 5.
        QCOMPARE(f.Labels->LabelAt(2)->Name(), QString("ArLabel1_3"));
        // The new element steps (15, 30) from the last element left, not from the one last
        // destroyed.
        QCOMPARE(f.Labels->LabelAt(2)->pos(), second + QPoint(15, 30));
    }

    void theSameCountOrLoadingChangesNothingElse()
    {
        TArrayForm f;
        f.Labels->SetArrayCount(2);
        const int components = f.Form.ComponentCount();
        f.Labels->SetArrayCount(2);
        QCOMPARE(f.Form.ComponentCount(), components);
        // While loading, the count is only recorded: NumOfArry reads 7 but no element or
        // collection item is made.
        f.Labels->SetLoading(true);
        f.Labels->SetArrayCount(7);
        QCOMPARE(f.Labels->NumOfArry(), 7);
        QCOMPARE(f.Labels->Collection()->Count(), 2);
        QCOMPARE(f.Form.ComponentCount(), components);
    }

    void addControlChecksTheClass_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a label to a picture array") << "TLabel" << false;
        QTest::newRow("a plain control") << "TControl" << true;
        QTest::newRow("a picture") << "TImage" << true;
    }

    void addControlChecksTheClass()
    {
        QFETCH(QString, className);
        QFETCH(bool, accepted);
        TArrayForm f;
        // The control has no owner, so the unique_ptr deletes it; because it is declared after f,
        // it is destroyed before the array.
        std::unique_ptr<TControl> control(className == u"TLabel" ? new TLabel : className == u"TImage" ? new TImage : new TControl);
        try {
            // AddControl returns the new element's position, 0 for an empty array; a class the
            // array does not accept throws EInvalidOperation instead.
            QCOMPARE(f.Images->AddControl(control.get()), 0);
            QVERIFY(accepted);
            QCOMPARE(f.Images->NumOfArry(), 1);
            QCOMPARE(f.Images->ControlAt(0), control.get());
        } catch (const EInvalidOperation& e) {
            QVERIFY(!accepted);
            QCOMPARE(e.Message(), QString("TLabel オブジェクトは受け入れられません"));
            // A refused control leaves neither an element nor a collection item behind.
            QCOMPARE(f.Images->NumOfArry(), 0);
            QCOMPARE(f.Images->Collection()->Count(), 0);
        }
    }

    void oneControlTwiceIsTwoElements()
    {
        TArrayForm f;
        TCountedLabel* label = f.NewLabel("Twice");
        QCOMPARE(f.Labels->AddControl(label), 0);
        // Adding the same control again appends a second element rather than being refused.
        QCOMPARE(f.Labels->AddControl(label), 1);
        QCOMPARE(f.Labels->NumOfArry(), 2);
        // IndexOfControl returns the first position that holds the control.
        QCOMPARE(f.Labels->IndexOfControl(label), 0);
        // Binding twice still leaves one handler on OnClick, so a click is funnelled only once.
        QCOMPARE(label->Handlers("OnClick(QObject*)"), 1);
        QList<int> clicked;
        connect(f.Labels, &TArCntrl::OnClick, this, [&](QObject*, int index) { clicked << index; });
        label->Click();
        // The single click reports the first position that holds the label, 0, not 1.
        QCOMPARE(clicked, QList<int>{0});
        // Destroyed, it leaves both places: nothing of the array points at it any more.
        delete label;
        // Deleting the control removes both of its elements at once.
        QCOMPARE(f.Labels->NumOfArry(), 0);
    }

    void bindingReplacesEarlierHandlersAndLeavesEventsWithoutSink()
    {
        TArrayForm f;
        TCountedLabel* label = f.NewLabel("Bound");
        int earlier = 0;
        // This handler is connected before the label joins the array; binding disconnects it, so
        // the click below leaves earlier at 0.
        connect(label, &TControl::OnClick, this, [&] { ++earlier; });
        f.Labels->AddControl(label);
        label->Click();
        QCOMPARE(earlier, 0);
        // 9 is the number of events the array funnels, one for each row of funnel_data.
        QCOMPARE(label->BoundEvents(), 9);
        // DeleteAt removes the element and unbinds all of its events but leaves the label alive
        // and still owned by the form.
        f.Labels->DeleteAt(0);
        QCOMPARE(label->BoundEvents(), 0);
        QCOMPARE(f.Labels->NumOfArry(), 0);
        QCOMPARE(label->Owner(), &f.Form);
    }

    void pictureProgressIsLeftAsItWas_data()
    {
        QTest::addColumn<bool>("designing");
        QTest::addColumn<int>("messages");
        QTest::newRow("running") << false << 0;
        // The expected count of messages comes from the data rows: none when running, two in
        // design mode, each about OnProgress having no handler.
        QTest::newRow("design mode: reported by both bindings") << true << 2;
    }

    void pictureProgressIsLeftAsItWas()
    {
        QFETCH(bool, designing);
        QFETCH(int, messages);
        DialogDouble dialogs;
        TArrayForm f;
        f.Form.SetDesigning(designing);
        f.Images->SetArrayCount(1);
        QCOMPARE(dialogs.Messages.size(), messages);
        for (const QString& message : std::as_const(dialogs.Messages))
            QCOMPARE(message, QString("オブジェクト ArImage1_1 のイベント OnProgress に対するハンドラはありません"));
        TImage* image = f.Images->ImageAt(0);
        int progress = 0;
        // OnProgress has no array sink, so this handler, connected after the element was made,
        // stays connected when the element is bound again.
        connect(image, &TImage::OnProgress, this, [&] { ++progress; });
        // Binding again disconnects nothing from OnProgress: the emit below still reaches the
        // handler exactly once.
        f.Images->HookEvents(image);
        emit image->OnProgress(image, psStarting, 0, false, QRect(), QString());
        QCOMPARE(progress, 1);
    }

    void funnel_data()
    {
        using TRaise = std::function<void(TControl*, QObject* other)>;
        QTest::addColumn<TRaise>("raise");
        QTest::addColumn<QString>("reported");
        QTest::newRow("OnClick") << TRaise([](TControl* c, QObject*) { c->Click(); }) << "click 2";
        QTest::newRow("OnDblClick") << TRaise([](TControl* c, QObject*) { c->DblClick(); }) << "dblclick 2";
        QTest::newRow("OnDragDrop") << TRaise([](TControl* c, QObject* o) { c->DragDrop(o, 3, 4); }) << "drop 2 Other 3,4";
        QTest::newRow("OnEndDrag") << TRaise([](TControl* c, QObject* o) { c->DoEndDrag(o, 5, 6); }) << "end 2 Other 5,6";
        // Enum and flag values are printed as integers, so mbRight with ssShift shows as "1 1".
        QTest::newRow("OnMouseDown") << TRaise([](TControl* c, QObject*) { emit c->OnMouseDown(c, mbRight, ssShift, 7, 8); }) << "down 2 1 1 7,8";
        QTest::newRow("OnMouseMove") << TRaise([](TControl* c, QObject*) { emit c->OnMouseMove(c, ssCtrl, 9, 10); }) << "move 2 4 9,10";
        QTest::newRow("OnMouseUp") << TRaise([](TControl* c, QObject*) { emit c->OnMouseUp(c, mbMiddle, ssAlt, 11, 12); }) << "up 2 2 2 11,12";
        QTest::newRow("OnDragOver") << TRaise([](TControl* c, QObject* o) { c->DragOver(o, 13, 14, dsDragEnter); }) << "over 2 Other 13,14 0";
        // DoStartDrag takes a reference to a pointer, so a named variable is needed.
        QTest::newRow("OnStartDrag") << TRaise([](TControl* c, QObject*) { TDragObject* object = nullptr; c->DoStartDrag(object); }) << "start 2";
    }

    void funnel()
    {
        QFETCH(std::function<void(TControl*, QObject*)>, raise);
        QFETCH(QString, reported);
        TArrayForm f;
        f.Labels->SetArrayCount(3);
        TLabel other;
        other.setObjectName("Other");
        TControl* element = f.Labels->ControlAt(2);
        QStringList log;
        // Unbound array events: the sinks do nothing.
        raise(element, &other);
        QCOMPARE(log, QStringList());

        TArCntrl* a = f.Labels;
        // The element is captured by value, and every array event must name the element itself as
        // sender.
        const auto check = [&, element](QObject* sender) { QCOMPARE(sender, element); };
        connect(a, &TArCntrl::OnClick, this, [&](QObject* s, int i) { check(s); log << QStringLiteral("click %1").arg(i); });
        connect(a, &TArCntrl::OnDblClick, this, [&](QObject* s, int i) { check(s); log << QStringLiteral("dblclick %1").arg(i); });
        connect(a, &TArCntrl::OnDragDrop, this, [&](QObject* s, int i, QObject* src, int x, int y) {
            check(s);
            log << QStringLiteral("drop %1 %2 %3,%4").arg(i).arg(src->objectName()).arg(x).arg(y);
        });
        connect(a, &TArCntrl::OnEndDrag, this, [&](QObject* s, int i, QObject* t, int x, int y) {
            check(s);
            log << QStringLiteral("end %1 %2 %3,%4").arg(i).arg(t->objectName()).arg(x).arg(y);
        });
        connect(a, &TArCntrl::OnMouseDown, this, [&](QObject* s, int i, TMouseButton b, TShiftState sh, int x, int y) {
            check(s);
            log << QStringLiteral("down %1 %2 %3 %4,%5").arg(i).arg(b).arg(sh.toInt()).arg(x).arg(y);
        });
        connect(a, &TArCntrl::OnMouseMove, this, [&](QObject* s, int i, TShiftState sh, int x, int y) {
            check(s);
            log << QStringLiteral("move %1 %2 %3,%4").arg(i).arg(sh.toInt()).arg(x).arg(y);
        });
        connect(a, &TArCntrl::OnMouseUp, this, [&](QObject* s, int i, TMouseButton b, TShiftState sh, int x, int y) {
            check(s);
            log << QStringLiteral("up %1 %2 %3 %4,%5").arg(i).arg(b).arg(sh.toInt()).arg(x).arg(y);
        });
        connect(a, &TArCntrl::OnDragOver, this, [&](QObject* s, int i, QObject* src, int x, int y, TDragState st, bool&) {
            check(s);
            log << QStringLiteral("over %1 %2 %3,%4 %5").arg(i).arg(src->objectName()).arg(x).arg(y).arg(st);
        });
        connect(a, &TArCntrl::OnStartDrag, this, [&](QObject* s, int i, TDragObject*&) { check(s); log << QStringLiteral("start %1").arg(i); });
        raise(element, &other);
        QCOMPARE(log, QStringList{reported});
    }

    void senderThatIsNoElementHasIndexMinusOne()
    {
        TArrayForm f;
        f.Labels->SetArrayCount(1);
        TLabel stranger;
        QList<int> clicked;
        connect(f.Labels, &TArCntrl::OnClick, this, [&](QObject*, int index) { clicked << index; });
        // A sender that is not an element is still funnelled, with position -1.
        f.Labels->EOnClick(&stranger);
        QCOMPARE(clicked, QList<int>{-1});
    }

    void parametersByReferenceReachTheElement_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<bool>("handlerSets");
        QTest::addColumn<bool>("accept");
        // With nothing on the array event, DragOver returns the value the element starts with,
        // which is true.
        QTest::newRow("array event empty: the element's own start value") << false << false << true;
        QTest::newRow("handler refuses") << true << false << false;
        QTest::newRow("handler accepts") << true << true << true;
    }

    void parametersByReferenceReachTheElement()
    {
        QFETCH(bool, bound);
        QFETCH(bool, handlerSets);
        QFETCH(bool, accept);
        TArrayForm f;
        f.Labels->SetArrayCount(3);
        TDragObject carried;
        if (bound) {
            connect(f.Labels, &TArCntrl::OnDragOver, this, [=](QObject*, int, QObject*, int, int, TDragState, bool& a) { a = handlerSets; });
            connect(f.Labels, &TArCntrl::OnStartDrag, this, [&](QObject*, int, TDragObject*& object) { object = &carried; });
        }
        TLabel source;
        // The handler's bool reference is what DragOver returns, so the array handler decides
        // acceptance.
        QCOMPARE(f.Labels->LabelAt(2)->DragOver(&source, 1, 1, dsDragMove), accept);
        TDragObject* object = nullptr;
        f.Labels->LabelAt(2)->DoStartDrag(object);
        // The drag object set by the handler reaches the caller's pointer; when no handler is
        // connected, the pointer stays null.
        QCOMPARE(object, bound ? &carried : nullptr);
    }

    void elementDestroyedOnItsOwnLeavesTheArray()
    {
        TArrayForm f;
        f.Labels->SetArrayCount(3);
        TLabel* third = f.Labels->LabelAt(2);
        // Deleting an element directly removes it from the array, and the elements after it move
        // down one place.
        delete f.Labels->LabelAt(1);
        QCOMPARE(f.Labels->NumOfArry(), 2);
        QCOMPARE(f.Labels->LabelAt(1), third);
        QCOMPARE(f.Labels->IndexOfControl(third), 1);
    }

    void elementOfAnotherOwnerLeavesTheArrayToo()
    {
        TArrayForm f;
        auto* other = new TForm;
        // The cast selects the owner-taking constructor, so the label is owned by the other form.
        auto* label = new TLabel(static_cast<TComponent*>(other));
        f.Labels->AddControl(label);
        QCOMPARE(f.Labels->NumOfArry(), 1);
        // Deleting that form destroys the label, which leaves the array even though the array's
        // form never owned it.
        delete other;
        QCOMPARE(f.Labels->NumOfArry(), 0);
    }

    void destroyedArrayLeavesItsElementsUnbound()
    {
        TArrayForm f;
        TCountedLabel* first = f.NewLabel("First");
        TCountedLabel* second = f.NewLabel("Second");
        auto* array = new TArLabel(&f.Form);
        array->AddControl(first);
        array->AddControl(second);
        QCOMPARE(first->BoundEvents(), 9);
        // Deleting the array unbinds every element, but the elements stay alive and owned by the
        // form.
        delete array;
        QCOMPARE(first->BoundEvents(), 0);
        QCOMPARE(second->BoundEvents(), 0);
        QCOMPARE(first->Owner(), &f.Form);
    }

    void formDestroysItsComponentsLastFirst_data()
    {
        QTest::addColumn<bool>("elementsFirst");
        QTest::addColumn<int>("boundWhenDestroyed");
        // The multi-image window's order: the array goes first and unbinds a living element.
        QTest::newRow("elements before the array") << true << 0;
        // The element goes first and leaves the array, which then never touches it.
        QTest::newRow("array before the elements") << false << 9;
    }

    void formDestroysItsComponentsLastFirst()
    {
        QFETCH(bool, elementsFirst);
        QFETCH(int, boundWhenDestroyed);
        QList<int> bound;
        auto* form = new TForm;
        // The construction order decides destruction order, because the form destroys its
        // components last first.
        TArLabel* array = elementsFirst ? nullptr : new TArLabel(form);
        auto* label = new TCountedLabel(form);
        // Records BoundEvents from inside the label's destructor, so the test sees whether the
        // array had already unbound it.
        label->OnDestroy = [&bound, label] { bound << label->BoundEvents(); };
        if (!array)
            array = new TArLabel(form);
        array->AddControl(label);
        delete form;
        // The array made after the label is destroyed first and unbinds it (0); the label made
        // after the array goes first while still bound (9).
        QCOMPARE(bound, QList<int>{boundWhenDestroyed});
    }

    void positionsOutsideTheArray_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        // 2 equals NumOfArry here, one past the last position.
        QTest::newRow("NumOfArry") << 2;
    }

    void positionsOutsideTheArray()
    {
        QFETCH(int, index);
        TArrayForm f;
        f.Labels->SetArrayCount(2);
        QCOMPARE(f.Labels->ControlAt(index), nullptr);
        QCOMPARE(f.Labels->LabelAt(index), nullptr);
        // DeleteAt at a position outside the array changes nothing.
        f.Labels->DeleteAt(index);
        QCOMPARE(f.Labels->NumOfArry(), 2);
        QCOMPARE(f.Labels->Collection()->Count(), 2);
    }

    void noControlIsNotBound()
    {
        TArrayForm f;
        // A null control cannot be bound, and UnhookEvents accepts null without effect.
        QVERIFY(!f.Labels->HookEvents(nullptr));
        f.Labels->UnhookEvents(nullptr);
        TLabel label;
        // A control with no owner or parent can still be bound.
        QVERIFY(f.Labels->HookEvents(&label));
    }

    void arrayParent()
    {
        TArrayForm f;
        auto* panel = new TWinControl(static_cast<TComponent*>(&f.Form));
        panel->SetParent(&f.Form);
        f.Labels->SetArrayCount(2);
        TForm stranger;
        auto* foreign = new TLabel(static_cast<TComponent*>(&stranger));
        foreign->SetParent(&stranger);
        f.Labels->AddControl(foreign);
        const QPoint place = f.Labels->LabelAt(1)->pos();
        // Only the elements the array made move to the new parent, and they keep their positions;
        // the foreign label stays on its own form.
        f.Labels->SetArrayParent(panel);
        QCOMPARE(f.Labels->ArryParent(), panel);
        QCOMPARE(f.Labels->LabelAt(1)->parentWidget(), panel);
        QCOMPARE(f.Labels->LabelAt(1)->pos(), place);
        QCOMPARE(foreign->parentWidget(), &stranger);
        f.Labels->SetArrayParent(nullptr);
        // Setting a null parent puts the array back on its own form.
        QCOMPARE(f.Labels->ArryParent(), &f.Form);
        QCOMPARE(f.Labels->LabelAt(0)->parentWidget(), &f.Form);
    }

    void newElementsOfAParentOnAnotherForm()
    {
        TArrayForm f;
        TForm other;
        other.resize(800, 600);
        // New elements follow the array parent: the other form owns them as well as parenting
        // them.
        f.Labels->SetArrayParent(&other);
        f.Labels->SetArrayCount(1);
        QCOMPARE(f.Labels->LabelAt(0)->Owner(), &other);
        QCOMPARE(f.Labels->LabelAt(0)->parentWidget(), &other);
    }

    void eventProperties()
    {
        TImage image;
        QList<TEventProperty> list{{"Earlier", QMetaMethod()}};
        ListEventProperties(&image, list);
        // The event properties are appended after the existing entry: 1 + 10 = 11.
        QCOMPARE(list.size(), 11);
        QCOMPARE(list.at(1).Name, QString("OnClick"));
        QCOMPARE(list.at(10).Name, QString("OnProgress"));
        // TypeInfo holds the signal's QMetaMethod, so it compares equal to one taken from
        // TControl.
        QCOMPARE(list.at(4).TypeInfo, QMetaMethod::fromSignal(&TControl::OnDragOver));
    }

    void itemAssign()
    {
        TCntrls collection;
        TLabel label;
        TCntrlItem* source = collection.AddItem();
        source->SetCntrl(&label);
        source->SetEventSeted(true);
        TCntrlItem* copy = collection.AddItem();
        // Assign copies the control but not the EventSeted flag.
        copy->Assign(source);
        QCOMPARE(copy->Cntrl(), &label);
        QVERIFY(!copy->EventSeted());
        TCollection plain(&TCollectionItem::staticMetaObject);
        try {
            // Assigning from an item of another class throws EConvertError, naming both classes.
            copy->Assign(plain.Add());
            QFAIL("assigned");
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), QString("TCollectionItem を TCntrlItem に代入できません"));
        }
        // The collection holds two items, so position 2 is out of range and throws EListError.
        QVERIFY_THROWS_EXCEPTION(EListError, collection.ItemAt(2));
    }

    void loadedBindsEveryElementThatIsThere()
    {
        TArrayForm f;
        TCountedLabel* first = f.NewLabel("First");
        TCountedLabel* second = f.NewLabel("Second");
        // While loading, items are added to the collection directly and no element is made or
        // bound.
        f.Labels->SetLoading(true);
        f.Labels->Collection()->AddItem()->SetCntrl(first);
        f.Labels->Collection()->AddItem()->SetCntrl(second);
        f.Labels->SetArrayCount(2);
        // Loaded ends loading, then binds every control already in the collection and marks its
        // item EventSeted.
        f.Labels->Loaded();
        QVERIFY(!f.Labels->Loading());
        QCOMPARE(first->BoundEvents(), 9);
        QCOMPARE(second->BoundEvents(), 9);
        QVERIFY(f.Labels->Collection()->ItemAt(1)->EventSeted());
        // HookAllPending is expected to report true once loading has bound the elements.
        QVERIFY(f.Labels->HookAllPending());
    }
};

QTEST_MAIN(TestControlArrays)
#include "tst_controlarrays.moc"
