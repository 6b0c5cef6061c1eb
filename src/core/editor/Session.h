// The editor's operations: one per user step, each applying the step's
// whole cascade to the record and saying what changed (editor/Step.h).
//
// Every view calls these and only shows what they return: the desktop
// window's handlers read their controls, call the operation and play the
// step; the browser page does the same. A rule decided here once holds for
// every view.
//
// The window's rules derive some values when a box's text changes: a new
// move re-derives dodge and parry, a new wrestling-skill level the
// defences, and a new breakfall level also the damage resistance. The
// session keeps what those boxes show, so each operation derives at exactly
// the points the boxes would change, and a view that shows a value by
// other means reports it (MoveShown, SkillLevelShown) to get the same
// derivation.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "catalog/CatalogLoader.h"
#include "editor/Step.h"
#include "io/CharacterFile.h"
#include "model/Result.h"
#include "model/StringList.h"
#include "model/TWrestler.h"

namespace editor {

// The texts a user types straight into the record.
enum class TextField : uint8_t {
  RingName,
  RealName,
  CatchCopy,
  Promotion,
  Birthplace,
  Quirk1,
  Quirk2,
  Quirk3,
  Quirk4,
  Quirk5,
};

enum class Memo : uint8_t { Background, TraitNotes };

// A file read by Open: the report of values brought into range, and the
// step that shows the character.
struct TOpened {
  TReadReport report;
  TStep step;
};

class TSession {
 public:
  // The record and the catalogs stay the caller's; both outlive the session.
  TSession(TWrestler& record, const TCatalogs& catalogs);

  TWrestler& Record() { return w_; }
  const TWrestler& Record() const { return w_; }
  const TCatalogs& Catalogs() const { return c_; }

  // ---- whole character ---------------------------------------------------
  // A new character: the record reset, the portrait linked to it blank
  // (white in a black frame), and every part shown.
  TStep New();
  // Reads a character file into the record (and the portrait), then shows
  // it as AfterOpen does. A refused file changes nothing.
  Result<TOpened> Open(const std::string& bytes, TPortraitRaster& portrait, TTransferProgress* progress = nullptr);
  // The derived values recomputed after the record was replaced (a file
  // read, an undo), and every part shown.
  TStep AfterOpen();
  // The record replaced by `record` (the portrait link stays), then AfterOpen.
  TStep Restore(const TWrestler& record);

  // ---- personal data -------------------------------------------------------
  TStep SetText(TextField field, const std::string& sjis);
  TStep SetMemo(Memo memo, const TStringList& lines);
  // The height or the weight box lost the focus, or the height spin
  // stepped: the record takes the spin's position as it is.
  TStep SetHeight(int32_t position);
  TStep SetWeightFromBox(int32_t position);
  // A step of the weight spin: bulk, total, and an ST that no longer fits.
  TStep StepWeight(int32_t position);

  // ---- attributes ------------------------------------------------------------
  // A step of attribute `attribute`'s spin to `position` by `delta` (+1/-1).
  TStep StepAttribute(int attribute, int32_t position, int delta);
  // The attribute's box lost the focus: the record takes the spin again.
  TStep ResyncAttribute(int attribute, int32_t position);

  // ---- mandatory traits ------------------------------------------------------
  TStep SetStyle(int style, bool on);  // 0..6, 6 = martial arts
  TStep SetMartialArtKind(int32_t kind);
  TStep SetPrestige(int32_t position);
  TStep SetPromotionSize(int32_t size);

  // ---- general traits --------------------------------------------------------
  TStep AddTrait(const std::string& name);
  TStep SetTraitLevel(int index, int32_t value);
  TStep RemoveTrait(int index);

  // ---- wrestling skills --------------------------------------------------------
  // A step of skill `index`'s spin, `position` its value after the step.
  TStep StepWrestlingSkill(int index, int32_t position, bool up);

  // ---- general skills ----------------------------------------------------------
  TStep AddSkill(const std::string& name);
  TStep RemoveSkill(int row);
  TStep StepSkill(int row, int32_t position, bool up);

  // ---- techniques ----------------------------------------------------------------
  TStep LearnTechnique(int category, const std::string& name);
  // Removal of entry `entry`: one that others depend on goes only when
  // `confirmed` (the view asked, see NeedsConfirmation), taking them along.
  bool NeedsConfirmation(int category, int entry) const;
  TStep RemoveTechnique(int category, int entry, bool confirmed);
  TStep SetLevelAdjustment(int category, int entry, int32_t position);
  TStep SetPowerAdjustment(int category, int entry, int32_t position);

  // ---- the journal ------------------------------------------------------------------
  // Each operation, with its arguments, as a call that replays it on
  // another session (reading into that session's portrait): lets a test
  // prove that a view's steps are nothing but these calls.
  using Replay = std::function<void(TSession&, TPortraitRaster&)>;
  void SetJournal(std::function<void(Replay)> journal) { journal_ = std::move(journal); }

  // ---- what the boxes show ---------------------------------------------------------
  // A view showed `text` as the move, or as skill `index`'s level, by a way
  // of its own; the derivations of a changed box follow. Showing what the
  // session already knows derives nothing.
  TStep MoveShown(const std::string& text);
  TStep SkillLevelShown(int index, const std::string& text);

 private:
  // The parts whose showing derives something, shown through these.
  void ShowSpeedAndMove(TStep& step);
  void ShowWrestlingSkillLevels(TStep& step);
  void ShowPersonalData(TStep& step, Part part = Part::PersonalData);
  void ShowAttributes(TStep& step);
  void ShowDefences(TStep& step);
  void ShowDamageResistance(TStep& step);
  void DeriveFromMove(TStep& step, const std::string& text);
  void DeriveFromSkillLevel(TStep& step, int index, const std::string& text);
  TStep ShowOpened();
  // Cascade pieces shared by several steps.
  bool SetAttribute(TStep& step, int attribute, int32_t position);
  bool ShiftGeneralSkills(TStep& step, int delta, int attribute);
  bool NewSpeedAndMove(TStep& step);
  void FitWeightToStrength(TStep& step);
  void TraitSideEffects(TStep& step, const std::string& name, int edit);

  void Note(Replay replay) {
    if (journal_) journal_(std::move(replay));
  }

  TWrestler& w_;
  const TCatalogs& c_;
  std::function<void(Replay)> journal_;
  // What the move box and the twelve level boxes show.
  std::string shownMove_;
  std::array<std::string, 12> shownLevels_;
};

}  // namespace editor
