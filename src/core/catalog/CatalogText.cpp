#include "catalog/CatalogText.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace catalogtext {

bool IsNonAsciiUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  bool nonAscii = false;
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    nonAscii = true;
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;  // no overlong forms
      if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
      return false;
    }
    if (i + len > n) return false;
    if (p[i + 1] < lo || p[i + 1] > hi) return false;
    for (std::size_t k = 2; k < len; ++k)
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
    i += len;
  }
  return nonAscii;
}

struct Utf8LineConverter::State {
  UConverter* conv = nullptr;
  std::vector<UChar> u16;
};

Utf8LineConverter::Utf8LineConverter() : state_(std::make_unique<State>()) {
  UErrorCode status = U_ZERO_ERROR;
  state_->conv = ucnv_open("windows-31j", &status);
  if (U_FAILURE(status)) {
    state_->conv = nullptr;
    return;
  }
  ucnv_setFromUCallBack(state_->conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
}

Utf8LineConverter::~Utf8LineConverter() {
  if (state_->conv) ucnv_close(state_->conv);
}

bool Utf8LineConverter::Convert(std::string_view line, std::string& out, std::string& bad) {
  out.clear();
  bad.clear();
  if (!state_->conv) return false;
  std::vector<UChar>& u16 = state_->u16;
  u16.resize(line.size() + 1);
  UErrorCode status = U_ZERO_ERROR;
  int32_t len16 = 0;
  u_strFromUTF8(u16.data(), static_cast<int32_t>(u16.size()), &len16, line.data(),
                static_cast<int32_t>(line.size()), &status);
  if (U_FAILURE(status)) return false;
  // Code page 932 needs at most two bytes for one UTF-16 unit.
  out.resize(static_cast<std::size_t>(len16) * 2 + 2);
  status = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(state_->conv, out.data(), static_cast<int32_t>(out.size()), u16.data(), len16,
                              &status);
  if (U_SUCCESS(status)) {
    out.resize(static_cast<std::size_t>(n));
    return true;
  }
  // Find the first character without a code page 932 form.
  out.clear();
  char probe[8];
  for (int32_t i = 0; i < len16;) {
    const int32_t start = i;
    UChar32 cp;
    U16_NEXT(u16.data(), i, len16, cp);
    status = U_ZERO_ERROR;
    ucnv_fromUChars(state_->conv, probe, sizeof probe, u16.data() + start, i - start, &status);
    if (U_FAILURE(status)) {
      char utf8[4];
      int32_t k = 0;
      UBool error = false;
      U8_APPEND(reinterpret_cast<uint8_t*>(utf8), k, 4, cp, error);
      if (!error) bad.assign(utf8, static_cast<std::size_t>(k));
      break;
    }
  }
  return false;
}

std::string CodePointLabel(std::string_view utf8) {
  if (utf8.empty()) return {};
  int32_t i = 0;
  UChar32 cp;
  U8_NEXT(reinterpret_cast<const uint8_t*>(utf8.data()), i, static_cast<int32_t>(utf8.size()), cp);
  if (cp < 0) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

}  // namespace catalogtext
