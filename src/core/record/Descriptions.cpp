/*
 * Builds the tooltip texts for the trait list, skill list, technique picker, wrestling-skill boxes
 * and style boxes. Each Describe function reads the catalog row and then runs the real record
 * operation (AddGeneralTrait on an empty record, AddGeneralSkill or a technique append on a copy
 * of `w`), reading the figures back from that scratch record. The lines are gathered in a vector
 * and joined with "\n". Catalog texts, which are code page 932, are converted to UTF-8 first. The
 * ChoiceTip functions add the catalog's effect line below the description through WithEffect.
 */
#include "record/Descriptions.h"

#include <vector>

#include "catalog/SelectionLists.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"
#include "record/GeneralSkills.h"
#include "record/GeneralTraits.h"
#include "record/MandatoryTraits.h"
#include "record/Techniques.h"
#include "record/WrestlingSkills.h"

namespace {

std::string Utf8(std::string_view cp932) { return sjis::ToUtf8Lossy(cp932); }

// Puts "\n" between lines but not after the last one, so an empty vector gives an empty text.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

std::string Int(int64_t v) { return std::to_string(v); }

// A catalog bound: "*" means the row sets none.
std::string BoundWords(std::string_view text, const char* open) {
  // Any other bound text is shown as the catalog wrote it, converted to UTF-8.
  return text == "*" ? std::string(open) : Utf8(text);
}

// The CP texts of every level of a kind-B or kind-C trait, priced by
// SetTraitLevel on the scratch record that holds it.
std::string LevelCosts(TWrestler& scratch, const TCatalog& traits, const std::string& name, int32_t low,
                       int32_t high) {
  std::string costs;
  // SetTraitLevel rewrites the CP of the scratch record's only trait, at index 0, so reading
  // column 2 after each call gives that level's price. A level it refuses is skipped. The scratch
  // record is left at the last level priced.
  for (int32_t level = low; level <= high; ++level) {
    if (!SetTraitLevel(scratch, traits, name, level)) continue;
    if (!costs.empty()) costs += "、";
    costs += "LV" + Int(level) + " " + scratch.GeneralTraits[2][0] + " CP";
  }
  return costs;
}

// Gives "?" for any number outside 1..4, including the 0 that an unreadable column becomes.
const char* AttributeWords(int attribute) {
  switch (attribute) {
    case 1: return "ST";
    case 2: return "DX";
    case 3: return "IQ";
    case 4: return "HT";
    default: return "?";
  }
}

// An unknown difficulty adds nothing after the catalog's own text.
const char* DifficultyWords(int difficulty) {
  switch (difficulty) {
    case 1: return " (易しい)";
    case 2: return " (普通)";
    case 3: return " (難しい)";
    case 4: return " (とても難しい)";
    default: return "";
  }
}

// The CP of the first levels of a cost class, as the skill cost rule
// prices them from the default level.
std::string ClassWords(int progression) {
  std::string words;
  // Prices six levels, r 0..5, against a default of 10: the default level itself and the five
  // above it, joined by "/".
  for (int r = 0; r <= 5; ++r) {
    if (!words.empty()) words += "/";
    words += numtext::FormatOneDecimal(SkillPointCost(progression, 10 + r, 10));
  }
  // The CP difference between levels 16 and 15 is shown as the constant increment from there on.
  const float step = SkillPointCost(progression, 16, 10) - SkillPointCost(progression, 15, 10);
  return words + " CP、以後1レベルにつき+" + numtext::FormatOneDecimal(step) + " CP";
}

}  // namespace

