#include "platform/text_format.h"

#include "platform/hot_path.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace quarnel {

QUARNEL_HOT std::string decimalText(long value) { return std::to_string(value); }

namespace {

// The decimal digits of a value as the user would write it: 15 significant
// digits, the most a double holds faithfully. Rounding the pattern's last
// digit from these, rather than from the exact binary value, makes 0.45 (held
// as 0.4499999999999999...) round to 0.5 the way it reads on screen.
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // 15 digits, the first non-zero unless the value is 0
    int exponent = 0;    // value = 0.d1d2d3... * 10^exponent
};

DecimalDigits significantDigits(double value) {
    constexpr int kSignificant = 15;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificant - 1, value);

    DecimalDigits result;
    const char* p = buffer;
    if (*p == '-') {
        result.negative = true;
        ++p;
    }
    for (; *p != '\0' && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') result.digits.push_back(*p);
    if (*p == 'e') result.exponent = std::atoi(p + 1) + 1;
    return result;
}

}  // namespace

std::string formatFixedFromDigits(double value, int decimals, const std::string& separator) {
    if (decimals < 0) decimals = 0;
    // A figure that cannot be computed shows as nothing done yet rather than
    // as a text no label reader could take back.
    if (!std::isfinite(value)) value = 0.0;

    const DecimalDigits source = significantDigits(value);

    // Lay the digits out over fixed places: `whole` places before the
    // separator and `decimals` after, plus one guard digit that decides the
    // rounding.
    const int whole = source.exponent > 0 ? source.exponent : 0;
    const int places = whole + decimals;
    std::string fixed(static_cast<std::size_t>(places) + 1, '0');
    for (std::size_t i = 0; i < source.digits.size(); ++i) {
        // Digit i has weight 10^(exponent - 1 - i); place k has weight 10^(whole - 1 - k).
        const long place = static_cast<long>(whole) - source.exponent + static_cast<long>(i);
        if (place >= 0 && place <= places)
            fixed[static_cast<std::size_t>(place)] = source.digits[i];
    }

    // Half away from zero: the sign is applied afterwards, so rounding the
    // magnitude up on a guard digit of 5 or more is all it takes.
    const bool roundUp = fixed.back() >= '5';
    fixed.pop_back();
    if (roundUp) {
        int k = places - 1;
        while (k >= 0 && fixed[static_cast<std::size_t>(k)] == '9') {
            fixed[static_cast<std::size_t>(k)] = '0';
            --k;
        }
        if (k >= 0)
            ++fixed[static_cast<std::size_t>(k)];
        else
            fixed.insert(fixed.begin(), '1');
    }

    std::string wholeDigits = fixed.substr(0, fixed.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = fixed.substr(wholeDigits.size());
    const std::size_t firstNonZero = wholeDigits.find_first_not_of('0');
    wholeDigits = firstNonZero == std::string::npos ? "0" : wholeDigits.substr(firstNonZero);

    // Something that rounds to nothing has no sign: -0.04 shows as 0.0.
    const bool allZero = wholeDigits == "0" && fraction.find_first_not_of('0') == std::string::npos;

    std::string text;
    if (source.negative && !allZero) text.push_back('-');
    text += wholeDigits;
    if (decimals > 0) {
        text += separator;
        text += fraction;
    }
    return text;
}

namespace {

constexpr int kMostQuickPlaces = 6;
// 10^0 ... 10^16: the scales of up to six places, and the divisors that
// drop up to 16 of the 15 digits (all of them, and the place after).
constexpr std::array<long long, 17> kPowersOfTen = [] {
    std::array<long long, 17> powers{};
    long long power = 1;
    for (long long& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();
// Counts from here on would no longer be whole doubles with room to spare,
// nor fit the 15 significant digits the long way rounds from.
constexpr double kCountLimit = 1e15;

// The count the long way gives, done on its 15 digits as integers: the
// digits as one number, scaled to the last place, and rounded up on a first
// dropped digit of 5 or more. Only for magnitudes under kCountLimit units.
long long unitsFromDigits(double value, int decimals) {
    const DecimalDigits source = significantDigits(value);
    long long digits = 0;
    for (const char digit : source.digits) digits = digits * 10 + (digit - '0');
    // value = digits * 10^(exponent - 15); in units, 10^(exponent - 15 + decimals).
    const int shift = static_cast<int>(source.digits.size()) - source.exponent - decimals;
    long long units = digits;
    if (shift > 16) {
        units = 0;  // every digit lies beyond the first dropped place
    } else if (shift > 0) {
        const long long divisor = kPowersOfTen[shift];
        units = digits / divisor;
        if (digits % divisor >= 5 * (divisor / 10)) ++units;
    } else {
        units = digits * kPowersOfTen[-shift];
    }
    return source.negative ? -units : units;
}

}  // namespace

QUARNEL_HOT std::optional<long long> fixedUnits(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > kMostQuickPlaces) return std::nullopt;
    if (!std::isfinite(value)) return 0;
    const double scaled = std::fabs(value) * static_cast<double>(kPowersOfTen[decimals]);
    if (!(scaled < kCountLimit)) return std::nullopt;

    // The long way rounds the value's 15 significant digits, which lie within
    // 5e-15 of it, and the scaling above is off by at most 2^-53: only a value
    // that close to a half unit can come out otherwise than rounded here. Such
    // a value (0.05, 1.25 / 2: every exact half) takes the long way.
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;  // exact below 2^52
    if (std::fabs(fraction - 0.5) <= scaled * 2e-14) return unitsFromDigits(value, decimals);
    const long long units = static_cast<long long>(whole) + (fraction > 0.5 ? 1 : 0);
    return value < 0 ? -units : units;
}

QUARNEL_HOT std::string fixedText(long long units, int decimals, const std::string& separator) {
    if (decimals < 0) decimals = 0;
    // The magnitude as unsigned, so that the most negative count has one too.
    const unsigned long long magnitude =
        units < 0 ? 0ull - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
    char digits[24];
    const auto count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    // Zeros in front give at least one digit before the separator: 5 tenths is 0.5.
    const int zeros = std::max(0, decimals + 1 - count);
    const int places = zeros + count;
    const bool negative = units < 0;

    // Written in place, into a text of its final length.
    std::string text(static_cast<std::size_t>(negative + places) + (decimals > 0 ? separator.size() : 0), '0');
    char* out = text.data();
    if (negative) *out++ = '-';
    for (int place = 0; place < places; ++place) {
        if (place == places - decimals) out = std::copy(separator.begin(), separator.end(), out);
        if (place >= zeros) *out = digits[place - zeros];
        ++out;
    }
    return text;
}

QUARNEL_HOT std::string formatFixed(double value, int decimals, const std::string& separator) {
    // The quick count decides as the long way would; only counts too large
    // for it go the long way.
    if (const std::optional<long long> units = fixedUnits(value, decimals)) return fixedText(*units, decimals, separator);
    return formatFixedFromDigits(value, decimals, separator);
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a number in the converter's notation ("digits.digits e sign
// digits"), which the converter found out of range, is so because it is too
// large rather than too small: by the decimal place of its first non-zero
// digit.
bool tooLarge(std::string_view plain) {
    const std::size_t mark = plain.find('e');
    const std::string_view mantissa = plain.substr(0, mark);
    long exponent = 0;
    if (mark != std::string_view::npos) {
        std::string_view digits = plain.substr(mark + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        // Saturates: an exponent of any length is far out of range.
        for (const char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos) return false;  // zero is never too large
    const long place = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
    return place + exponent > 0;
}

}  // namespace

std::optional<double> readNumber(const std::string& text, const std::string& separator, OutOfRange outOfRange) {
    std::string_view rest(text);
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);

    // Check the whole text against sign, digits, separator, digits, exponent
    // before converting, and hand the converter a text in its own notation.
    std::string plain;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    int mantissaDigits = 0;
    while (!rest.empty() && isDigit(rest.front())) {
        plain.push_back(rest.front());
        rest.remove_prefix(1);
        ++mantissaDigits;
    }
    if (!separator.empty() && rest.substr(0, separator.size()) == separator) {
        rest.remove_prefix(separator.size());
        plain.push_back('.');
        while (!rest.empty() && isDigit(rest.front())) {
            plain.push_back(rest.front());
            rest.remove_prefix(1);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;

    if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        plain.push_back('e');
        rest.remove_prefix(1);
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            plain.push_back(rest.front());
            rest.remove_prefix(1);
        }
        int exponentDigits = 0;
        while (!rest.empty() && isDigit(rest.front())) {
            plain.push_back(rest.front());
            rest.remove_prefix(1);
            ++exponentDigits;
        }
        if (exponentDigits == 0) return std::nullopt;
    }
    if (!rest.empty()) return std::nullopt;

    double value = 0.0;
    const char* end = plain.data() + plain.size();
    const auto [ptr, error] = std::from_chars(plain.data(), end, value);
    if (error == std::errc::result_out_of_range && ptr == end && outOfRange == OutOfRange::Saturate)
        value = tooLarge(plain) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (error != std::errc() || ptr != end)
        return std::nullopt;
    return negative ? -value : value;
}

}  // namespace quarnel
