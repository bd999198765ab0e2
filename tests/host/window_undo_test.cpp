// Undo and Redo over the edits of groups, driven through the window: random edit sequences,
// each step checked against a model of what the groups should hold, then every edit undone and
// saved, which must give back the store's bytes as they were loaded.
#include <windows.h>

#include <gtest/gtest.h>

#include <bitset>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/cstring.h"
#include "host/gui/grid_pointer.h"
#include "host/gui/schedule_geometry.h"
#include "host/gui/schedule_grid.h"
#include "host/gui/ui_controls.h"
#include "host/schedule_text.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tests/host/grid_test_helpers.h"
#include "tests/host/window_fixture.h"
#include "tests/support/cstring_print.h"
#include "tree/globals.h"
#include "tree/my_res_root.h"

namespace {

using Slots = std::bitset<grid::kSlotsPerDay>;
using DayKey = std::pair<int, int>;

// What a schedule should hold: every day of every kind's grid that has time in service (a
// schedule keeps the days of the other kinds until it is saved).
struct ScheduleModel {
  std::wstring name;
  int kind;
  std::map<DayKey, Slots> days;
  // Equality is exact on the map's keys, so a day with no slot set would differ from a day that is
  // absent. ModelOf and RandomEdit therefore both leave empty days out.
  bool operator==(const ScheduleModel& other) const {
    return name == other.name && kind == other.kind && days == other.days;
  }
};

struct GroupModel {
  std::wstring name;
  std::wstring description;
  std::vector<ScheduleModel> schedules;
  bool operator==(const GroupModel& other) const {
    return name == other.name && description == other.description && schedules == other.schedules;
  }
};

using World = std::map<MyResGroup*, GroupModel>;

// A day is printed as its count of slots, not their positions. Two groups that differ just in
// where a range lies print the same text, although the comparison fails.
std::wostream& operator<<(std::wostream& out, const GroupModel& group) {
  out << group.name << L" / " << group.description << L":";
  for (const ScheduleModel& schedule : group.schedules) {
    out << L" [" << schedule.name << L" kind " << schedule.kind;
    for (const auto& day : schedule.days)
      out << L" (" << day.first.first << L"," << day.first.second << L")=" << day.second.count();
    out << L"]";
  }
  return out;
}

std::string Describe(const GroupModel& group) {
  std::wostringstream text;
  text << group;
  const std::wstring wide = text.str();
  // Each wide character is cut down to one char, which is enough for the plain ASCII names these
  // tests type.
  return std::string(wide.begin(), wide.end());
}

GroupModel ModelOf(MyResGroup& group) {
  GroupModel model;
  model.name = static_cast<const wchar_t*>(group.GetName());
  CString description;
  group.GetDescription(&description);
  model.description = static_cast<const wchar_t*>(description);
  MySchedule* schedule = nullptr;
  // GetSchedule answers zero for the first index past the end, and that ends the loop.
  for (int s = 0; group.GetSchedule(s, &schedule); ++s) {
    ScheduleModel kept{static_cast<const wchar_t*>(schedule->GetName()), schedule->m_kind, {}};
    // All three kinds are read, not just the schedule's current one, so an edit that loses the
    // hidden days of another kind shows up as a difference.
    for (int kind : {1, 2, 4}) {
      for (const ScheduleDay& day : DaysOfKind(kind)) {
        bool slots[grid::kSlotsPerDay];
        InServiceSlots(*schedule, day.a, day.b, slots);
        Slots bits;
        for (int i = 0; i < grid::kSlotsPerDay; ++i) bits[i] = slots[i];
        if (bits.any()) kept.days[{day.a, day.b}] = bits;
      }
    }
    model.schedules.push_back(kept);
  }
  return model;
}

// "Schedule N" with the first N no schedule of the group holds, as Add schedule names it.
std::wstring NewScheduleName(const GroupModel& group) {
  // The loop ends by itself: a group of n schedules can block at most n candidates. With "Schedule
  // 1" and "schedule 3" held, 1 is taken and 2 is the answer; the comparison ignores case.
  for (int n = 1;; ++n) {
    const std::wstring candidate = L"Schedule " + std::to_wstring(n);
    bool taken = false;
    for (const ScheduleModel& schedule : group.schedules)
      taken |= _wcsicmp(schedule.name.c_str(), candidate.c_str()) == 0;
    if (!taken) return candidate;
  }
}

class UndoTest : public EditorWindowTest {
 protected:
  MyResGroup* Group(const wchar_t* name) {
    CString wanted(name);
    return ResRoot.FindResGroup(&wanted);
  }

