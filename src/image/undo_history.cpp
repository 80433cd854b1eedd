/*
 * Keeps two stacks of whole data-set snapshots. Record pushes the state before a change and
 * empties redo; Undo and Redo swap the caller's state with the top snapshot and push it onto the
 * other stack.
 */
#include "image/undo_history.h"

#include <utility>

namespace tr716 {

void UndoHistory::Record(RadioDataSet before, std::string what) {
  redo_.clear();
  // Once limit_ steps are held, the oldest one is dropped.
  if (undo_.size() >= limit_) undo_.erase(undo_.begin());
  undo_.push_back({std::move(before), std::move(what)});
}

bool UndoHistory::Undo(RadioDataSet& current) {
  if (undo_.empty()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  std::swap(current, step.data);
  redo_.push_back(std::move(step));  // now holds the state after the change
  return true;
}

bool UndoHistory::Redo(RadioDataSet& current) {
  if (redo_.empty()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  std::swap(current, step.data);
  undo_.push_back(std::move(step));
  return true;
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace tr716
