/*
 * Checks App's text helpers: deciding a file's line end kind, reading and writing single lines
 * through a QIODevice, and picking a column by tab or a word by blanks, equals signs and tabs.
 * readAllLines calls gmReadLine a fixed number of times on an in-memory buffer, so the expected
 * lists show that reads past the end give empty strings.
 */
#include "app/App.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The QFile closes when it leaves scope, so the bytes are on disk before the caller reads the
// returned path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QStringList readAllLines(const QByteArray& bytes, int lineEnd, int calls)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QStringList lines;
    for (int i = 0; i < calls; ++i)
        lines << App::gmReadLine(buffer, lineEnd);
    return lines;
}
} // namespace

// The first CR or LF decides the kind: LF then CR CR counts as CRLF, while a line end that is the
// file's last bytes gives none, as do an empty file, a missing path, an empty path and a folder.
TEST(TextHelpers, LineEndKindIsDecidedByTheFirstRunOfCrAndLf)
{
    QTemporaryDir dir;
    struct Case {
        QByteArray bytes;
        int kind;
    } const cases[] = {
        {"A\r\nB\r\n", App::LineEndCRLF},
        {"A\rB", App::LineEndCR},
        {"A\nB", App::LineEndLF},
        {"\nA", App::LineEndLF},
        {"A\n\r\rB", App::LineEndCRLF},
        {"A\r\n", App::LineEndNone},  // the only line end stands at the very end
        {"", App::LineEndNone},
        {"no line end at all", App::LineEndNone},
    };
    int i = 0;
    for (const Case& c : cases)
        EXPECT_EQ(App::gmDetermineEOL_Delimiter(writeFile(dir, QString::number(i++), c.bytes)), c.kind) << c.bytes.toStdString();
    EXPECT_EQ(App::gmDetermineEOL_Delimiter(dir.filePath("missing")), App::LineEndNone);
    EXPECT_EQ(App::gmDetermineEOL_Delimiter(QString()), App::LineEndNone);
    EXPECT_EQ(App::gmDetermineEOL_Delimiter(dir.path()), App::LineEndNone);  // a folder
}

