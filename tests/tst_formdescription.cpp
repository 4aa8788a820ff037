// Form descriptions: a form reads its own from the resources when it is created; the reader
// makes classes by name, sets properties by name, resolves references (another form's when
// that form is read) before Loaded; the writer stores what reads back into the same components.
#include "ComponentClasses.h"
#include "Exceptions.h"
#include "ExtArr.h"
#include "FormReader.h"
#include "FormWriter.h"
#include "StdArr.h"
#include "TForm.h"

#include <QTest>
#include <memory>

namespace {

// A form with a description of its own, read in its constructor.
class TFormTest : public TForm {
    Q_OBJECT
public:
    // Passes no parent, so the form is a top-level window; everything else it holds comes from the
    // description that the body reads.
    TFormTest() : TForm(nullptr)
    {
        // Reading has to come first: Pics and Titles exist only once the description has made
        // them, so the two lookups below would find nothing if they ran earlier.
        ReadFormResource(QStringLiteral("KvTestForm"));
        // Both arrays are found by their names among the form's own components, so the description
        // must use exactly these names.
        Pics = ComponentNamed<TArImage>(this, QStringLiteral("Pics"));
        Titles = ComponentNamed<TArLabel>(this, QStringLiteral("Titles"));
    }

    // Point at components of this form, so they are valid only as long as the form lives.
    TArImage* Pics;
    TArLabel* Titles;
};

// A component that notes what it saw while it was read.
class TProbe : public QObject, public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(TControl* Target READ Target WRITE SetTarget)
public:
    // Invokable, so that the meta-object registered below can construct a TProbe from its class
    // name, as the reader does for "TProbe" in the descriptions. The object passes itself as the
    // QObject side of TComponent.
    Q_INVOKABLE explicit TProbe(TComponent* owner) : TComponent(this, owner) {}
    ~TProbe() override { Destroying(); }

    int Value() const { return FValue; }
    // Runs when the reader assigns Value; the Loading() snapshot lets
    // referencesResolvedBeforeLoaded check that properties are set while the component is still
    // loading, not after.
    void SetValue(int value)
    {
        FValue = value;
        LoadingWhenSet = Loading();
    }
    TControl* Target() const { return FTarget; }
    void SetTarget(TControl* target) { FTarget = target; }

    // The base Loaded runs first, then the probe takes its snapshots. The test can then see
    // whether Target was already resolved and how many siblings existed at the moment Loaded was
    // called.
    void Loaded() override
    {
        TComponent::Loaded();
        TargetAtLoaded = FTarget;
        // With no owner the count is taken as 0 rather than calling through a null pointer.
        ComponentsAtLoaded = Owner() ? Owner()->ComponentCount() : 0;
        // Counts calls; the tests expect exactly one per read.
        LoadedCount++;
    }

    // Snapshots filled by SetValue and Loaded; the tests read them after the read has finished.
    bool LoadingWhenSet = false;
    TControl* TargetAtLoaded = nullptr;
    int ComponentsAtLoaded = 0;
    int LoadedCount = 0;

private:
    int FValue = 0;
    TControl* FTarget = nullptr;
};

// Runs during static initialization of this file, before QTEST_MAIN's main reads any description
// that names TProbe; the flag itself is never read.
const bool ProbeRegistered = RegisterComponentClass(&TProbe::staticMetaObject);

// A form of the plain class read from text; destroyed with the returned pointer.
std::unique_ptr<TForm> ReadForm(const QByteArray& text)
{
    auto form = std::make_unique<TForm>();
    // The third argument names the source. Error messages begin with it and the line number, as in
    // "test(2): ..." in badDescriptions.
    ReadComponentText(form.get(), text, QStringLiteral("test"));
    return form;
}

} // namespace

