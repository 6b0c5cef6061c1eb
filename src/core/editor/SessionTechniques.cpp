// Technique steps: learning, removal with dependents, the two adjustments.
#include "editor/Session.h"
#include "model/RuleTables.h"
#include "record/Techniques.h"

namespace editor {

namespace {
// Both indices are bounds-checked before a removal or adjustment touches the technique table.
bool ValidEntry(const TWrestler& w, int category, int entry) {
  return category >= 0 && category < rules::kTechniqueCategoryCount && entry >= 0 &&
         entry < w.Techniques[category].Count();
}
}  // namespace

TStep TSession::LearnTechnique(int category, const std::string& name) {
  Note([=](TSession& s, TPortraitRaster&) { s.LearnTechnique(category, name); });
  TStep step;
  if (category < 0 || category >= rules::kTechniqueCategoryCount) return step;
  // The :: qualifier calls the free function; an unqualified name here would find this member and
  // recurse. A negative position means nothing was learned.
  const Result<int> position = ::LearnTechnique(w_, c_.Techniques, category, name);
  if (!position) {
    step.Fail(position.error());
    return step;
  }
  if (*position < 0) return step;
  step.Show(Part::TechniqueList, category);
  step.Show(Part::SelectTechnique, *position + 1);
  return step;
}

bool TSession::NeedsConfirmation(int category, int entry) const {
  // ValidEntry runs first, so an invalid entry never indexes the table and reads as needing no
  // confirmation.
  return ValidEntry(w_, category, entry) && HasDependents(w_, w_.Techniques[category][kTechName][entry]);
}

TStep TSession::RemoveTechnique(int category, int entry, bool confirmed) {
  Note([=](TSession& s, TPortraitRaster&) { s.RemoveTechnique(category, entry, confirmed); });
  TStep step;
  if (!ValidEntry(w_, category, entry)) return step;
  // The name is copied because the removal below erases the entry it came from.
  const std::string name = w_.Techniques[category][kTechName][entry];
  // Without confirmation the record stays as it was and an empty step returns. With confirmation
  // the technique and its dependents go by name. A technique with no dependents goes by index
  // alone.
  if (HasDependents(w_, name)) {
    if (!confirmed) return step;
    RemoveTechniqueWithDependents(w_, name);
  } else {
    RemoveTechniqueAt(w_, category, entry);
  }
  step.Show(Part::TechniqueList, category);
  return step;
}

TStep TSession::SetLevelAdjustment(int category, int entry, int32_t position) {
  Note([=](TSession& s, TPortraitRaster&) { s.SetLevelAdjustment(category, entry, position); });
  TStep step;
  if (!ValidEntry(w_, category, entry)) return step;
  // nullopt means the rule took nothing, so no part is shown. If position 5 comes back as 3,
  // LevelSpin is shown with 3 and the spin moves back.
  const std::optional<int> a = ::SetLevelAdjustment(w_, c_.Techniques, category, entry, position);
  if (!a) return step;
  if (*a != position) step.Show(Part::LevelSpin, *a);
  step.Show(Part::TechniqueList, category);
  return step;
}

TStep TSession::SetPowerAdjustment(int category, int entry, int32_t position) {
  Note([=](TSession& s, TPortraitRaster&) { s.SetPowerAdjustment(category, entry, position); });
  TStep step;
  if (!ValidEntry(w_, category, entry)) return step;
  const std::optional<int> p = ::SetPowerAdjustment(w_, c_.Techniques, category, entry, position);
  if (!p) return step;
  // As with the level, a value the rule moved from `position` is shown on the power spin before
  // the list is redrawn.
  if (*p != position) step.Show(Part::PowerSpin, *p);
  step.Show(Part::TechniqueList, category);
  return step;
}

}  // namespace editor
