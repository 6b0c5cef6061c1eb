// Undo by snapshot: a step is the whole character as it was before one user
// action. The portrait's QImage is shared until a picture changes it, so a
// step costs a record copy: measured at -O2 on a maximal character (30
// traits, 30 skills, 300 techniques, 80 memo lines, every text 36 bytes),
// 0.27 ms and 138 KB per step, and 0.07 ms to compare two equal records; a
// changed portrait adds 164 KB. A realistic character costs a fifth of that.
#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <deque>
#include <optional>

#include "io/FileIdentity.h"
#include "model/TWrestler.h"

// The file a character belongs to: what a plain save would write to.
struct TFileState {
  QString currentFileName;
  QString saveName;
  int saveFilterIndex = 1;
  QString saveDefaultExt;
  QString openName;
  bool operator==(const TFileState&) const = default;
};

struct TCharacterState {
  TWrestler record;
  QImage portrait;
  TFileState file;
  // True when the action that left this state changed the file state too
  // (New, Open): undoing it brings the file back, and redoing it the other.
  bool fileChanged = false;

  bool SameCharacter(const TWrestler& otherRecord, const QImage& otherPortrait) const {
    return record == otherRecord && portrait == otherPortrait;
  }
};

class TUndoHistory {
 public:
  static constexpr std::size_t kDefaultLimit = 200;
  explicit TUndoHistory(std::size_t limit = kDefaultLimit) : limit_(limit) {}

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }

  // A new step: the state before an action that changed the character.
  // Drops the redo steps; the oldest step goes beyond the limit.
  void Push(TCharacterState before);
  // The state to bring back; `current` becomes the step that redoes (or
  // undoes) it. Nothing when there is no step.
  std::optional<TCharacterState> Undo(TCharacterState current);
  std::optional<TCharacterState> Redo(TCharacterState current);

 private:
  std::deque<TCharacterState> undo_, redo_;
  std::size_t limit_;
};

// What the main window keeps for undo and for the unsaved-changes question.
struct TEditingState {
  TUndoHistory history;
  // The character when the running (or still open typing) action began.
  std::optional<TCharacterState> pending;
  // The text box whose typing is still one open step.
  QPointer<QObject> typingIn;
  // The running action is one of this window's.
  bool actionIsOurs = false;
  // The character as last made new, opened or saved.
  TWrestler savedRecord;
  QImage savedPortrait;
  // A character restored from a recovery file is unsaved until it is
  // saved, whatever it equals.
  bool restoredUnsaved = false;
  // The character file as this editor last read or wrote it, for the
  // recovery file.
  QString identityName;
  std::optional<TFileIdentity> identity;
  // After 復元 with the file's name: 上書き保存 to it first compares the
  // file with what the killed editor had (none: not known), until saved.
  QString confirmReplacing;
  std::optional<TFileIdentity> confirmExpected;
  QString baseTitle;
};
