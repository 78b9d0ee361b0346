#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/NumberText.h"

using eng::parseDecimal;

namespace {

struct ReadCase {
  const char* text;
  std::optional<double> value;  // nullopt: refused
};

class DecimalReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DecimalReading, ReadsPlainDecimalsAndRefusesEverythingElse) {
  const ReadCase& c = GetParam();
  const auto got = parseDecimal(c.text);
  ASSERT_EQ(got.has_value(), c.value.has_value()) << "\"" << c.text << "\"";
  if (c.value) {
    EXPECT_EQ(*got, *c.value) << "\"" << c.text << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(
    NumberText, DecimalReading,
    ::testing::Values(
        // What stored records and level files hold.
        ReadCase{"0", 0.0}, ReadCase{"42", 42.0}, ReadCase{"-7", -7.0}, ReadCase{"16.56", 16.56},
        ReadCase{"0.1", 0.1}, ReadCase{".5", 0.5}, ReadCase{"5.", 5.0}, ReadCase{"-0.25", -0.25},
        ReadCase{"1e3", 1000.0}, ReadCase{"2.5E-2", 0.025}, ReadCase{"1e+2", 100.0},
        ReadCase{"2147483648", 2147483648.0}, ReadCase{"0.30000000000000004", 0.30000000000000004},
        // Correct rounding: the nearest double, as a compiler would read it.
        ReadCase{"9007199254740993", 9007199254740992.0}, ReadCase{"1.7976931348623157e308", 1.7976931348623157e308},
        // Refused: what one library's reader takes and another's does not.
        ReadCase{"", std::nullopt}, ReadCase{"-", std::nullopt}, ReadCase{".", std::nullopt},
        ReadCase{"+1", std::nullopt}, ReadCase{" 1", std::nullopt}, ReadCase{"1 ", std::nullopt},
        ReadCase{"0x10", std::nullopt}, ReadCase{"inf", std::nullopt}, ReadCase{"nan", std::nullopt},
        ReadCase{"1e", std::nullopt}, ReadCase{"1e+", std::nullopt}, ReadCase{"1,5", std::nullopt},
        ReadCase{"1.2.3", std::nullopt}, ReadCase{"--1", std::nullopt}, ReadCase{"1-", std::nullopt},
        ReadCase{"12abc", std::nullopt},
        // Out of a double's range: refused, not turned into infinity or zero.
        ReadCase{"1e999", std::nullopt}, ReadCase{"-1e999", std::nullopt}, ReadCase{"1e-999", std::nullopt},
        ReadCase{"1e-310", std::nullopt}));

TEST(NumberText, AZeroWrittenWithAnExponentStaysZero) {
  EXPECT_EQ(parseDecimal("0e-999"), 0.0);
  EXPECT_EQ(parseDecimal("0.000e5"), 0.0);
}

TEST(NumberText, ShortestTextReadsBackAsTheSameFloat) {
  for (float f : {16.56f, 0.1f, 1.0f / 3.0f, 0.0f, -0.5f, 1e-20f, 3.4028235e38f, 123456.79f, 1.17549435e-38f}) {
    const std::string t = eng::shortestText(f);
    EXPECT_EQ(std::strtof(t.c_str(), nullptr), f) << t;
  }
  EXPECT_EQ(eng::shortestText(16.56f), "16.56");
  EXPECT_EQ(eng::shortestText(0.1f), "0.1");
  EXPECT_EQ(eng::shortestText(-0.5f), "-0.5");
  EXPECT_EQ(eng::shortestText(2.0f), "2");
  // How a float is shown in a dump: its shortest decimal, as a double.
  EXPECT_EQ(eng::shortestValue(16.56f), 16.56);
  EXPECT_EQ(eng::shortestValue(0.986f), 0.986);
  EXPECT_TRUE(std::isinf(eng::shortestValue(INFINITY)));
}

}  // namespace
