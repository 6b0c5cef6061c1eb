#include "check/CheckConsistency.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "record/Techniques.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"

namespace check {

const char* const kNoViolations = "違反箇所は発見されませんでした";

unsigned MainSkills(const TWrestler& w) {
  using namespace rules;
  unsigned set = 0;
  auto add = [&set](int k) { set |= 1u << k; };
  if (w.Styles[0]) add(kForm);
  if (w.Styles[1]) add(kThrows), add(kForm);
  if (w.Styles[2]) add(kStrikes), add(kForm);
  if (w.Styles[3]) add(kJointLocks), add(kForm);
  if (w.Styles[4]) add(kAerial), add(kForm);
  if (w.Styles[5]) add(kDirtyFighting);
  if (w.Styles[6] && w.MartialArtKind >= 0 && w.MartialArtKind <= kJudo - kFirstMartialArtSkill)
    add(kFirstMartialArtSkill + w.MartialArtKind);
  return set;
}

}  // namespace check

namespace {

constexpr const char* kAttributeLimit = "能力値のCP総計が限界値を超えてます";
constexpr const char* kDisadvantageLimit = "不利な特徴のCP総計が-40を越えています";
constexpr const char* kNoStyle = "スタイルが選択されていません";
constexpr const char* kMainSkillSpread = "主技能間で３レベル以上の開きがあります";
constexpr const char* kNonMainAtMain = "主技能レベル以上の非主技能があります";

bool AttributesOverLimit(const TWrestler& w, double grandTotal) {
  const int64_t limit = grandTotal >= 250.0 ? 150 : 120;
  int64_t sum = 0;
  for (int32_t cp : w.AttrCP) sum += cp;
  return sum > limit;
}

bool DisadvantagesOverLimit(const TWrestler& w) {
  int64_t sum = 0;
  for (const std::string& text : w.GeneralTraits[2])
    if (std::optional<int32_t> cp = numtext::ParseInt(text); cp && *cp < 0) sum += *cp;
  return sum < -40;
}

// The prerequisite text split at every ","; an empty text gives one
// empty name.
std::vector<std::string_view> SplitNames(std::string_view text) {
  std::vector<std::string_view> names;
  for (;;) {
    const std::size_t comma = text.find(',');
    names.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return names;
    text.remove_prefix(comma + 1);
  }
}

bool AmongNames(std::string_view name, const std::vector<std::string_view>& names) {
  for (std::string_view n : names)
    if (sjis::EqualsIgnoreLatinCase(name, n)) return true;
  return false;
}

// A technique above the first learned technique it builds on.
void CheckPrerequisites(const TWrestler& w, const TCatalog& catalog, std::vector<std::string>& findings) {
  for (int c = 0; c < rules::kTechniqueCategoryCount; ++c) {
    const auto& lists = w.Techniques[c];
    for (int i = 0; i < lists.Count(); ++i) {
      const std::vector<std::string_view> names = SplitNames(lists[kTechPrerequisites][i]);
      if (names.front().empty()) continue;
      const std::optional<int32_t> level = TechniqueLevel(w, catalog, c, i);
      // The first learned technique, in category and list order, that X
      // names; only that one is compared.
      std::optional<std::pair<int, int>> first;
      for (int yc = 0; yc < rules::kTechniqueCategoryCount && !first; ++yc)
        for (int yi = 0; yi < w.Techniques[yc].Count(); ++yi)
          if (AmongNames(w.Techniques[yc][kTechName][yi], names)) {
            first = {yc, yi};
            break;
          }
      if (!first || !level) continue;
      const std::optional<int32_t> prerequisiteLevel = TechniqueLevel(w, catalog, first->first, first->second);
      if (!prerequisiteLevel || *level <= *prerequisiteLevel) continue;
      findings.push_back("「" + sjis::ToUtf8Lossy(lists[kTechName][i]) + "」のレベルが修得前提である「" +
                         sjis::ToUtf8Lossy(w.Techniques[first->first][kTechName][first->second]) +
                         "」のレベルを上回っています");
    }
  }
}

}  // namespace

std::vector<std::string> CheckConsistency(const TWrestler& w, const TCatalog& techniques, double grandTotal) {
  std::vector<std::string> findings;
  if (AttributesOverLimit(w, grandTotal)) findings.emplace_back(kAttributeLimit);
  if (DisadvantagesOverLimit(w)) findings.emplace_back(kDisadvantageLimit);

  const unsigned main = check::MainSkills(w);
  if (main == 0) findings.emplace_back(kNoStyle);

  int max = 0, min = 1000;
  for (int k = 0; k < rules::kWrestlingSkillCount; ++k)
    if (main & (1u << k)) {
      if (w.WrestlingSkillLevel[k] > max) max = w.WrestlingSkillLevel[k];
      if (w.WrestlingSkillLevel[k] < min) min = w.WrestlingSkillLevel[k];
    }
  if (static_cast<int64_t>(max) - min > 2) findings.emplace_back(kMainSkillSpread);

  for (int k = 0; k < rules::kWrestlingSkillCount; ++k) {
    if (k == rules::kBreakfalls || (main & (1u << k))) continue;
    if (w.WrestlingSkillLevel[k] >= min) {
      findings.emplace_back(kNonMainAtMain);
      break;
    }
  }

  CheckPrerequisites(w, techniques, findings);
  return findings;
}
