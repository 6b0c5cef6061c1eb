// libFuzzer entry: any bytes as a character file. A read must never crash,
// must leave the record's lists consistent, and a file it accepted must
// write back into a file that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "io/CharacterFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TWrestler w;
  w.Reset();
  TPortraitBuffer portrait;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!ReadCharacterFile(bytes, w, portrait)) return 0;
  (void)RecomputeAfterOpen(w);
  if (!w.GeneralTraits.Consistent() || !w.GeneralSkills.Consistent()) std::abort();
  for (const auto& t : w.Techniques)
    if (!t.Consistent()) std::abort();

  const std::string first = CharacterFileBytes(w, portrait);
  TWrestler again;
  again.Reset();
  TPortraitBuffer portraitAgain;
  if (!ReadCharacterFile(first, again, portraitAgain)) std::abort();
  (void)RecomputeAfterOpen(again);
  if (CharacterFileBytes(again, portraitAgain) != first) std::abort();
  return 0;
}