class TestFormDescription : public QObject {
    Q_OBJECT
private slots:
    // The form is built with no explicit read: its constructor reads the KvTestForm resource, and
    // the checks below confirm what that read produced.
    void formReadsItsDescriptionWhenCreated()
    {
        TFormTest form;
        QCOMPARE(form.Name(), QString("FormTest"));
        QCOMPARE(form.windowTitle(), QString("テスト表示"));
        QCOMPARE(form.geometry().size(), QSize(300, 200));
        // The count covers every component the description made, the array elements included; the
        // first component is expected to be Pic1.
        QCOMPARE(form.ComponentCount(), 7);
        QCOMPARE(form.Components(0)->Name(), QString("Pic1"));

        // The array's element 0 and the component named Pic1 are the same object, so the array
        // refers to components of the form instead of holding its own.
        TImage* pic1 = form.Pics->ImageAt(0);
        QCOMPARE(pic1, ComponentNamed<TImage>(&form, "Pic1"));
        // The image's widget parent is the form, which matches ArryParent below.
        QCOMPARE(pic1->parentWidget(), &form);
        QCOMPARE(pic1->geometry(), QRect(0, 0, 40, 30));
        QVERIFY(pic1->Stretch());
        // Stretch is set on one element and not the other, so element properties are read for each
        // element separately.
        QVERIFY(!form.Pics->ImageAt(1)->Stretch());

        TLabel* title2 = form.Titles->LabelAt(1);
        QCOMPARE(title2->Caption(), QString("b.jpg"));
        // The label array's elements sit inside Panel1, while the image array's sit directly on
        // the form.
        QCOMPARE(title2->parentWidget(), ComponentNamed<TWinControl>(&form, "Panel1"));
        QCOMPARE(title2->geometry(), QRect(5, 6, 70, 20));
        QVERIFY(title2->Visible());
        TLabel* title1 = form.Titles->LabelAt(0);
        // The description gives title1 no size of its own; it is expected to measure exactly its
        // caption in its own font.
        QCOMPARE(title1->size(), title1->fontMetrics().size(0, "a.jpg"));

        QCOMPARE(form.Pics->NumOfArry(), 2);
        QCOMPARE(form.Pics->ArryParent(), &form);
        // The design position is read as written in the description, apart from where the elements
        // are.
        QCOMPARE(form.Pics->DesignLeft(), 36);
        QCOMPARE(form.Pics->DesignTop(), 108);
        // Loaded has bound every element: a click reaches the array with its position.
        for (TArCntrl* array : {static_cast<TArCntrl*>(form.Pics), static_cast<TArCntrl*>(form.Titles)}) {
            // Both arrays must have left the loading state once the read is over.
            QVERIFY(!array->Loading());
            for (int i = 0; i < 2; ++i)
                QVERIFY(array->Collection()->ItemAt(i)->EventSeted());
        }
        QList<int> clicked;
        // The handler receives the sender and the element's index in the array.
        connect(form.Titles, &TArCntrl::OnClick, this, [&](QObject*, int index) { clicked << index; });
        // Clicking element 1 has to reach the array's OnClick with index 1, which works only if
        // Loaded bound the element's event.
        title2->Click();
        QCOMPARE(clicked, QList<int>{1});
    }

