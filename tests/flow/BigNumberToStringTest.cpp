/*
 * Checks the short text for amounts against a table that pairs each input with its exact expected
 * string. The parameterised test covers finite amounts, and a separate test covers the infinities
 * and NaN.
 */
#include "flow/BigNumberToString.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

struct Case {
    float number;
    const char* text;
};

class BigNumberToStringTest : public ::testing::TestWithParam<Case> {};

TEST_P(BigNumberToStringTest, WritesTheBankTheWayThePlayerReadsIt) {
    EXPECT_EQ(BigNumberToString(GetParam().number), GetParam().text) << GetParam().number;
}

// Suffixed amounts are cut, not rounded, to one decimal: 1999 is 1.999 thousand and reads 1,9K. An
// amount a hair below a whole number still goes up first, so 1999.96 reads 2K, while 999.96 reads
// 1000 without gaining a suffix.
INSTANTIATE_TEST_SUITE_P(
    Table, BigNumberToStringTest,
    ::testing::Values(Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{999.96f, "1000"},
                      Case{0.04f, ""}, Case{0.5f, ".5"}, Case{12.34f, "12.3"}, Case{-2500, "-2500"},
                      Case{1000, "1K"}, Case{1050, "1K"}, Case{1250, "1,2K"}, Case{1999, "1,9K"},
                      Case{1999.96f, "2K"}, Case{123456, "123,4K"}, Case{999999, "999,9K"},
                      Case{1000000, "1M"}, Case{2500000, "2,5M"}, Case{1.5e15f, "1,5q"},
                      Case{2.5e9f, "2,5B"}, Case{3e12f, "3T"}, Case{2.5e18f, "2,5Q"},
                      Case{1e21f, "1s"}, Case{4.5e21f, "4,5s"}, Case{3.3e24f, "3,3S"},
                      Case{1e27f, "1O"}, Case{7.7e30f, "7,7N"}, Case{1e33f, "1D"},
                      Case{9.9e35f, "990D"}, Case{4.2e36f, "4,2U"}));

// Positive infinity gets the symbol, while the negative one is spelled out.
TEST(BigNumberToStringEdgeTest, InfinityUsesThePlainText) {
    EXPECT_EQ(BigNumberToString(std::numeric_limits<float>::infinity()), "\u221e");
    EXPECT_EQ(BigNumberToString(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(BigNumberToString(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

}  // namespace
}  // namespace scurry
