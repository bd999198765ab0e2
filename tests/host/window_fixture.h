// EditorWindowTest: the editor's real window over a test installation whose node has Varnel's
// components, an unbound plug-in, two printers and a daily, a weekly and a yearly group; the
// subsystem manager's mailslot in the test, and message boxes answered by a script.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "host/gui/main_window.h"
#include "tests/host/editor_test_node.h"
#include "tests/support/installed_node.h"
#include "tests/support/resource_module_guard.h"
#include "tests/support/scratch_key.h"
#include "tests/support/scripted_app.h"
#include "tests/support/subman_mailslot.h"

// The text of tree item `item`.
std::wstring TreeItemText(HWND tree, HTREEITEM item);
// The texts of the children of tree item `item`, in order.
std::vector<std::wstring> TreeChildTexts(HWND tree, HTREEITEM item);

class EditorWindowTest : public testing::Test {
 protected:
  // Writes the node, installs Varnel's components, opens the window (not yet loaded).
  void SetUp() override;
  // Leaves a screenshot of the window, named after the test, in the test screenshots; closes it.
  void TearDown() override;

  // Opens and loads the window; fails the test when the load does not build the model.
  void OpenAndLoad();
  // Delivers what waits in the thread's queue, through the window's keys.
  void Pump();
  // Selects the tree item of `kind` for `object` (for schedules also its index in the group).
  void Select(TreeItem::Kind kind, const void* object, int index = 0);
  // Selects group `name` of ResRoot and answers it (null: the test has failed).
  MyResGroup* SelectGroup(const wchar_t* name);
  // A control of the window by its id.
  HWND Control(int id) const;
  // Presses `key` with Ctrl held, as the thread's message loop receives it in `target`.
  void PressWithControl(HWND target, WPARAM key);
  // Sends `key` to `target` with Shift held or not.
  void SendKey(HWND target, WPARAM key, bool shift = false);

  // The stored ".grp" text; the day maps of the first schedule of stored group `name`.
  std::string StoredGroups() const;
  std::vector<std::string> StoredDayMaps(const char* name) const;
  // The types and fifth texts of the update messages the manager received.
  std::vector<std::pair<int, std::wstring>> ManagerMessages();

  InstalledNode m_node;
  SubmanMailslot m_manager;
  ResourceModuleGuard m_resources;
  ScriptedApp m_app;
  MainWindow m_window{L"Test realm", false};
};
