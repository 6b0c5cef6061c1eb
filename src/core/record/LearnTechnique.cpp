// Learning a technique: the picker's choices, the prerequisite check and
// the position that keeps a category ordered by required level.
#include "record/Techniques.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Sjis.h"

namespace {

// Compares names byte for byte across every category, so relearning is refused only for an exact
// match, unlike the letter-case-blind prerequisite check below.
bool IsLearnedExactly(const TWrestler& w, const std::string& name) {
  for (const auto& lists : w.Techniques)
    for (const std::string& n : lists[kTechName])
      if (n == name) return true;
  return false;
}

// Prerequisites are found in any category, without regard to letter case.
bool IsLearned(const TWrestler& w, const std::string& name) {
  for (const auto& lists : w.Techniques)
    if (lists[kTechName].IndexOf(name) >= 0) return true;
  return false;
}

int SkillLevelOf(const TWrestler& w, int category) {
  const int s = w.SkillOfCategory[category];
  // A governing-skill index outside the skill table counts as level 0, so only techniques
  // requiring level 0 or less are offered or kept.
  return s >= 0 && s < rules::kWrestlingSkillCount ? w.WrestlingSkillLevel[s] : 0;
}

}  // namespace

std::vector<std::string> SplitCommaList(std::string_view text) {
  // "," never occurs as the trail byte of a double-byte character.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // Each pass takes the text up to the next comma. For example, "A,B" gives "A" and "B", and "A,"
  // gives "A" and one empty piece.
  for (;;) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

Status TechniqueChoices(const TWrestler& w, const TCatalog& techniques, int category, TStringList& choices) {
  choices.Clear();
  // An out-of-range category gives an empty list and success.
  if (category < 0 || category >= rules::kTechniqueCategoryCount) return {};
  const std::string& code = TechniqueCategoryCode(category);
  const int level = SkillLevelOf(w, category);
  for (int r = 0; r < techniques.RowCount(); ++r) {
    if (techniques.At(r, technique::Category) != code) continue;
    const std::string_view text = techniques.At(r, technique::RequiredLevel);
    auto required = numtext::ParseInt(text);
    // The scan stops here, and `choices` keeps the names already added from earlier rows.
    if (!required) return BadNumber(numtext::NotAnIntegerMessage(text));
    // A required level equal to the skill level qualifies. At skill level 12, a row requiring 12
    // is offered and one requiring 13 is not.
    if (*required <= level) choices.Add(std::string(techniques.At(r, technique::Name)));
  }
  return {};
}

Status TechniqueInsertPosition(const TParallelLists<8>& lists, int32_t requiredLevel, int& position) {
  // The lists are kept ordered by required level, so the first greater entry marks the slot. Equal
  // levels go after existing ones: with levels 3, 5, 5, 7, a new 5 gets position 3.
  for (int n = 0; n < lists.Count(); ++n) {
    const std::string& text = lists[kTechRequiredLevel][n];
    auto level = numtext::ParseInt(text);
    if (!level) return BadNumber(numtext::NotAnIntegerMessage(text));
    if (*level > requiredLevel) {
      position = n;
      return {};
    }
  }
  position = lists.Count();
  return {};
}

bool IsTechniqueLearned(const TWrestler& w, const std::string& name) { return IsLearnedExactly(w, name); }

Result<int> LearnTechnique(TWrestler& w, const TCatalog& techniques, int category, const std::string& name) {
  // Bad input gives -1 rather than a refusal message.
  if (name.empty() || category < 0 || category >= rules::kTechniqueCategoryCount) return -1;
  if (IsLearnedExactly(w, name)) return Refusal("その技は修得済みです");
  const std::string& code = TechniqueCategoryCode(category);
  int k = -1;
  // Takes the first catalog row whose category code and name both match exactly.
  for (int r = 0; r < techniques.RowCount() && k < 0; ++r)
    if (techniques.At(r, technique::Category) == code && techniques.At(r, technique::Name) == name) k = r;
  if (k < 0) return -1;  // the picker offers only catalog rows

  const std::string prerequisites(techniques.At(k, technique::Prerequisites));
  const std::vector<std::string> pieces = SplitCommaList(prerequisites);
  // SplitCommaList always returns at least one piece. A single empty piece means the technique has
  // no prerequisites.
  if (!pieces.front().empty()) {
    for (const std::string& q : pieces) {
      if (IsLearned(w, q)) continue;
      std::string message;
      // The message names every prerequisite, not just the missing ones.
      for (const std::string& piece : pieces) message += "「" + sjis::ToUtf8Lossy(piece) + "」";
      return Refusal(message + "を先に修得して下さい。");
    }
  }

  const std::string requiredText(techniques.At(k, technique::RequiredLevel));
  auto required = numtext::ParseInt(requiredText);
  if (!required) return BadNumber(numtext::NotAnIntegerMessage(requiredText));
  auto& lists = w.Techniques[category];
  int position = 0;
  if (Status found = TechniqueInsertPosition(lists, *required, position); !found) return found.error();
  // The eight columns in list order are the name, four starting adjustment texts, the catalog's
  // location, the prerequisite text and the required level. The required level is kept so later
  // ordering and skill-level checks can read it.
  lists.Insert(position, {name, "0.5", "0", "1", "0", std::string(techniques.At(k, technique::Location)), prerequisites,
                          requiredText});
  // Returns the index at which the entry was inserted.
  return position;
}
