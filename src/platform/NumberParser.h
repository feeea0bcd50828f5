#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// The one reader of numbers that a user typed or a text file holds.
//
// Accepted: blanks around the number, an optional sign, one or more decimal
// digits, and an optional fraction of digits after a dot, which is dropped
// ("7.9" reads as 7, "-7.9" as -7). Anything else ("", "abc", "12abc",
// "1e3", "0x10", "--1", ".5", "7.") gives no value, and so does a value
// outside min..max. Digits are summed in 64 bits and an overflow gives no
// value, so a long run of digits is refused rather than wrapped.
namespace NumberParser {

std::optional<std::int64_t> parseWholeNumber(QStringView text, std::int64_t min, std::int64_t max);

// The same, for callers whose range fits an int.
std::optional<int> parseInt(QStringView text, int min, int max);

// Hexadecimal digits (0-9, A-F in either case) with blanks around them, as
// the settings file writes colour values: no sign, no prefix, no fraction.
// Anything else, an overflow or a value outside min..max gives no value.
std::optional<std::int64_t> parseHexNumber(QStringView text, std::int64_t min, std::int64_t max);

} // namespace NumberParser
