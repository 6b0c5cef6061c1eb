// Decimal texts as the record and the catalogs hold them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/NumberText.h"

namespace {

struct IntCase {
  const char* text;
  std::optional<int32_t> value;
};

TEST(ParseInt, AcceptsOnlyAWholeSignedDecimal) {
  const IntCase cases[] = {
      {"7", 7},
      {"-5", -5},
      {"+5", 5},
      {" 7", 7},
      {"\t7", 7},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"7 ", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-5", std::nullopt},
      {"-+5", std::nullopt},
      {"1.0", std::nullopt},
      {"0x10", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999", std::nullopt},
      {"\x82\x50", std::nullopt},  // full-width 1
  };
  for (const auto& c : cases) EXPECT_EQ(numtext::ParseInt(c.text), c.value) << '"' << c.text << '"';
}

struct FloatCase {
  const char* text;
  std::optional<double> value;
};

TEST(ParseFloat, AcceptsOnlyAWholeFiniteDecimal) {
  const FloatCase cases[] = {
      {"0.5", 0.5},
      {"6", 6.0},
      {"-2.5", -2.5},
      {"+1.5", 1.5},
      {" 7", 7.0},
      {"7 ", std::nullopt},
      {"", std::nullopt},
      {"+-5", std::nullopt},
      {"1,5", std::nullopt},
      {"1e5", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"nan", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(numtext::ParseFloat(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(numtext::ParseFloat("1" + std::string(400, '0')), std::nullopt) << "beyond double";
}

// The two parsers behind ParseFloat: std::from_chars (the desktop build)
// and strtod with from_chars' syntax and range rules (the WebAssembly
// build, whose libc++ has no from_chars for double). Each case is checked
// with every parser this build has.
TEST(ParseFloat, EachParserReadsTheSameValues) {
  const std::string zeros400(400, '0');
  const std::string dblMax =
      "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458"
      "953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304"
      "583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368";
  // Halfway between the largest double and the next power of two: rounds
  // to infinity; one less stays the largest double.
  const std::string halfwayToInfinity =
      "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286"
      "416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571"
      "366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792";
  std::string belowHalfway = halfwayToInfinity;
  belowHalfway.back() = '1';
  const std::string zeros323 = "0." + std::string(323, '0');
  const struct {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      {"0.5", 0.5},
      {"-2.5", -2.5},
      {"+1.5", 1.5},
      {" \t7", 7.0},
      {"1.", 1.0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"00.5", 0.5},
      {"-0", -0.0},
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
      {"9007199254740993", 9007199254740992.0},  // halfway: to the even neighbour
      {"9007199254740995", 9007199254740996.0},
      {dblMax, 1.7976931348623157e308},
      {belowHalfway, 1.7976931348623157e308},
      {halfwayToInfinity, std::nullopt},
      {"1" + zeros400, std::nullopt},
      {zeros323 + "4", 4.9406564584124654e-324},  // the smallest subnormal
      {zeros323 + "3", 4.9406564584124654e-324},
      {zeros323 + "2", std::nullopt},                // rounds to zero
      {"0." + zeros400 + "1", std::nullopt},
      {"0." + zeros400, 0.0},
      {"1" + std::string(1000, '1') + ".5", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"+.5", std::nullopt},
      {"--1", std::nullopt},
      {"1..2", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e5", std::nullopt},
      {"1E5", std::nullopt},
      {"0x10", std::nullopt},
      {"infinity", std::nullopt},
      {"INF", std::nullopt},
      {"nan(12)", std::nullopt},
      {"1,5", std::nullopt},
      {"\n1", std::nullopt},
      {"1\n", std::nullopt},
      {std::string("1\0", 2), std::nullopt},
      {"\xEF\xBC\x91", std::nullopt},  // full-width 1 in UTF-8
  };
  using numtext::detail::FloatParser;
  std::vector<FloatParser> parsers = {FloatParser::Strtod};
  if (numtext::detail::HasFromCharsForDouble()) parsers.push_back(FloatParser::FromChars);
  for (const FloatParser parser : parsers)
    for (const auto& c : cases) {
      const std::optional<double> v = numtext::detail::ParseFloatWith(c.text, parser);
      EXPECT_EQ(v, c.value) << (parser == FloatParser::Strtod ? "strtod" : "from_chars") << ": \""
                            << c.text.substr(0, 40) << (c.text.size() > 40 ? "...\"" : "\"");
      if (v && c.value) {
        EXPECT_EQ(std::signbit(*v), std::signbit(*c.value)) << c.text;
      }
    }
  EXPECT_EQ(numtext::ParseFloat("2.5"), numtext::detail::ParseFloatWith(
                                            "2.5", numtext::detail::HasFromCharsForDouble() ? FloatParser::FromChars
                                                                                           : FloatParser::Strtod));
}

// Texts made of the characters a number text may hold, and a few it may
// not: strtod's reading agrees with from_chars' on each (desktop only; the
// WebAssembly build has strtod alone).
TEST(ParseFloat, StrtodAgreesWithFromCharsOnRandomTexts) {
  if (!numtext::detail::HasFromCharsForDouble()) GTEST_SKIP() << "no std::from_chars for double in this build";
  using numtext::detail::FloatParser;
  std::mt19937 rng(20240613);
  // Mostly digits and points, now and then a sign, a blank or an exponent.
  const std::string alphabet = "0123456789.-+ e";
  int numbers = 0;
  for (int n = 0; n < 50000; ++n) {
    std::string text(1 + rng() % 24, ' ');
    for (char& c : text) c = alphabet[rng() % (rng() % 8 == 0 ? alphabet.size() : 11)];
    const std::optional<double> v = numtext::detail::ParseFloatWith(text, FloatParser::Strtod);
    EXPECT_EQ(v, numtext::detail::ParseFloatWith(text, FloatParser::FromChars)) << '"' << text << '"';
    numbers += v.has_value();
  }
  EXPECT_GT(numbers, 10000) << "too few texts were numbers to compare values";
}

TEST(FormatOneDecimal, AlwaysWritesOneDigitAfterThePoint) {
  EXPECT_EQ(numtext::FormatOneDecimal(-10.0f), "-10.0");
  EXPECT_EQ(numtext::FormatOneDecimal(0.5f), "0.5");
  EXPECT_EQ(numtext::FormatOneDecimal(1.0f), "1.0");
  EXPECT_EQ(numtext::FormatOneDecimal(0.0f), "0.0");
}

TEST(NumberMessages, QuoteTheOffendingTextInUtf8) {
  EXPECT_NE(numtext::NotAnIntegerMessage("\x91\xAC").find("'速'"), std::string::npos);
  EXPECT_NE(numtext::NotANumberMessage("\x91\xAC").find("'速'"), std::string::npos);
}

}  // namespace
