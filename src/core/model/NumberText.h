// Decimal number texts as the record and the catalogs store them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/Result.h"

namespace numtext {

// A signed decimal integer: optional leading blanks, optional sign, digits,
// within 32 bits. Anything else (empty text, trailing characters) is nullopt.
std::optional<int32_t> ParseInt(std::string_view text);

// A decimal number with "." as the decimal point (an integer text is one):
// optional leading blanks, optional sign, no exponent, finite.
std::optional<double> ParseFloat(std::string_view text);

namespace detail {

// What turns the digits into a double: std::from_chars where the standard
// library has it for double (libstdc++), else strtod under the "C" locale
// with from_chars' syntax and range rules (libc++ of the WebAssembly
// build). Both are correctly rounded, so both builds read the same value.
enum class FloatParser { FromChars, Strtod };

// True when this build's standard library has std::from_chars for double.
bool HasFromCharsForDouble();

// ParseFloat with the chosen parser; FromChars where the library lacks it
// gives nullopt. ParseFloat takes FromChars where there is one.
std::optional<double> ParseFloatWith(std::string_view text, FloatParser parser);

}  // namespace detail

std::string FormatInt(int32_t v);
// "%.1f": one digit after the point, also for whole numbers ("-10.0").
std::string FormatOneDecimal(float v);

// The conversion-error messages the window shows (UTF-8); `text` is the
// offending code page 932 text.
std::string NotAnIntegerMessage(std::string_view text);

// ParseInt, or the conversion message as an error.
Result<int32_t> ReadInt(std::string_view text);
std::string NotANumberMessage(std::string_view text);

}  // namespace numtext
