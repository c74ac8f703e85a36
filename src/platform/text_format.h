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
