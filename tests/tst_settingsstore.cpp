// The settings store: its file under the XDG config directory, reads with defaults, the integer
// and switch rules, names without regard to case, exact round trips of any text, corrupt and
// unwritable files.
#include "Exceptions.h"
#include "KvCommon.h"
#include "RegIniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <climits>
#include <memory>

namespace {

// Under XDG this location follows XDG_CONFIG_HOME, which firstOpenCreatesEmptyKey checks first, so
// every path the tests touch lies under the directory the environment names.
QString configDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The directory above the store file; init deletes it so each test starts with no store on disk.
QString ulvanePath()
{
    return configDir() + QStringLiteral("/Ulvane");
}

// The full path the store must report from FileName and is expected to write.
QString storePath()
{
    return ulvanePath() + QStringLiteral("/Kelvra.ini");
}

// A missing or unopenable file yields an empty array, so a comparison against expected bytes fails
// instead of stopping the test.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent directories are made first so a test can plant a file before the store is ever opened.
// QVERIFY and QCOMPARE in this helper return only from the helper, so a failed write is recorded
// while the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The lines of a settings file as UTF-8 bytes, without their line ends; a UTF-16 file (with or
// without its byte-order mark) is decoded first.
QList<QByteArray> linesOf(QByteArray bytes)
{
    // Three cases count as UTF-16: bytes FF FE mark little-endian, FE FF mark big-endian, and a
    // nonzero first byte followed by a zero is taken as little-endian without a mark, as "[" and
    // then zero starts an ASCII header.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || (bytes.size() > 1 && bytes[0] != 0 && bytes[1] == 0)) {
        // Big-endian is chosen only by its mark; every other case, the markless one included,
        // decodes as little-endian.
        QStringDecoder decoder(bytes.startsWith("\xFE\xFF") ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
        bytes = QString(decoder.decode(bytes)).toUtf8();
    }
    // An empty file gives no lines rather than one empty line, which the line count in
    // handEditedFile depends on.
    if (bytes.isEmpty())
        return {};
    // Dropping one final newline makes "a\n" a single line ["a"], while "a\n\n" still ends in an
    // empty line ["a", ""].
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    QList<QByteArray> lines = bytes.split('\n');
    // Stripping a trailing CR lets a CR LF file compare line by line with LF lines.
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// Writes one text through the global store, as a window's store step does.
void storeText(const QString& section, const QString& name, const QString& text)
{
    // Opening and freeing around the single write puts the text in the file before the helper
    // returns, so a later open reads it back from disk.
    OpenSettingsStore();
    SettingsStore->WriteString(section, name, text);
    FreeSettingsStore();
}

// Counterpart of storeText: a fresh store is opened for the one read and freed at once, so the
// value comes from the file as the last free left it.
QString loadText(const QString& section, const QString& name, const QString& defaultValue)
{
    OpenSettingsStore();
    const QString text = SettingsStore->ReadString(section, name, defaultValue);
    FreeSettingsStore();
    return text;
}

} // namespace

// Slots run in declaration order with init before each. SettingsStore is a global that
// OpenSettingsStore sets and FreeSettingsStore clears, so every test pairs the two calls and the
// reads after a free see only what reached the file.
class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    // The path is removed both as a file and as a directory tree because unwritableLocation leaves
    // either a regular file named Ulvane or a directory where the store file belongs.
    void init()
    {
        QFile::remove(ulvanePath());
        QDir(ulvanePath()).removeRecursively();
        QVERIFY(!QFileInfo::exists(ulvanePath()));
    }