  // Every followed group of the window against `world`.
  void ExpectWorld(const World& world, const std::string& when) {
    for (const auto& entry : world) {
      // The live side is read afresh from the group objects, not from the controls. Checking both
      // groups also catches an edit that spills into the one not selected.
      const GroupModel live = ModelOf(*entry.first);
      EXPECT_TRUE(live == entry.second) << when << "\n  expected " << Describe(entry.second)
                                        << "\n  the window has " << Describe(live);
    }
  }

  void SelectScheduleInPane(int index) {
    HWND list = Control(GroupPane::kSchedulesId);
    SendMessageW(list, LB_SETCURSEL, index, 0);
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GroupPane::kSchedulesId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    Pump();
  }

  // CB_SETCURSEL sends no notification of its own, so the parent is sent the CBN_SELCHANGE that a
  // user's choice would cause. List entries 0, 1 and 2 stand for kinds 1, 2 and 4.
  void ChooseKind(int listIndex) {
    HWND kind = Control(GroupPane::kKindId);
    SendMessageW(kind, CB_SETCURSEL, listIndex, 0);
    SendMessageW(GetParent(kind), WM_COMMAND, MAKEWPARAM(GroupPane::kKindId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(kind));
    Pump();
  }

  // One random edit of `group` (already selected) through the window, made in `model` too.
  // Answers what it was, for the failure output.
  std::string RandomEdit(std::mt19937& random, GroupModel& model) {
    // The raw output of mt19937 is fixed by the C++ standard, so the seed named in a failure gives
    // the same draws again.
    auto pick = [&random](int count) { return static_cast<int>(random() % count); };
    const int shown = m_window.Groups().ScheduleIndex();
    // Actions 0 to 2 need no schedule; the rest work on the one shown, so they are drawn only when
    // there is one. Of the eight, 6 and 7 both fall to the default case, which makes grid drags
    // twice as likely as any other edit.
    const int action = pick(shown < 0 ? 3 : 8);
    const std::wstring tag = std::to_wstring(pick(1000));
    switch (action) {
      case 0:
        SetWindowTextW(Control(GroupPane::kNameId), (L"Group " + tag).c_str());
        model.name = L"Group " + tag;
        return "group renamed";
      case 1:
        SetWindowTextW(Control(GroupPane::kDescriptionId), (L"About " + tag).c_str());
        model.description = L"About " + tag;
        return "description typed";
      case 2:
        SendMessageW(Control(GroupPane::kAddScheduleId), BM_CLICK, 0, 0);
        // The name is worked out before push_back adds the entry, so the new schedule does not
        // count among the taken names. It starts as kind 2 with no days.
        model.schedules.push_back({NewScheduleName(model), 2, {}});
        return "schedule added";
      case 3:
        SendMessageW(Control(GroupPane::kRemoveScheduleId), BM_CLICK, 0, 0);
        // `shown` was read before the click, so it still names the removed schedule even if the
        // removal moves the selection.
        model.schedules.erase(model.schedules.begin() + shown);
        return "schedule removed";
      case 4:
        SetWindowTextW(Control(GroupPane::kScheduleNameId), (L"Set " + tag).c_str());
        model.schedules[shown].name = L"Set " + tag;
        return "schedule renamed";
      case 5: {
        const int kinds[] = {1, 2, 4};
        int index = pick(3);
        // Steps on to the next kind when the draw hits the current one, so the edit changes
        // something. With kind 4 and a draw of 2, the index becomes (2 + 1) % 3 = 0, which is kind
        // 1.
        if (kinds[index] == model.schedules[shown].kind) index = (index + 1) % 3;
        ChooseKind(index);
        // The days stay in the model, since a change of kind keeps those of the old kind.
        model.schedules[shown].kind = kinds[index];
        return "kind changed to " + std::to_string(kinds[index]);
      }
      default: {
        ScheduleModel& schedule = model.schedules[shown];
        HWND grid = Control(GroupPane::kGridId);
        // The day key behind each grid row, in row order: one row for kind 1, seven for kind 2,
        // and for kind 4 the single row of the date clicked.
        std::vector<DayKey> rows;
        if (schedule.kind == 1) rows = {{0, 256}};
        if (schedule.kind == 2)
          for (int d = 0; d < 7; ++d) rows.push_back({d, 16});
        if (schedule.kind == 4) {
          const int month = 1 + pick(12), day = 1 + pick(grid::DaysInMonth(month));
          SendMessageW(grid, GRIDM_SHOWYEAR, 0, 0);  // a date's row may still be open
          ClickDate(grid, month, day);
          rows = {{day, month}};
        }
        const int fromRow = pick(static_cast<int>(rows.size()));
        const int toRow = pick(static_cast<int>(rows.size()));
        const int fromSlot = pick(grid::kSlotsPerDay), toSlot = pick(grid::kSlotsPerDay);
        const bool out = pick(3) == 0;
        // The drag may run up or down and left or right, and the model sorts both ends. From row
        // 4, slot 30 to row 2, slot 10 it covers slots 10 to 30, both included, on each of rows 2,
        // 3 and 4.
        DragCells(grid, fromRow, fromSlot, toRow, toSlot,
                  out ? DragWith::kRightButton : DragWith::kLeftButton);
        for (int row = std::min(fromRow, toRow); row <= std::max(fromRow, toRow); ++row) {
          // Indexing creates the day when it is absent. If nothing is set in it afterwards, as
          // when a range is taken out of an empty day, the erase below removes it again.
          Slots& slots = schedule.days[rows[row]];
          for (int slot = std::min(fromSlot, toSlot); slot <= std::max(fromSlot, toSlot); ++slot)
            slots[slot] = !out;
          if (slots.none()) schedule.days.erase(rows[row]);
        }
        return std::string(out ? "range taken out" : "range put in") + " on kind " +
               std::to_string(schedule.kind);
      }
    }
  }
};

TEST_F(UndoTest, RandomEditsUndoneAndRedoneStepByStepThenAllUndoneSaveTheBytesAsLoaded) {
  OpenAndLoad();
  // The store as the window saves it untouched: both groups renamed and back, saved, loaded.
  for (const wchar_t* name : {L"Day", L"Week"}) {
    // Renaming there and back marks each group as changed without altering its content, so Save
    // writes both. The bytes compared at the end are then ones Save itself produced, not the
    // layout of the fixture's data.
    ASSERT_NE(nullptr, SelectGroup(name));
    SetWindowTextW(Control(GroupPane::kNameId), L"Renamed");
    SetWindowTextW(Control(GroupPane::kNameId), name);
  }
  m_window.Save();
  m_window.Reload();
  Pump();
  const std::string loaded = StoredGroups();
  ASSERT_NE(std::string::npos, loaded.find("\"Week\"")) << loaded;

  // The worlds are keyed by these pointers, so they are looked up after the Reload, and no other
  // Reload may follow in this test.
  MyResGroup* groups[] = {Group(L"Day"), Group(L"Week")};
  ASSERT_NE(nullptr, groups[0]);
  ASSERT_NE(nullptr, groups[1]);
  World start;
  for (MyResGroup* group : groups) start[group] = ModelOf(*group);
  PressWithControl(m_window.Tree().Window(), 'Z');
  EXPECT_EQ(-1, m_window.StatusText(MainWindow::kMessagePart).Find(L"Undid"))
      << "a Reload starts without levels";
  ExpectWorld(start, "after an undo with nothing to undo");

  // The seeds share one window. Each round can begin from `start` because the round before undid
  // all its edits.
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // The expected history: worlds[n] is the state after n edits, and `at` is the one the window
    // should show now.
    std::vector<World> worlds = {start};
    size_t at = 0;
    for (int step = 0; step < 36; ++step) {
      // 0 asks for an undo and 1 for a redo; where there is none to take, the step becomes an
      // edit. The first step of a seed is thus an edit, so redo levels left by the previous seed
      // are not reached.
      const int choice = static_cast<int>(random() % 10);
      std::string what;
      if (choice == 0 && at > 0) {
        PressWithControl(m_window.Tree().Window(), 'Z');
        --at;
        what = "Ctrl+Z";
      } else if (choice == 1 && at + 1 < worlds.size()) {
        PressWithControl(m_window.Tree().Window(), 'Y');
        ++at;
        what = "Ctrl+Y";
      } else {
        // The first two edits touch both groups, so that both are saved at the end.
        const int g = step < 2 ? step : static_cast<int>(random() % 2);
        Select(TreeItem::kGroup, groups[g]);
        World next = worlds[at];
        what = RandomEdit(random, next[groups[g]]);
        Pump();
        // A new edit after undos drops the states that could have been redone. With six worlds and
        // `at` at 3, four are kept, the new one makes five, and `at` becomes 4, the last, so no
        // redo is left.
        worlds.resize(at + 1);
        worlds.push_back(next);
        ++at;
      }
      ExpectWorld(worlds[at], "step " + std::to_string(step) + ": " + what);
      // Stops at the first mismatch, since later steps build on it and would only repeat the
      // failure.
      if (HasFailure()) return;
    }
    while (at > 0) {
      PressWithControl(m_window.Tree().Window(), 'Z');
      --at;
      ExpectWorld(worlds[at], "undoing all, at level " + std::to_string(at));
      if (HasFailure()) return;
    }
    PressWithControl(m_window.Tree().Window(), 'Z');
    ExpectWorld(start, "one Ctrl+Z more changes nothing");
    EXPECT_EQ(2, m_window.UnsavedCount()) << "undone edits are saved like any other";
    m_window.Save();
    EXPECT_EQ(loaded, StoredGroups()) << "all undone and saved: the bytes as loaded";
    EXPECT_EQ(0, m_window.UnsavedCount());
  }
}

TEST_F(UndoTest, TypingInOneFieldIsOneLevelAndTheStoredNameSurvivesAnUndoAfterASave) {
  OpenAndLoad();
  MyResGroup* week = SelectGroup(L"Week");
  ASSERT_NE(nullptr, week);
  HWND name = Control(GroupPane::kNameId);
  // The field keeps the focus during the four changes, which the test expects to be joined into
  // one undo level.
  SetFocus(name);
  ASSERT_EQ(name, GetFocus());
  for (const wchar_t* typed : {L"W", L"Wo", L"Wor", L"Work"}) SetWindowTextW(name, typed);
  m_window.Save();
  EXPECT_EQ(CString(L"Work"), week->GetOrigName());
  PressWithControl(m_window.Tree().Window(), 'Z');
  EXPECT_EQ(CString(L"Week"), week->GetName()) << "the word typed goes at once";
  // Undo brings back the current name but not the original one, which follows what the store
  // holds. The next Save must replace the Work entry, not add Week beside it.
  EXPECT_EQ(CString(L"Work"), week->GetOrigName()) << "the store holds it as Work";
  EXPECT_EQ(1, m_window.UnsavedCount());
  m_window.Save();
  EXPECT_EQ(std::string::npos, StoredGroups().find("\"Work\"")) << "saved back under Week";
  EXPECT_NE(std::string::npos, StoredGroups().find("\"Week\""));
  // The redo level outlives both the undo and the Save after it. The store now holds Week, so the
  // tree marks the redone name as unsaved.
  PressWithControl(m_window.Tree().Window(), 'Y');
  EXPECT_EQ(CString(L"Work"), week->GetName());
  EXPECT_EQ(L"Work *", TreeItemText(m_window.Tree().Window(),
                                    m_window.Tree().Find(TreeItem::kGroup, week)));
}

}  // namespace