// Only the given kind ends a line and the other CR and LF bytes are dropped, so 'A', CR, 'B', LF
// read as CRLF gives 'AB' and then nothing; with none, or the unknown kind 1, the whole stream is
// one line with every CR and LF removed.
TEST(TextHelpers, ReadLineStopsAtItsLineEndAndDropsCrAndLf)
{
    struct Case {
        QByteArray bytes;
        int lineEnd;
        QStringList lines;
    } const cases[] = {
        {"A\r\nB", App::LineEndCRLF, {"A", "B", ""}},
        {"A\rB\n", App::LineEndCRLF, {"AB", "", ""}},
        {"A\rB\n", App::LineEndLF, {"AB", "", ""}},
        {"A\r\nB\r", App::LineEndCR, {"A", "B", ""}},
        {"A\nB\r\nC", App::LineEndNone, {"ABC", "", ""}},
        {"A\nB\r\nC", 1, {"ABC", "", ""}},  // an unknown kind reads like none
        {"\n\nX", App::LineEndLF, {"", "", "X"}},
        {"", App::LineEndLF, {"", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readAllLines(c.bytes, c.lineEnd, 3), c.lines) << c.bytes.toStdString() << " kind " << c.lineEnd;
}

TEST(TextHelpers, ReadLineKeepsAtMost2550BytesAndStillConsumesTheLine)
{
    // 2549 and 2550 bytes are kept whole while 2551 and 3000 are cut to 2550, and in each case the
    // rest of the long line is skipped, so the next read gives 'next'.
    for (const int length : {2549, 2550, 2551, 3000}) {
        QByteArray bytes(length, 'x');
        bytes.append("\nnext");
        const QStringList lines = readAllLines(bytes, App::LineEndLF, 2);
        EXPECT_EQ(lines[0].size(), std::min(length, 2550)) << length;
        EXPECT_EQ(lines[1], "next") << length;
    }
    // The cap holds for a stream without line ends too.
    EXPECT_EQ(readAllLines(QByteArray(5000, 'y'), App::LineEndNone, 1)[0].size(), 2550);
}

TEST(TextHelpers, ALineCutInsideACharacterKeepsItsText)
{
    // 2549 ASCII bytes, then a two-byte character across the limit.
    QByteArray bytes(2549, 'a');
    // Bytes 2550 and 2551 are the two halves of a two-byte UTF-8 character; the cap keeps only the
    // first half, and the expected line is the 2549 'a's with no stray character from it.
    bytes.append("\xc3\xbc tail\n", 8);
    const QString line = readAllLines(bytes, App::LineEndLF, 1)[0];
    EXPECT_EQ(line, QString(2549, QLatin1Char('a')));
}

TEST(TextHelpers, WrittenLinesReadBackUnchanged)
{
    struct Case {
        int lineEnd;
        QByteArray ending;
    } const cases[] = {
        {App::LineEndLF, "\n"}, {App::LineEndCR, "\r"}, {App::LineEndCRLF, "\r\n"},
        {App::LineEndNone, "\r\n"}, {1, "\r\n"},
    };
    // Each write appends its kind's line end, or CRLF when the kind is none or unknown, and
    // encodes the non-ASCII text as UTF-8; an empty line is just the line end.
    const QString text = QStringLiteral("key = C:/Spiele/Übung \u4e2d");
    for (const Case& c : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        App::gmWriteLine(buffer, c.lineEnd, text);
        App::gmWriteLine(buffer, c.lineEnd, QString());
        EXPECT_EQ(buffer.data(), text.toUtf8() + c.ending + c.ending) << c.lineEnd;
        // Every kind except CR is read back as LF, since reading with LF drops the CR that comes
        // before the LF.
        const int readKind = c.lineEnd == App::LineEndCR ? App::LineEndCR : App::LineEndLF;
        EXPECT_EQ(readAllLines(buffer.data(), readKind, 2), QStringList({text, QString()})) << c.lineEnd;
    }
}

TEST(TextHelpers, BytesThatAreNotUtf8ReadAsOneCharacterEach)
{
    // Bytes that are not valid UTF-8, a zero byte and 0xff among them, each become one character
    // with the same code, so toLatin1 gives back the exact bytes.
    const QByteArray bytes("Caf\xe9\x00\xff", 6);
    const QString line = readAllLines(bytes, App::LineEndLF, 1)[0];
    ASSERT_EQ(line.size(), 6);
    EXPECT_EQ(line.toLatin1(), bytes);
}

// Columns count from 1 and split at each single tab, so two tabs leave an empty column between
// them; a leading tab opens no empty column, and numbers below 1 or past the last column give
// empty.
TEST(TextHelpers, ColumnsAreSeparatedByOneTab)
{
    struct Case {
        QString line;
        int n;
        QString column;
    } const cases[] = {
        {"x\ty\tz", 1, "x"}, {"x\ty\tz", 2, "y"}, {"x\ty\tz", 3, "z"}, {"x\ty\tz", 4, ""},
        {"x\t\tz", 2, ""},   {"x\t\tz", 3, "z"},  {"\tx\ty", 1, "x"},  {"\tx\ty", 2, "y"},
        {"x\ty", 0, ""},     {"x\ty", -1, ""},    {"", 1, ""},         {"a b\tc d", 2, "c d"},
        {"x\t", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App::gmSpalte(c.line, c.n), c.column) << c.line.toStdString() << " #" << c.n;
}

// Words count from 1 and split at any run of blanks, equals signs and tabs, with leading
// separators skipped, so 'a', tab, '= =', tab, 'b' has 'b' as word 2.
TEST(TextHelpers, WordsAreSeparatedByRunsOfBlanksEqualsAndTabs)
{
    struct Case {
        QString line;
        int n;
        QString word;
    } const cases[] = {
        {"  key=value", 1, "key"},         {"  key=value", 2, "value"},     {"  key=value", 3, ""},
        {"Key = Some value", 2, "Some"},  {"Key = Some value", 3, "value"}, {"a\t= =\tb", 2, "b"},
        {"a b", 0, ""},                    {"", 1, ""},                      {"   ", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App::gmWort(c.line, c.n), c.word) << c.line.toStdString() << " #" << c.n;
}
