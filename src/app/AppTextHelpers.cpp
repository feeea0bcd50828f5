// Text lines over byte streams, columns and words, and the path helpers of
// the application object. None of them shows a message: input they cannot
// use gives an empty string, LineEndNone or false.
#include "app/App.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>
#include <optional>

namespace {
constexpr char CR = 13;
constexpr char LF = 10;
constexpr QChar TAB = QChar(9);

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// A line read from a file: UTF-8 when it is valid UTF-8 (what gmWriteLine
// writes), else one character a byte. A line cut at the length limit may end
// inside a character; that partial character is dropped.
QString decodeLine(const QByteArray& bytes, bool cut)
{
    if (auto text = decodeUtf8(bytes))
        return *text;
    for (int partial = 1; cut && partial <= 3 && partial < bytes.size(); ++partial)
        if (auto text = decodeUtf8(bytes.chopped(partial)))
            return *text;
    return QString::fromLatin1(bytes);
}

// The n-th field of line; fields are runs of characters that are not
// separators. Before each field, skipSeparators passes over what lies
// between two fields.
template <typename IsSeparator, typename SkipSeparators>
QString nthField(const QString& line, int n, IsSeparator isSeparator, SkipSeparators skipSeparators)
{
    QString result;
    qsizetype pos = 0;
    for (int i = 1; i <= n; ++i) {
        pos = skipSeparators(line, pos);
        result.clear();
        const qsizetype start = pos;
        while (pos < line.size() && !isSeparator(line.at(pos)))
            ++pos;
        result = line.mid(start, pos - start);
    }
    return result;
}
} // namespace

int App::gmDetermineEOL_Delimiter(const QString& filePath)
{
    if (filePath.isEmpty())
        return LineEndNone;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return LineEndNone;
    return gmDetermineEOL_Delimiter(file);
}

int App::gmDetermineEOL_Delimiter(QIODevice& stream)
{
    bool sawCR = false;
    bool sawLF = false;
    char c = 0;
    while (stream.getChar(&c)) {
        if (c == CR) {
            sawCR = true;
        } else if (c == LF) {
            sawLF = true;
        } else if (sawCR || sawLF) {
            return sawCR && sawLF ? LineEndCRLF : sawCR ? LineEndCR : LineEndLF;
        }
    }
    return LineEndNone;
}

QString App::gmReadLine(QIODevice& stream, int lineEnd)
{
    QByteArray line;
    bool cut = false;
    char c = 0;
    while (stream.getChar(&c)) {
        if (c == LF) {
            if (lineEnd == LineEndCRLF || lineEnd == LineEndLF)
                break;
        } else if (c == CR) {
            if (lineEnd == LineEndCR)
                break;
        } else if (line.size() < MaxLineBytes) {
            line.append(c);
        } else {
            cut = true;
        }
    }
    return decodeLine(line, cut);
}

void App::gmWriteLine(QIODevice& stream, int lineEnd, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (lineEnd == LineEndCR)
        bytes.append(CR);
    else if (lineEnd == LineEndLF)
        bytes.append(LF);
    else
        bytes.append("\r\n", 2);
    stream.write(bytes);
}

QString App::gmSpalte(const QString& line, int n)
{
    // Exactly one TAB lies between two columns, so an empty column stays a
    // column (a TAB at the very start is passed over, though).
    return nthField(
        line, n, [](QChar c) { return c == TAB; },
        [](const QString& s, qsizetype pos) { return pos < s.size() && s.at(pos) == TAB ? pos + 1 : pos; });
}

QString App::gmWort(const QString& line, int n)
{
    const auto isSeparator = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('=') || c == TAB; };
    return nthField(line, n, isSeparator, [&](const QString& s, qsizetype pos) {
        while (pos < s.size() && isSeparator(s.at(pos)))
            ++pos;
        return pos;
    });
}

QString App::gmGetFileNameFromPath(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString App::gmGetFiletypeFromPath(const QString& path)
{
    const QString name = gmGetFileNameFromPath(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString App::gmAddPathDelimiter(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString App::gmGetProgramHomeFolder()
{
    return gmAddPathDelimiter(QCoreApplication::applicationDirPath());
}

bool App::gmDoesFileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    // The type first: the one status read it takes tells existence as well.
    const QFileInfo info(path);
    return !info.isDir() && info.exists() && info.isReadable();
}

QString App::gmDetermineFileHeaderID(const QString& filePath)
{
    if (filePath.isEmpty())
        return {};
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.read(4));
}
