// Writes src/core/model/Cp932Table.cpp: code page 932 as ICU's
// "windows-31j" converter has it, asked one character at a time, so both
// builds of the core convert with the same table and need no ICU.
// Built and run by scripts/cp932-table.sh; prints the source on stdout.
//
// Decoding is stateless: a byte either is a character, starts a
// two-byte character (a lead byte) or starts nothing; after a lead byte the
// next byte makes a character, an unassigned pair (both bytes are one bad
// character), or is no trail byte at all (the lead byte alone is bad and
// the next byte is read afresh). Encoding maps each code point on its own.
// The generator checks these assumptions against ICU as it goes and stops
// when one fails.
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/uversion.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kCodePage = "windows-31j";
// The markers of model/Cp932Table.h.
constexpr std::uint16_t kError = 0xFFFF;      // a bad byte or pair: one bad character
constexpr std::uint16_t kLead = 0xFFFE;       // single bytes: starts a pair
constexpr std::uint16_t kLeadAlone = 0xFFFE;  // pairs: the lead alone is bad, the next byte starts afresh
constexpr std::uint16_t kUnmapped = 0xFFFF;   // encoding: no code page 932 form
constexpr std::uint16_t kIgnored = 0xFFFE;    // encoding: dropped, no bytes

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "cp932 table: %s\n", what.c_str());
  std::exit(1);
}

// One decoding step as ICU reports it: the UTF-16 it wrote, and for each
// bad sequence the number of bytes ICU put in it.
struct Decoded {
  std::u16string text;
  std::vector<int> badLengths;
  UErrorCode status = U_ZERO_ERROR;
};

void Record(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t length,
            UConverterCallbackReason reason, UErrorCode* err) {
  if (reason > UCNV_IRREGULAR) return;
  auto* d = static_cast<Decoded*>(const_cast<void*>(context));
  d->badLengths.push_back(length);
  *err = U_ZERO_ERROR;
  static const UChar kMark = 0xFFFD;
  ucnv_cbToUWriteUChars(args, &kMark, 1, 0, err);
}

UConverter* Open() {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* c = ucnv_open(kCodePage, &status);
  if (U_FAILURE(status)) Fail(std::string("cannot open ") + kCodePage + ": " + u_errorName(status));
  return c;
}

// Decodes with a callback that records every bad sequence.
Decoded DecodeRecording(UConverter* c, const std::string& bytes) {
  Decoded d;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(c);
  ucnv_setToUCallBack(c, Record, &d, nullptr, nullptr, &status);
  UChar buf[16];
  const int32_t n = ucnv_toUChars(c, buf, 16, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  d.status = status;
  if (U_SUCCESS(status)) d.text.assign(reinterpret_cast<const char16_t*>(buf), static_cast<std::size_t>(n));
  return d;
}

// Decodes stopping at the first bad sequence.
Decoded DecodeStrict(UConverter* c, const std::string& bytes) {
  Decoded d;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(c);
  ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  UChar buf[16];
  const int32_t n = ucnv_toUChars(c, buf, 16, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  d.status = status;
  if (U_SUCCESS(status)) d.text.assign(reinterpret_cast<const char16_t*>(buf), static_cast<std::size_t>(n));
  return d;
}

bool Ordinary(char16_t u) { return u < 0xD800 || (u >= 0xE000 && u < 0xFFFE); }

std::string Hex(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "0x%04X", v);
  return b;
}

void PrintArray(const char* declaration, const std::vector<std::uint16_t>& values) {
  std::printf("%s = {\n", declaration);
  for (std::size_t i = 0; i < values.size(); ++i)
    std::printf("%s%s,%s", i % 12 == 0 ? "    " : " ", Hex(values[i]).c_str(), i % 12 == 11 || i + 1 == values.size() ? "\n" : "");
  std::printf("};\n\n");
}

}  // namespace

