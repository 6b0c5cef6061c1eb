// Code page 932 through ICU's "windows-31j" converter, as the core
// converted before it had its own table: the reference the table is held
// to (desktop tests only; the WebAssembly build has no ICU).
#pragma once

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace icu932 {

// Lets Converter release its UConverter with ucnv_close.
struct Closer {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, Closer>;

// Undecodable bytes become U+FFFD, as messages show them.
inline void ToReplacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                          UConverterCallbackReason reason, UErrorCode* err) {
  // Reasons above UCNV_IRREGULAR are reset, close and clone notices, which must pass through
  // without writing output or clearing the error.
  if (reason > UCNV_IRREGULAR) return;
  *err = U_ZERO_ERROR;
  static const UChar kReplacement = 0xFFFD;
  // Clearing the error before writing one U+FFFD lets the conversion go on past the bad bytes
  // instead of stopping.
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, err);
}

// Two converters are opened once and reused. The strict one stops on the first unmappable unit in
// both directions, while the lossy one replaces undecodable bytes when decoding. ucnv_reset clears
// any state a previous conversion left, such as a pending lead byte.
inline UConverter* Get(bool strict) {
  auto open = [](bool stop) {
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open("windows-31j", &status));
    if (stop) {
      ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
      ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    } else {
      ucnv_setToUCallBack(c.get(), ToReplacement, nullptr, nullptr, nullptr, &status);
    }
    return c;
  };
  static Converter strictConv = open(true), lossyConv = open(false);
  UConverter* c = (strict ? strictConv : lossyConv).get();
  ucnv_reset(c);
  return c;
}

inline std::optional<std::u16string> ToUtf16(std::string_view bytes, bool strict = true) {
  if (bytes.empty()) return std::u16string();
  // Sized at one UTF-16 unit per input byte plus one for the terminating NUL. For example, a
  // 3-byte input of one ASCII and one double-byte character gets a buffer of 4 and ends at length
  // 2. Empty input returns early.
  std::u16string u16(bytes.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t len = ucnv_toUChars(Get(strict), u16.data(), static_cast<int32_t>(u16.size()), bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &status);
  // Only the strict converter fails here; the lossy one has already replaced the bad bytes.
  if (U_FAILURE(status)) return std::nullopt;
  u16.resize(static_cast<std::size_t>(len));
  return u16;
}

inline std::optional<std::string> Utf16ToUtf8(const std::u16string& u16) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t need = 0;
  // This preflight call only measures the length. The second call fills exactly need bytes, so no
  // NUL fits and ICU reports the not-terminated warning, which is accepted.
  u_strToUTF8(nullptr, 0, &need, u16.data(), static_cast<int32_t>(u16.size()), &status);
  std::string out(static_cast<std::size_t>(need), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), need, nullptr, u16.data(), static_cast<int32_t>(u16.size()), &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return std::nullopt;
  return out;
}

inline std::optional<std::string> ToUtf8(std::string_view bytes) {
  auto u16 = ToUtf16(bytes, true);
  if (!u16) return std::nullopt;
  return Utf16ToUtf8(*u16);
}

inline std::string ToUtf8Lossy(std::string_view bytes) {
  auto u16 = ToUtf16(bytes, false);
  // Any failure gives an empty string, so an empty result can also mean empty input.
  return u16 ? Utf16ToUtf8(*u16).value_or(std::string()) : std::string();
}

// UTF-8 to UTF-16; nullopt when ICU finds the UTF-8 ill-formed.
inline std::optional<std::vector<UChar>> Utf8ToUtf16(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t len16 = 0;
  u_strFromUTF8(nullptr, 0, &len16, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  // The preflight is expected to end in U_BUFFER_OVERFLOW_ERROR; any other failure, such as
  // ill-formed UTF-8, gives nullopt.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::vector<UChar> u16(static_cast<std::size_t>(len16) + 1);
  status = U_ZERO_ERROR;
  u_strFromUTF8(u16.data(), len16 + 1, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  u16.resize(static_cast<std::size_t>(len16));
  return u16;
}

inline std::optional<std::string> FromUtf16(const UChar* u16, int32_t len) {
  // Allows two bytes per UTF-16 unit plus four; the strict converter fails the whole text if any
  // unit has no code-page form.
  std::string out(static_cast<std::size_t>(len) * 2 + 4, '\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_fromUChars(Get(true), out.data(), static_cast<int32_t>(out.size()), u16, len, &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<std::size_t>(n));
  return out;
}

inline std::optional<std::string> FromUtf8(std::string_view utf8) {
  if (utf8.empty()) return std::string();
  auto u16 = Utf8ToUtf16(utf8);
  if (!u16) return std::nullopt;
  return FromUtf16(u16->data(), static_cast<int32_t>(u16->size()));
}

// The UTF-8 of the first character without a form, as the catalog
// loader's converter found it with ICU; empty for ill-formed UTF-8.
inline std::string FirstUnencodable(std::string_view utf8) {
  auto u16 = Utf8ToUtf16(utf8);
  // Returns empty when the text is ill-formed or when the whole text encodes.
  if (!u16 || FromUtf16(u16->data(), static_cast<int32_t>(u16->size()))) return std::string();
  const auto len = static_cast<int32_t>(u16->size());
  // U16_NEXT takes a surrogate pair as one code point, and each code point is encoded alone. The
  // first one that fails is written back as UTF-8 in at most four bytes.
  for (int32_t i = 0; i < len;) {
    const int32_t start = i;
    UChar32 cp;
    U16_NEXT(u16->data(), i, len, cp);
    if (!FromUtf16(u16->data() + start, i - start)) {
      char utf8[4];
      int32_t k = 0;
      UBool error = false;
      U8_APPEND(reinterpret_cast<uint8_t*>(utf8), k, 4, cp, error);
      return error ? std::string() : std::string(utf8, static_cast<std::size_t>(k));
    }
  }
  // Reached when the whole text failed but each code point encoded on its own.
  return std::string();
}

// The first code point as ICU's U8_NEXT reads it; nullopt when ill-formed.
inline std::optional<char32_t> FirstCodePoint(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  int32_t i = 0;
  UChar32 cp;
  U8_NEXT(reinterpret_cast<const uint8_t*>(utf8.data()), i, static_cast<int32_t>(utf8.size()), cp);
  // U8_NEXT gives a negative value for an ill-formed sequence; only the first code point is read
  // and the rest is ignored.
  if (cp < 0) return std::nullopt;
  return static_cast<char32_t>(cp);
}

}  // namespace icu932
