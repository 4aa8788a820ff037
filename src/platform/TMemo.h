#pragma once
// A plain multi-line text whose lines the program collects and saves as a file: the memo in
// which an installer builds a command file before writing it.
#include <QPlainTextEdit>
#include <QStringList>

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    const QStringList& Lines() const { return FLines; }
    void Clear();
    void Add(const QString& line);

    // Writes the lines as UTF-8, each ended by LF (the last one too), creating fileName or
    // replacing it whole. The new file takes the old one's place in one step, so a process that
    // still reads the old one reads it to its end. EFCreateError naming fileName when it cannot
    // be written.
    void SaveToFile(const QString& fileName) const;

private:
    QStringList FLines;
};
