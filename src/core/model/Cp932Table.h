// Code page 932 (Shift-JIS as Windows has it) as tables, generated from
// ICU's "windows-31j" converter by scripts/cp932-table.sh. model/Sjis.cpp
// converts with them in both builds of the core; nothing else reads them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cp932 {

// Markers; no character of the table is U+FFFE or U+FFFF, and no code
// page 932 code is 0xFFFF.
constexpr std::uint16_t kError = 0xFFFF;      // a bad byte, or a bad pair: one bad character
constexpr std::uint16_t kLead = 0xFFFE;       // in kSingle: the byte starts a pair
constexpr std::uint16_t kLeadAlone = 0xFFFE;  // in kPair: the lead byte alone is bad, the next byte starts afresh
constexpr std::uint16_t kUnmapped = 0xFFFF;   // in kEncode: the code point has no code page 932 form
constexpr std::uint16_t kIgnored = 0xFFFE;    // in kEncode: a default-ignorable code point without a form, dropped

// Each byte: its character (UTF-16), kLead or kError.
extern const std::uint16_t kSingle[256];
// For a lead byte its row in kPair plus one, else 0.
extern const std::uint16_t kLeadRow[256];
// 256 entries per lead byte, by trail byte: the character, kError or kLeadAlone.
extern const std::uint16_t kPair[];
// For each 256 code points (by the high byte of a BMP code point) their
// page in kEncode plus one; 0 when none of them has a form.
extern const std::uint16_t kEncodePage[256];
// 256 entries per page, by the low byte: the code, a single byte (0x00XX)
// or a lead and a trail byte (0xLLTT), or kUnmapped.
extern const std::uint16_t kEncode[];
// Beyond the BMP no code point has a form; these ranges (first, last, ...)
// of default-ignorable ones are dropped as kIgnored ones are.
extern const std::uint32_t kIgnoredAbove[];
extern const std::size_t kIgnoredAboveCount;

}  // namespace cp932
