// EditHistory: the undo and redo levels of the window's edits of resource groups, each level a
// group's whole state before and after one edit.
#pragma once

#include <map>
#include <memory>
#include <vector>

class MyResGroup;

class EditHistory {
 public:
  EditHistory() = default;
  EditHistory(const EditHistory&) = delete;
  EditHistory& operator=(const EditHistory&) = delete;
  ~EditHistory();

  // Starts following `group` at its present state, unless it is followed already. Call it
  // before the group can be edited (when it is shown).
  void Follow(MyResGroup* group);
  // Records the edit just made to `group`, a followed group: a new level from its state before
  // the edit to its state now; the redo levels go. `field` is the id of the text field being
  // typed into (0: none): an edit from the same field as the last level, of the same group and
  // with nothing undone between, joins that level, so that a word typed is undone at once.
  void Record(MyResGroup* group, int field);
  // Puts the group of the last level back to its state before that edit, its stored name kept;
  // answers that group, or null when there is nothing to undo.
  MyResGroup* Undo();
  // Does the last level undone again; answers its group, or null when there is nothing to redo.
  MyResGroup* Redo();
  // Ends a run of typing: the next edit makes a level of its own (after a save, or when another
  // group or schedule is shown).
  void EndRun() { m_joinable = false; }
  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  // Drops every level of `group` and stops following it (before the group goes).
  void Forget(MyResGroup* group);
  // Drops every level and every group followed.
  void Clear();

 private:
  struct Level {
    MyResGroup* group;
    std::unique_ptr<MyResGroup> before;
    std::unique_ptr<MyResGroup> after;
    int field;
  };
  // Gives `group` the state `state`, its stored name kept (a save since may have moved it);
  // the followed state becomes `state` too.
  void Restore(MyResGroup* group, MyResGroup& state);

  std::map<MyResGroup*, std::unique_ptr<MyResGroup>> m_current;  // each group's last known state
  std::vector<Level> m_undo;
  std::vector<Level> m_redo;
  bool m_joinable = false;  // the last level may take in a further edit of its field
};
