// Text helpers of catalog reading: telling UTF-8 from code page 932,
// converting UTF-8 lines, and Japanese texts for system errors.
#pragma once

#include <string>
#include <string_view>

namespace catalogtext {

// True when `text` is valid UTF-8 and holds at least one non-ASCII byte.
// Code page 932 text practically never is: its lead bytes 0x81-0x9F are
// UTF-8 continuation bytes and its single-byte kana are too.
bool IsNonAsciiUtf8(std::string_view text);

// Converts UTF-8 lines to code page 932.
class Utf8LineConverter {
 public:
  // On success `out` holds the code page 932 bytes of `line`. On failure
  // `bad` holds the UTF-8 of the first character code page 932 lacks, or
  // is empty when the line is not valid UTF-8.
  bool Convert(std::string_view line, std::string& out, std::string& bad);
};

// "U+301C" style code of the first character of a UTF-8 text.
std::string CodePointLabel(std::string_view utf8);

}  // namespace catalogtext
