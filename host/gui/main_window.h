// MainWindow: the editor's window over the library: the model's tree on the left, a pane for
// the selection on the right with a splitter between them, a menu and a status bar. Its size,
// place and splitter are kept per user (window_placement.h) when it closes and restored when it
// opens; at first start it fills the work area.
#pragma once

#include <windows.h>

#include <memory>
#include <set>

#include "framework/cstring.h"
#include "framework/cwnd.h"
#include "host/gui/component_pane.h"
#include "host/gui/edit_history.h"
#include "host/gui/group_pane.h"
#include "host/gui/info_pane.h"
#include "host/gui/model_tree_view.h"
#include "host/gui/resource_pane.h"
#include "host/model_load.h"

class MyResGroup;
class MyResList;
class ScSystem;

class MainWindow : public CWnd {
 public:
  // Control ids of the window's children, for the tests that drive it. Every control of the
  // window has an id of its own, so that each is found by its id alone (see FindDescendant).
  static constexpr int kTreeId = 1;
  static constexpr int kStatusId = 2;
  static constexpr int kFindId = 3000;  // the filter box over the tree
  static constexpr int kInfoPaneId = 100;
  static constexpr int kComponentPaneId = 101;
  static constexpr int kResourcePaneId = 102;
  static constexpr int kGroupPaneId = 103;
  // The parts of the status bar.
  enum StatusPart { kNodePart, kRealmPart, kSystemPart, kMessagePart, kUnsavedPart };

  // `realmName` names the realm the load creates. With `quitOnClose` the thread's message loop
  // ends when the window is closed (the editor program); without it (tests, the demo) closing
  // only destroys the window.
  MainWindow(const wchar_t* realmName, bool quitOnClose);
  // Destroys the window, then the model it loaded.
  ~MainWindow() override;

  // Creates the window with its menu, tree, panes and status bar, where it was last closed (put
  // back on the screen when it would lie off it) or else over the whole work area, shows it with
  // `show` (an SW_ value; maximized when it was closed so) and makes it the application's main
  // window, so that the library's dialogs and the message boxes are owned by it. False when the
  // window cannot be created (no display).
  bool Open(int show);
  // The whole load: clears the model, reads the node's store and builds the model with the
  // progress dialog over the window (Cancel counts while it runs), lists the resources and
  // shows the tree. Unsaved changes are dropped; ask first with ConfirmDiscard.
  ModelLoad Load();
  // Hands a message of the thread's loop to the window's keys before it is dispatched: the menu
  // shortcuts, Tab and Shift+Tab through the tree and every control of the pane shown, and the
  // mnemonics of the pane's labels and buttons. True when the message was used.
  bool PreTranslate(MSG& message);
  // F6: the focus from the tree to the pane shown (to the control that had it last) and back.
  void SwitchTreeAndPane();

  // The commands of the File menu, as the menu and the keys run them.
  void NewGroup();
  void Save();
  void Backup();
  void Restore();
  void Reload();
  void Exit();
  // The commands of the Edit menu. Undo and Redo go back and forth over the edits of the
  // groups since the load; Delete group asks first, then deletes the selected group from the
  // node's store (the subsystem manager told) and from the tree; Duplicate group adds an unsaved
  // copy of it; Copy day runs the group pane's Copy day to...; Find puts the focus in the filter
  // box over the tree.
  void Undo();
  void Redo();
  void DeleteGroup();
  void DuplicateGroup();
  void CopyDay();
  void Find();

  ModelTreeView& Tree() { return m_tree; }
  // Where the splitter is: the tree's width in pixels.
  int TreeWidth() const { return m_treeWidth; }
  // The least size of the window's frame: every pane's controls fit beside the narrowest tree.
  SIZE MinimumFrameSize() const;
  ComponentPane& Components() { return m_componentPane; }
  GroupPane& Groups() { return m_groupPane; }
  // The text of part `part` of the status bar.
  CString StatusText(StatusPart part) const;
  // How many groups have changes not yet saved.
  int UnsavedCount() const { return static_cast<int>(m_changed.size()); }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override;

 private:
  bool CreateChildren();
  // Puts the window where it was last closed, fitted onto today's screen, or over the work area.
  void PlaceAtOpen(int* show);
  void KeepPlacement() const;
  // The least size of the pane area: the largest of the panes' templates.
  SIZE PaneMinimum() const;
  void Layout();
  // The splitter's band between the tree and the pane, in client coordinates.
  RECT SplitterRect() const;
  // Mouse on the splitter: pressed, moved, released. True when the message was the splitter's.
  bool SplitterMouse(UINT message, LPARAM lParam);
  // Tab or Shift+Tab from the focused control; false when the control takes Tab itself.
  bool MoveFocusByTab(bool backwards);
  void ShowPane(Pane* pane);
  void ShowSelection();
  void GroupChanged(MyResGroup* group, GroupPane::Change change);
  // The group of the tree's selection (a group or one of its schedules), or null.
  MyResGroup* SelectedGroup() const;
  // Shows `group` afresh in the tree, keeping the selection on it or its schedule.
  void ShowGroupInTree(MyResGroup* group);
  // Shows the group Undo or Redo gave back and says what was `done`, or says `nothing`.
  void ShowRestored(MyResGroup* group, const wchar_t* done, const wchar_t* nothing);
  // Adds `group` (new, not stored) to the model, marked unsaved, and selects it.
  void AddUnsavedGroup(MyResGroup* group, const CString& status);
  // Marks `group` as unsaved or saved, in the tree, the title and the status bar.
  void MarkUnsaved(MyResGroup* group, bool unsaved);
  // The title and the status bar's count of unsaved groups, as they are now.
  void ShowUnsavedCount();
  // With unsaved changes, asks whether to save them before `action` ("closing", ...): Yes saves
  // (and goes on only when every save succeeded), No drops them, Cancel stops. True: go on.
  bool ConfirmDiscard(const wchar_t* action);
  // Saves every changed group; true when all of them reached the store.
  bool SaveChanged();
  void SetStatus(StatusPart part, const CString& text);
  void ShowSystemState();
  void ForgetModel();

  CString m_realmName;
  bool m_quitOnClose;
  HACCEL m_keys = nullptr;
  HWND m_status = nullptr;
  HWND m_find = nullptr;
  HWND m_findLabel = nullptr;
  ModelTreeView m_tree;
  InfoPane m_infoPane;
  ComponentPane m_componentPane;
  ResourcePane m_resourcePane;
  GroupPane m_groupPane;
  Pane* m_shownPane = nullptr;
  int m_treeWidth = 0;
  int m_dragOffset = -1;          // while the splitter is dragged: the pointer's offset in it
  HWND m_paneFocus = nullptr;     // the pane's control that had the focus before F6 left it
  bool m_treeBusy = false;  // set while the window changes the tree itself
  std::unique_ptr<ScSystem> m_system;
  std::unique_ptr<MyResList> m_resources;
  std::set<MyResGroup*> m_changed;
  EditHistory m_history;
  bool m_loaded = false;
};

// Delivers every message waiting for this thread, through `window`'s PreTranslate; returns when
// none is left.
void PumpWaitingMessages(MainWindow& window);

// Runs the thread's message loop, through `window`'s PreTranslate, until the loop is told to end
// (the window was closed); answers the exit code it was given.
int RunMessageLoop(MainWindow& window);
