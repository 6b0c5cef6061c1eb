/*
 * Gives the record its starting values and the portrait its row copying. The constructor sets
 * every field, derived ones included, to a defined value. Reset gives a new character, with Weight
 * 50 instead of 62 and MartialArtKind 1 instead of 0, then recomputes the derived values through
 * the rule functions. The default row reads and writes go through one pixel call each.
 */
#include "model/TWrestler.h"

#include <algorithm>

#include "model/RuleTables.h"
#include "model/Rules.h"

void TPortraitRaster::ReadRow(int y, uint8_t* rgb) const {
  // rgb advances three bytes per pixel, so the buffer must hold kRowBytes (193 × 3 = 579) bytes.
  for (int x = 0; x < kWidth; ++x, rgb += 3) {
    const Rgb c = Pixel(x, y);
    rgb[0] = c.r;
    rgb[1] = c.g;
    rgb[2] = c.b;
  }
}

void TPortraitRaster::WriteRow(int y, const uint8_t* rgb) {
  for (int x = 0; x < kWidth; ++x, rgb += 3) SetPixel(x, y, Rgb{rgb[0], rgb[1], rgb[2]});
}

void PaintBlankPortrait(TPortraitRaster& portrait) {
  using P = TPortraitRaster;
  // black is zero-initialised; white and framed are filled with 255, and framed then gets black
  // end pixels.
  uint8_t white[P::kRowBytes], framed[P::kRowBytes], black[P::kRowBytes] = {};
  std::fill(std::begin(white), std::end(white), uint8_t{255});
  std::copy(std::begin(white), std::end(white), std::begin(framed));
  // Zeroes the three colour bytes of the leftmost and rightmost pixel, which form the frame's
  // sides.
  for (int c = 0; c < 3; ++c) framed[c] = framed[P::kRowBytes - 3 + c] = 0;
  // The top and bottom rows are all black; every other row is white with black ends.
  for (int y = 0; y < P::kHeight; ++y) portrait.WriteRow(y, y == 0 || y == P::kHeight - 1 ? black : framed);
}

TWrestler::TWrestler() {
  RingName.clear();
  RealName.clear();
  CatchCopy.clear();
  for (auto& q : Quirks) q.clear();
  Promotion.clear();
  Birthplace.clear();
  GeneralTraits.Clear();
  GeneralSkills.Clear();
  for (auto& t : Techniques) t.Clear();
  Background.Clear();
  TraitNotes.Clear();
  Height = 163;
  Weight = 62;
  std::fill(std::begin(Attr), std::end(Attr), 10);
  std::fill(std::begin(AttrCP), std::end(AttrCP), 0);
  Adjustment = 5;
  Bulk = 0;
  MartialArtKind = 0;
  Prestige = 1;
  std::fill(std::begin(WrestlingSkillLevel), std::end(WrestlingSkillLevel), 0);
  std::fill(std::begin(WrestlingSkillCP), std::end(WrestlingSkillCP), 0.0f);
  // Not part of the construction contract; Reset gives the real values.
  // Zeroed so that a record read before Reset holds no indeterminate bytes.
  BasicSpeed = 0.0f;
  Move = Dodge = Parry = 0;
  std::fill(std::begin(DR), std::end(DR), 0);
  std::fill(std::begin(Styles), std::end(Styles), false);
  PromotionSize = 0;
  Portrait = nullptr;
}

void TWrestler::Reset() {
  RingName.clear();
  RealName.clear();
  CatchCopy.clear();
  Promotion.clear();
  Height = 163;
  Weight = 50;
  Birthplace.clear();
  Background.Clear();
  std::fill(std::begin(Attr), std::end(Attr), 10);
  // Every AttrCP takes the cost of level 10, which matches the Attr values just set.
  for (auto& cp : AttrCP) cp = AttributeCostTable[10];
  std::fill(std::begin(Styles), std::end(Styles), false);
  MartialArtKind = 1;
  Prestige = 1;
  Adjustment = 5;
  PromotionSize = 0;
  Bulk = 0;
  GeneralTraits.Clear();
  TraitNotes.Clear();
  for (auto& q : Quirks) q.clear();
  std::fill(std::begin(WrestlingSkillLevel), std::end(WrestlingSkillLevel), 0);
  std::fill(std::begin(WrestlingSkillCP), std::end(WrestlingSkillCP), 0.0f);
  GeneralSkills.Clear();
  for (auto& t : Techniques) t.Clear();
  // With every list empty no level text is read, so these cannot fail.
  (void)ComputeSpeedAndMove(*this);
  // Runs after ComputeSpeedAndMove because it copies Move into Dodge.
  ComputeActiveDefences(*this);
  (void)ComputeDamageResistance(*this);
}

// list and lines must be different objects: if they are the same, Clear empties the source before
// it is copied.
void CopyLinesIn(TStringList& list, const TStringList& lines) {
  list.Clear();
  for (const auto& l : lines) list.Add(l);
}

void CopyLinesOut(const TStringList& list, TStringList& lines) {
  lines.Clear();
  for (const auto& l : list) lines.Add(l);
}
