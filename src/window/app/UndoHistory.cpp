/*
 * Keeps two stacks of snapshots. Undo and Redo each pop one side and push the caller's current
 * state onto the other. The current state takes the popped step's fileChanged flag, so the file
 * change travels with the step in both directions.
 */
#include "app/UndoHistory.h"

#include <utility>

void TUndoHistory::Push(TCharacterState before) {
  redo_.clear();
  undo_.push_back(std::move(before));
  while (undo_.size() > limit_) undo_.pop_front();
}

std::optional<TCharacterState> TUndoHistory::Undo(TCharacterState current) {
  if (undo_.empty()) return std::nullopt;
  TCharacterState step = std::move(undo_.back());
  undo_.pop_back();
  current.fileChanged = step.fileChanged;
  redo_.push_back(std::move(current));
  return step;
}

std::optional<TCharacterState> TUndoHistory::Redo(TCharacterState current) {
  if (redo_.empty()) return std::nullopt;
  TCharacterState step = std::move(redo_.back());
  redo_.pop_back();
  current.fileChanged = step.fileChanged;
  undo_.push_back(std::move(current));
  return step;
}
