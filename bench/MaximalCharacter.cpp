/*
 * Builds the benchmarks' maximal character and the catalogs it draws on. WriteBenchCatalogs copies
 * the three shipped catalogs into a folder and appends generated trait, skill and technique rows.
 * BuildMaximalCharacter then adds exactly those generated names through the record operations, so
 * the catalogs must be written and loaded from that folder first. BuildShippedMaximalCharacter
 * takes whatever the shipped catalogs alone allow. Both builds end by recomputing the derived
 * values.
 */
#include "MaximalCharacter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "record/GeneralSkills.h"
#include "record/GeneralTraits.h"
#include "record/Techniques.h"
#include "record/WrestlingSkills.h"
#include "model/NumberText.h"
#include "model/Rules.h"
#include "model/Sjis.h"

namespace bench {

namespace {

// These counts are shared by catalog writing and building, so the generated rows and the names
// added always match.
constexpr int kTraits = 30, kSkills = 60, kTechniquesPerCategory = 40, kTextLines = 500;

// The index suffix keeps names unique: technique 5 of category 3 gets suffix 305, distinct across
// all ten categories while n stays below 100.
std::string Name(const char* utf8, int i) { return sjis::Literal(utf8) + std::to_string(i); }

// Required level of bench technique `n`: 8 up to 20, in order.
int RequiredLevel(int n) { return 8 + n * 13 / kTechniquesPerCategory; }

void AddTextLines(TWrestler& w) {
  for (int i = 0; i < kTextLines; ++i) {
    w.Background.Add(sjis::Literal("リングの上で育った男。得意技はラリアット。") + std::to_string(i));
    w.TraitNotes.Add(sjis::Literal("特徴についての覚え書き。") + std::to_string(i));
  }
}

// Each skill's cost is computed against its own default, so the point totals agree with the level
// set.
void SetWrestlingSkills(TWrestler& w, int level) {
  for (int i = 0; i < 12; ++i) {
    w.WrestlingSkillLevel[i] = level;
    w.WrestlingSkillCP[i] = SkillPointCost(1, level, WrestlingSkillDefault(w, i));
  }
}

void ComputeDerived(TWrestler& w) {
  ComputeAttributeCosts(w);
  (void)ComputeSpeedAndMove(w);
  ComputeActiveDefences(w);
  (void)ComputeDamageResistance(w);
}

// A file not ending in a newline gets CRLF, so the appended rows start on their own line. An empty
// file gets none. Read and write failures throw.
void CopyAndAppend(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& extra) {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + from.string());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  std::ofstream out(to, std::ios::binary);
  out << text << extra;
  if (!out) throw std::runtime_error("cannot write " + to.string());
}

}  // namespace

void WriteBenchCatalogs(const std::filesystem::path& shipped, const std::filesystem::path& folder) {
  std::string traits, skills, techniques;
  for (int i = 0; i < kTraits; ++i) traits += Name("ベンチ特徴", i) + " A 5 * * -\r\n";
  // Half ST-based, half DX-based, so both attribute steps move skills.
  for (int i = 0; i < kSkills; ++i) skills += Name("ベンチ技能", i) + " 1 2 " + (i % 2 ? "2" : "1") + " * " + sjis::Literal("戦闘") + "\r\n";
  // Ten categories of 40 rows each; TechniqueCategoryCode(c) supplies each row's category field.
  for (int c = 0; c < 10; ++c)
    for (int n = 0; n < kTechniquesPerCategory; ++n)
      techniques += TechniqueCategoryCode(c) + " " + std::to_string(RequiredLevel(n)) + " " + Name("ベンチ技", c * 100 + n) +
                    " -3 1 " + sjis::Literal("胸") + " *\r\n";
  CopyAndAppend(shipped / "tokucho.tdb", folder / "tokucho.tdb", traits);
  CopyAndAppend(shipped / "ginou.tdb", folder / "ginou.tdb", skills);
  CopyAndAppend(shipped / "waza.tdb", folder / "waza.tdb", techniques);
}

void BuildMaximalCharacter(TWrestler& w, const TCatalogs& catalogs) {
  AddTextLines(w);
  // Traits are appended directly, not through an add operation, with the second field left empty.
  for (int i = 0; i < kTraits; ++i) w.GeneralTraits.Append({Name("ベンチ特徴", i), "", "5"});
  for (int i = 0; i < kSkills; ++i) {
    const Result<bool> r = AddGeneralSkill(w, catalogs.Skills, Name("ベンチ技能", i));
    // A refusal throws. An error result carries its text; a plain false gives empty text.
    if (!r || !*r) throw std::runtime_error("bench skill refused: " + (r ? std::string() : r.error().text));
  }
  // Level 20 is set before learning because RequiredLevel tops out there: n = 39 gives 8 + 507 /
  // 40 = 20.
  SetWrestlingSkills(w, 20);
  for (int c = 0; c < 10; ++c)
    for (int n = 0; n < kTechniquesPerCategory; ++n) {
      const Result<int> r = LearnTechnique(w, catalogs.Techniques, c, Name("ベンチ技", c * 100 + n));
      // A negative result counts as a refusal, just like an error.
      if (!r || *r < 0) throw std::runtime_error("bench technique refused: " + (r ? std::string() : r.error().text));
    }
  ComputeDerived(w);
}

void BuildShippedMaximalCharacter(TWrestler& w, const TCatalogs& catalogs) {
  AddTextLines(w);
  // A refused trait or skill (taken already, a martial art, a heading) is
  // passed over, as a player's attempt would be.
  for (int row = 0; row < catalogs.Traits.RowCount() && w.GeneralTraits.Count() < kMaxGeneralTraits; ++row)
    (void)AddGeneralTrait(w, catalogs.Traits, std::string(catalogs.Traits.At(row, trait::Name)));
  for (int row = 0; row < catalogs.Skills.RowCount(); ++row)
    (void)AddGeneralSkill(w, catalogs.Skills, std::string(catalogs.Skills.At(row, skill::Name)));
  // Rows whose required level does not parse are skipped.
  int highest = 0;
  for (int row = 0; row < catalogs.Techniques.RowCount(); ++row)
    if (const auto level = numtext::ParseInt(catalogs.Techniques.At(row, technique::RequiredLevel)))
      highest = std::max(highest, *level);
  SetWrestlingSkills(w, highest);
  // Every choice of every category, again until nothing more is learned:
  // a technique whose prerequisite comes later in the file is learned on a
  // later pass.
  for (bool learned = true; learned;) {
    learned = false;
    for (int c = 0; c < 10; ++c) {
      TStringList choices;
      if (!TechniqueChoices(w, catalogs.Techniques, c, choices)) throw std::runtime_error("shipped technique catalog refused");
      for (int i = 0; i < choices.Count(); ++i) {
        // Skipping learned choices lets later passes try only what is still missing.
        if (IsTechniqueLearned(w, choices[i])) continue;
        const Result<int> r = LearnTechnique(w, catalogs.Techniques, c, choices[i]);
        // Refusals are ignored. Any success forces another pass, and the loop ends on the first
        // pass that learns nothing.
        if (r && *r >= 0) learned = true;
      }
    }
  }
  // Derived values are computed once, after the record is complete.
  ComputeDerived(w);
}

}  // namespace bench
