#pragma once
// The form reader: turns a form description into the form's components.
//
// A description is UTF-8 text, one block per component, nested the way the controls are:
//
//     FormMulti : TFormMulti {            # the form itself: its name and class
//         Caption = "マルチテーブル表示"
//         ArImage1_1 : TImage {           # a control on the form: shown in the block around it
//             Left = 30
//             Stretch = false
//         }
//         ArImage : TArImage {            # a component that is no control
//             Collection = [
//                 { Cntrl = ArImage1_1 }
//             ]
//             NumOfArry = 1
//             ArryParent = FormMulti      # a reference to a component of this form
//             Left = 36                   # where it sits in the designer
//             Top = 108
//         }
//     }
//
// Values: integers, "strings", true and false, the names of an enumeration's values, references
// by name (Name for a component of the same form or the form itself, Form.Name for one of
// another form), and [ { ... } ... ] for a collection (filled in place, cleared first when
// items follow).
//
// Reading: every component block makes a component of the registered class with the form as
// its owner, gives it the block's name (unique on the form) and shows a control in the control
// of the enclosing block; then its properties are set by name, in the order written. The form
// and every component read are loading (Loading()) until their Loaded. References to the same
// form are resolved when the whole text is read; then those of earlier-read forms that wait for
// this one; a reference to a form not read yet waits until that form is read. Last, Loaded runs
// for the form and then for each component in the order read.
//
// Errors raise EReadError "<origin>(<line>): <message>": unknown class or property, a value of
// the wrong kind, a refused name, a reference to a component this form does not have, bad
// syntax. The components made by a failed read are destroyed again.
#include <QByteArray>
#include <QString>

class TComponent;

void ReadComponentText(TComponent* root, const QByteArray& text, const QString& origin);
// Reads the description in the resource (or file) at path.
void ReadComponentResource(TComponent* root, const QString& path);
