#include "platform/text_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace quarnel {
namespace {

// The tables below are about exact texts, so their cases are named after
// them, spelled with the letters, digits and underscores a test name allows:
// "\t-0.5" becomes "tab_minus_0_point_5". ctest names each case after how
// GoogleTest prints its value, so the cases print as these names too, not as
// their bytes, which change from build to build.
std::string spelled(std::string_view text) {
    std::string name;
    bool inWord = false;
    for (const char ch : text) {
        const bool alnum = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') ||
                           (ch >= 'A' && ch <= 'Z');
        if (!name.empty() && !(alnum && inWord)) name += '_';
        inWord = alnum;
        switch (ch) {
            case ' ': name += "space"; break;
            case '\t': name += "tab"; break;
            case '-': name += "minus"; break;
            case '+': name += "plus"; break;
            case '.': name += "point"; break;
            case ',': name += "comma"; break;
            default:
                if (alnum)
                    name += ch;
                else
                    name += "char" + std::to_string(static_cast<unsigned char>(ch));
        }
    }
    return name.empty() ? "empty" : name;
}

// Names the separator only where it is not the usual point.
std::string withSeparator(std::string name, std::string_view separator) {
    return separator == "." ? name : name + "_sep_" + spelled(separator);
}

TEST(DecimalText, WritesPlainIntegers) {
    EXPECT_EQ(decimalText(0), "0");
    EXPECT_EQ(decimalText(9999), "9999");
    EXPECT_EQ(decimalText(-32768), "-32768");
}

struct FixedCase {
    double value;
    int decimals;
    const char* separator;
    const char* expected;
};

// The value is spelled in the shortest text that reads back as it, so
// 0.3 * 3 / 2 shows as the double it is, not as 0.45.
std::string caseName(const FixedCase& c) {
    char value[32];
    const auto end = std::to_chars(value, value + sizeof value, c.value).ptr;
    const std::string places = "_to_" + std::to_string(c.decimals) + "_places";
    return withSeparator(spelled({value, end}) + places, c.separator);
}

void PrintTo(const FixedCase& c, std::ostream* os) { *os << caseName(c); }

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, RoundsHalfAwayFromZero) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(formatFixed(c.value, c.decimals, c.separator), c.expected)
        << "value " << c.value << " decimals " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatFixedTest,
    ::testing::Values(
        FixedCase{0.0, 1, ".", "0.0"}, FixedCase{12.0, 1, ".", "12.0"},
        FixedCase{0.5, 1, ".", "0.5"}, FixedCase{40.0, 1, ".", "40.0"},
        // The carry runs through every nine into a new digit.
        FixedCase{999.96, 1, ".", "1000.0"}, FixedCase{999.94, 1, ".", "999.9"},
        FixedCase{9.95, 1, ".", "10.0"}, FixedCase{0.999, 2, ".", "1.00"},
        // Halves go away from zero on both sides, as the value reads in
        // decimal, not as the nearest double happens to lie.
        FixedCase{0.05, 1, ".", "0.1"}, FixedCase{-0.05, 1, ".", "-0.1"},
        FixedCase{0.45, 1, ".", "0.5"}, FixedCase{0.15, 1, ".", "0.2"},
        FixedCase{2.675, 2, ".", "2.68"}, FixedCase{1.005, 2, ".", "1.01"},
        FixedCase{-0.005, 2, ".", "-0.01"}, FixedCase{0.3 * 3 / 2, 1, ".", "0.5"},
        FixedCase{0.04, 1, ".", "0.0"}, FixedCase{0.004, 2, ".", "0.00"},
        // Nothing rounds to a negative zero.
        FixedCase{-0.04, 1, ".", "0.0"}, FixedCase{-0.0, 1, ".", "0.0"},
        FixedCase{-0.004, 2, ".", "0.00"}, FixedCase{-1.25, 1, ".", "-1.3"},
        FixedCase{1e-9, 1, ".", "0.0"}, FixedCase{1234567.25, 1, ".", "1234567.3"},
        FixedCase{1e20, 1, ".", "100000000000000000000.0"},
        FixedCase{12.34, 2, ",", "12,34"}, FixedCase{999.96, 1, ",", "1000,0"},
        FixedCase{-0.05, 1, ",", "-0,1"}),
    [](const auto& paramInfo) { return caseName(paramInfo.param); });

TEST(FormatFixed, NonFiniteValuesShowAsZero) {
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::quiet_NaN(), 1, "."), "0.0");
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::infinity(), 1, ","), "0,0");
}

