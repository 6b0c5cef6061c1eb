// SHA-256 (FIPS 180-4), small and dependency-free, so the desktop and the
// WebAssembly builds name an exported image by the same digest.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TSha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  TSha256();
  // Adds bytes; may be called any number of times before Finish.
  void Update(std::string_view bytes);
  // The digest of everything added. The object is spent afterwards.
  Digest Finish();

 private:
  void Block(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;  // bytes added so far
};

// The digest of `bytes` in one call.
TSha256::Digest Sha256(std::string_view bytes);

// Lower-case hex of a digest (64 characters).
std::string HexDigest(const TSha256::Digest& digest);
