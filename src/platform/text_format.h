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

// Reads a label or text box text as a number, with the given decimal
// separator; nothing when the text does not read as a number.
std::optional<double> readNumber(const std::string& text, const std::string& separator);

}  // namespace quarnel