int main() {
  UConverter* c = Open();
  UErrorCode status = U_ZERO_ERROR;
  const char* canonical = ucnv_getName(c, &status);

  // Single bytes.
  std::vector<std::uint16_t> single(256);
  std::vector<int> leads;
  for (int b = 0; b < 256; ++b) {
    const std::string bytes(1, static_cast<char>(b));
    const Decoded strict = DecodeStrict(c, bytes);
    if (U_SUCCESS(strict.status)) {
      if (strict.text.size() != 1 || !Ordinary(strict.text[0])) Fail("byte " + Hex(b) + " gives other than one character");
      single[b] = strict.text[0];
    } else if (strict.status == U_TRUNCATED_CHAR_FOUND) {
      single[b] = kLead;
      leads.push_back(b);
    } else {
      single[b] = kError;
    }
    // Alone, a bad byte or a lead byte without its trail is one bad character.
    const Decoded lossy = DecodeRecording(c, bytes);
    if (single[b] != kError && single[b] != kLead) continue;
    if (lossy.badLengths != std::vector<int>{1} || lossy.text != u"\uFFFD")
      Fail("byte " + Hex(b) + " alone is not one bad character");
  }

  // Pairs after each lead byte.
  std::vector<std::uint16_t> pairs;
  for (int lead : leads) {
    for (int trail = 0; trail < 256; ++trail) {
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const Decoded d = DecodeRecording(c, bytes);
      if (U_FAILURE(d.status)) Fail("pair " + Hex(lead << 8 | trail) + ": " + u_errorName(d.status));
      std::uint16_t entry;
      if (d.badLengths.empty()) {
        if (d.text.size() != 1 || !Ordinary(d.text[0])) Fail("pair " + Hex(lead << 8 | trail) + " gives other than one character");
        entry = d.text[0];
      } else if (d.badLengths[0] == 2) {
        if (d.badLengths.size() != 1 || d.text != u"\uFFFD") Fail("pair " + Hex(lead << 8 | trail) + " is bad in an unexpected way");
        entry = kError;
      } else if (d.badLengths[0] == 1) {
        // The trail byte is read afresh, exactly as it reads alone.
        const std::string rest(1, static_cast<char>(trail));
        const Decoded alone = DecodeRecording(c, rest);
        if (d.text != u"\uFFFD" + alone.text) Fail("pair " + Hex(lead << 8 | trail) + ": the trail is not read afresh");
        entry = kLeadAlone;
      } else {
        Fail("pair " + Hex(lead << 8 | trail) + " has a bad sequence of " + std::to_string(d.badLengths[0]) + " bytes");
      }
      // Strict decoding succeeds exactly where the pair is a character.
      if (U_SUCCESS(DecodeStrict(c, bytes).status) != (entry != kError && entry != kLeadAlone))
        Fail("pair " + Hex(lead << 8 | trail) + ": strict and recorded decoding disagree");
      pairs.push_back(entry);
    }
  }

  // Encoding, one code point at a time.
  std::vector<std::uint16_t> encode(0x10000, kUnmapped);
  std::vector<std::uint32_t> ignoredAbove;  // first and last of each range beyond the BMP
  UConverter* e = Open();
  status = U_ZERO_ERROR;
  ucnv_setFromUCallBack(e, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    UChar u16[2];
    int32_t len = 0;
    if (cp < 0x10000) {
      u16[len++] = static_cast<UChar>(cp);
    } else {
      u16[len++] = static_cast<UChar>(0xD7C0 + (cp >> 10));
      u16[len++] = static_cast<UChar>(0xDC00 | (cp & 0x3FF));
    }
    char out[8];
    status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(e);
    const int32_t n = ucnv_fromUChars(e, out, sizeof out, u16, len, &status);
    if (U_FAILURE(status)) continue;
    // ICU drops a default-ignorable code point that has no form (a soft
    // hyphen, a zero-width space, a variation selector, ...).
    if (n == 0) {
      if (cp < 0x10000) {
        encode[cp] = kIgnored;
      } else if (!ignoredAbove.empty() && ignoredAbove.back() + 1 == cp) {
        ignoredAbove.back() = cp;
      } else {
        ignoredAbove.push_back(cp);
        ignoredAbove.push_back(cp);
      }
      continue;
    }
    if (cp >= 0x10000) Fail("code point " + Hex(cp) + " beyond the BMP has a form");
    const auto b0 = static_cast<unsigned char>(out[0]), b1 = static_cast<unsigned char>(out[1]);
    if (n == 1 && single[b0] != kLead) {
      encode[cp] = b0;
    } else if (n == 2 && single[b0] == kLead) {
      encode[cp] = static_cast<std::uint16_t>(b0 << 8 | b1);
    } else {
      Fail("code point " + Hex(cp) + " encodes to an unexpected byte sequence");
    }
  }

  // Encoding table in pages of 256 code points; a page without any form
  // is not stored.
  std::vector<std::uint16_t> pageIndex(256, 0), pages;
  int stored = 0;
  for (int page = 0; page < 256; ++page) {
    bool any = false;
    for (int i = 0; i < 256; ++i) any = any || encode[page * 256 + i] != kUnmapped;
    if (!any) continue;
    pageIndex[page] = static_cast<std::uint16_t>(++stored);
    pages.insert(pages.end(), encode.begin() + page * 256, encode.begin() + page * 256 + 256);
  }
  std::vector<std::uint16_t> leadRow(256, 0);
  for (std::size_t i = 0; i < leads.size(); ++i) leadRow[leads[i]] = static_cast<std::uint16_t>(i + 1);

  std::printf(
      "// Code page 932 as ICU %s's \"%s\" converter (%s) has it. Generated by\n"
      "// scripts/cp932-table.sh; do not edit. Read by model/Sjis.cpp.\n"
      "#include \"model/Cp932Table.h\"\n\n"
      "namespace cp932 {\n\n",
      U_ICU_VERSION, kCodePage, canonical);
  std::printf("// %zu lead bytes, %d pages of code points with a form.\n", leads.size(), stored);
  PrintArray("const std::uint16_t kSingle[256]", single);
  PrintArray("const std::uint16_t kLeadRow[256]", leadRow);
  PrintArray(("const std::uint16_t kPair[" + std::to_string(leads.size()) + " * 256]").c_str(), pairs);
  PrintArray("const std::uint16_t kEncodePage[256]", pageIndex);
  PrintArray(("const std::uint16_t kEncode[" + std::to_string(stored) + " * 256]").c_str(), pages);
  std::printf("const std::uint32_t kIgnoredAbove[%zu] = {\n   ", ignoredAbove.size());
  for (std::size_t i = 0; i < ignoredAbove.size(); i += 2) std::printf(" 0x%05X, 0x%05X,", ignoredAbove[i], ignoredAbove[i + 1]);
  std::printf("\n};\nconst std::size_t kIgnoredAboveCount = %zu;\n\n", ignoredAbove.size() / 2);
  std::printf("}  // namespace cp932\n");
  ucnv_close(c);
  ucnv_close(e);
  return 0;
}
