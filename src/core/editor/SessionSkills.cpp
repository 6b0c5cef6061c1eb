// Skill steps: the twelve wrestling skills and the general skills.
#include "editor/Session.h"
#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Rules.h"
#include "record/GeneralSkills.h"
#include "record/WrestlingSkills.h"

namespace editor {

// One step of skill `index`'s spin: price the level, prune the techniques
// it no longer reaches, and re-derive what the skill feeds. The spin's own
// step showed its new position before this runs; a step rule that moves
// the position shows it again before the record takes the level, so the
// level box's derivations still see the stored level.
TStep TSession::StepWrestlingSkill(int index, int32_t position, bool up) {
  Note([=](TSession& s, TPortraitRaster&) { s.StepWrestlingSkill(index, position, up); });
  TStep step;
  if (index < 0 || index >= rules::kWrestlingSkillCount) return step;
  DeriveFromSkillLevel(step, index, numtext::FormatInt(position));
  const int ruled = SkillStep(position, up, WrestlingSkillDefault(w_, index));
  if (ruled != position) {
    step.Show(Part::WrestlingSkillSpin, index);
    DeriveFromSkillLevel(step, index, numtext::FormatInt(ruled));
  }
  ApplyWrestlingSkillStep(w_, index, ruled, up);  // the rule leaves a ruled position as it is
  step.Show(Part::WrestlingSkillTotal);
  if (step.Failed(ShiftWrestlingSkill(w_, 0, index))) return step;
  if (w_.CategoryOfSkill[index] != -1) step.Show(Part::TechniqueList, -1);
  if (index != rules::kForm) {
    ComputeActiveDefences(w_);
    ShowDefences(step);
  }
  if (index == rules::kBreakfalls) {
    if (step.Failed(ComputeDamageResistance(w_))) return step;
    ShowDamageResistance(step);
  }
  return step;
}

namespace {
bool IsRunning(const std::string& name) { return name == rulenames::Running(); }
}  // namespace

TStep TSession::AddSkill(const std::string& name) {
  Note([=](TSession& s, TPortraitRaster&) { s.AddSkill(name); });
  TStep step;
  const Result<bool> added = AddGeneralSkill(w_, c_.Skills, name);
  if (!added) {
    step.Fail(added.error());
    return step;
  }
  if (!*added) return step;
  step.Show(Part::GeneralSkills);
  step.Show(Part::SelectSkill, w_.GeneralSkills.Count() - 1);
  if (IsRunning(name)) NewSpeedAndMove(step);
  return step;
}

TStep TSession::RemoveSkill(int row) {
  Note([=](TSession& s, TPortraitRaster&) { s.RemoveSkill(row); });
  TStep step;
  if (!RemoveGeneralSkill(w_, row)) return step;
  step.Show(Part::GeneralSkills);
  NewSpeedAndMove(step);
  step.Show(Part::SkillLevel);
  return step;
}

// A skill of another catalog cannot be levelled: the spin goes back.
TStep TSession::StepSkill(int row, int32_t position, bool up) {
  Note([=](TSession& s, TPortraitRaster&) { s.StepSkill(row, position, up); });
  TStep step;
  auto& skills = w_.GeneralSkills;
  if (row < 0 || row >= skills.Count()) return step;
  const std::optional<int> level = ApplyGeneralSkillStep(w_, c_.Skills, row, position, up);
  if (!level) {
    step.Show(Part::SkillLevel);
    return step;
  }
  if (*level != position) step.Show(Part::SkillSpin, *level);
  step.Show(Part::GeneralSkills);
  if (IsRunning(skills[0][row])) NewSpeedAndMove(step);
  return step;
}

}  // namespace editor
