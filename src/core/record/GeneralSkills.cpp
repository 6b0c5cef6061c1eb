/*
 * Keeps the learned general skills in three parallel columns of w.GeneralSkills: name (code page
 * 932), level text and CP text. AddGeneralSkill appends a row at the default level from
 * GeneralSkillDefault. ApplyGeneralSkillStep recomputes both the level and the CP from that same
 * default, so an attribute change alters what later steps store. Refusal messages quote the name
 * converted to UTF-8.
 */
#include "record/GeneralSkills.h"

#include "catalog/SelectionLists.h"
#include "record/WrestlingSkills.h"
#include "model/NumberText.h"
#include "model/Sjis.h"

namespace {

// Skills that exist only as wrestling skills.
bool IsMartialArt(const std::string& name) {
  // Built with sjis::Literal so the names compare byte for byte with the code page 932 list names.
  static const std::string names[] = {sjis::Literal("格闘"), sjis::Literal("空手"), sjis::Literal("柔道"),
                                      sjis::Literal("レスリング"), sjis::Literal("ボクシング")};
  for (const std::string& n : names)
    if (name == n) return true;
  return false;
}

std::string Quoted(const std::string& name, const char* tail) {
  std::string m = "「";
  m.append(sjis::ToUtf8Lossy(name));
  m.append("」");
  m.append(tail);
  return m;
}

}  // namespace

float GeneralSkillTotal(const TWrestler& w) {
  float sum = 0.0f;
  for (const std::string& cp : w.GeneralSkills[2])
    sum = static_cast<float>(static_cast<double>(sum) + numtext::ParseFloat(cp).value_or(0.0));
  return sum;
}

std::optional<int> GeneralSkillDefault(const TWrestler& w, const TCatalog& skills, int row) {
  if (row < 0 || row >= skills.RowCount()) return std::nullopt;
  auto attribute = numtext::ParseInt(skills.At(row, skill::Attribute));
  auto difficulty = numtext::ParseInt(skills.At(row, skill::Difficulty));
  if (!attribute || !difficulty || *attribute < 1 || *attribute > 4) return std::nullopt;
  // Attribute 2 reads Attr[1]; with 12 there and a difficulty of 3, the default level is 9.
  const int64_t d = static_cast<int64_t>(w.Attr[*attribute - 1]) - *difficulty;
  // Defaults outside ±1000 are treated as unusable, like a missing column.
  if (d < -1000 || d > 1000) return std::nullopt;
  return static_cast<int>(d);
}

Result<bool> AddGeneralSkill(TWrestler& w, const TCatalog& skills, const std::string& name) {
  if (IsSkillListHeading(name)) return false;
  if (IsMartialArt(name)) return Refusal(Quoted(name, "はプロレス技能で修得してください"));
  // The duplicate check comes before the catalog lookup, so a learned skill is refused even if its
  // row is gone.
  if (w.GeneralSkills[0].IndexOf(name) >= 0) return Refusal(Quoted(name, "は修得済みです"));
  auto d = GeneralSkillDefault(w, skills, skills.IndexOfName(name));
  if (!d) return false;  // the list holds only catalog names
  w.GeneralSkills.Append({name, numtext::FormatInt(*d), "0.5"});
  return true;
}

std::optional<int> ApplyGeneralSkillStep(TWrestler& w, const TCatalog& skills, int row, int position, bool up) {
  auto& list = w.GeneralSkills;
  if (row < 0 || row >= list.Count()) return std::nullopt;
  const int k = skills.IndexOfName(list[0][row]);
  auto d = GeneralSkillDefault(w, skills, k);
  auto progression = k >= 0 ? numtext::ParseInt(skills.At(k, skill::CostProgression)) : std::nullopt;
  if (!d || !progression) return std::nullopt;
  // The level comes from the step rule around the default, and its CP is priced from that level
  // against the same default.
  const int level = SkillStep(position, up, *d);
  list[1][row] = numtext::FormatInt(level);
  list[2][row] = numtext::FormatOneDecimal(SkillPointCost(*progression, level, *d));
  return level;
}

bool RemoveGeneralSkill(TWrestler& w, int row) {
  if (row < 0 || row >= w.GeneralSkills.Count()) return false;
  w.GeneralSkills.Delete(row);
  return true;
}
