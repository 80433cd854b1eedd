#pragma once
// Edit > Undo and Redo: the data set as it was before each committed change (a channel
// dialog's OK, a cut, an editor's OK, an import, a read), with what the change is called.
#include <cstddef>
#include <string>
#include <vector>

#include "image/data_set.h"

namespace tr716 {

class UndoHistory {
 public:
  explicit UndoHistory(std::size_t limit = 100) : limit_(limit == 0 ? 1 : limit) {}

  // Before `what` changed the data set, it was `before`. Forgets what Redo could bring back;
  // beyond the limit the oldest change can no longer be undone.
  void Record(RadioDataSet before, std::string what);
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // What Undo (Redo) would take back (do again); "" when there is nothing.
  std::string UndoText() const { return undo_.empty() ? std::string() : undo_.back().what; }
  std::string RedoText() const { return redo_.empty() ? std::string() : redo_.back().what; }
  // `current` goes back to the state before the last change (forward again to the state
  // after it); the state it leaves is kept for the opposite step. False when there is none.
  bool Undo(RadioDataSet& current);
  bool Redo(RadioDataSet& current);
  void Clear();

 private:
  struct Step {
    RadioDataSet data;
    std::string what;
  };
  std::size_t limit_;
  std::vector<Step> undo_, redo_;
};

}  // namespace tr716
