#pragma once
// The form writer: the description of a form as the reader reads it (FormReader.h). It holds
// the form and the components it owns, in the order they were inserted, each control nested in
// the block of the control it is shown in (when that one is on the form as well), with their
// stored published properties in the order the classes declare them (the base classes' first),
// leaving out those equal to their class's default;
// a component that is no control also gets its designer position as Left and Top. A reference
// to nothing and a component without a name are left out.
#include <QByteArray>

class TComponent;

QByteArray WriteComponentText(const TComponent* root);
