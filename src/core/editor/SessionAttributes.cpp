// Attribute steps and their cascades, the weight and the mandatory traits.
//
// A step of an attribute spin stores the attribute and its CP, then runs
// the cascade that attribute drives, in this order:
//   ST  damage text, technique list, ST-based general skills, weight fit;
//   DX  DX-based general skills, speed and move, every learned wrestling
//       skill (which may drop techniques), their levels, technique list;
//   IQ  IQ-based general skills;
//   HT  HT-based general skills, then speed and move (a learned Running
//       skill under HT brings its new level into the speed).
#include "editor/Session.h"
#include "model/RuleTables.h"
#include "model/Rules.h"
#include "record/Attributes.h"
#include "record/MandatoryTraits.h"
#include "record/WrestlingSkills.h"

namespace editor {

// Attr from the spin and its CP from the cost table. The spin keeps 4..20;
// a position out of the table (never from a user step) leaves the record
// alone.
bool TSession::SetAttribute(TStep& step, int attribute, int32_t position) {
  if (attribute < 0 || attribute > 3 || position < 0 || position > 20) return false;
  w_.Attr[attribute] = position;
  w_.AttrCP[attribute] = w_.AttributeCostTable[position];
  step.Show(Part::AttributeCost, attribute);
  step.Show(Part::AttributeTotal);
  return true;
}

// General skills under `attribute` (1 ST .. 4 HT) follow the step; false
// when a damaged level stopped the shift.
bool TSession::ShiftGeneralSkills(TStep& step, int delta, int attribute) {
  const bool stopped = step.Failed(ShiftSkillLevels(w_, c_.Skills, delta, attribute));
  step.Show(Part::GeneralSkills);
  return !stopped;
}

bool TSession::NewSpeedAndMove(TStep& step) {
  if (step.Failed(ComputeSpeedAndMove(w_))) return false;
  ShowSpeedAndMove(step);
  return true;
}

// After an ST or body-trait change: a weight outside ST's range moves to
// its nearest bound, and the personal data shows it.
void TSession::FitWeightToStrength(TStep& step) {
  const Result<bool> moved = ::FitWeightToStrength(w_);
  if (!moved) {
    step.Fail(moved.error());
    return;
  }
  if (*moved) ShowPersonalData(step, Part::FittedWeight);
}

TStep TSession::StepAttribute(int attribute, int32_t position, int delta) {
  Note([=](TSession& s, TPortraitRaster&) { s.StepAttribute(attribute, position, delta); });
  TStep step;
  if (!SetAttribute(step, attribute, position)) return step;
  switch (attribute) {
    case rules::ST:
      step.Show(Part::ThrustDamage);
      step.Show(Part::TechniqueList, -1);  // technique damage follows ST
      if (!ShiftGeneralSkills(step, delta, 1)) break;
      FitWeightToStrength(step);
      break;
    case rules::DX:
      if (!ShiftGeneralSkills(step, delta, 2)) break;
      if (!NewSpeedAndMove(step)) break;
      for (int i = 0; i < rules::kWrestlingSkillCount; ++i)
        if (step.Failed(ShiftWrestlingSkill(w_, delta, i))) break;
      ShowWrestlingSkillLevels(step);  // the shown levels re-derive parry and DR
      step.Show(Part::TechniqueList, -1);
      break;
    case rules::IQ:
      ShiftGeneralSkills(step, delta, 3);
      break;
    case rules::HT:
      if (!ShiftGeneralSkills(step, delta, 4)) break;
      NewSpeedAndMove(step);
      break;
  }
  return step;
}

TStep TSession::ResyncAttribute(int attribute, int32_t position) {
  Note([=](TSession& s, TPortraitRaster&) { s.ResyncAttribute(attribute, position); });
  TStep step;
  if (!SetAttribute(step, attribute, position)) return step;
  step.Show(Part::AttributeValue, attribute);
  return step;
}

// The bulk level and the total follow the weight; an ST whose range misses
// the new weight is moved, and the attributes are shown again. The technique
// list is redrawn too, so no stale damage stays on it.
TStep TSession::StepWeight(int32_t position) {
  Note([=](TSession& s, TPortraitRaster&) { s.StepWeight(position); });
  TStep step;
  SetWeight(w_, position);
  step.Show(Part::Bulk);
  step.Show(Part::MandatoryTotal);
  const Result<bool> moved = FitStrengthToWeight(w_);
  if (!moved) {
    step.Fail(moved.error());
    return step;
  }
  if (!*moved) return step;
  ShowAttributes(step);
  step.Show(Part::TechniqueList, -1);
  return step;
}

// The martial-art kind is chosen only while the martial-arts style is set;
// unsetting it keeps the kind.
TStep TSession::SetStyle(int style, bool on) {
  Note([=](TSession& s, TPortraitRaster&) { s.SetStyle(style, on); });
  TStep step;
  if (style < 0 || style > 6) return step;
  w_.Styles[style] = on;
  if (style == 6) step.Show(Part::MartialArtKinds);
  step.Show(Part::MandatoryTotal);
  return step;
}

// The kind costs nothing, so the total stays.
TStep TSession::SetMartialArtKind(int32_t kind) {
  Note([=](TSession& s, TPortraitRaster&) { s.SetMartialArtKind(kind); });
  if (kind >= 0) w_.MartialArtKind = kind;
  return {};
}

TStep TSession::SetPrestige(int32_t position) {
  Note([=](TSession& s, TPortraitRaster&) { s.SetPrestige(position); });
  TStep step;
  w_.Prestige = position;
  step.Show(Part::MandatoryTotal);
  return step;
}

TStep TSession::SetPromotionSize(int32_t size) {
  Note([=](TSession& s, TPortraitRaster&) { s.SetPromotionSize(size); });
  TStep step;
  if (size < 0) return step;
  w_.PromotionSize = size;
  step.Show(Part::MandatoryTotal);
  return step;
}

}  // namespace editor