    void twoArraysOfSixtyElements()
    {
        // As the multi-image window holds them: the 120 elements first, then the two arrays.
        QByteArray text = "FormSixty : TForm {\n";
        // Each pass adds one component line. For the image with i = 3 it is "    ArImage1_3 :
        // TImage { Left = 30 }": %1 is the kind, %2 the fixed 1, %3 the index and %4 ten times the
        // index.
        for (const char* kind : {"Image", "Label"})
            for (int i = 1; i <= 60; ++i)
                text += QStringLiteral("    Ar%1%2_%3 : T%1 { Left = %4 }\n").arg(kind).arg(1).arg(i).arg(i * 10).toUtf8();
        for (const char* kind : {"Image", "Label"}) {
            // Opens the array component and its Collection list, for example "    ArImage :
            // TArImage {" followed by "        Collection = [".
            text += QStringLiteral("    Ar%1 : TAr%1 {\n        Collection = [\n").arg(kind).toUtf8();
            for (int i = 1; i <= 60; ++i)
                text += QStringLiteral("            { Cntrl = Ar%1%2_%3 }\n").arg(kind).arg(1).arg(i).toUtf8();
            // Closes the list and sets NumOfArry. ArryParent refers to the root form by its own
            // name.
            text += "        ]\n        NumOfArry = 60\n        ArryParent = FormSixty\n    }\n";
        }
        text += "}\n";
        auto form = ReadForm(text);
        auto* images = ComponentNamed<TArImage>(form.get(), "ArImage");
        auto* labels = ComponentNamed<TArLabel>(form.get(), "ArLabel");
        QCOMPARE(images->NumOfArry(), 60);
        QCOMPARE(labels->NumOfArry(), 60);
        for (int i = 0; i < 60; ++i) {
            QCOMPARE(images->ImageAt(i)->Name(), QStringLiteral("ArImage1_%1").arg(i + 1));
            // Element i carries the Left written for index i + 1; for example, element 0 has 10.
            QCOMPARE(labels->LabelAt(i)->Left(), (i + 1) * 10);
            QVERIFY(images->Collection()->ItemAt(i)->EventSeted());
            QVERIFY(labels->Collection()->ItemAt(i)->EventSeted());
        }
        // An index one past the last element gives a null pointer, not an error.
        QCOMPARE(images->ImageAt(60), nullptr);
    }