    void firstOpenCreatesEmptyKey()
    {
        // The config location must resolve to XDG_CONFIG_HOME, so the test cannot write into a
        // real user configuration.
        QCOMPARE(QFileInfo(configDir()).absoluteFilePath(),
                 QFileInfo(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))).absoluteFilePath());
        OpenSettingsStore();
        QCOMPARE(SettingsStore->FileName(), storePath());
        // Opening alone creates the file, and reads from it return the given defaults.
        QVERIFY(QFileInfo(storePath()).isFile());
        QCOMPARE(SettingsStore->ReadInteger(QStringLiteral("Window"), QStringLiteral("fmDornel.Left"), 10), 10);
        QCOMPARE(SettingsStore->ReadString(QStringLiteral("Window"), QStringLiteral("fmDornel.URL"),
                                           QStringLiteral("http://")),
                 QStringLiteral("http://"));
        FreeSettingsStore();
        // Free resets the global pointer to null; later tests check this even after a free that
        // throws.
        QVERIFY(SettingsStore == nullptr);
        // With no writes, freeing leaves the created file at zero bytes.
        QCOMPARE(QFileInfo(storePath()).size(), 0);
    }

    void nothingChangedLeavesFileUntouched()
    {
        // The content mixes a quoted value, a line the store does not parse and a bare value with
        // blanks around it; the bare "  7 " reads as 7, so blanks around a bare value are dropped.
        const QByteArray content = "[Window]\nfmView.Top=\"12\"\nnot a value line\n[Setting]\nfmView.Top=  7 \n";
        writeBytes(storePath(), content);
        // The modification time is moved three years back so any rewrite, even of identical bytes,
        // would show as a newer time that the byte comparison alone could not catch.
        const QDateTime old = QDateTime::currentDateTimeUtc().addYears(-3);
        {
            QFile file(storePath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        OpenSettingsStore();
        QCOMPARE(SettingsStore->ReadInteger(QStringLiteral("Window"), QStringLiteral("fmView.Top"), 0), 12);
        QCOMPARE(SettingsStore->ReadInteger(QStringLiteral("Setting"), QStringLiteral("fmView.Top"), 0), 7);
        // Writing what is stored already changes nothing either.
        SettingsStore->WriteInteger(QStringLiteral("Window"), QStringLiteral("fmView.Top"), 12);
        // Writing 12 where "12" stands, and "7" under the name in other case, counts as no change,
        // so Free writes nothing.
        SettingsStore->WriteString(QStringLiteral("Setting"), QStringLiteral("FMVIEW.TOP"), QStringLiteral("7"));
        FreeSettingsStore();
        QCOMPARE(readBytes(storePath()), content);
        // Times compare in whole seconds because file systems can keep less precision than
        // QDateTime.
        QCOMPARE(QFileInfo(storePath()).lastModified().toUTC().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    }

    // Every expected value is either the stored number or the default: "7" with default 1 reads 7,
    // while text that is no integer, such as "on", gives the default.
    void readInteger_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("defaultValue");
        QTest::addColumn<int>("expected");
        QTest::newRow("switch 1, default 7: on") << true << "1" << 7 << 1;
        QTest::newRow("switch 0, default 1: off") << true << "0" << 1 << 0;
        QTest::newRow("switch 7, default 1: off") << true << "7" << 1 << 7;
        QTest::newRow("switch 2, default 1: off") << true << "2" << 1 << 2;
        QTest::newRow("switch junk, default 1: on") << true << "on" << 1 << 1;
        QTest::newRow("switch junk, default 7: off") << true << "on" << 7 << 7;
        // With nothing stored, the default comes back unchanged.
        QTest::newRow("switch missing, default 1") << false << "" << 1 << 1;
        QTest::newRow("switch missing, default 7") << false << "" << 7 << 7;
        // " 12" reads 12 but "12 " gives the default 99, so blanks are accepted only before the
        // digits.
        QTest::newRow("leading blank") << true << " 12" << 99 << 12;
        QTest::newRow("trailing blank") << true << "12 " << 99 << 99;
        // The prefix may be 0x or 0X in any case of digits: 1F is 1*16+15 = 31. A prefix with no
        // digits after it gives the default.
        QTest::newRow("0x1F") << true << "0x1F" << 99 << 31;
        QTest::newRow("0X1f") << true << "0X1f" << 99 << 31;
        QTest::newRow("0x alone") << true << "0x" << 99 << 99;
        QTest::newRow("empty text") << true << "" << 99 << 99;
        QTest::newRow("negative") << true << "-8" << 99 << -8;
        // 2147483648 is INT_MAX + 1; it does not fit in int and gives the default instead of
        // wrapping.
        QTest::newRow("beyond 32 bits") << true << "2147483648" << 99 << 99;
    }
    void readInteger()
    {
        QFETCH(bool, present);
        QFETCH(QString, stored);
        QFETCH(int, defaultValue);
        QFETCH(int, expected);
        if (present)
            storeText(QStringLiteral("Setting"), QStringLiteral("fmSetting.CheckGaibu"), stored);
        OpenSettingsStore();
        QCOMPARE(SettingsStore->ReadInteger(QStringLiteral("Setting"), QStringLiteral("fmSetting.CheckGaibu"),
                                            defaultValue),
                 expected);
        FreeSettingsStore();
    }

    // WriteInteger must store plain decimal text; INT_MIN is the one int whose magnitude does not
    // fit in int, so its sign and digits are checked apart.
    void writeIntegerAsDecimalText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative edge") << -8 << "-8";
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("width") << 518 << "518";
        QTest::newRow("min") << INT_MIN << "-2147483648";
    }
    void writeIntegerAsDecimalText()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        OpenSettingsStore();
        SettingsStore->WriteInteger(QStringLiteral("Window"), QStringLiteral("fmView.Left"), value);
        // Free and reopen so both ReadString and ReadInteger below see the file as written.
        FreeSettingsStore();
        OpenSettingsStore();
        QCOMPARE(SettingsStore->ReadString(QStringLiteral("Window"), QStringLiteral("fmView.Left"), QString()), text);
        QCOMPARE(SettingsStore->ReadInteger(QStringLiteral("Window"), QStringLiteral("fmView.Left"), 1), value);
        FreeSettingsStore();
    }

    // Texts and names that look like file syntax: equals signs, brackets, comment marks, quotes,
    // backslashes, line breaks, controls, characters beyond the BMP, lone surrogates and a leading
    // U+FEFF. The empty text must read back empty, not as the default.
    void textRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        const QString name = QStringLiteral("fmSetting.Text");
        QTest::newRow("empty text is no default") << name << "";
        QTest::newRow("url") << name << "http://";
        QTest::newRow("trailing blank") << name << "800 ";
        QTest::newRow("blanks at both ends") << name << "  a b  ";
        QTest::newRow("blank only") << name << " ";
        QTest::newRow("equals signs") << name << "a=b = c=";
        QTest::newRow("section header") << name << "[Window]";
        QTest::newRow("comment marks") << name << "; not # a comment";
        QTest::newRow("line breaks") << name << "one\ntwo\r\nthree\r";
        QTest::newRow("tab") << name << "\ttab\t";
        QTest::newRow("quotes") << name << "\"quoted\" \"";
        QTest::newRow("backslashes") << name << "C:\\dir\\\\ \\n \\u0041 \\";
        QTest::newRow("control characters") << name << QStringLiteral("a\x01" "b\x7f" "c\x1f");
        QTest::newRow("japanese") << name << QStringLiteral("ケルヴラ　ｶﾞｿﾞｳ 画像");
        QTest::newRow("beyond the BMP") << name << QString::fromUtf8("\xF0\x9F\x93\xB7");
        // A high and a low surrogate kept apart by "x" pair with nothing, so the text is not valid
        // UTF-16 and must still survive the file.
        QTest::newRow("unpaired surrogate") << name << QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00);
        // U+FEFF at the start of a value must stay part of the text and not be taken as a mark of
        // the file.
        QTest::newRow("byte-order mark") << name << QString(QChar(0xFEFF)) + QStringLiteral("x");
        // In the name rows the text is a plain "v", so only the name's escaping is under test.
        QTest::newRow("name with equals and blanks") << " a = b " << "v";
        QTest::newRow("name like a header") << "[Window]" << "v";
        QTest::newRow("name like a comment") << ";x" << "v";
        QTest::newRow("name with quote and backslash") << "\"a\\b" << "v";
        QTest::newRow("japanese name") << QStringLiteral("設定.幅") << "v";
    }
    void textRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        OpenSettingsStore();
        // Values written before and after the one under test bracket it, so a text that leaked a
        // line break, quote or header would spoil a neighbour.
        SettingsStore->WriteString(QStringLiteral("Setting"), QStringLiteral("fmSetting.Before"), QStringLiteral("b"));
        SettingsStore->WriteString(QStringLiteral("Setting"), name, text);
        SettingsStore->WriteString(QStringLiteral("Setting"), QStringLiteral("fmSetting.After"), QStringLiteral("a"));
        FreeSettingsStore();

        OpenSettingsStore();
        QCOMPARE(SettingsStore->ReadString(QStringLiteral("Setting"), name, QStringLiteral("default")), text);
        QCOMPARE(SettingsStore->ReadString(QStringLiteral("Setting"), QStringLiteral("fmSetting.Before"), QString()),
                 QStringLiteral("b"));
        QCOMPARE(SettingsStore->ReadString(QStringLiteral("Setting"), QStringLiteral("fmSetting.After"), QString()),
                 QStringLiteral("a"));
        // The same name under Window must still read the default; a value such as "[Window]" must
        // not open a section.
        QCOMPARE(SettingsStore->ReadString(QStringLiteral("Window"), name, QStringLiteral("default")),
                 QStringLiteral("default"));
        FreeSettingsStore();
    }

    void namesWithoutRegardToCase()
    {
        OpenSettingsStore();
        SettingsStore->WriteInteger(QStringLiteral("Setting"), QStringLiteral("fmSetting.CheckBmp"), 1);
        QCOMPARE(SettingsStore->ReadInteger(QStringLiteral("Setting"), QStringLiteral("fmSetting.CheckBMP"), 7), 1);
        FreeSettingsStore();

        OpenSettingsStore();
        QCOMPARE(SettingsStore->ReadInteger(QStringLiteral("SETTING"), QStringLiteral("fmSetting.CheckBMP"), 7), 1);
        // A write under a section and name spelled in other case updates the existing entry
        // instead of adding one.
        SettingsStore->WriteInteger(QStringLiteral("setting"), QStringLiteral("FMSETTING.CHECKBMP"), 7);
        FreeSettingsStore();

        QCOMPARE(loadText(QStringLiteral("Setting"), QStringLiteral("fmsetting.checkbmp"), QString()),
                 QStringLiteral("7"));
        // The file keeps the spelling of the first write and holds a single quoted line for the
        // name.
        QCOMPARE(QString::fromUtf8(readBytes(storePath())), QStringLiteral("[Setting]\nfmSetting.CheckBmp=\"7\"\n"));
    }

    void oneNameInBothSections()
    {
        OpenSettingsStore();
        SettingsStore->WriteInteger(QStringLiteral("Window"), QStringLiteral("fmSetting.Width"), 400);
        // The same name in two sections stays two values; the trailing blank in "800 " survives
        // because written values are quoted.
        SettingsStore->WriteString(QStringLiteral("Setting"), QStringLiteral("fmSetting.Width"), QStringLiteral("800 "));
        FreeSettingsStore();
        OpenSettingsStore();
        QCOMPARE(SettingsStore->ReadInteger(QStringLiteral("Window"), QStringLiteral("fmSetting.Width"), 0), 400);
        QCOMPARE(SettingsStore->ReadString(QStringLiteral("Setting"), QStringLiteral("fmSetting.Width"), QString()),
                 QStringLiteral("800 "));
        FreeSettingsStore();
    }

    // Sections and values keep the order of their first write; later stores overwrite in place
    // and delete nothing.
    void fileLayout()
    {
        OpenSettingsStore();
        SettingsStore->WriteInteger(QStringLiteral("Window"), QStringLiteral("fmDornel.Left"), -8);
        SettingsStore->WriteString(QStringLiteral("Setting"), QStringLiteral("fmDornel.AutoDisp"), QStringLiteral("1"));
        SettingsStore->WriteString(QStringLiteral("Window"), QStringLiteral("fmDornel.URL"),
                                   QStringLiteral("http://a/?q=\"x\"\n"));
        FreeSettingsStore();
        OpenSettingsStore();
        SettingsStore->WriteString(QStringLiteral("Window"), QStringLiteral("fmView.Top"), QStringLiteral(" 3"));
        SettingsStore->WriteInteger(QStringLiteral("window"), QStringLiteral("FMDORNEL.LEFT"), 20);
        FreeSettingsStore();
        // The URL shows the escaping: each quote becomes a backslash and quote, the newline
        // becomes backslash n, all within one quoted line. A blank line separates the sections,
        // and fmView.Top joins Window after its last value.
        QCOMPARE(QString::fromUtf8(readBytes(storePath())),
                 QStringLiteral("[Window]\n"
                                "fmDornel.Left=\"20\"\n"
                                "fmDornel.URL=\"http://a/?q=\\\"x\\\"\\n\"\n"
                                "fmView.Top=\" 3\"\n"
                                "\n"
                                "[Setting]\n"
                                "fmDornel.AutoDisp=\"1\"\n"));
    }

    // Files as a hand edit leaves them. Every row holds "fmView.Top" (expected: top) and
    // "fmView.Left" in the form under test (expected: left). A store that adds a value and
    // writes another one unchanged keeps every line of the file as it was, in its order and in
    // the file's own encoding, and the values read the same afterwards.
    void handEditedFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        // 4096 random bytes from a fixed seed, so every run sees the same bytes. Replacing each
        // "[" keeps any junk line from looking like a section header.
        QByteArray junk(4096, Qt::Uninitialized);
        QRandomGenerator random(1102);
        for (char& byte : junk)
            byte = char(random.bounded(256));
        junk.replace('[', '(');
        const QByteArray good = "[Window]\nfmView.Top=\"12\"\n";
        const QString none = QStringLiteral("default");
        // Encodes a UTF-8 literal as UTF-16 in the given byte order, with or without a byte-order
        // mark.
        const auto utf16 = [](const QByteArray& utf8, QStringConverter::Encoding encoding, bool bom) {
            QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
            return QByteArray(encoder.encode(QString::fromUtf8(utf8)));
        };
        const QByteArray japanese = "[Window]\nfmView.Top=\"12\"\nfmView.Left=\"画像 ケルヴラ\"\n";
        // CP932 bytes of a path pasted into a UTF-8 file; the row expects them to read as the
        // original path.
        QStringEncoder cp932("CP932");
        const QByteArray pasted = cp932.encode(QStringLiteral("C:\\画像\\表示"));

        QTest::newRow("random bytes") << junk << none << none;
        // After the junk, the good lines still read, so one bad line spoils only itself.
        QTest::newRow("random bytes, then good lines") << junk + "\n" + good << "12" << none;
        // An unclosed quote runs to the line end; trailing blanks and tabs are dropped, so " a b
        // \t" reads " a b".
        QTest::newRow("unclosed quote") << good + "fmView.Left=\"3" << "12" << "3";
        QTest::newRow("unclosed quote, trailing blanks") << good + "fmView.Left=\" a b \t\n" << "12" << " a b";
        QTest::newRow("line without equals") << "[Window]\nfmView.Left\n" + good.sliced(9) << "12" << none;
        // Bytes that are no valid UTF-8 read as one U+FFFD each.
        QTest::newRow("bytes that are no text") << good + "fmView.Left=\"\xFF\xFE\"\n" << "12" << "\uFFFD\uFFFD";
        QTest::newRow("CP932 text pasted in") << good + "fmView.Left=\"" + pasted + "\"\n" << "12"
                                              << QStringLiteral("C:\\画像\\表示");
        // A backslash before a character that is no escape is kept with that character.
        QTest::newRow("backslash of no escape") << good + "fmView.Left=\"a\\qb\\ c\"\n" << "12" << "a\\qb\\ c";
        // Text after the closing quote that is no comment makes the line unreadable, so the
        // default comes back.
        QTest::newRow("text after the quote") << good + "fmView.Left=\"1\" 2\n" << "12" << none;
        QTest::newRow("comment after a quoted value") << good + "fmView.Left=\"5\" ; five\n" << "12" << "5";
        QTest::newRow("comment right after the quote") << good + "fmView.Left=\"5\"# five\n" << "12" << "5";
        // In a bare value a comment mark counts only at its start or after a blank or tab, so
        // "a;b" and "h/#x" below stay text.
        QTest::newRow("comment after a bare value") << good + "fmView.Left= 5\t; five\n" << "12" << "5";
        QTest::newRow("comment alone after equals") << good + "fmView.Left=; none\n" << "12" << "";
        QTest::newRow("bare value holding ; and #") << good + "fmView.Left=a;b http://h/#x\n" << "12"
                                                   << "a;b http://h/#x";
        // A header may carry a comment after it, with or without a blank; the value beneath still
        // reads.
        QTest::newRow("header with a comment") << QByteArray("[Window] ; placements\nfmView.Top=\"12\"\n") << "12"
                                               << none;
        QTest::newRow("header with a # comment") << QByteArray("[Window]# placements\nfmView.Top=\"12\"\n") << "12"
                                                 << none;
        // A value before any header belongs to no section and is not read under Window.
        QTest::newRow("value before any section") << "fmView.Left=\"1\"\n" + good << "12" << none;
        // Lines after a broken header do not belong to the section before it.
        QTest::newRow("broken header") << good + "[Setting\nfmView.Left=\"5\"\n" << "12" << none;
        // A header with text after it is no header; the value beneath it is not read, while the
        // later good header works.
        QTest::newRow("header with text after it") << "[Window] x\nfmView.Left=\"5\"\n" + good << "12" << none;
        QTest::newRow("line of zero bytes") << QByteArray("\0\0\0\n", 4) + good << "12" << none;
        // A zero byte in a value ends it, as does the escaped zero in the next row, matching
        // textUpToItsFirstZero.
        QTest::newRow("zero byte in a value") << good + QByteArray("fmView.Left=\"4\0 5\"\n", 19) << "12" << "4";
        QTest::newRow("escaped zero in a value") << good + "fmView.Left=\"4\\u00005\"\n" << "12" << "4";
        QTest::newRow("empty file") << QByteArray() << none << none;
        QTest::newRow("CR LF line ends") << QByteArray("[Window]\r\nfmView.Top=\"12\"\r\nfmView.Left=\"6\"\r\n") << "12"
                                         << "6";
        // A UTF-8 mark is skipped, so the first header is still recognized.
        QTest::newRow("UTF-8 byte-order mark") << "\xEF\xBB\xBF" + good << "12" << none;
        QTest::newRow("UTF-16 LE with byte-order mark") << utf16(japanese, QStringConverter::Utf16LE, true) << "12"
                                                        << QStringLiteral("画像 ケルヴラ");
        QTest::newRow("UTF-16 BE with byte-order mark") << utf16(japanese, QStringConverter::Utf16BE, true) << "12"
                                                        << QStringLiteral("画像 ケルヴラ");
        // Markless UTF-16 is detected as little-endian; there is no markless big-endian row.
        QTest::newRow("UTF-16 LE without byte-order mark") << utf16(japanese, QStringConverter::Utf16LE, false)
                                                           << "12" << QStringLiteral("画像 ケルヴラ");
        // Blanks around the name, the equals sign and a bare value are dropped.
        QTest::newRow("bare value with blanks") << QByteArray("[Window]\n fmView.Top = 12 \n") << "12" << none;
        // Blanks before a header and inside its brackets, and a tab after the equals sign, are
        // accepted.
        QTest::newRow("blanks around the quotes") << QByteArray("\t[ Window ]\nfmView.Top =\t\"12\"  \n") << "12"
                                                  << none;
        // Reads match section and name without regard to case.
        QTest::newRow("section in other case") << QByteArray("[WINDOW]\nFMVIEW.TOP=\"12\"\n") << "12" << none;
        // Lines starting with ";" or "#" are comments, even when they look like a value.
        QTest::newRow("comments") << QByteArray("; note\n[Window]\n# fmView.Top=\"1\"\nfmView.Top=\"12\"\n") << "12"
                                  << none;
        // When a section appears twice, in any case, the later value wins.
        QTest::newRow("last of two wins") << QByteArray("[Window]\nfmView.Top=\"1\"\n[window]\nfmView.Top=\"12\"\n")
                                          << "12" << none;
    }
    void handEditedFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, top);
        QFETCH(QString, left);
        writeBytes(storePath(), content);
        // The same check runs before and after the rewrite, so the rewritten file must read as the
        // original did.
        const auto check = [&] {
            QCOMPARE(SettingsStore->ReadString(QStringLiteral("Window"), QStringLiteral("fmView.Top"), QStringLiteral("default")),
                     top);
            QCOMPARE(SettingsStore->ReadString(QStringLiteral("Window"), QStringLiteral("fmView.Left"),
                                               QStringLiteral("default")),
                     left);
        };
        OpenSettingsStore();
        check();
        // A new value in a new section forces a rewrite; writing top back unchanged must leave its
        // line as it was.
        SettingsStore->WriteInteger(QStringLiteral("Setting"), QStringLiteral("fmSetting.Speed"), 5);
        // Skipped when no top is read, so nothing is added under Window.
        if (top != QStringLiteral("default"))
            SettingsStore->WriteString(QStringLiteral("Window"), QStringLiteral("fmView.Top"), top);
        FreeSettingsStore();

        OpenSettingsStore();
        QCOMPARE(SettingsStore->ReadInteger(QStringLiteral("Setting"), QStringLiteral("fmSetting.Speed"), 0), 5);
        check();
        FreeSettingsStore();

        const QByteArray rewritten = readBytes(storePath());
        // The first two bytes carry a UTF-16 mark or the zero-byte pattern linesOf detects, so the
        // file keeps its encoding.
        if (!content.isEmpty())
            QCOMPARE(rewritten.left(2), content.left(2));
        // Both files are compared as decoded lines, so a UTF-16 file can be compared line by line.
        const QList<QByteArray> before = linesOf(content);
        const QList<QByteArray> after = linesOf(rewritten);
        qsizetype at = 0;
        // Each original line must appear in the rewritten file in its old order, with added lines
        // allowed between them; a missing line is reported percent-encoded so junk bytes print.
        for (const QByteArray& line : before) {
            while (at < after.size() && after[at] != line)
                ++at;
            QVERIFY2(at < after.size(), line.toPercentEncoding().constData());
            ++at;
        }
        // Up to three lines are added: a blank separator, "[Setting]" and the Speed value. An
        // empty file or one ending in an empty line needs no separator, so two: the two-line good
        // file grows to five.
        QCOMPARE(after.size(), before.size() + (before.isEmpty() || before.last().isEmpty() ? 2 : 3));
    }

    // What stands around a value the program changes stays: the name as written, blanks and a
    // comment. Added values go after the last value of their section, added sections at the end.
    void rewriteKeepsTheLayout()
    {
        // The last line has no newline; the file has a comment before and beside the header, a
        // bare value with a comment, an unparsed line and a blank line.
        writeBytes(storePath(), "; Kelvra, edited by hand\n"
                                "[Window] ; placements\n"
                                "fmDornel.Left = 10   ; left edge\n"
                                "fmDornel.Top=\"20\"\n"
                                "not understood\n"
                                "\n"
                                "[Setting]\n"
                                "# options\n"
                                "fmSetting.Speed=4");
        OpenSettingsStore();
        // The bare 10 becomes a quoted 30 while the name, blanks and trailing comment around it
        // stay.
        SettingsStore->WriteInteger(QStringLiteral("Window"), QStringLiteral("fmDornel.Left"), 30);
        SettingsStore->WriteInteger(QStringLiteral("Window"), QStringLiteral("fmDornel.Top"), 20);
        // The new value goes after fmDornel.Top, the last value of Window, and before the unparsed
        // line, which counts as no value.
        SettingsStore->WriteInteger(QStringLiteral("Window"), QStringLiteral("fmView.Top"), 5);
        // "4" equals the bare 4, so that line stays bare; appending Home gives it the newline it
        // lacked.
        SettingsStore->WriteString(QStringLiteral("Setting"), QStringLiteral("fmSetting.Speed"), QStringLiteral("4"));
        SettingsStore->WriteString(QStringLiteral("Setting"), QStringLiteral("fmSetting.Home"), QStringLiteral("http://"));
        SettingsStore->WriteString(QStringLiteral("Extra"), QStringLiteral("x"), QStringLiteral("1"));
        FreeSettingsStore();
        QCOMPARE(readBytes(storePath()), QByteArray("; Kelvra, edited by hand\n"
                                                    "[Window] ; placements\n"
                                                    "fmDornel.Left = \"30\"   ; left edge\n"
                                                    "fmDornel.Top=\"20\"\n"
                                                    "fmView.Top=\"5\"\n"
                                                    "not understood\n"
                                                    "\n"
                                                    "[Setting]\n"
                                                    "# options\n"
                                                    "fmSetting.Speed=4\n"
                                                    "fmSetting.Home=\"http://\"\n"
                                                    "\n"
                                                    "[Extra]\n"
                                                    "x=\"1\"\n"));
    }

    // A file that exists but cannot be read is never overwritten: the first store that would
    // write it says so, later ones stay silent, and a file that reads again is written again
    // (and its next refusal said again, as the next row shows).
    void unreadableFileIsNotOverwritten_data()
    {
        QTest::addColumn<QByteArray>("content");
        // An odd byte count cannot be UTF-16; the next row holds a high surrogate followed by no
        // low one.
        QTest::newRow("UTF-16 of odd length") << QByteArray("\xFF\xFE[\0W\0]\0x", 9);
        QTest::newRow("UTF-16 with an unpaired surrogate") << QByteArray("\xFE\xFF\0[\xD8\0\0]", 8);
        // One byte over 16 MiB, more than the store accepts as a settings file.
        QTest::newRow("larger than a settings file can be") << QByteArray(16 * 1024 * 1024 + 1, ';');
    }
    void unreadableFileIsNotOverwritten()
    {
        QFETCH(QByteArray, content);
        writeBytes(storePath(), content);
        // The expected message must name the store path.
        const QString message = QStringLiteral("設定ファイル %1 を読めないため、設定を書き込みません").arg(storePath());
        QStringList raised;
        // Two rounds: reads give the default because nothing parses, the first free raises
        // EInOutError and the second must stay silent.
        for (int store = 0; store < 2; ++store) {
            OpenSettingsStore();
            QCOMPARE(SettingsStore->ReadString(QStringLiteral("Window"), QStringLiteral("fmView.Top"), QStringLiteral("d")),
                     QStringLiteral("d"));
            SettingsStore->WriteInteger(QStringLiteral("Window"), QStringLiteral("fmView.Top"), store);
            try {
                FreeSettingsStore();
            } catch (const EInOutError& e) {
                raised << e.Message();
            }
            // The global pointer is cleared even when Free throws.
            QVERIFY(SettingsStore == nullptr);
        }
        QCOMPARE(raised, QStringList{message});
        // The unreadable bytes stay exactly as they were.
        QVERIFY(readBytes(storePath()) == content);

        // Once the file reads again, a store writes it and appends the value.
        writeBytes(storePath(), "[Window]\n");
        storeText(QStringLiteral("Window"), QStringLiteral("fmView.Top"), QStringLiteral("3"));
        QCOMPARE(readBytes(storePath()), QByteArray("[Window]\nfmView.Top=\"3\"\n"));
    }

    // A text reads up to its first zero character, however it was written.
    void textUpToItsFirstZero()
    {
        storeText(QStringLiteral("Window"), QStringLiteral("fmDornel.URL"), QStringLiteral("http://a/") + QChar(0) + QStringLiteral("b"));
        QCOMPARE(loadText(QStringLiteral("Window"), QStringLiteral("fmDornel.URL"), QString()), QStringLiteral("http://a/"));
        // A text of only a zero reads as empty, not as the default, so the value counts as
        // present.
        storeText(QStringLiteral("Window"), QStringLiteral("fmDornel.URL"), QString(QChar(0)));
        QCOMPARE(loadText(QStringLiteral("Window"), QStringLiteral("fmDornel.URL"), QStringLiteral("d")), QString());
    }

    // Both ways to make the file unwritable hold for root as well: the directory "Ulvane" is a
    // regular file, or the file itself is a directory.
    void unwritableLocation_data()
    {
        QTest::addColumn<bool>("keyIsDirectory");
        QTest::newRow("Ulvane is a file") << false;
        QTest::newRow("Kelvra.ini is a directory") << true;
    }
    void unwritableLocation()
    {
        QFETCH(bool, keyIsDirectory);
        // mkpath turns the store path itself into a directory.
        if (keyIsDirectory)
            QVERIFY(QDir().mkpath(storePath()));
        else
            writeBytes(ulvanePath(), "not a directory");

        // Reads from an unwritable location still give the default without raising.
        QCOMPARE(loadText(QStringLiteral("Window"), QStringLiteral("fmView.Top"), QStringLiteral("d")),
                 QStringLiteral("d"));

        OpenSettingsStore();
        SettingsStore->WriteInteger(QStringLiteral("Window"), QStringLiteral("fmView.Top"), 3);
        // Free must raise EInOutError naming the path; the raise is what the test requires.
        try {
            FreeSettingsStore();
            QFAIL("no write error");
        } catch (const EInOutError& e) {
            QVERIFY2(e.Message().contains(storePath()), qPrintable(e.Message()));
        }
        QVERIFY(SettingsStore == nullptr);

        // A store built directly and destroyed without Free, whose write cannot reach the file;
        // its destruction must not raise.
        auto dropped = std::make_unique<TRegIniFile>(KelvraKey);
        dropped->WriteInteger(QStringLiteral("Window"), QStringLiteral("fmView.Top"), 3);
        dropped.reset();

        // Neither case may leave anything behind: Ulvane holds only the Kelvra.ini directory,
        // which stays empty, or the planted file keeps its bytes.
        if (keyIsDirectory) {
            QCOMPARE(QDir(ulvanePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("Kelvra.ini")});
            QCOMPARE(QDir(storePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
        } else {
            QCOMPARE(readBytes(ulvanePath()), QByteArray("not a directory"));
        }
    }

    // A store destroyed without Free() keeps its writes, as a registry key does.
    void droppedStoreKeepsWrites()
    {
        {
            // Destruction at the end of this block is what writes the file, as loadText then
            // shows.
            TRegIniFile store(KelvraKey);
            store.WriteString(QStringLiteral("Window"), QStringLiteral("fmView.Top"), QStringLiteral("4"));
        }
        QCOMPARE(loadText(QStringLiteral("Window"), QStringLiteral("fmView.Top"), QString()), QStringLiteral("4"));
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
