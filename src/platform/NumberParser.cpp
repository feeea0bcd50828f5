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

} // namespace

std::optional<std::int64_t> parseWholeNumber(QStringView text, std::int64_t min, std::int64_t max)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    qsizetype i = begin;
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
        if (value < (lowest + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (i == firstDigit)
        return std::nullopt;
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
    if (!negative) {
        if (value == lowest)
            return std::nullopt;
        value = -value;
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
    return int(*value);
}

} // namespace NumberParser
