#pragma once

#include <optional>
#include <string>

namespace quarnel {

// Decimal text of an integer.
std::string decimalText(long value);

// A number with the pattern "0.0" (decimals 1) or "0.00" (decimals 2): at least
// one digit before the separator, exactly `decimals` after, rounded half away
// from zero.
std::string formatFixed(double value, int decimals, const std::string& separator);

// The value as formatFixed rounds it, counted in units of its last place
// (tenths for "0.0"): 999.96 to one place is 10000. A value that cannot be
// computed counts as 0, as it shows. Nothing for a value too large to count
// in 64 bits that way (a magnitude of 10^15 units or more), or for more than
// six places.
std::optional<long long> fixedUnits(double value, int decimals);

// The pattern's text of a count of units of its last place, exactly as
// formatFixed writes the value they count: 1234 to one place is "123.4",
// -5 is "-0.5".
std::string fixedText(long long units, int decimals, const std::string& separator);

// formatFixed the long way, from the 15 significant digits that snprintf
// gives: what formatFixed does where fixedUnits has no count. Its texts are
// the ones this program has always shown, and the tests hold formatFixed to
// them.
std::string formatFixedFromDigits(double value, int decimals, const std::string& separator);

// What reading a number does with one too large or too small for a double.
enum class OutOfRange {
    Refuse,    // nothing, as for a text that is no number
    Saturate,  // infinity with its sign when too large, zero when too small
};

// Reads a label or text box text as a number, with the given decimal
// separator; nothing when the text does not read as a number.
std::optional<double> readNumber(const std::string& text, const std::string& separator,
                                 OutOfRange outOfRange = OutOfRange::Refuse);

}  // namespace quarnel
