/*
 * Turns each trait catalog row into a Pricing; ReadPricing dispatches on the kind letter to
 * ReadTabulated, ReadPerLevel or ReadFreeCP. Every write to a taken trait's level text (column 1)
 * or CP text (column 2) goes through that Pricing. AddGeneralTrait stores the starting level and
 * CP, TraitLevelRange exposes the bounds and current value to an adjuster, and SetTraitLevel
 * reprices a chosen value. A taken trait finds its row by name on every call, so nothing read from
 * the catalog is kept between calls.
 */
#include "record/GeneralTraits.h"

#include <algorithm>
#include <vector>

#include "model/NumberText.h"
#include "model/Sjis.h"

namespace {

// The pricing of one catalog row, read once and checked.
struct Pricing {
  // Set only after the row has been read successfully, so a Pricing in hand always has a kind of
  // A, B, C or D.
  char kind = 0;
  int32_t fixed = 0;            // A: the CP
  std::vector<int32_t> values;  // B: the CP of each level from `low`
  int32_t low = 0, high = 0;    // B, C: level bounds; D: CP bounds ("*" read)
  int32_t perLevel = 0;         // C
  int32_t start = 0;            // B, C: the first level; D: the first CP
};

// An integer, or "*" standing for `open`; `given` tells which.
struct Bound {
  int32_t value = 0;
  bool given = false;
};
// A "*" yields the open value marked as not given, which StartOf then passes over.
std::optional<Bound> ReadBound(std::string_view text, int32_t open) {
  if (text == "*") return Bound{open, false};
  const auto v = numtext::ParseInt(text);
  if (!v) return std::nullopt;
  return Bound{*v, true};
}

bool FitsInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// The first level or CP of a new trait: the lower bound when the row gives
// one, else the upper bound, else 0.
int32_t StartOf(const Bound& low, const Bound& high) { return low.given ? low.value : high.given ? high.value : 0; }

bool ReadTabulated(std::string_view cost, std::string_view lowText, std::string_view highText, Pricing& p) {
  const auto low = numtext::ParseInt(lowText), high = numtext::ParseInt(highText);
  if (!low || !high || *low > *high) return false;
  // Computed in 64 bits; for example, low -3 and high 3 give 7 levels.
  const int64_t levels = static_cast<int64_t>(*high) - *low + 1;
  if (levels > 10) return false;
  for (std::string_view rest = cost;;) {
    const std::size_t slash = rest.find('/');
    const auto v = numtext::ParseInt(rest.substr(0, slash));
    // The length check runs before the push, so a piece beyond the level count rejects the row.
    if (!v || static_cast<int64_t>(p.values.size()) == levels) return false;
    p.values.push_back(*v);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  // A shorter list repeats its last value.
  p.values.resize(static_cast<std::size_t>(levels), p.values.back());
  p.low = *low;
  p.high = *high;
  p.start = *low;
  return true;
}

bool ReadPerLevel(std::string_view cost, std::string_view lowText, std::string_view highText, Pricing& p) {
  const auto perLevel = numtext::ParseInt(cost);
  // A "*" opens the level range to -100 or 100.
  const auto low = ReadBound(lowText, -100), high = ReadBound(highText, 100);
  if (!perLevel || !low || !high || low->value > high->value) return false;
  // CP is linear in the level, so the bounds' CP bound every level's.
  if (!FitsInt32(static_cast<int64_t>(low->value) * *perLevel) ||
      !FitsInt32(static_cast<int64_t>(high->value) * *perLevel))
    return false;
  p.perLevel = *perLevel;
  p.low = low->value;
  p.high = high->value;
  p.start = StartOf(*low, *high);
  return true;
}

bool ReadFreeCP(std::string_view cost, Pricing& p) {
  // For example, "-10,*" gives -10..100 starting at -10. Without a comma both halves are the whole
  // text, so "5" allows only 5.
  const auto [lowText, highText] = SplitAtSeparator(cost, ",");
  const auto low = ReadBound(lowText, -100), high = ReadBound(highText, 100);
  if (!low || !high || low->value > high->value) return false;
  p.low = low->value;
  p.high = high->value;
  p.start = StartOf(*low, *high);
  return true;
}

std::optional<Pricing> ReadPricing(const TCatalog& traits, int row) {
  const std::string_view kind = traits.At(row, trait::Kind);
  const std::string_view cost = traits.At(row, trait::Cost);
  const std::string_view low = traits.At(row, trait::LevelLow);
  const std::string_view high = traits.At(row, trait::LevelHigh);
  Pricing p;
  bool ok = false;
  if (kind == "A") {
    const auto v = numtext::ParseInt(cost);
    ok = v.has_value();
    p.fixed = v.value_or(0);
  } else if (kind == "B") {
    ok = ReadTabulated(cost, low, high, p);
  } else if (kind == "C") {
    ok = ReadPerLevel(cost, low, high, p);
  } else if (kind == "D") {
    ok = ReadFreeCP(cost, p);
  }
  if (!ok) return std::nullopt;
  // The kind matched a one-letter text, so its first character is the letter.
  p.kind = kind[0];
  return p;
}

// The catalog pricing of taken trait `index`, when its row is well formed.
std::optional<Pricing> PricingOfTaken(const TWrestler& w, const TCatalog& traits, int index) {
  if (index < 0 || index >= w.GeneralTraits.Count()) return std::nullopt;
  // Looked up by the taken name in column 0. An index of -1 from a missing name is caught by the
  // range check above.
  const int row = traits.IndexOfName(w.GeneralTraits[0][index]);
  if (row < 0) return std::nullopt;
  return ReadPricing(traits, row);
}

std::string DuplicateMessage(const std::string& name) {
  std::string m = "「";
  m.append(sjis::ToUtf8Lossy(name));
  m.append("」は取得済みです");
  return m;
}

}  // namespace

int32_t GeneralTraitCost(const TWrestler& w) {
  // A CP text that is no integer (only from a damaged file) counts 0, as
  // in the grand total; the sum is kept within 32 bits.
  int64_t sum = 0;
  // Summed in 64 bits, so many large CP texts cannot wrap before the clamp.
  for (const std::string& cp : w.GeneralTraits[2]) sum += numtext::ParseInt(cp).value_or(0);
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

std::pair<std::string, std::string> SplitAtSeparator(std::string_view text, std::string_view separator) {
  const std::size_t at = text.find(separator);
  // An empty separator is treated like an absent one.
  if (at == std::string_view::npos || separator.empty()) return {std::string(text), std::string(text)};
  return {std::string(text.substr(0, at)), std::string(text.substr(at + separator.size()))};
}

Result<bool> AddGeneralTrait(TWrestler& w, const TCatalog& traits, const std::string& name) {
  if (w.GeneralTraits.Count() >= kMaxGeneralTraits) return false;
  if (w.GeneralTraits[0].IndexOf(name) >= 0) return Refusal(DuplicateMessage(name));
  const int row = traits.IndexOfName(name);
  if (row < 0) return false;
  // These defaults stay for an unreadable row: 0 CP and no level.
  std::string level, cp = "0";
  if (const auto p = ReadPricing(traits, row)) {
    switch (p->kind) {
      case 'A': cp = numtext::FormatInt(p->fixed); break;
      case 'B':
        level = numtext::FormatInt(p->start);
        cp = numtext::FormatInt(p->values.front());
        break;
      case 'C':
        level = numtext::FormatInt(p->start);
        // The start is the low bound, the high bound or 0, and ReadPerLevel checked both bound
        // products, so this product fits in 32 bits.
        cp = numtext::FormatInt(p->start * p->perLevel);
        break;
      case 'D': cp = numtext::FormatInt(p->start); break;
    }
  } else {
    const std::string_view kind = traits.At(row, trait::Kind);
    // Gives kinds B and C a level text even when unreadable, so the level column is not blank for
    // them.
    if (kind == "B" || kind == "C") level = "0";
  }
  w.GeneralTraits.Append({std::string(traits.At(row, trait::Name)), level, cp});
  return true;
}

TTraitAdjuster TraitLevelRange(const TWrestler& w, const TCatalog& traits, int index) {
  TTraitAdjuster a;
  const auto p = PricingOfTaken(w, traits, index);
  if (!p || p->kind == 'A') return a;
  const bool byCP = p->kind == 'D';
  // Kind D tracks its CP column and the others their level column. A text that is not an integer
  // leaves the adjuster disabled.
  const auto position = numtext::ParseInt(w.GeneralTraits[byCP ? 2 : 1][index]);
  if (!position) return a;
  a.enabled = true;
  a.min = p->low;
  a.max = p->high;
  a.position = *position;
  a.unit = byCP ? "CP" : "LV";
  return a;
}

bool SetTraitLevel(TWrestler& w, const TCatalog& traits, const std::string& name, int32_t value) {
  // A name not taken gives index -1, which PricingOfTaken turns into nullopt.
  const int index = w.GeneralTraits[0].IndexOf(name);
  const auto p = PricingOfTaken(w, traits, index);
  // The bounds check keeps value - low inside the B list and value * perLevel inside 32 bits for
  // C.
  if (!p || p->kind == 'A' || value < p->low || value > p->high) return false;
  std::string& level = w.GeneralTraits[1][index];
  std::string& cp = w.GeneralTraits[2][index];
  switch (p->kind) {
    case 'B':
      // The first value belongs to the lowest level (level 1, or -3 for
      // "容貌", in the catalogs we know).
      level = numtext::FormatInt(value);
      // With values 2, 4, 6, 6, 6 from level 1, level 4 reads index 3 and stores CP 6.
      cp = numtext::FormatInt(p->values[static_cast<std::size_t>(value - p->low)]);
      break;
    case 'C':
      level = numtext::FormatInt(value);
      cp = numtext::FormatInt(value * p->perLevel);
      break;
    case 'D':
      // Kind D keeps no level text, only the chosen CP.
      level.clear();
      cp = numtext::FormatInt(value);
      break;
  }
  return true;
}

std::optional<std::string> RemoveGeneralTrait(TWrestler& w, int index) {
  if (index < 0 || index >= w.GeneralTraits.Count()) return std::nullopt;
  // Copied out before Delete, because the row goes away with it.
  std::string name = w.GeneralTraits[0][index];
  w.GeneralTraits.Delete(index);
  return name;
}

TTraitEffects TraitEffectsOf(const std::string& name, TraitEdit edit) {
  static const std::string reflexes = sjis::Literal("反射神経"), toughness = sjis::Literal("頑強"),
                           flexibility = sjis::Literal("柔軟"), compact = sjis::Literal("コンパクトパワー"),
                           obesity = sjis::Literal("肥満");
  const bool level = edit == TraitEdit::LevelChanged;
  TTraitEffects e;
  // Reflexes matter only when the trait is added or removed, never on a level change.
  e.activeDefences = name == reflexes && !level;
  e.damageResistance = name == toughness || name == flexibility;
  e.weight = name == obesity || (name == compact && !level);
  return e;
}

bool IsDisadvantage(const TCatalog& traits, std::string_view name) {
  static const std::string disadvantage = sjis::Literal("不利");
  const int row = traits.IndexOfName(name);
  // True only for a catalog row whose Listing column is exactly the code page 932 "不利".
  return row >= 0 && traits.At(row, trait::Listing) == disadvantage;
}

bool IsTakenDisadvantage(const TWrestler& w, int index) {
  if (index < 0 || index >= w.GeneralTraits.Count()) return false;
  const std::optional<int32_t> cp = numtext::ParseInt(w.GeneralTraits[2][index]);
  // Judged by the stored CP's sign, so a two-sided trait counts only while its CP is negative.
  return cp && *cp < 0;
}
