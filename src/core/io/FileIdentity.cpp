/*
 * Records which bytes a character file held (size, modification time and lower-case SHA-256 hex)
 * and writes that record as one line of text or reads it back. CharacterFileIdentity reads the
 * file and has the reader parse it into throwaway objects before hashing the same bytes. An
 * identity therefore exists only for a file the editor could open. FromText accepts exactly what
 * Text writes and nothing else.
 */
#include "io/FileIdentity.h"

#include <charconv>

#include "io/CharacterFile.h"
#include "io/PortraitPng.h"

namespace {

// Takes the whole view or nothing: "12x" stops at 'x' and is refused, as are an empty view, a sign
// on an unsigned type, and out-of-range values.
template <class T>
std::optional<T> Number(std::string_view s) {
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

bool IsLowerHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::string TFileIdentity::Text() const {
  return std::to_string(stamp.size) + " " + std::to_string(stamp.modifiedNs) + " " + sha256;
}

std::optional<TFileIdentity> TFileIdentity::FromText(std::string_view text) {
  const std::size_t a = text.find(' ');
  // With no first space, b stays npos and the next check refuses the text. For "10 20 h", a is 2
  // and b is 5.
  const std::size_t b = a == std::string_view::npos ? a : text.find(' ', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  const auto size = Number<std::uintmax_t>(text.substr(0, a));
  const auto time = Number<std::int64_t>(text.substr(a + 1, b - a - 1));
  const std::string_view hash = text.substr(b + 1);
  // Upper-case hex is refused, so a digest compares byte for byte with Sha256Hex output.
  if (!size || !time || hash.size() != 64 || !IsLowerHex(hash)) return std::nullopt;
  return TFileIdentity{{*size, *time}, std::string(hash)};
}

TFileIdentity IdentityOf(std::string_view bytes, const os::TFileStamp& stamp) { return {stamp, Sha256Hex(bytes)}; }

Result<TFileIdentity> CharacterFileIdentity(const std::filesystem::path& path) {
  os::TFileStamp stamp;
  const Result<std::string> bytes = ReadCharacterFileBytes(path, &stamp);
  if (!bytes) return bytes.error();
  TWrestler scratch;
  scratch.Reset();
  TPortraitBuffer portrait;
  // Only whether the reader accepts the bytes matters; the parsed record and portrait are
  // discarded.
  if (const Result<TReadReport> read = ReadCharacterFile(*bytes, scratch, portrait); !read) return read.error();
  return IdentityOf(*bytes, stamp);
}
