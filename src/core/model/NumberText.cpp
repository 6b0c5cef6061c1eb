#include "model/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <locale.h>

#include "model/Sjis.h"

namespace numtext {
namespace {

std::string_view SkipLeadingBlanks(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  return t;
}

}  // namespace

std::optional<int32_t> ParseInt(std::string_view text) {
  std::string_view t = SkipLeadingBlanks(text);
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (t.empty() || t.front() < '0' || t.front() > '9') return std::nullopt;
  }
  if (t.empty()) return std::nullopt;
  int32_t v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

namespace {

#if defined(__cpp_lib_to_chars)
std::optional<double> FixedFromChars(std::string_view t) {
  double v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}
#endif

// from_chars' fixed format by strtod: an optional minus, digits with at
// most one point among them, at least one digit. A value beyond double is
// out of range; so is one that rounds to zero from a digit that is not.
// from_chars also takes "inf" and "nan", which ParseFloat refuses anyway.
std::optional<double> FixedFromStrtod(std::string_view t) {
  std::size_t i = t.empty() || t.front() != '-' ? 0 : 1;
  bool digit = false, nonZero = false, point = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      digit = true;
      nonZero = nonZero || c != '0';
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  // Most texts are short ("12", "1.5"): at most 15 digits, of which at
  // most 22 after the point, make an integer and a power of ten that are
  // both exact doubles, and one division of the two is correctly rounded,
  // as from_chars and strtod round. This spares the library's strtod,
  // which is slow where long double is done in software (WebAssembly).
  std::uint64_t mantissa = 0;
  int digits = 0, decimals = 0;
  bool afterPoint = false;
  for (const char c : t.substr(t.front() == '-' ? 1 : 0)) {
    if (c == '.') {
      afterPoint = true;
      continue;
    }
    if (digits > 0 || c != '0') ++digits;  // leading zeros are no digits of the value
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    decimals += afterPoint;
    if (digits > 15) break;
  }
  if (digits <= 15 && decimals <= 22) {
    static constexpr double kPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double v = static_cast<double>(mantissa) / kPowers[decimals];
    return t.front() == '-' ? -v : v;
  }
  // The window's toolkit sets the user's locale, whose decimal point may
  // be a comma: read under "C", made once and kept.
  static const locale_t kC = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (!kC) return std::nullopt;
  const std::string text(t);
  char* end = nullptr;
  const double v = ::strtod_l(text.c_str(), &end, kC);
  if (end != text.c_str() + text.size() || !std::isfinite(v) || (v == 0 && nonZero)) return std::nullopt;
  return v;
}

}  // namespace

namespace detail {

bool HasFromCharsForDouble() {
#if defined(__cpp_lib_to_chars)
  return true;
#else
  return false;
#endif
}

std::optional<double> ParseFloatWith(std::string_view text, FloatParser parser) {
  std::string_view t = SkipLeadingBlanks(text);
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (t.empty() || t.front() < '0' || t.front() > '9') return std::nullopt;
  }
  if (t.empty()) return std::nullopt;
  std::optional<double> v;
#if defined(__cpp_lib_to_chars)
  v = parser == FloatParser::FromChars ? FixedFromChars(t) : FixedFromStrtod(t);
#else
  if (parser == FloatParser::Strtod) v = FixedFromStrtod(t);
#endif
  // from_chars also takes "inf" and "nan"; neither is a number a record holds.
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace detail

std::optional<double> ParseFloat(std::string_view text) {
  return detail::ParseFloatWith(text, detail::HasFromCharsForDouble() ? detail::FloatParser::FromChars
                                                                       : detail::FloatParser::Strtod);
}

std::string FormatInt(int32_t v) { return std::to_string(v); }

std::string FormatOneDecimal(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

namespace {
// Built with append: GCC 12 warns falsely (-Wrestrict) on "'" + s + "...".
std::string QuotedMessage(std::string_view text, std::string_view tail) {
  std::string m = "'";
  m.append(sjis::ToUtf8Lossy(text));
  m.append("' ");
  m.append(tail);
  return m;
}
}  // namespace

std::string NotAnIntegerMessage(std::string_view text) { return QuotedMessage(text, "は有効な整数値ではありません"); }

Result<int32_t> ReadInt(std::string_view text) {
  if (const auto value = ParseInt(text)) return *value;
  return BadNumber(NotAnIntegerMessage(text));
}

std::string NotANumberMessage(std::string_view text) {
  return QuotedMessage(text, "は有効な浮動小数点数値ではありません");
}

}  // namespace numtext
