// Writes COUNT character files made as a user makes them: record operations
// over the shipped catalogs (traits with levels, skills stepped up,
// wrestling skills, techniques with their adjustments), with texts that
// need escaping or have no ASCII form, and a portrait. Every tenth file is
// then damaged the way an old or hand-edited file is (a number that is no
// number, a value out of range), so the readers' complaints are compared
// too. The same seed gives the same files.
//   generate-characters DATA_DIR OUT_DIR COUNT SEED
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "catalog/DataFiles.h"
#include "catalog/SelectionLists.h"
#include "io/CharacterFile.h"
#include "model/NumberText.h"
#include "model/Rules.h"
#include "model/Sjis.h"
#include "record/GeneralSkills.h"
#include "record/GeneralTraits.h"
#include "record/MandatoryTraits.h"
#include "record/Techniques.h"
#include "record/WrestlingSkills.h"

namespace fs = std::filesystem;

namespace {

// Draws only from the raw mt19937 output, whose sequence the C++ standard fixes, so the same seed
// gives the same files with any standard library.
class Dice {
 public:
  explicit Dice(unsigned seed) : rng_(seed) {}
  // 0 .. n-1, the same on every platform (no distribution object).
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  // Both ends are included: Between(150, 210) is 150 + Below(61).
  int Between(int low, int high) { return low + Below(high - low + 1); }
  // Chance(40) is true for draws 0 to 39 out of 0 to 99.
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& v) { return v[static_cast<std::size_t>(Below(static_cast<int>(v.size())))]; }

 private:
  std::mt19937 rng_;
};

const std::vector<std::string> kNames = {"ザ・グレート①", "山田 太郎", "ﾌﾟﾛﾚｽ&<団体>", "～炎の男～", "\"引用\" 'と' <b>太字</b>",
                                         "Mr. Judo", "鬼塚 髙志", "Ⅱ世", "", "  字下げ", "ドラゴン藤波", "カール・ゴッチ"};
const std::vector<std::string> kLines = {"リングの上で育った男。", "得意技はラリアット。", "", "  字下げした行", "\"<&>\" 記号",
                                         "①②③ ～ ㈱", "ﾊﾝｶｸ ｶﾀｶﾅ", "English line", "----From/ToHere----"};

// Turns a UTF-8 literal into the form the record fields hold, using sjis::Literal.
std::string S(const std::string& utf8) { return sjis::Literal(utf8); }

// Kind 0 leaves every pixel at its default, which is white, giving an empty portrait. a and b are
// drawn before the loop whatever the kind, so the order of draws depends only on the dice.
void Paint(TPortraitBuffer& p, Dice& dice) {
  const int kind = dice.Below(5);
  const uint8_t a = static_cast<uint8_t>(dice.Below(256)), b = static_cast<uint8_t>(dice.Below(256));
  for (int y = 0; y < TPortraitRaster::kHeight; ++y)
    for (int x = 0; x < TPortraitRaster::kWidth; ++x) {
      TPortraitRaster::Rgb c;  // white: an empty portrait
      // The uint8_t casts wrap the gradient every 256 pixels.
      if (kind == 1) c = {static_cast<uint8_t>(x + a), static_cast<uint8_t>(y + b), static_cast<uint8_t>(x ^ y)};
      // This kind draws two more dice values for every pixel, which shifts every later draw for
      // this file.
      if (kind == 2) c = {static_cast<uint8_t>(dice.Below(256)), a, static_cast<uint8_t>(dice.Below(4) * 60)};
      // A checkerboard of 16-pixel squares.
      if (kind == 3) c = ((x / 16 + y / 16) % 2) ? TPortraitRaster::Rgb{a, b, 0} : TPortraitRaster::Rgb{0, 0, 0};
      // A disc of radius 80 centred at (96, 108).
      if (kind == 4 && (x - 96) * (x - 96) + (y - 108) * (y - 108) < 80 * 80) c = {a, 30, b};
      p.SetPixel(x, y, c);
    }
}