    void referencesResolvedBeforeLoaded()
    {
        // Probe's Target names Later, which the text declares only after Probe: a forward
        // reference.
        const auto form = ReadForm(R"(Form1 : TForm {
            Probe : TProbe {
                Value = 5
                Target = Later
            }
            Later : TLabel { }
        })");
        auto* probe = ComponentNamed<TProbe>(form.get(), "Probe");
        // Value was assigned while the probe was still loading.
        QVERIFY(probe->LoadingWhenSet);
        QVERIFY(!probe->Loading());
        QCOMPARE(probe->LoadedCount, 1);
        // Loaded already saw the resolved Target, although Later comes later in the text.
        QCOMPARE(probe->TargetAtLoaded, ComponentNamed<TLabel>(form.get(), "Later"));
        // Both components existed when Loaded ran, so Loaded waits until the whole form has been
        // read.
        QCOMPARE(probe->ComponentsAtLoaded, 2);
    }

    void referenceToAnotherFormWaitsUntilThatFormIsRead()
    {
        // The reference names a component of FormSecond, a form that has not been read yet. The
        // read still succeeds, unlike the unresolved reference in badDescriptions.
        const auto first = ReadForm(R"(FormFirst : TForm {
            Probe : TProbe { Target = FormSecond.Label1 }
        })");
        auto* probe = ComponentNamed<TProbe>(first.get(), "Probe");
        // At Loaded the reference is still open, and it stays open afterwards.
        QCOMPARE(probe->TargetAtLoaded, nullptr);
        QCOMPARE(probe->Target(), nullptr);
        // Reading FormSecond fills in the waiting reference of the first form, long after that
        // form's Loaded. The first form must still be alive at this point.
        const auto second = ReadForm(R"(FormSecond : TForm {
            Label1 : TLabel { }
        })");
        QCOMPARE(probe->Target(), ComponentNamed<TLabel>(second.get(), "Label1"));
        // A form read already resolves at once.
        const auto third = ReadForm(R"(FormThird : TForm {
            Probe : TProbe { Target = FormSecond.Label1 }
        })");
        // With FormSecond already read, the third form's probe has its target before Loaded, and
        // it is the same label.
        QCOMPARE(ComponentNamed<TProbe>(third.get(), "Probe")->TargetAtLoaded, probe->Target());
    }

    // Each message is "source(line): text", where the line is the one holding the offending token,
    // counted from 1.
    void badDescriptions_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown class") << QByteArray("F : TForm {\n A : TNothing { }\n}") << "test(2): クラス TNothing が見つかりません";
        // The unknown property stands on the third line, so the message says test(3).
        QTest::newRow("unknown property") << QByteArray("F : TForm {\n A : TLabel {\n Colour = 1 }\n}") << "test(3): プロパティ Colour がありません";
        // Properties of QObject itself, such as objectName, are refused like unknown ones.
        QTest::newRow("Qt's own property") << QByteArray("F : TForm {\n A : TLabel { objectName = \"x\" }\n}") << "test(2): プロパティ objectName がありません";
        QTest::newRow("wrong kind of value") << QByteArray("F : TForm {\n A : TLabel { Caption = 5 }\n}") << "test(2): 5 はプロパティ Caption の値になりません";
        QTest::newRow("no such enumeration value") << QByteArray("F : TForm {\n A : TLabel { DragMode = dmSometimes }\n}") << "test(2): dmSometimes は DragMode の値ではありません";
        // The value is one more than the largest int, so it does not fit the int property Left.
        QTest::newRow("number too large") << QByteArray("F : TForm {\n A : TLabel { Left = 2147483648 }\n}") << "test(2): 2147483648 は範囲を超えています";
        // "a" clashes with "A", so component names are compared without regard to case.
        QTest::newRow("taken name") << QByteArray("F : TForm {\n A : TLabel { }\n a : TImage { }\n}") << "test(3): コンポーネント名 a は既にあります";
        QTest::newRow("invalid name") << QByteArray("F : TForm {\n _ : TLabel { }\n 9 : TImage { }\n}") << "test(3): 9 は名前ではありません";
        QTest::newRow("unresolved reference") << QByteArray("F : TForm {\n P : TProbe {\n Target = Nobody }\n}") << "test(3): コンポーネント Nobody がありません";
        // P is a TProbe, not a TControl, so it cannot be Target's value although it exists.
        QTest::newRow("reference of the wrong class") << QByteArray("F : TForm {\n P : TProbe { }\n Q : TProbe { Target = P }\n}") << "test(3): P はプロパティ Target の値になりません";
        // The root's class has to match the class of the form being filled, which here is TForm.
        QTest::newRow("other root class") << QByteArray("F : TFormMulti { }") << "test(1): フォームのクラス TForm は TFormMulti ではありません";
        QTest::newRow("unclosed block") << QByteArray("F : TForm {\n A : TLabel {\n") << "test(3): } がありません";
        // A line break ends the string before its closing quote.
        QTest::newRow("unclosed string") << QByteArray("F : TForm {\n A : TLabel { Caption = \"abc\n }\n}") << "test(2): 文字列が閉じていません";
        QTest::newRow("bad escape") << QByteArray("F : TForm {\n A : TLabel { Caption = \"\\q\" }\n}") << "test(2): \\q は使えません";
        // A semicolon where a colon belongs is reported as a character that may not be used.
        QTest::newRow("stray character") << QByteArray("F : TForm {\n A ; TLabel { }\n}") << "test(2): 文字 ; は使えません";
        QTest::newRow("text after the form") << QByteArray("F : TForm { }\nG : TForm { }") << "test(2): フォームの後に G があります";
        // Square brackets are allowed only on a collection property, and Caption is not one.
        QTest::newRow("items for no collection") << QByteArray("F : TForm {\n A : TLabel { Caption = [ ] }\n}") << "test(2): プロパティ Caption は項目を持ちません";
        // Components may be nested only inside a control, and TProbe is not one.
        QTest::newRow("component inside one that is no control") << QByteArray("F : TForm {\n P : TProbe {\n A : TLabel { } }\n}") << "test(3): P はコンポーネントを置けません";
    }

    void badDescriptions()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        // A fresh form for each row, so that the leftover checks below see only this row's read.
        TForm form;
        try {
            ReadComponentText(&form, text, QStringLiteral("test"));
            // Reached only if the read returns normally, which every row counts as a failure.
            QFAIL("read without an error");
        } catch (const EReadError& e) {
            QCOMPARE(e.Message(), message);
        }
        // What the failed read made is gone again.
        QCOMPARE(form.ComponentCount(), 0);
        QVERIFY(!form.Loading());
    }

    void missingResource()
    {
        TForm form;
        // A resource path under ":/" that does not exist has to raise EReadError rather than give
        // an empty form.
        QVERIFY_THROWS_EXCEPTION(EReadError, ReadComponentResource(&form, ":/forms/KvNothing.kfm"));
    }

    void writtenDescriptionReadsBack()
    {
        TForm form;
        form.SetName("FormMade");
        // The caption holds a quote, a newline, a tab and a control byte. The writer must escape
        // all of them so that the copy's caption compares equal below.
        form.SetCaption("題名 \"quoted\"\nnext\tline\x01");
        form.resize(400, 300);
        // The cast to TComponent* selects the constructor that takes an owning component;
        // SetParent then sets the widget parent separately.
        auto* panel = new TWinControl(static_cast<TComponent*>(&form));
        panel->SetName("Panel1");
        panel->SetParent(&form);
        panel->setGeometry(200, 10, 150, 200);
        auto* images = new TArImage(&form);
        images->SetName("ArImage");
        images->SetDesignPosition(36, 108);
        // Setting the count creates the elements, so LabelAt(1) below already exists.
        images->SetArrayCount(2);
        auto* labels = new TArLabel(&form);
        labels->SetName("ArLabel");
        // The labels are shown in the panel, which is what makes the copy read them together with
        // the panel.
        labels->SetArrayParent(panel);
        labels->SetArrayCount(2);
        labels->LabelAt(1)->SetVisible(false);
        labels->LabelAt(0)->SetDragMode(TControl::dmAutomatic);
        // An array that has no elements at all.
        auto* empty = new TArLabel(&form);
        empty->SetName("Unused");

        const QByteArray text = WriteComponentText(&form);
        // An empty array is written with no Collection list at all, only NumOfArry = 0.
        QVERIFY2(!text.contains("Unused : TArLabel {\n        Collection"), text.constData());
        QVERIFY(text.contains("Unused : TArLabel {\n        NumOfArry = 0\n"));
        // Components of the form are indented by four spaces and their properties by eight.
        QVERIFY(text.contains("    Panel1 : TWinControl {\n"));
        // EventSeted is run-time state and must not be written.
        QVERIFY(!text.contains("EventSeted"));

        TForm copy;
        ReadComponentText(&copy, text, QStringLiteral("written"));
        // Writing the copy gives the same bytes, so writing is stable across a round trip.
        QCOMPARE(WriteComponentText(&copy), text);
        QCOMPARE(copy.Caption(), form.Caption());
        // The same components; those shown in the panel are read with the panel, so before the
        // arrays made earlier.
        const auto components = [](const TForm& owner) {
            QStringList list;
            for (int i = 0; i < owner.ComponentCount(); ++i)
                list << owner.Components(i)->Name() + " : " + owner.Components(i)->ClassName();
            list.sort();
            return list;
        };
        QCOMPARE(components(copy), components(form));
        auto* copiedLabels = ComponentNamed<TArLabel>(&copy, "ArLabel");
        QCOMPARE(copiedLabels->NumOfArry(), 2);
        QCOMPARE(copiedLabels->ArryParent(), ComponentNamed<TWinControl>(&copy, "Panel1"));
        // The copy's second label is placed in the copy's own panel, not just named for it.
        QCOMPARE(copiedLabels->LabelAt(1)->parentWidget(), copiedLabels->ArryParent());
        QVERIFY(!copiedLabels->LabelAt(1)->Visible());
        QCOMPARE(copiedLabels->LabelAt(0)->DragMode(), TControl::dmAutomatic);
        QCOMPARE(copiedLabels->LabelAt(0)->geometry(), labels->LabelAt(0)->geometry());
        QCOMPARE(ComponentNamed<TArImage>(&copy, "ArImage")->DesignLeft(), 36);
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test. The .moc include is
// needed because the Q_OBJECT classes are defined in this .cpp file.
QTEST_MAIN(TestFormDescription)
#include "tst_formdescription.moc"