TEST(FixedText, WritesCountsOfTheLastPlace) {
    const struct {
        long long units;
        int decimals;
        const char* separator;
        const char* expected;
    } cases[] = {
        {0, 1, ".", "0.0"},
        {5, 1, ".", "0.5"},
        {-5, 1, ".", "-0.5"},
        {1234, 1, ",", "123,4"},
        {3, 2, ".", "0.03"},
        {-307, 2, ".", "-3.07"},
        {7, 0, ".", "7"},
        {-7, 0, ".", "-7"},
        {42, 3, "::", "0::042"},
        {std::numeric_limits<long long>::min(), 1, ".", "-922337203685477580.8"},
    };
    for (const auto& c : cases) EXPECT_EQ(fixedText(c.units, c.decimals, c.separator), c.expected) << c.units;
}

TEST(FixedUnits, CountsAsTheTextShows) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int decimals;
        std::optional<long long> expected;
    } cases[] = {
        {999.96, 1, 10000}, {999.94, 1, 9999}, {0.05, 1, 1},         {-0.05, 1, -1},
        {-0.04, 1, 0},      {2.675, 2, 268},   {nan, 1, 0},          {-inf, 2, 0},
        {1e14 - 1, 1, 999999999999990}, {1e14, 1, std::nullopt}, {-1e14, 1, std::nullopt},
        {0.5, 7, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(fixedUnits(c.value, c.decimals), c.expected) << c.value;
}

// formatFixed counts the value quickly and writes the count; the long way,
// from snprintf's digits, is what it has always written. They must agree on
// every value the game formats and on the values where rounding is hardest.
class QuickFormatTest : public ::testing::Test {
protected:
    void expectSame(double value, int decimals, const char* separator = ".") {
        const std::string quick = formatFixed(value, decimals, separator);
        const std::string longWay = formatFixedFromDigits(value, decimals, separator);
        // The first few are enough to see what went wrong.
        if (quick != longWay && ++mismatches_ <= 10)
            ADD_FAILURE() << std::hexfloat << value << std::defaultfloat << " (" << value << ") to " << decimals
                          << " places: " << quick << " against " << longWay;
    }

private:
    int mismatches_ = 0;
};

// Every time the clock can show, and then some: the label's text, and the
// number it reads back as, which the figures divide by.
TEST_F(QuickFormatTest, TimeTextsAndTheirNumbers) {
    for (int tenths = -40000; tenths <= 40000; ++tenths) {
        const std::string text = fixedText(tenths, 1, ",");
        ASSERT_EQ(text, formatFixedFromDigits(tenths / 10.0, 1, ",")) << tenths;
        ASSERT_EQ(readNumber(text, ","), tenths / 10.0) << tenths;
        expectSame(tenths / 10.0, 1, ",");
    }
}

// The speed and the estimate, computed as the statistics window computes
// them, over the solved and total counts of boards up to 40 x 40 and times
// across the clock's range.
TEST_F(QuickFormatTest, SpeedsAndEstimates) {
    for (int tenths = 1; tenths <= 9999; tenths += tenths < 300 ? 1 : 37) {
        const double time = tenths / 10.0;
        for (int solved = 1; solved <= 1600; solved += solved < 200 ? 1 : 13) {
            expectSame(solved / time, 1);
            for (const int total : {solved, solved + 1, solved * 3 + 7, 1600})
                expectSame(time * total / solved, 1);
        }
    }
}

// Exact halves and the doubles a few steps either side of them, where the
// quick count must hand over to the digits; and values just inside and
// outside the band it hands over.
TEST_F(QuickFormatTest, ValuesNearAHalf) {
    std::mt19937_64 rng(17);
    for (int decimals = 0; decimals <= 3; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        for (int k = 0; k < 6000; ++k) {
            const long long whole = k < 3000 ? k : static_cast<long long>(rng() % 100000000000ull);
            const double half = (static_cast<double>(whole) + 0.5) / scale;
            double below = half;
            double above = half;
            for (int step = 0; step < 4; ++step) {
                expectSame(below, decimals);
                expectSame(-above, decimals);
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, 1e300);
            }
            for (const double offset : {1e-14, 2e-14, 3e-14, 1e-13, 1e-12})
                for (const double sign : {-1.0, 1.0}) expectSame(half * (1 + sign * offset), decimals);
        }
    }
}

