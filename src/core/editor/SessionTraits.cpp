// General-trait steps: taking, levelling and removing a trait, with the
// re-derivations the five traits the rules read call for.
#include "editor/Session.h"
#include "model/Rules.h"
#include "record/GeneralTraits.h"

namespace editor {

void TSession::TraitSideEffects(TStep& step, const std::string& name, int edit) {
  const TTraitEffects effects = TraitEffectsOf(name, static_cast<TraitEdit>(edit));
  if (effects.activeDefences) {
    ComputeActiveDefences(w_);
    ShowDefences(step);
  }
  if (effects.damageResistance) {
    if (step.Failed(ComputeDamageResistance(w_))) return;
    ShowDamageResistance(step);
  }
  if (effects.weight) {
    FitWeightToStrength(step);
    step.Show(Part::MandatoryTraits);
  }
}

// A full list or a name the catalog does not hold is passed over silently.
TStep TSession::AddTrait(const std::string& name) {
  Note([=](TSession& s, TPortraitRaster&) { s.AddTrait(name); });
  TStep step;
  const Result<bool> added = AddGeneralTrait(w_, c_.Traits, name);
  if (!added) {
    step.Fail(added.error());
    return step;
  }
  if (!*added) return step;
  const int row = w_.GeneralTraits.Count() - 1;
  // The view moves to the new row first; its adjuster follows that row.
  step.Show(Part::SelectTrait, row);
  step.Show(Part::GeneralTraits);
  TraitSideEffects(step, w_.GeneralTraits[0][row], static_cast<int>(TraitEdit::Added));
  return step;
}

TStep TSession::SetTraitLevel(int index, int32_t value) {
  Note([=](TSession& s, TPortraitRaster&) { s.SetTraitLevel(index, value); });
  TStep step;
  if (index < 0 || index >= w_.GeneralTraits.Count()) return step;
  const std::string name = w_.GeneralTraits[0][index];
  ::SetTraitLevel(w_, c_.Traits, name, value);
  step.Show(Part::GeneralTraits);
  TraitSideEffects(step, name, static_cast<int>(TraitEdit::LevelChanged));
  return step;
}

TStep TSession::RemoveTrait(int index) {
  Note([=](TSession& s, TPortraitRaster&) { s.RemoveTrait(index); });
  TStep step;
  const auto removed = RemoveGeneralTrait(w_, index);
  if (!removed) return step;
  step.Show(Part::GeneralTraits);
  TraitSideEffects(step, *removed, static_cast<int>(TraitEdit::Removed));
  return step;
}

}  // namespace editor