std::string DescribeTraitChoice(const TCatalog& traits, const std::string& name) {
  const int row = traits.IndexOfName(name);
  // A name the catalog does not hold gives no tooltip.
  if (row < 0) return {};
  const std::string_view kind = traits.At(row, trait::Kind);
  const std::string_view cost = traits.At(row, trait::Cost);
  const std::string_view low = traits.At(row, trait::LevelLow);
  const std::string_view high = traits.At(row, trait::LevelHigh);

  // Take it on an empty record, exactly as a double click would.
  TWrestler scratch;
  const Result<bool> taken = AddGeneralTrait(scratch, traits, name);
  // On an empty record neither the 30-row limit nor the duplicate check can refuse. Counting
  // exactly one row makes index 0 the new trait.
  if (!taken || !*taken || scratch.GeneralTraits.Count() != 1) return {};
  const TTraitAdjuster range = TraitLevelRange(scratch, traits, 0);
  // The starting level and CP must be captured here, before LevelCosts reprices the same scratch
  // row.
  const std::string startLevel = scratch.GeneralTraits[1][0];
  const std::string startCP = scratch.GeneralTraits[2][0];
  // Kinds A and D and malformed rows have no level text, so that part is dropped. For example,
  // level "1" and CP "5" give "取得時: 1 LV、5 CP".
  const std::string start = "取得時: " + (startLevel.empty() ? std::string() : startLevel + " LV、") + startCP + " CP";

  std::vector<std::string> lines;
  // Kind A needs an integer cost, the same test ReadPricing applies. B, C and D rely on
  // range.enabled, which is false for a malformed row, so every unreadable row reaches the last
  // branch.
  if (kind == "A" && numtext::ParseInt(cost)) {
    lines = {"種類: 固定 (A)", "コスト: " + startCP + " CP", "レベル: なし"};
  } else if (kind == "B" && range.enabled) {
    lines = {"種類: レベル別の表 (B)", "コスト: " + LevelCosts(scratch, traits, name, range.min, range.max),
             "レベル: " + Int(range.min) + "〜" + Int(range.max), start};
  } else if (kind == "C" && range.enabled) {
    lines = {"種類: レベル比例 (C)", "コスト: 1レベルにつき " + Utf8(cost) + " CP",
             "レベル: " + BoundWords(low, "下限なし") + "〜" + BoundWords(high, "上限なし"), start};
  } else if (kind == "D" && range.enabled) {
    // With no comma, both halves are the whole cost text.
    const auto [lowCP, highCP] = SplitAtSeparator(cost, ",");
    lines = {"種類: CPを自由に決める (D)",
             "コスト: " + BoundWords(lowCP, "下限なし") + "〜" + BoundWords(highCP, "上限なし") + " CP",
             "レベル: なし", start};
  } else {
    // Mirrors what AddGeneralTrait does with an unreadable row.
    lines = {"カタログの行を読めません: 0 CP で取得され、調節できません"};
  }
  return Join(lines);
}

std::string DescribeSkillChoice(const TWrestler& w, const TCatalog& skills, const std::string& line) {
  // Heading lines of the skill list describe nothing.
  if (IsSkillListHeading(line)) return {};
  const int row = skills.IndexOfName(line);
  if (row < 0) return {};
  const auto attribute = numtext::ParseInt(skills.At(row, skill::Attribute));
  const auto difficulty = numtext::ParseInt(skills.At(row, skill::Difficulty));
  const auto progression = numtext::ParseInt(skills.At(row, skill::CostProgression));

  std::vector<std::string> lines;
  lines.push_back(std::string("能力値: ") + AttributeWords(attribute.value_or(0)));
  lines.push_back("難易度: " + Utf8(skills.At(row, skill::Difficulty)) + DifficultyWords(difficulty.value_or(0)));
  // The cost class line appears only when the progression column is an integer.
  if (progression)
    lines.push_back("コスト分類: " + Int(*progression) + " (" + ClassWords(*progression) + ")");

  // Learn it on a copy, exactly as a double click would.
  TWrestler scratch = w;
  // Working on a copy of `w` means the default level follows the wrestler's current attributes. It
  // also means an already learned skill or a martial art yields the same refusal text as a real
  // click.
  const Result<bool> added = AddGeneralSkill(scratch, skills, line);
  if (added && *added) {
    // The new skill is appended last.
    const int n = scratch.GeneralSkills.Count() - 1;
    lines.push_back("今修得すると: " + scratch.GeneralSkills[1][n] + " LV (" + scratch.GeneralSkills[2][n] + " CP)");
  } else if (!added) {
    lines.push_back(added.error().text);
  } else {
    // Reached when no default level can be computed: an unusable attribute or difficulty in the
    // row.
    lines.push_back("既定レベルを計算できません");
  }
  return Join(lines);
}

