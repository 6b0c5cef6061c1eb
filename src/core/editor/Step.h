// What one user step changed, in the order a view shows it.
//
// Every editor operation (editor/Session.h) applies a user step's whole
// cascade to the record and returns a TStep: the list of the sheet's parts
// to show again, in the order the desktop window refreshes them, with an
// error where the cascade met one (it stops there, keeping what it stored).
// A view plays the list: the window calls the refresh of each part's name,
// the browser page redraws that part. Nothing here knows a widget.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Result.h"

namespace editor {

enum class Part : uint8_t {
  // Attributes. `arg` is the attribute (0 ST .. 3 HT) where one is named.
  AttributeCost,     // its CP box
  AttributeValue,    // its value box, from the record
  AttributeTotal,    // the attributes' CP total
  ThrustDamage,      // the basic damage text of ST
  Attributes,        // the whole attribute group (ShowAttributes)
  SpeedAndMove,      // basic speed and move
  ActiveDefences,    // dodge and parry, as `values` holds them
  DamageResistance,  // the three DR values, as `values` holds them
  // Personal data and mandatory traits.
  PersonalData,      // ShowPersonalData (with the mandatory traits)
  FittedWeight,      // the weight moved to fit ST: the personal data again,
                     // after a view takes over lines still being typed in
                     // the background memo
  Notes,             // both memos, from the record
  MandatoryTraits,   // the style boxes, kind, prestige, promotion, bulk
  MandatoryTotal,    // the mandatory traits' CP total
  Bulk,              // the bulk level box
  MartialArtKinds,   // whether the martial-art kind can be chosen
  Quirks,
  // General traits. SelectTrait: `arg` is the taken trait's row.
  GeneralTraits,
  SelectTrait,
  // Wrestling skills. WrestlingSkillSpin: `arg` is the skill, the spin
  // shows the record's level (a step rule moved it).
  WrestlingSkillSpin,
  WrestlingSkillLevels,
  WrestlingSkillTotal,
  // General skills. SelectSkill: `arg` is the row, whose level the spin
  // then follows; SkillLevel: the spin follows the selected row;
  // SkillSpin: the spin shows `arg`.
  GeneralSkills,
  SelectSkill,
  SkillLevel,
  SkillSpin,
  // Techniques. TechniqueList: `arg` is the category, or -1 for the one the
  // view shows; FirstTechniqueCategory: the view goes back to the first
  // category and shows it; SelectTechnique: `arg` is the grid row (1 = the
  // first entry); LevelSpin / PowerSpin: the adjustment spin shows `arg`.
  TechniqueList,
  FirstTechniqueCategory,
  SelectTechnique,
  LevelSpin,
  PowerSpin,
  // The grand total, summed again from the seven panel totals.
  GrandTotal,
  // The portrait's pixels changed.
  Portrait,
  // The character was replaced as a whole: the consistency findings again.
  Checked,
  // An error stopped (part of) the cascade: `arg` indexes TStep::errors.
  Error,
};

// A part derived more than once in one step is shown each time with the
// values of that moment (`values`), as the window's boxes change in turn.
struct TUpdate {
  Part part;
  int32_t arg = 0;
  std::array<int32_t, 3> values{};
  bool operator==(const TUpdate&) const = default;
};

struct TStep {
  std::vector<TUpdate> updates;
  std::vector<TError> errors;

  void Show(Part part, int32_t arg = 0) { updates.push_back({part, arg, {}}); }
  void ShowValues(Part part, std::array<int32_t, 3> values) { updates.push_back({part, 0, values}); }
  void Fail(TError error) {
    updates.push_back({Part::Error, static_cast<int32_t>(errors.size()), {}});
    errors.push_back(std::move(error));
  }
  // Records `status`'s error when it failed; true when it did.
  bool Failed(const Status& status) {
    if (status) return false;
    Fail(status.error());
    return true;
  }
  bool Shows(Part part) const {
    for (const TUpdate& u : updates)
      if (u.part == part) return true;
    return false;
  }
  bool Empty() const { return updates.empty(); }
};

// Names for tests and logs ("SpeedAndMove").
const char* PartName(Part part);

}  // namespace editor
