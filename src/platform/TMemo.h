#pragma once
// A plain multi-line text whose lines the program collects and saves as a file: the memo in
// which an installer builds a command file before writing it. The lines are kept as given (a
// line may hold any character, a line break too) and saved as such; the view only shows them.
#include <QPlainTextEdit>
#include <QStringList>

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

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
