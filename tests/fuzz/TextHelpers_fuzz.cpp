// The text readers: lines of a text file, their TAB columns and words, and
// the number parsers (whole and hexadecimal numbers), each against a plain
// model of what it must give.
//
// The first input byte picks the line-end kind; the rest is the file.

#include "app/App.h"
#include "fuzz/FuzzSupport.h"
#include "platform/NumberParser.h"

#include <QBuffer>
#include <QRegularExpression>
#include <climits>

namespace {

constexpr int LineEnds[] = {App::LineEndLF, App::LineEndCR, App::LineEndCRLF, App::LineEndNone};

// The lines as gmReadLine is to give them: split at LF (CR for LineEndCR,
// nothing for LineEndNone), every CR and LF dropped, a line kept to its
// first MaxLineBytes bytes. For pure ASCII text, where decoding is no matter.
QStringList modelLines(const QByteArray& text, int lineEnd)
{
    const char end = lineEnd == App::LineEndCR ? '\r' : '\n';
    QStringList lines;
    QByteArray line;
    const auto flush = [&]() {
        lines << QString::fromLatin1(line.left(App::MaxLineBytes));
        line.clear();
    };
    for (const char c : text) {
        if (lineEnd != App::LineEndNone && c == end)
            flush();
        else if (c != '\r' && c != '\n')
            line.append(c);
    }
    flush();
    return lines;
}

bool isAscii(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (uint8_t(c) >= 0x80)
            return false;
    return true;
}

// The TAB columns: one TAB at the very start is passed over, then every TAB
// separates two columns.
QStringList modelColumns(const QString& line)
{
    return (line.startsWith(QLatin1Char('\t')) ? line.mid(1) : line).split(QLatin1Char('\t'));
}

QStringList modelWords(const QString& line)
{
    static const QRegularExpression separators(QStringLiteral("[ =\\t]+"));
    return line.split(separators, Qt::SkipEmptyParts);
}

// The number parser's rule, spelled as a pattern; the value summed in 128
// bits, nothing when it has more digits than any range can take.
std::optional<__int128> modelNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("\\A[ \\t\\r\\n]*([+-]?)([0-9]+)(\\.[0-9]+)?[ \\t\\r\\n]*\\z"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    __int128 value = 0;
    for (const QChar c : match.capturedView(2)) {
        value = value * 10 + (c.unicode() - '0');
        if (value > (__int128(1) << 64))
            return std::nullopt;
    }
    return match.capturedView(1) == QLatin1String("-") ? -value : value;
}

// Hexadecimal digits with blanks around them, summed in 128 bits.
std::optional<__int128> modelHexNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("\\A[ \\t\\r\\n]*([0-9A-Fa-f]+)[ \\t\\r\\n]*\\z"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    __int128 value = 0;
    for (const QChar c : match.capturedView(1)) {
        value = value * 16 + QStringView(&c, 1).toInt(nullptr, 16);
        if (value > (__int128(1) << 64))
            return std::nullopt;
    }
    return value;
}

void checkNumber(const QString& text)
{
    struct Range {
        std::int64_t min, max;
    };
    static const Range ranges[] = {{INT64_MIN, INT64_MAX}, {-32768, 32767}, {0, 255}, {1, 1}};
    const std::optional<__int128> model = modelNumber(text);
    for (const Range& range : ranges) {
        const std::optional<std::int64_t> value = NumberParser::parseWholeNumber(text, range.min, range.max);
        const bool inRange = model && *model >= range.min && *model <= range.max;
        FUZZ_CHECK(value.has_value() == inRange);
        if (!value)
            continue;
        FUZZ_CHECK(*value == *model);
        if (range.min >= INT_MIN && range.max <= INT_MAX)
            FUZZ_CHECK(NumberParser::parseInt(text, int(range.min), int(range.max)) == value);
    }
    const std::optional<__int128> hexModel = modelHexNumber(text);
    for (const Range& range : ranges) {
        const std::optional<std::int64_t> value = NumberParser::parseHexNumber(text, range.min, range.max);
        FUZZ_CHECK(value.has_value() == (hexModel && *hexModel >= range.min && *hexModel <= range.max));
        FUZZ_CHECK(!value || *value == *hexModel);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int lineEnd = LineEnds[data[0] % 4];
    const QByteArray text = Fuzz::inputBytes(data + 1, size - 1);

    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    QStringList lines;
    do {
        const qint64 before = buffer.pos();
        lines << App::gmReadLine(buffer, lineEnd);
        FUZZ_CHECK(buffer.pos() > before || buffer.atEnd());
    } while (!buffer.atEnd());
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
        FUZZ_CHECK(line.size() <= App::MaxLineBytes);
    }
    if (isAscii(text)) {
        // A text that ends in its line end has no line after it.
        QStringList expected = modelLines(text, lineEnd);
        if (expected.size() > lines.size() && expected.last().isEmpty())
            expected.removeLast();
        FUZZ_CHECK(lines == expected);
    }

    for (const QString& line : lines) {
        checkNumber(line);
        const QStringList columns = modelColumns(line);
        const QStringList words = modelWords(line);
        for (int n = 0; n <= 6; ++n) {
            const QString column = App::gmSpalte(line, n);
            FUZZ_CHECK(column == (n >= 1 ? columns.value(n - 1) : QString()));
            const QString word = App::gmWort(line, n);
            FUZZ_CHECK(word == (n >= 1 ? words.value(n - 1) : QString()));
        }
        for (const QString& field : columns)
            checkNumber(field);
        for (const QString& field : words)
            checkNumber(field);
    }
    return 0;
}
