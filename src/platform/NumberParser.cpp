/*
 * Reads signed decimal and unsigned hexadecimal integers from text. Both parsers first trim
 * surrounding blanks, then walk the characters once, refuse any overflow as it happens and only
 * then check the caller's min..max range; parseInt narrows the decimal result to an int.
 */
#include "platform/NumberParser.h"

namespace NumberParser {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int hexDigit(QChar c)
{
    if (isDigit(c))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    return -1;
}

// Only space, tab, CR and LF are trimmed; any other whitespace stays in the text and makes the
// parse fail.
QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

std::optional<std::int64_t> parseWholeNumber(QStringView text, std::int64_t min, std::int64_t max)
{
    text = trimmedBlanks(text);
    const qsizetype end = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype firstDigit = i;
    // Summed as a negative number, so that the most negative value fits.
    std::int64_t value = 0;
    constexpr std::int64_t lowest = INT64_MIN;
    for (; i < end && isDigit(text[i]); ++i) {
        const int digit = text[i].unicode() - '0';
        // The value so far is zero or negative, so this refuses a step that would go below
        // INT64_MIN rather than wrapping.
        if (value < (lowest + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (i == firstDigit)
        return std::nullopt;
    // Fraction digits are only skipped, so any number of them is accepted and none counts toward
    // overflow.
    if (i < end && text[i] == QLatin1Char('.')) {
        ++i;
        const qsizetype firstFractionDigit = i;
        while (i < end && isDigit(text[i]))
            ++i;
        if (i == firstFractionDigit)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;
    // "9223372036854775808" sums to INT64_MIN, which has no positive counterpart, so it is
    // refused; "-9223372036854775808" keeps it.
    if (!negative) {
        if (value == lowest)
            return std::nullopt;
        value = -value;
    }
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> parseHexNumber(QStringView text, std::int64_t min, std::int64_t max)
{
    text = trimmedBlanks(text);
    if (text.isEmpty())
        return std::nullopt;
    std::int64_t value = 0;
    for (QChar c : text) {
        const int digit = hexDigit(c);
        // Refuses a step that would go above INT64_MAX: "7FFFFFFFFFFFFFFF" fits, and one more
        // digit is refused.
        if (digit < 0 || value > (INT64_MAX - digit) / 16)
            return std::nullopt;
        value = value * 16 + digit;
    }
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<int> parseInt(QStringView text, int min, int max)
{
    const auto value = parseWholeNumber(text, min, max);
    if (!value)
        return std::nullopt;
    // The value already lies within min..max, both ints, so it fits an int.
    return int(*value);
}

} // namespace NumberParser
