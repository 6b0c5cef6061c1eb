// The SHA-256 that names an exported image: the standard's examples, and
// every length around the block and padding boundaries against a digest
// made outside this program (sha256sum; Node's crypto in the WebAssembly
// build).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IoTestSupport.h"
#include "OutsideSha256.h"
#include "io/PortraitPng.h"
#include "io/Sha256.h"

namespace {

struct Vector {
  std::string input;
  const char* digest;
};

TEST(Sha256, GivesTheStandardsExampleDigests) {
  const Vector vectors[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Vector& v : vectors) {
    EXPECT_EQ(HexDigest(Sha256(v.input)), v.digest) << v.input.size() << " bytes";
    EXPECT_EQ(Sha256Hex(v.input), v.digest) << v.input.size() << " bytes";
  }
}

// Every length from 0 to 300 bytes (the padding takes one or two blocks
// around 55, 56, 63, 64, 119 and 120), of bytes with all 256 values.
std::vector<std::string> LengthInputs() {
  std::vector<std::string> inputs;
  for (std::size_t n = 0; n <= 300; ++n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + n * 7) & 0xFF);
    inputs.push_back(s);
  }
  return inputs;
}

TEST(Sha256, AgreesWithAnOutsideDigestAtEveryLengthUpTo300) {
  const std::vector<std::string> inputs = LengthInputs();
  const std::vector<std::string> expected = outside::Sha256Hex(inputs);
  for (std::size_t i = 0; i < inputs.size(); ++i) EXPECT_EQ(Sha256Hex(inputs[i]), expected[i]) << i << " bytes";
}

TEST(Sha256, AgreesWithAnOutsideDigestOnTheFixtureFiles) {
  std::vector<std::string> files;
  for (const char* name : {"/io/full.rsp", "/io/new.rsp", "/portrait/picture.png", "/portrait/picture.emf"})
    files.push_back(iotest::ReadBytes(std::string(MONTEGURA_FIXTURES) + name));
  const std::vector<std::string> expected = outside::Sha256Hex(files);
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(Sha256Hex(files[i]), expected[i]) << files[i].size() << " bytes";
}

// Added in pieces of every size up to 130, the digest is the one of the
// whole: the buffer between blocks loses and repeats nothing.
TEST(Sha256, DigestsTheSameAddedInPieces) {
  const std::string whole = LengthInputs()[300];
  const TSha256::Digest expected = Sha256(whole);
  for (std::size_t piece = 1; piece <= 130; ++piece) {
    TSha256 h;
    for (std::size_t at = 0; at < whole.size(); at += piece) h.Update(std::string_view(whole).substr(at, piece));
    EXPECT_EQ(h.Finish(), expected) << "pieces of " << piece;
  }
}

}  // namespace