// Doubles of every size from the tiniest to beyond the quick count's range,
// both signs, to every number of places the quick count takes and one more.
TEST_F(QuickFormatTest, RandomValuesOfEverySize) {
    std::mt19937_64 rng(23);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-20, 17);
    for (int k = 0; k < 200000; ++k) {
        const double magnitude = mantissa(rng) * std::pow(10.0, exponent(rng));
        const double value = (k & 1) != 0 ? -magnitude : magnitude;
        expectSame(value, k % 8, (k & 2) != 0 ? "," : ".");
    }
    for (const double value : {0.0, -0.0, std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                               99999999999999.95, 999999999999999.0, 1e15, 0.45, 1.005, 2.675, 0.3 * 3 / 2})
        for (int decimals = 0; decimals <= 7; ++decimals) expectSame(value, decimals);
}

struct ReadCase {
    const char* text;
    const char* separator;
    std::optional<double> expected;
};

std::string caseName(const ReadCase& c) { return withSeparator(spelled(c.text), c.separator); }

void PrintTo(const ReadCase& c, std::ostream* os) { *os << caseName(c); }

class ReadNumberTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, ReadsOnlyNumbers) {
    const ReadCase& c = GetParam();
    const std::optional<double> read = readNumber(c.text, c.separator);
    ASSERT_EQ(read.has_value(), c.expected.has_value()) << "\"" << c.text << "\"";
    if (read) {
        EXPECT_DOUBLE_EQ(*read, *c.expected) << "\"" << c.text << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberTest,
    ::testing::Values(
        ReadCase{"12.3", ".", 12.3}, ReadCase{"12,3", ",", 12.3}, ReadCase{"0", ".", 0.0},
        ReadCase{"0.0", ".", 0.0}, ReadCase{"999.9", ".", 999.9},
        ReadCase{"1000,0", ",", 1000.0}, ReadCase{"  7 ", ".", 7.0},
        ReadCase{"\t-0.5", ".", -0.5}, ReadCase{"+3", ".", 3.0}, ReadCase{".5", ".", 0.5},
        ReadCase{"5.", ".", 5.0}, ReadCase{"1e3", ".", 1000.0}, ReadCase{"2,5E-1", ",", 0.25},
        // The other locale's separator is not a separator here.
        ReadCase{"12,3", ".", std::nullopt}, ReadCase{"12.3", ",", std::nullopt},
        ReadCase{"", ".", std::nullopt}, ReadCase{"   ", ".", std::nullopt},
        ReadCase{"-", ".", std::nullopt}, ReadCase{".", ".", std::nullopt},
        ReadCase{"- 5", ".", std::nullopt}, ReadCase{"1.2.3", ".", std::nullopt},
        ReadCase{"12a", ".", std::nullopt}, ReadCase{"abc", ".", std::nullopt},
        ReadCase{"inf", ".", std::nullopt}, ReadCase{"nan", ".", std::nullopt},
        ReadCase{"0x10", ".", std::nullopt}, ReadCase{"1e", ".", std::nullopt},
        ReadCase{"1e400", ".", std::nullopt}, ReadCase{"1 2", ".", std::nullopt}),
    [](const auto& paramInfo) { return caseName(paramInfo.param); });

// Saturating, a number beyond a double's range reads as infinity or zero;
// every other text reads as it does when refusing.
TEST(ReadNumber, SaturatesOnlyWhatIsOutOfRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::string nines(400, '9');
    const struct {
        std::string text;
        std::optional<double> refused;
        std::optional<double> saturated;
    } cases[] = {
        {"1e400", std::nullopt, inf},
        {"-1e400", std::nullopt, -inf},
        {nines, std::nullopt, inf},
        {"0." + nines + "e309", std::nullopt, inf},
        {"1e-400", std::nullopt, 0.0},
        {"-1e-400", std::nullopt, -0.0},
        {"123e-999999999999", std::nullopt, 0.0},
        {"0.00001e309", 1e304, 1e304},
        {"12.5", 12.5, 12.5},
        {"abc", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(readNumber(c.text, ".", OutOfRange::Refuse), c.refused);
        EXPECT_EQ(readNumber(c.text, ".", OutOfRange::Saturate), c.saturated);
    }
}

TEST(ReadNumber, ReadsBackWhatFormatFixedWrites) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> values(-2000.0, 2000.0);
    for (const char* separator : {".", ","}) {
        for (int decimals = 1; decimals <= 2; ++decimals) {
            const double half = 0.5 * std::pow(10.0, -decimals);
            for (int k = 0; k < 2000; ++k) {
                const double value = values(rng);
                const std::string text = formatFixed(value, decimals, separator);
                const std::optional<double> read = readNumber(text, separator);
                ASSERT_TRUE(read.has_value()) << text;
                ASSERT_LE(std::fabs(*read - value), half * (1 + 1e-9)) << text;
            }
        }
    }
}

}  // namespace
}  // namespace quarnel
