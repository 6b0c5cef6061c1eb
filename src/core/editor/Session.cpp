// The session: what the boxes show, the derivations riding on them, and the
// steps that show the whole character (New, Open, undo).
#include "editor/Session.h"

#include "model/NumberText.h"
#include "model/RuleTables.h"
#include "model/Rules.h"
#include "record/MandatoryTraits.h"

namespace editor {

// Only references are kept. Every operation edits the caller's record in place and reads the
// caller's catalogs. The shown-text fields start as default-constructed strings.
TSession::TSession(TWrestler& record, const TCatalogs& catalogs) : w_(record), c_(catalogs) {}

// ---- what the boxes show ---------------------------------------------------

void TSession::DeriveFromMove(TStep& step, const std::string& text) {
  // The same text shown again derives nothing, as a box whose text did not change would. The
  // stored text is updated before dodge and parry are recomputed from the record.
  if (text == shownMove_) return;
  shownMove_ = text;
  ComputeActiveDefences(w_);
  ShowDefences(step);
}

// A level box of the eleven re-derives the defences; the breakfall box
// also the damage resistance, stopping at a damaged trait level.
void TSession::DeriveFromSkillLevel(TStep& step, int index, const std::string& text) {
  // The index is checked against kWrestlingSkillCount before shownLevels_ is indexed. An
  // out-of-range index is ignored and leaves the step unchanged.
  if (index < 0 || index >= rules::kWrestlingSkillCount) return;
  if (text == shownLevels_[static_cast<std::size_t>(index)]) return;
  shownLevels_[static_cast<std::size_t>(index)] = text;
  ComputeActiveDefences(w_);
  ShowDefences(step);
  // Only the breakfall box goes on to damage resistance. A failing ComputeDamageResistance is
  // recorded on the step, and DR is then not shown.
  if (index != rules::kBreakfalls) return;
  if (step.Failed(ComputeDamageResistance(w_))) return;
  ShowDamageResistance(step);
}

TStep TSession::MoveShown(const std::string& text) {
  // The replay is noted before the early-outs, so even a call that derives nothing reaches the
  // journal. The lambda captures `text` by copy.
  Note([=](TSession& s, TPortraitRaster&) { s.MoveShown(text); });
  TStep step;
  DeriveFromMove(step, text);
  return step;
}

TStep TSession::SkillLevelShown(int index, const std::string& text) {
  Note([=](TSession& s, TPortraitRaster&) { s.SkillLevelShown(index, text); });
  TStep step;
  DeriveFromSkillLevel(step, index, text);
  return step;
}

void TSession::ShowSpeedAndMove(TStep& step) {
  step.Show(Part::SpeedAndMove);
  // Showing speed and move feeds the stored move through DeriveFromMove. The defences follow only
  // when the formatted move differs from what the box last showed.
  DeriveFromMove(step, numtext::FormatInt(w_.Move));
}

// In skill order, as the boxes are written.
void TSession::ShowWrestlingSkillLevels(TStep& step) {
  step.Show(Part::WrestlingSkillLevels);
  // Each level goes through its own comparison. If only skill 3's level differs from the last
  // showing, only that pass recomputes the defences.
  for (int i = 0; i < rules::kWrestlingSkillCount; ++i)
    DeriveFromSkillLevel(step, i, numtext::FormatInt(w_.WrestlingSkillLevel[i]));
}

// Showing the personal data shows the bulk level the weight gives.
void TSession::ShowPersonalData(TStep& step, Part part) {
  w_.Bulk = BulkFromWeight(w_.Weight);
  step.Show(part);
}

// The third value of the active defences is always shown as zero.
void TSession::ShowDefences(TStep& step) { step.ShowValues(Part::ActiveDefences, {w_.Dodge, w_.Parry, 0}); }

void TSession::ShowDamageResistance(TStep& step) {
  step.ShowValues(Part::DamageResistance, {w_.DR[0], w_.DR[1], w_.DR[2]});
}

void TSession::ShowAttributes(TStep& step) {
  ComputeAttributeCosts(w_);
  step.Show(Part::Attributes);
}

// ---- whole character ----------------------------------------------------------

TStep TSession::New() {
  Note([](TSession& s, TPortraitRaster&) { s.New(); });
  TStep step;
  // The portrait is painted blank only when the record still links one after Reset.
  w_.Reset();
  if (w_.Portrait) PaintBlankPortrait(*w_.Portrait);
  // Personal data comes first so bulk is set from the weight. ShowSpeedAndMove may already derive
  // and show the defences, which ShowDefences then shows again. Unlike ShowOpened, no Notes part
  // is shown here.
  ShowPersonalData(step);
  ShowAttributes(step);
  ShowSpeedAndMove(step);
  ShowDefences(step);
  ShowDamageResistance(step);
  step.Show(Part::MandatoryTraits);
  step.Show(Part::MandatoryTotal);
  step.Show(Part::GeneralTraits);
  step.Show(Part::Quirks);
  step.Show(Part::WrestlingSkillTotal);
  ShowWrestlingSkillLevels(step);
  step.Show(Part::GeneralSkills);
  step.Show(Part::FirstTechniqueCategory);
  step.Show(Part::GrandTotal);
  step.Show(Part::Portrait);
  step.Show(Part::Checked);
  return step;
}

TStep TSession::AfterOpen() {
  Note([](TSession& s, TPortraitRaster&) { s.AfterOpen(); });
  // ShowOpened notes nothing itself. A user step therefore leaves exactly one replay, whether it
  // came through AfterOpen, Open or Restore.
  return ShowOpened();
}

TStep TSession::ShowOpened() {
  TStep step;
  // The record is recomputed before any part is shown, so every part shows the recomputed values.
  // Its status goes on the step only at the end, so a failed recompute still shows every part.
  const Status recomputed = RecomputeAfterOpen(w_);
  ShowPersonalData(step);
  ShowAttributes(step);
  ShowSpeedAndMove(step);
  ShowDamageResistance(step);
  ShowDefences(step);
  step.Show(Part::MandatoryTraits);
  step.Show(Part::MandatoryTotal);
  step.Show(Part::GeneralTraits);
  step.Show(Part::Quirks);
  step.Show(Part::WrestlingSkillTotal);
  ShowWrestlingSkillLevels(step);
  step.Show(Part::GeneralSkills);
  step.Show(Part::FirstTechniqueCategory);
  step.Show(Part::GrandTotal);
  step.Show(Part::Notes);
  step.Show(Part::Portrait);
  step.Show(Part::Checked);
  step.Failed(recomputed);
  return step;
}

Result<TOpened> TSession::Open(const std::string& bytes, TPortraitRaster& portrait, TTransferProgress* progress) {
  // The replay keeps its own copy of the bytes and reads into the replaying session's portrait,
  // discarding the result.
  Note([bytes](TSession& s, TPortraitRaster& p) { (void)s.Open(bytes, p); });
  Result<TReadReport> read = ReadCharacterFile(bytes, w_, portrait, progress);
  // A refused file returns its error before ShowOpened, so no part is shown.
  if (!read) return read.error();
  return TOpened{std::move(*read), ShowOpened()};
}

TStep TSession::Restore(const TWrestler& record) {
  Note([record](TSession& s, TPortraitRaster&) { s.Restore(record); });
  // The whole-record assignment would overwrite the portrait link with the one in `record`. The
  // pointer is saved before it and put back after it.
  TPortraitRaster* portrait = w_.Portrait;
  w_ = record;
  w_.Portrait = portrait;
  return ShowOpened();
}

// ---- personal data ---------------------------------------------------------------

TStep TSession::SetText(TextField field, const std::string& sjis) {
  Note([=](TSession& s, TPortraitRaster&) { s.SetText(field, sjis); });
  // There is no default case, so a field value outside the listed ones changes nothing. The text
  // is stored as given, and no part is shown.
  switch (field) {
    case TextField::RingName: w_.RingName = sjis; break;
    case TextField::RealName: w_.RealName = sjis; break;
    case TextField::CatchCopy: w_.CatchCopy = sjis; break;
    case TextField::Promotion: w_.Promotion = sjis; break;
    case TextField::Birthplace: w_.Birthplace = sjis; break;
    case TextField::Quirk1: w_.Quirks[0] = sjis; break;
    case TextField::Quirk2: w_.Quirks[1] = sjis; break;
    case TextField::Quirk3: w_.Quirks[2] = sjis; break;
    case TextField::Quirk4: w_.Quirks[3] = sjis; break;
    case TextField::Quirk5: w_.Quirks[4] = sjis; break;
  }
  return {};
}

TStep TSession::SetMemo(Memo memo, const TStringList& lines) {
  Note([=](TSession& s, TPortraitRaster&) { s.SetMemo(memo, lines); });
  // Any Memo other than Background writes the trait notes.
  CopyLinesIn(memo == Memo::Background ? w_.Background : w_.TraitNotes, lines);
  return {};
}

TStep TSession::SetHeight(int32_t position) {
  Note([=](TSession& s, TPortraitRaster&) { s.SetHeight(position); });
  // The position is stored without a range check, and no part is shown.
  w_.Height = position;
  return {};
}

// The box keeps the spin's position; bulk follows only a spin step.
TStep TSession::SetWeightFromBox(int32_t position) {
  Note([=](TSession& s, TPortraitRaster&) { s.SetWeightFromBox(position); });
  w_.Weight = position;
  return {};
}

}  // namespace editor