std::string DescribeTechniqueChoice(const TWrestler& w, const TCatalog& techniques, int category,
                                    const std::string& name) {
  // Checked before TechniqueCategoryCode is asked for the category's code.
  if (category < 0 || category >= rules::kTechniqueCategoryCount) return {};
  const std::string& code = TechniqueCategoryCode(category);
  int k = -1;
  // Takes the first row matching both the category code and the name; the loop stops once k is
  // set.
  for (int r = 0; r < techniques.RowCount() && k < 0; ++r)
    if (techniques.At(r, technique::Category) == code && techniques.At(r, technique::Name) == name) k = r;
  if (k < 0) return {};

  // The entry learning would make, appended to a copy of the record, priced
  // and derived as the technique list derives it.
  TWrestler scratch = w;
  auto& lists = scratch.Techniques[category];
  // The new entry carries 0.5 CP plus the row's location, prerequisites and required level, so the
  // level and damage functions see what they would see after learning.
  lists.Append({name, "0.5", "0", "1", "0", std::string(techniques.At(k, technique::Location)),
                std::string(techniques.At(k, technique::Prerequisites)),
                std::string(techniques.At(k, technique::RequiredLevel))});
  const int entry = lists.Count() - 1;
  // Either value can be missing, and is then shown as "?".
  const auto level = TechniqueLevel(scratch, techniques, category, entry);
  const auto damage = TechniqueDamage(scratch, techniques, category, entry);

  std::vector<std::string> lines;
  lines.push_back("必要レベル: " + Utf8(techniques.At(k, technique::RequiredLevel)));
  lines.push_back("今修得すると: LV " + (level ? Int(*level) : std::string("?")) + "、威力 " +
                  (damage ? *damage : std::string("?")) + " (0.5 CP)");
  lines.push_back("箇所: " + Utf8(techniques.At(k, technique::Location)));
  const std::vector<std::string> pieces = SplitCommaList(techniques.At(k, technique::Prerequisites));
  // An empty first piece means the row lists no prerequisites.
  if (pieces.front().empty()) {
    lines.push_back("前提: なし");
  } else {
    lines.push_back("前提:");
    // A prerequisite counts as learned in any category, letter case ignored.
    for (const std::string& piece : pieces) {
      bool learned = false;
      // Checks the name lists of every category of the original `w`, not the scratch copy holding
      // the new entry.
      for (const auto& l : w.Techniques) learned = learned || l[kTechName].IndexOf(piece) >= 0;
      lines.push_back("　" + Utf8(piece) + (learned ? " … 修得済み" : " … 未修得"));
    }
  }
  // An exact name match in any category adds a closing line after the description.
  for (const auto& l : w.Techniques)
    for (const std::string& learnedName : l[kTechName])
      if (learnedName == name) return Join(lines) + "\nこの技は修得済みです";
  return Join(lines);
}

std::string DescribeWrestlingSkill(const TWrestler& w, int index) {
  if (index < 0 || index >= rules::kWrestlingSkillCount) return {};
  const int level = w.WrestlingSkillLevel[index];
  const std::string cp = "CP: " + numtext::FormatOneDecimal(w.WrestlingSkillCP[index]);
  const std::string base = "既定レベル: " + Int(WrestlingSkillDefault(w, index)) + " (DX−" +
                           Int(WrestlingSkillDifficulty(index)) + ")";
  // A level of 0 is shown as not learned instead of as a number.
  return Join({cp, level == 0 ? std::string("未修得") : "レベル: " + Int(level), base});
}

std::string DescribeStyle(int style) {
  static const char* const mains[7] = {"プロレス/型",
                                       "プロレス/型、プロレス投げ技",
                                       "プロレス/型、プロレス打撃技",
                                       "プロレス/型、プロレス関節技",
                                       "プロレス/型、プロレス空中殺法",
                                       "邪道戦闘",
                                       "格闘技種別で選ぶ技能（格闘・ボクシング・空手・レスリング・柔道のどれか）"};
  // Indexes outside the seven styles give no tooltip.
  if (style < 0 || style >= 7) return {};
  return std::string("主技能: ") + mains[style] + "\nCP: " + Int(StyleCost(style)) +
         "\n主技能はプロレス技能のページで修得します（主技能どうしの差は 2 レベルまで）";
}

namespace {

std::string WithEffect(const std::string& described, const std::string& effect) {
  // For example, "A" and "B" give "A\nB"; when either is empty, the other is returned alone.
  if (effect.empty()) return described;
  return described.empty() ? effect : described + "\n" + effect;
}

}  // namespace

std::string TraitChoiceTip(const TCatalog& traits, const TEffects& effects, const std::string& name) {
  return WithEffect(DescribeTraitChoice(traits, name), EffectLine(effects, TraitEffectKind(), name));
}

std::string SkillChoiceTip(const TWrestler& w, const TCatalog& skills, const TEffects& effects,
                           const std::string& line) {
  return WithEffect(DescribeSkillChoice(w, skills, line), EffectLine(effects, SkillEffectKind(), line));
}

std::string TechniqueChoiceTip(const TWrestler& w, const TCatalog& techniques, const TEffects& effects,
                               int category, const std::string& name) {
  const std::string text = WithEffect(DescribeTechniqueChoice(w, techniques, category, name),
                                      EffectLine(effects, TechniqueCategoryCode(category), name));
  // IsTechniqueLearned decides the prefix line. DescribeTechniqueChoice may also have added its
  // own closing line for the same case.
  return IsTechniqueLearned(w, name) ? "修得済み\n" + text : text;
}