// The record is reset first. Attribute costs are computed before the weight is set, and the
// derived values are computed only at the end, after every trait, skill and technique is in place.
void Build(TWrestler& w, TPortraitBuffer& portrait, const TCatalogs& catalogs, Dice& dice) {
  w.Reset();
  w.RingName = S(dice.Pick(kNames));
  w.RealName = S(dice.Pick(kNames));
  w.CatchCopy = S(dice.Pick(kNames));
  w.Promotion = S(dice.Pick(kNames));
  w.Birthplace = S(dice.Pick(kNames));
  w.Height = dice.Between(150, 210);
  for (int k = dice.Below(12); k > 0; --k) w.Background.Add(S(dice.Pick(kLines)));
  for (int k = dice.Below(6); k > 0; --k) w.TraitNotes.Add(S(dice.Pick(kLines)));
  for (auto& quirk : w.Quirks)
    if (dice.Chance(40)) quirk = S(dice.Pick(kLines));
  for (int i = 0; i < 4; ++i) w.Attr[i] = dice.Between(6, 17);
  ComputeAttributeCosts(w);
  SetWeight(w, dice.Between(55, 160));
  (void)FitWeightToStrength(w);
  for (bool& style : w.Styles) style = dice.Chance(35);
  // A martial art kind is chosen only when style 6 is set; otherwise it is 0.
  w.MartialArtKind = w.Styles[6] ? dice.Below(5) : 0;
  w.Prestige = dice.Between(1, 8);
  w.PromotionSize = dice.Below(6);
  w.Adjustment = dice.Between(-5, 5);

  const TStringList traits = BuildTraitList(catalogs.Traits);
  for (int k = dice.Below(12); k > 0; --k) {
    const std::string name = traits[dice.Below(traits.Count())];
    // A trait that fails or is refused is skipped. Otherwise it is taken to be the last row, which
    // is the row whose level range is read next.
    if (const Result<bool> taken = AddGeneralTrait(w, catalogs.Traits, name); !taken || !*taken) continue;
    const TTraitAdjuster range = TraitLevelRange(w, catalogs.Traits, w.GeneralTraits.Count() - 1);
    // The level range is at most 5 above the minimum: a range of 1 to 10 draws from 1 to 6.
    if (range.enabled) SetTraitLevel(w, catalogs.Traits, name, dice.Between(range.min, std::min(range.max, range.min + 5)));
  }
  const TStringList skills = BuildSkillList(catalogs.Skills);
  for (int k = dice.Below(14); k > 0; --k) {
    const std::string name = skills[dice.Below(skills.Count())];
    // Entries the skill list shows as headings cannot be learned, so they are skipped.
    if (IsSkillListHeading(name)) continue;
    if (const Result<bool> learned = AddGeneralSkill(w, catalogs.Skills, name); !learned || !*learned) continue;
    const int row = w.GeneralSkills.Count() - 1;
    for (int step = dice.Below(5); step > 0; --step) {
      // Column 1 holds the skill level as text. Stepping stops when that text does not parse or
      // when a step is refused.
      const auto level = numtext::ParseInt(w.GeneralSkills[1][row]);
      if (!level || !ApplyGeneralSkillStep(w, catalogs.Skills, row, *level + 1, true)) break;
    }
  }
  // Each wrestling skill has a 60% chance of 0 to 11 steps, and refused steps are ignored.
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i)
    for (int step = dice.Chance(60) ? dice.Below(12) : 0; step > 0; --step)
      ApplyWrestlingSkillStep(w, i, w.WrestlingSkillLevel[i] + 1, true);
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) {
    TStringList choices;
    if (!TechniqueChoices(w, catalogs.Techniques, c, choices).ok()) continue;
    // When a category has no choices, nothing is drawn, so Below is never called on an empty list.
    for (int k = choices.Empty() ? 0 : dice.Below(6); k > 0; --k) {
      const Result<int> entry = LearnTechnique(w, catalogs.Techniques, c, choices[dice.Below(choices.Count())]);
      if (!entry || *entry < 0) continue;
      if (dice.Chance(40)) SetLevelAdjustment(w, catalogs.Techniques, c, *entry, dice.Between(0, 4));
      if (dice.Chance(30)) SetPowerAdjustment(w, catalogs.Techniques, c, *entry, dice.Between(0, 5));
    }
  }
  (void)ComputeSpeedAndMove(w);
  ComputeActiveDefences(w);
  (void)ComputeDamageResistance(w);
  Paint(portrait, dice);
}

// Changes one line of the text part as an old or hand-edited file has it.
std::string Damage(std::string bytes, Dice& dice) {
  // Collects up to 60 line starts, enough for the line drawn below.
  std::vector<std::size_t> starts = {0};
  for (std::size_t i = 0; i < bytes.size() && starts.size() < 60; ++i)
    if (bytes[i] == '\n') starts.push_back(i + 1);
  // Lines 8 to 12 hold height and weight, the background, the attributes
  // and the styles in every file; a wrestling skill line comes later.
  const std::size_t line = starts[static_cast<std::size_t>(dice.Between(7, static_cast<int>(starts.size()) - 2))];
  const std::size_t end = bytes.find('\n', line);
  // The replaced span runs up to but not including '\n', so it includes the line's own '\r'; each
  // replacement therefore ends in '\r' to keep the CRLF ending. 2147483648 is one past the largest
  // 32-bit int.
  const std::vector<std::string> replacements = {"abc 99\r", "999 -5\r", "1.5e3 x\r", "12 7 13 10\r", "2147483648\r", "\r"};
  bytes.replace(line, end - line, dice.Pick(replacements));
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: generate-characters DATA_DIR OUT_DIR COUNT SEED\n");
    return 2;
  }
  TCatalogs catalogs;
  if (const auto loaded = LoadCatalogs(fs::path(argv[1]), catalogs); !loaded) {
    std::fprintf(stderr, "generate-characters: %s\n", loaded.error().text.c_str());
    return 2;
  }
  const fs::path out = argv[2];
  fs::create_directories(out);
  // The seed is parsed as a decimal unsigned number. A count that atoi cannot read becomes 0, and
  // then no file is written.
  Dice dice(static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)));
  const int count = std::atoi(argv[3]);
  for (int n = 0; n < count; ++n) {
    TWrestler w;
    TPortraitBuffer portrait;
    Build(w, portrait, catalogs, dice);
    std::string bytes = CharacterFileBytes(w, portrait);
    // Files 9, 19, 29 and so on are the damaged ones.
    if (n % 10 == 9) bytes = Damage(bytes, dice);
    char name[32];
    // Names are gen-00.rsp, gen-01.rsp and so on; from 100 the number simply has three digits.
    std::snprintf(name, sizeof name, "gen-%02d.rsp", n);
    std::ofstream file(out / name, std::ios::binary);
    file << bytes;
    // A write that fails stops the run with exit status 2.
    if (!file.flush()) {
      std::fprintf(stderr, "generate-characters: cannot write %s\n", (out / name).c_str());
      return 2;
    }
  }
  return 0;
}
