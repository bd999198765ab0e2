// EditHistory: copies of whole groups (MyResGroup's own assignment) before and after each edit.
#include "host/gui/edit_history.h"

#include <algorithm>

#include "schedules/my_res_group.h"

// Keeps undo and redo as two stacks of whole-group copies, with the last known state of each
// followed group in m_current. Record pairs that state with the group's present one to make a
// level; Undo and Redo pass a level through Restore and move it to the other stack. Restore also
// renews m_current, so that the next Record starts from what the group then holds. Groups are held
// by plain pointer and not owned.
EditHistory::~EditHistory() = default;

void EditHistory::Follow(MyResGroup* group) {
  if (!group || m_current.count(group)) return;
  m_current[group] = std::make_unique<MyResGroup>(*group);
}

void EditHistory::Record(MyResGroup* group, int field) {
  Follow(group);  // a group not followed yet starts at its edited state: nothing to undo
  std::unique_ptr<MyResGroup>& current = m_current[group];
  m_redo.clear();
  // Joining moves only `after` on: three letters typed in one field share one level, whose
  // `before` precedes the first.
  if (m_joinable && field != 0 && !m_undo.empty() && m_undo.back().group == group &&
      m_undo.back().field == field) {
    *m_undo.back().after = *group;
    *current = *group;
    return;
  }
  // The followed copy itself becomes `before`, which leaves `current` null until the next line
  // refills it.
  Level level{group, std::move(current), std::make_unique<MyResGroup>(*group), field};
  current = std::make_unique<MyResGroup>(*group);
  m_undo.push_back(std::move(level));
  m_joinable = true;
}

void EditHistory::Restore(MyResGroup* group, MyResGroup& state) {
  const CString stored = group->GetOrigName();
  *group = state;
  group->SetOrigName(stored);
  *m_current[group] = state;
  m_joinable = false;
}

MyResGroup* EditHistory::Undo() {
  if (m_undo.empty()) return nullptr;
  Level level = std::move(m_undo.back());
  m_undo.pop_back();
  Restore(level.group, *level.before);
  MyResGroup* group = level.group;
  m_redo.push_back(std::move(level));
  return group;
}

MyResGroup* EditHistory::Redo() {
  if (m_redo.empty()) return nullptr;
  Level level = std::move(m_redo.back());
  m_redo.pop_back();
  Restore(level.group, *level.after);
  MyResGroup* group = level.group;
  m_undo.push_back(std::move(level));
  return group;
}

void EditHistory::Forget(MyResGroup* group) {
  auto ofGroup = [group](const Level& level) { return level.group == group; };
  m_undo.erase(std::remove_if(m_undo.begin(), m_undo.end(), ofGroup), m_undo.end());
  m_redo.erase(std::remove_if(m_redo.begin(), m_redo.end(), ofGroup), m_redo.end());
  m_current.erase(group);
  m_joinable = false;
}

void EditHistory::Clear() {
  m_undo.clear();
  m_redo.clear();
  m_current.clear();
  m_joinable = false;
}
