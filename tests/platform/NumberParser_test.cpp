/*
 * Checks the parsers of NumberParser against tables of text, inclusive bounds and expected result,
 * where an empty result means the text is refused. The decimal table expects surrounding blanks to
 * be trimmed, an optional sign, and a fraction that is dropped toward zero rather than rounded. It
 * expects exponents, hex, commas, inner blanks and values past the 64-bit or given range to be
 * refused. The hex table expects digits of either case with no sign or prefix, checked against the
 * same kind of range.
 */
#include "platform/NumberParser.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

namespace {

// One table row; min and max are inclusive bounds, and std::nullopt in expected means the parser
// must refuse the text.
struct ParseCase {
    const char* name;
    const char* text;
    std::int64_t min;
    std::int64_t max;
    std::optional<std::int64_t> expected;
};

// gtest prints a failing parameter through this, so a failure shows the case name instead of the
// struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

// The full 64-bit range, so in rows that use it only the text itself can cause a refusal.
constexpr std::int64_t kMin = INT64_MIN;
constexpr std::int64_t kMax = INT64_MAX;

// The range is checked after the fraction is dropped: "32767.9" becomes 32767 and passes, and
// "-7.9" becomes -7, not -8. "Int64Min" shows that the magnitude 9223372036854775808 is accepted
// when a minus sign stands before it.
const ParseCase kCases[] = {
    {"Plain", "12", kMin, kMax, 12},
    {"Zero", "0", kMin, kMax, 0},
    {"LeadingZeros", "007", kMin, kMax, 7},
    {"Negative", "-5", kMin, kMax, -5},
    {"PlusSign", "+5", kMin, kMax, 5},
    {"BlanksAround", "  42\t ", kMin, kMax, 42},
    {"FractionZeroDropped", "7.0", kMin, kMax, 7},
    {"FractionDroppedNotRounded", "7.9", kMin, kMax, 7},
    {"NegativeFractionTowardZero", "-7.9", kMin, kMax, -7},
    {"Empty", "", kMin, kMax, std::nullopt},
    {"OnlyBlanks", "   ", kMin, kMax, std::nullopt},
    {"Letters", "abc", kMin, kMax, std::nullopt},
    {"TrailingLetters", "12abc", kMin, kMax, std::nullopt},
    {"Exponent", "1e3", kMin, kMax, std::nullopt},
    {"Hexadecimal", "0x10", kMin, kMax, std::nullopt},
    {"DoubleSign", "--1", kMin, kMax, std::nullopt},
    {"SignAlone", "-", kMin, kMax, std::nullopt},
    {"BlankAfterSign", "- 1", kMin, kMax, std::nullopt},
    {"BlankInside", "1 2", kMin, kMax, std::nullopt},
    {"DotWithoutFraction", "7.", kMin, kMax, std::nullopt},
    {"FractionWithoutDigits", ".5", kMin, kMax, std::nullopt},
    {"TwoDots", "1.2.3", kMin, kMax, std::nullopt},
    {"Comma", "1,5", kMin, kMax, std::nullopt},
    {"FractionWithLetters", "7.5x", kMin, kMax, std::nullopt},
    {"TwentyDigitsRefused", "99999999999999999999", kMin, kMax, std::nullopt},
    {"Int64Max", "9223372036854775807", kMin, kMax, kMax},
    {"Int64MaxPlusOne", "9223372036854775808", kMin, kMax, std::nullopt},
    {"Int64Min", "-9223372036854775808", kMin, kMax, kMin},
    {"Int64MinMinusOne", "-9223372036854775809", kMin, kMax, std::nullopt},
    {"AtLowerBound", "-32768", -32768, 32767, -32768},
    {"AtUpperBound", "32767", -32768, 32767, 32767},
    {"BelowRange", "-32769", -32768, 32767, std::nullopt},
    {"AboveRange", "40000", -32768, 32767, std::nullopt},
    {"AboveInt32", "2147483648", INT32_MIN, INT32_MAX, std::nullopt},
    {"FractionInRangeAfterDrop", "32767.9", -32768, 32767, 32767},
};

class NumberParserCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NumberParserCases, ReadsOrRefuses)
{
    const ParseCase& c = GetParam();
    // Comparing the optionals checks a refusal and a wrong value alike; the text goes through
    // UTF-8 into a QString first.
    EXPECT_EQ(NumberParser::parseWholeNumber(QString::fromUtf8(c.text), c.min, c.max), c.expected);
}

// gtest uses each case name as the test name, so names must be unique within a table and usable as
// identifiers.
INSTANTIATE_TEST_SUITE_P(Table, NumberParserCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(NumberParser, IntFormKeepsTheRange)
{
    // Both bounds are inclusive: 255 is the upper bound and is read, while 256 lies one above it
    // and is refused.
    EXPECT_EQ(NumberParser::parseInt(u"255", 0, 255), 255);
    EXPECT_EQ(NumberParser::parseInt(u"256", 0, 255), std::nullopt);
    EXPECT_EQ(NumberParser::parseInt(u"-2147483648", INT32_MIN, INT32_MAX), INT32_MIN);
}

// In "AboveRange", 1CEE0 is 118496, well over 0x7FFF, so it is refused. In the last row, 1
// followed by sixteen zeros is 2^64, which does not fit in 64 bits even with the full range
// allowed.
const ParseCase kHexCases[] = {
    {"UpperCase", "4EE0", 0, 0x7FFF, 0x4EE0},
    {"LowerCase", "7fff", 0, 0x7FFF, 0x7FFF},
    {"Zero", "0", 0, 0x7FFF, 0},
    {"BlanksAround", " 443\t", 0, 0x7FFF, 0x443},
    {"AboveRange", "1CEE0", 0, 0x7FFF, std::nullopt},
    {"Empty", "", 0, 0x7FFF, std::nullopt},
    {"Sign", "-1", kMin, kMax, std::nullopt},
    {"Prefix", "&h10", 0, 0x7FFF, std::nullopt},
    {"NotAHexDigit", "4G", 0, 0x7FFF, std::nullopt},
    {"BlankInside", "4E E0", 0, 0x7FFF, std::nullopt},
    {"SixteenDigitsOverflowRefused", "10000000000000000", kMin, kMax, std::nullopt},
};

class HexParserCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HexParserCases, ReadsOrRefuses)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(NumberParser::parseHexNumber(QString::fromUtf8(c.text), c.min, c.max), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, HexParserCases, ::testing::ValuesIn(kHexCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

} // namespace
