#pragma once
// The multi-line text of the link table and the logs: a line view (TLineView) whose lines are
// CP932 bytes, each shown decoded on one line of its own, never wrapped. The user may scroll,
// select lines and copy them (Ctrl+C) but not edit: the lines change only through the program.
// Adds and replacements cost the same at 100 000 lines as at ten.
#include "TLineView.h"

#include <QByteArray>

class TLineMemo : public TLineView {
    Q_OBJECT
public:
    explicit TLineMemo(QWidget* parent = nullptr);

    QByteArray Strings(int index) const;                 // EListError when out of range
    void SetStrings(int index, const QByteArray& line);  // in place; EListError when out of range
    // Appends a line; a view that follows its end (TLineView) scrolls on to the new one.
    void Add(const QByteArray& line);
    void Clear();

    // The decoded text of the selected lines, one line each, in the order of the lines.
    QString SelectedText() const;

    // A memo has no search by typing.
    void keyboardSearch(const QString& search) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CheckIndex(int index) const;
};
