// The filter box over the tree (Find, Ctrl+F) and the marks of unsaved groups in the tree, the
// title and the status bar, driven through the window.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/cstring.h"
#include "host/gui/grid_pointer.h"
#include "host/gui/schedule_geometry.h"
#include "host/gui/ui_controls.h"
#include "schedules/my_res_group.h"
#include "tests/host/grid_test_helpers.h"
#include "tests/host/window_fixture.h"
#include "tests/support/cstring_print.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_res_root.h"

namespace {

using Texts = std::vector<std::wstring>;

class FindTest : public EditorWindowTest {
 protected:
  HWND Tree() { return m_window.Tree().Window(); }
  HWND FindBox() { return Control(MainWindow::kFindId); }
  Texts NodeItems() { return TreeChildTexts(Tree(), m_window.Tree().Find(TreeItem::kNode, gNode)); }
  // A missing folder gives the text "(no folder)" instead of an empty list. A row that expects no
  // items therefore also proves that the folder itself is still in the tree.
  Texts Items(TreeItem::Kind folder) {
    HTREEITEM item = m_window.Tree().FindFirst(folder);
    return item ? TreeChildTexts(Tree(), item) : Texts{L"(no folder)"};
  }
  // Sends the characters one at a time, as typing does, and does not clear the box first, so a
  // second call adds to the text already there.
  void Type(const wchar_t* text) {
    for (const wchar_t* c = text; *c; ++c) SendMessageW(FindBox(), WM_CHAR, *c, 1);
    Pump();
  }
  // Both the mask and the state mask must be set for the tree to report the bold bit. If the group
  // has no item, the query fails and the answer is false, so a false result alone does not prove
  // that the group is shown.
  bool Bold(MyResGroup* group) {
    TVITEMW query = {};
    query.mask = TVIF_STATE;
    query.stateMask = TVIS_BOLD;
    query.hItem = m_window.Tree().Find(TreeItem::kGroup, group);
    return TreeView_GetItem(Tree(), &query) && (query.state & TVIS_BOLD);
  }
};

TEST_F(FindTest, TheFilterShowsOnlyWhatHoldsTheTextCaseBlindAsOneTypesAndEscapeClearsIt) {
  OpenAndLoad();
  const Texts allComponents = {L"Scheduler", L"Lost plug-in (not bound)", L"Application Builder",
                               L"General", L"Locale"};
  const Texts folders = {L"Resources (2)", L"Resource groups"};
  // The two folders stay under the node whatever the filter holds, and "Resources (2)" keeps its
  // count even when its items are hidden. They are therefore added to the expected components of
  // every row.
  auto withFolders = [&](Texts components) {
    components.insert(components.end(), folders.begin(), folders.end());
    return components;
  };
  struct Row {
    const char* what;
    const wchar_t* typed;
    Texts components;
    Texts resources;
    Texts groups;
  } rows[] = {
      {"a group", L"week", {}, {}, {L"Week"}},
      {"upper case finds lower", L"PRINTER", {}, {L"First printer", L"Second printer"}, {}},
      {"a component", L"loc", {L"Locale"}, {}, {}},
      {"one letter", L"y", {}, {}, {L"Day", L"Year"}},
      {"a text nothing holds", L"zz", {}, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Type(row.typed);
    EXPECT_EQ(CString(row.typed), WindowText(FindBox()));
    EXPECT_EQ(withFolders(row.components), NodeItems());
    EXPECT_EQ(row.resources, Items(TreeItem::kResources));
    EXPECT_EQ(row.groups, Items(TreeItem::kGroups));
    // Posted so that the key goes through the message loop, as a pressed Escape does. It also
    // empties the box for the next row, whose text would otherwise be added to this one.
    PostMessageW(FindBox(), WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    EXPECT_EQ(CString(), WindowText(FindBox())) << "Escape clears the box";
    EXPECT_EQ(withFolders(allComponents), NodeItems()) << "and the tree is whole again";
    EXPECT_EQ((Texts{L"Day", L"Week", L"Year"}), Items(TreeItem::kGroups));
  }

  // Letter by letter: each one narrows the tree at once.
  const struct {
    wchar_t letter;
    Texts groups;
  } letters[] = {{L'e', {L"Week", L"Year"}}, {L'a', {L"Year"}}, {L'x', {}}};
  // The box is not cleared between steps, so the filter grows: "e" is in Week and Year, "ea" only
  // in Year, and "eax" in no group.
  for (const auto& step : letters) {
    const wchar_t typed[] = {step.letter, 0};
    Type(typed);
    EXPECT_EQ(step.groups, Items(TreeItem::kGroups)) << "after " << static_cast<char>(step.letter);
  }
}

TEST_F(FindTest, CtrlFPutsTheFocusInTheBoxAndTheSelectedGroupStaysSelected) {
  OpenAndLoad();
  MyResGroup* week = SelectGroup(L"Week");
  ASSERT_NE(nullptr, week);
  PressWithControl(Tree(), 'F');
  EXPECT_EQ(FindBox(), GetFocus());
  Type(L"we");
  const TreeItem* selected = m_window.Tree().Selected();
  ASSERT_NE(nullptr, selected);
  EXPECT_EQ(week, selected->group);
  EXPECT_EQ(week, m_window.Groups().Group()) << "the pane stays on it";
  // An edit of a group shown while a filter is set reaches the tree as before.
  DragCells(Control(GroupPane::kGridId), 0, 0, 0, 11);
  // The filter "we" is still set, so Day and Year stay hidden while the edited group's label gains
  // its mark.
  EXPECT_EQ((Texts{L"Week *"}), Items(TreeItem::kGroups));
}

TEST_F(FindTest, UnsavedGroupsAreMarkedInTheTreeTheTitleAndTheStatusBar) {
  OpenAndLoad();
  EXPECT_EQ(CString(L"All saved"), m_window.StatusText(MainWindow::kUnsavedPart));
  EXPECT_NE(L'*', WindowText(m_window.m_hWnd)[0]);
  MyResGroup* week = SelectGroup(L"Week");
  ASSERT_NE(nullptr, week);
  DragCells(Control(GroupPane::kGridId), 0, 0, 0, 11);
  EXPECT_EQ((Texts{L"Day", L"Week *", L"Year"}), Items(TreeItem::kGroups));
  EXPECT_TRUE(Bold(week));
  EXPECT_EQ(L'*', WindowText(m_window.m_hWnd)[0]) << static_cast<const wchar_t*>(WindowText(m_window.m_hWnd));
  EXPECT_EQ(CString(L"Unsaved: 1 group"), m_window.StatusText(MainWindow::kUnsavedPart));

  // Selecting Day moves the pane off Week without saving it, so Week keeps its mark and the count
  // goes from 1 to 2.
  MyResGroup* day = SelectGroup(L"Day");
  ASSERT_NE(nullptr, day);
  SetWindowTextW(Control(GroupPane::kDescriptionId), L"Round the clock");
  Pump();
  EXPECT_EQ((Texts{L"Day *", L"Week *", L"Year"}), Items(TreeItem::kGroups));
  EXPECT_EQ(CString(L"Unsaved: 2 groups"), m_window.StatusText(MainWindow::kUnsavedPart));
  EXPECT_TRUE(Bold(day));
  // Groups are indexed in load order: Day is 0, Week 1 and Year 2.
  EXPECT_FALSE(Bold(ResRoot.GetResGroup(2))) << "Year is not changed";

  // A single save covers both groups, although only Day is selected, and takes back every mark:
  // the star on the labels, the bold text, the star that starts the title and the count in the
  // status bar.
  m_window.Save();
  EXPECT_EQ((Texts{L"Day", L"Week", L"Year"}), Items(TreeItem::kGroups));
  EXPECT_FALSE(Bold(week));
  EXPECT_NE(L'*', WindowText(m_window.m_hWnd)[0]);
  EXPECT_EQ(CString(L"All saved"), m_window.StatusText(MainWindow::kUnsavedPart));
}

}  // namespace
