// MainWindow: creating the window and its children, the File commands, the status bar and the
// routing of the tree's selection to the panes.
#include "host/gui/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "backup/restore.h"
#include "components/my_component.h"
#include "framework/cwinapp.h"
#include "host/group_save.h"
#include "host/gui/backup_dialogs.h"
#include "host/gui/editor_name.h"
#include "host/gui/gui_resource_ids.h"
#include "host/gui/load_pump.h"
#include "host/gui/ui_controls.h"
#include "host/gui/window_placement.h"
#include "iface/supervisor.h"
#include "iface/sysconfig.h"
#include "resources/my_res_list.h"
#include "resources/my_resource.h"
#include "schedules/my_res_group.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"

namespace {

// Runs the editor's main window over a model held in globals. Load builds that model and fills the
// tree; a selection in the tree then decides which pane is shown, and edits in the group pane come
// back through GroupChanged, which records an undo level and marks the group unsaved until
// SaveChanged writes it. m_treeBusy is raised while code rebuilds the tree, so that the
// notifications this causes do not switch panes. The tree, the panes, the history and m_changed
// hold plain pointers to groups, so they must let go before a group or the model is deleted. Keys
// pass through PreTranslate before they are dispatched.
constexpr wchar_t kWindowClass[] = L"ZqEditorWindow";
// MinimumFrameSize computes the frame's borders from this same style, so the window must be
// created with it and not with a changed copy.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr int kDefaultTreeWidth = 280;
constexpr int kMinTreeWidth = 140;
constexpr int kSplitterWidth = 5;
constexpr int kFindLabelId = 3010;  // apart from the Edit commands (3001 ...)
// The filter box starts at this x and takes the rest of the tree's width: at the narrowest tree,
// 140, it is 104 pixels wide.
constexpr int kFindLabelWidth = 36;
constexpr int kUnsavedPartWidth = 170;
constexpr UINT_PTR kSystemTimer = 1;
constexpr UINT kSystemPollMilliseconds = 2000;

CString Quoted(const CString& text) { return L"\"" + text + L"\""; }


// Without a node name the title is the program's name alone. ShowUnsavedCount puts the star for
// unsaved changes in front of it.
CString BaseTitle() {
  return gNodeName.IsEmpty() ? CString(ZQ_EDITOR_NAME) : ZQ_EDITOR_NAME L" - node " + gNodeName;
}

CString ClockTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  CString text;
  text.Format(L"%02u:%02u", now.wHour, now.wMinute);
  return text;
}

}  // namespace

// Creates no window and loads nothing: Open and Load do that. The realm name is kept because every
// Load passes it to BuildModel again.
MainWindow::MainWindow(const wchar_t* realmName, bool quitOnClose)
    : m_realmName(realmName), m_quitOnClose(quitOnClose) {}

MainWindow::~MainWindow() {
  // The window goes while the members are still alive, because WM_DESTROY runs KeepPlacement,
  // which reads m_treeWidth. The model is let go after that.
  if (m_hWnd) ::DestroyWindow(m_hWnd);
  ForgetModel();
}

// Opens the window empty; loading is a separate call. The order matters: the children must exist
// before PlaceAtOpen, which asks the panes for their minimum sizes, and the placement must be set
// before Layout, which needs the tree's width. On a false return no window is left open.
bool MainWindow::Open(int show) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClass(kWindowClass, GetSysColorBrush(COLOR_BTNFACE),
                           LoadIconW(nullptr, IDI_APPLICATION)))
    return false;
  // A missing table is not an error here: m_keys is then null and PreTranslate skips the
  // accelerators.
  m_keys = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ZQEDIT_KEYS));
  const RECT start = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
  if (!CreateEx(0, kWindowClass, ZQ_EDITOR_NAME, kWindowStyle, start, nullptr,
                LoadMenuW(instance, MAKEINTRESOURCEW(IDR_ZQEDIT_MENU))))
    return false;
  if (!CreateChildren()) {
    ::DestroyWindow(m_hWnd);
    return false;
  }
  // Lets the application know its main window; PostNcDestroy takes the pointer back when the
  // window ends.
  if (CWinApp* app = AfxGetApp()) app->m_pMainWnd = this;
  // May turn show into SW_SHOWMAXIMIZED, so it must come before ShowWindow.
  PlaceAtOpen(&show);
  Layout();
  ::ShowWindow(m_hWnd, show);
  UpdateWindow(m_hWnd);
  ::SetFocus(m_tree.Window());
  // The first tick comes only after two seconds, so the state is also shown once directly below.
  SetTimer(m_hWnd, kSystemTimer, kSystemPollMilliseconds, nullptr);
  ShowSystemState();
  return true;
}

// Stops at the first child that cannot be made. The children made so far are not destroyed here:
// Open destroys the frame, and they go with it.
bool MainWindow::CreateChildren() {
  // Created without a size, since a status bar sizes itself to its parent when Layout forwards
  // WM_SIZE to it.
  m_status = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0,
                             0, 0, 0, m_hWnd, reinterpret_cast<HMENU>(kStatusId),
                             GetModuleHandleW(nullptr), nullptr);
  if (!m_status) return false;
  m_findLabel = MakeControl(m_hWnd, L"STATIC", L"Fi&nd:", SS_LEFT, kFindLabelId);
  m_find = MakeControl(m_hWnd, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, kFindId, WS_EX_CLIENTEDGE);
  if (!m_findLabel || !m_find || !m_tree.Create(m_hWnd, kTreeId)) return false;
  ::SendMessageW(m_find, EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(L"groups, components, resources (Ctrl+F)"));
  if (!m_infoPane.Create(*this, kInfoPaneId) || !m_componentPane.Create(*this, kComponentPaneId) ||
      !m_resourcePane.Create(*this, kResourcePaneId) || !m_groupPane.Create(*this, kGroupPaneId))
    return false;
  // The callback holds this, which is valid for as long as the pane can call it, because the pane
  // is a member of this window.
  m_groupPane.onChanged = [this](MyResGroup* group, GroupPane::Change change) {
    GroupChanged(group, change);
  };
  ShowPane(&m_infoPane);
  return true;
}

// Width and height are maximised separately, so the answer may fit no single pane: 400 x 200 and
// 300 x 350 give 400 x 350. Any pane can then be shown without resizing the frame.
SIZE MainWindow::PaneMinimum() const {
  SIZE pane = {0, 0};
  for (const Pane* each : {static_cast<const Pane*>(&m_infoPane),
                           static_cast<const Pane*>(&m_componentPane),
                           static_cast<const Pane*>(&m_resourcePane),
                           static_cast<const Pane*>(&m_groupPane)}) {
    pane.cx = std::max(pane.cx, each->MinimumSize().cx);
    pane.cy = std::max(pane.cy, each->MinimumSize().cy);
  }
  return pane;
}

// Adds up the client area and then lets Windows add borders, caption and one menu line. With panes
// of 400 x 300 and a status bar 22 high the client area is 545 x 322 (140 + 5 + 400 wide). Without
// a status bar its height counts as 0.
SIZE MainWindow::MinimumFrameSize() const {
  const SIZE pane = PaneMinimum();
  RECT status = {};
  if (m_status) GetWindowRect(m_status, &status);
  RECT frame = {0, 0, kMinTreeWidth + kSplitterWidth + pane.cx,
                pane.cy + (status.bottom - status.top)};
  AdjustWindowRectEx(&frame, kWindowStyle, TRUE, 0);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// Sets the window's rectangle and m_treeWidth, from the kept placement if there is one, else from
// the work area and the default width. The show command is in and out: a kept maximized state
// changes it.
void MainWindow::PlaceAtOpen(int* show) {
  WindowPlacement kept;
  RECT frame;
  const SIZE minimum = MinimumFrameSize();
  if (LoadWindowPlacement(&kept)) {
    // The screen may have become smaller since, or the monitor that held the window gone.
    frame = FitIntoWorkArea(kept.frame, WorkAreaNear(kept.frame), minimum);
    m_treeWidth = kept.treeWidth;
    // Only an ordinary request to show is turned into maximized; a caller that asks for a
    // minimized start, for instance, keeps it.
    if (kept.maximized && (*show == SW_SHOWNORMAL || *show == SW_SHOW || *show == SW_SHOWDEFAULT))
      *show = SW_SHOWMAXIMIZED;
  } else {
    // The whole screen is the fallback that stays in area if the work area cannot be read.
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    frame = FitIntoWorkArea(area, area, minimum);
    m_treeWidth = kDefaultTreeWidth;
  }
  SetWindowPos(m_hWnd, nullptr, frame.left, frame.top, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Called from WM_DESTROY, while the handle is still valid. GetWindowPlacement is used rather than
// GetWindowRect because it gives the restored rectangle even when the window is maximized or
// minimized.
void MainWindow::KeepPlacement() const {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  if (!GetWindowPlacement(m_hWnd, &placement)) return;
  // The normal position is in workspace coordinates: the screen's, less the work area's offset.
  RECT frame = placement.rcNormalPosition;
  RECT area = WorkAreaNear(frame);
  OffsetRect(&frame, area.left, area.top);
  SaveWindowPlacement({frame, placement.showCmd == SW_SHOWMAXIMIZED || IsZoomed(m_hWnd) != 0,
                       m_treeWidth});
}

// Places everything from the client size and m_treeWidth. The status bar must take its size first,
// because its height decides where the tree and the panes end.
void MainWindow::Layout() {
  RECT client;
  GetClientRect(m_hWnd, &client);
  ::SendMessageW(m_status, WM_SIZE, 0, 0);
  RECT statusRect;
  GetWindowRect(m_status, &statusRect);
  const int bottom = client.bottom - (statusRect.bottom - statusRect.top);
  // These are the right edges of the parts, not their widths. A client 1000 wide gives 200, 400,
  // 560 and 830, and -1 runs the last part to the window's edge. The lower bounds keep the edges
  // positive in a very narrow window.
  const int parts[] = {std::max(1L, client.right / 5), std::max(2L, 2 * client.right / 5),
                       std::max(3L, client.right / 2 + 60),
                       std::max(4L, client.right - kUnsavedPartWidth), -1};
  ::SendMessageW(m_status, SB_SETPARTS, 5, reinterpret_cast<LPARAM>(parts));
  // The splitter stops where the widest pane would no longer fit beside the tree.
  const int widest = std::max<int>(kMinTreeWidth, client.right - kSplitterWidth - PaneMinimum().cx);
  // This is the one place that limits the width, so a drag or a kept placement may set any value
  // first. In a client 900 wide with panes of 500 the widest tree is 395, and a wish for 450
  // becomes 395. When both do not fit, the tree's minimum wins over the pane's.
  m_treeWidth = std::max(kMinTreeWidth, std::min(m_treeWidth, widest));
  // The filter box over the tree, as wide as the tree.
  const int line = LineHeight(m_find);
  // With a text line of 16 the box is 24 high and sits at 4 to 28; the tree starts at 32, which
  // leaves 4 pixels above and below the box.
  const int findHeight = line + 8;
  // The label starts 4 pixels lower than the box, so that its text stands level with the text
  // inside the box.
  Place(m_findLabel, 4, 4 + 4, kFindLabelWidth - 4, line);
  Place(m_find, kFindLabelWidth, 4, m_treeWidth - kFindLabelWidth, findHeight);
  const int treeTop = findHeight + 8;
  MoveWindow(m_tree.Window(), 0, treeTop, m_treeWidth, bottom - treeTop, TRUE);
  // Hidden panes are placed too, so ShowPane only has to switch visibility.
  const RECT area = {m_treeWidth + kSplitterWidth, 0, client.right, bottom};
  for (Pane* pane : {static_cast<Pane*>(&m_infoPane), static_cast<Pane*>(&m_componentPane),
                     static_cast<Pane*>(&m_resourcePane), static_cast<Pane*>(&m_groupPane)})
    pane->PlaceIn(area);
}

RECT MainWindow::SplitterRect() const {
  // From the top of the filter box to the bottom of the tree.
  RECT tree;
  GetWindowRect(m_tree.Window(), &tree);
  POINT bottom = {tree.right, tree.bottom};
  // GetWindowRect answers in screen coordinates, while the mouse positions compared with this band
  // are in client coordinates.
  ScreenToClient(m_hWnd, &bottom);
  return {m_treeWidth, 0, m_treeWidth + kSplitterWidth, bottom.y};
}

// Returns true when the message belonged to a splitter drag, false to leave it to default
// handling. m_dragOffset is the state: -1 means no drag, 0 to 4 is the place within the band where
// the button went down.
bool MainWindow::SplitterMouse(UINT message, LPARAM lParam) {
  // The casts to short keep the sign: under capture the mouse can be left of the window, where
  // 0xFFFB must read as -5 and not as 65531.
  const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_LBUTTONDOWN: {
      const RECT band = SplitterRect();
      if (!PtInRect(&band, at)) return false;
      // Keeping the offset stops the band from jumping under the mouse: pressed at 283 with a tree
      // of 280 the offset is 3, and a move to 303 makes the tree 300 wide.
      m_dragOffset = at.x - m_treeWidth;
      SetCapture(m_hWnd);
      return true;
    }
    case WM_MOUSEMOVE:
      if (m_dragOffset < 0) return false;
      m_treeWidth = at.x - m_dragOffset;
      Layout();
      return true;
    case WM_LBUTTONUP:
      if (m_dragOffset < 0) return false;
      ReleaseCapture();  // WM_CAPTURECHANGED ends the drag
      return true;
  }
  return false;
}

// Keeps at most one pane visible. m_shownPane is null until CreateChildren shows the first one.
void MainWindow::ShowPane(Pane* pane) {
  if (m_shownPane == pane) return;
  if (m_shownPane) m_shownPane->ShowWindow(SW_HIDE);
  m_shownPane = pane;
  pane->ShowWindow(SW_SHOW);
}

// Drops unsaved edits without asking, so commands of the user go through ConfirmDiscard first. It
// also runs from the destructor, when there may be no window left; the parts that touch panes and
// status bar are therefore skipped without m_hWnd.
void MainWindow::ForgetModel() {
  // The panes and the tree point into the model: they let go before it goes.
  m_treeBusy = true;
  m_tree.Clear();
  m_treeBusy = false;
  if (m_hWnd) {
    m_componentPane.Show(nullptr);
    m_groupPane.Show(nullptr, 0);
    ShowPane(&m_infoPane);
  }
  m_changed.clear();
  m_history.Clear();
  m_resources.reset();
  ClearModel();
  m_system.reset();
  // Must be false before ShowUnsavedCount, which would otherwise report "All saved" with nothing
  // loaded.
  m_loaded = false;
  if (m_hWnd) ShowUnsavedCount();
}

// Replaces the model with a fresh one. The old model is gone before the new one is read, so after
// a cancel or failure the window is empty and m_loaded stays false, which makes New group and Save
// do nothing.
ModelLoad MainWindow::Load() {
  ForgetModel();
  m_system = std::make_unique<ScSystem>();
  CString problem;
  SetStatus(kMessagePart, L"Loading the node's configuration...");
  ModelLoad result;
  {
    // The inner block ends the pump as soon as BuildModel returns, so it does not reach into the
    // filling of the tree.
    LoadPump pump;
    result = BuildModel(*m_system, m_realmName, 1, &problem);
  }
  if (result != ModelLoad::kBuilt) {
    // A build that was cancelled or failed may have got part of the way; the globals are emptied
    // so that no partial model is shown.
    ClearModel();
    const CString advice = result == ModelLoad::kCancelled
                               ? L"The load was cancelled: nothing is shown. File > Reload loads the node again."
                               : L"The node's configuration could not be read: " + problem +
                                     L". File > Reload tries again.";
    m_infoPane.Show(L"Nothing loaded", advice);
    SetStatus(kNodePart, L"Node: -");
    SetStatus(kRealmPart, L"Realm: -");
    SetStatus(kMessagePart, result == ModelLoad::kCancelled ? L"Load cancelled" : L"Load failed");
    return result;
  }
  m_loaded = true;
  m_resources = std::make_unique<MyResList>();
  m_resources->LoadResources(m_system.get());
  m_treeBusy = true;
  m_tree.Fill(*m_resources);
  m_treeBusy = false;
  // Done after m_treeBusy is lowered, so that this selection does reach ShowSelection and brings
  // up the node's summary.
  m_tree.Select(m_tree.Find(TreeItem::kNode, gNode));
  ShowUnsavedCount();
  SetStatus(kNodePart, L"Node: " + gNodeName);
  SetStatus(kRealmPart, L"Realm: " + gRealmName);
  CString loaded;
  loaded.Format(L"Loaded %d components, %d resources and %d groups at %s",
                gNode ? gNode->GetNumComponents() : 0, m_resources->GetNumResources(),
                ResRoot.GetNumResGroups(), static_cast<const wchar_t*>(ClockTime()));
  SetStatus(kMessagePart, loaded);
  return result;
}

void MainWindow::ShowSelection() {
  // Selection changes caused by the code's own work on the tree are ignored; without this a
  // rebuild during an edit would show the pane afresh under the user's hands.
  if (m_treeBusy) return;
  const TreeItem* item = m_tree.Selected();
  if (!item) {
    ShowPane(&m_infoPane);
    return;
  }
  switch (item->kind) {
    case TreeItem::kRoot:
      m_infoPane.Show(L"The configuration", RootSummary());
      ShowPane(&m_infoPane);
      break;
    case TreeItem::kRealm:
      m_infoPane.Show(L"Realm", RealmSummary(*static_cast<MyRealm*>(item->object)));
      ShowPane(&m_infoPane);
      break;
    case TreeItem::kNode:
      m_infoPane.Show(L"Node", NodeSummary(*static_cast<MyNode*>(item->object),
                                        m_resources ? m_resources->GetNumResources() : 0,
                                        SUIsSystemUp() != 0));
      ShowPane(&m_infoPane);
      break;
    case TreeItem::kComponent:
      m_componentPane.Show(static_cast<MyComponent*>(item->object));
      ShowPane(&m_componentPane);
      break;
    case TreeItem::kResources:
    case TreeItem::kResource:
      if (!m_resources) break;
      // The heading of the resources has no resource of its own and passes -1; a single resource
      // passes its index.
      m_resourcePane.Show(*m_resources, item->kind == TreeItem::kResource ? item->index : -1);
      ShowPane(&m_resourcePane);
      break;
    case TreeItem::kGroups:
      m_infoPane.Show(L"Resource groups",
                      L"Select a group to edit its name, description and schedules.\r\n"
                      L"File > New group adds a group; File > Save (Ctrl+S) stores the changed "
                      L"groups in the node's store and tells the subsystem manager.\r\n"
                      L"Edit > Duplicate group copies the selected group; Edit > Delete group "
                      L"(Del) deletes it from the node's store; Edit > Find (Ctrl+F) filters "
                      L"the tree.");
      ShowPane(&m_infoPane);
      break;
    case TreeItem::kGroup:
    case TreeItem::kSchedule:
      // The history turns to the selected group, and the current run of typing ends, so that text
      // typed after coming back to a field is an undo level of its own.
      m_history.Follow(item->group);
      m_history.EndRun();
      m_groupPane.Show(item->group, item->kind == TreeItem::kSchedule ? item->index : 0);
      ShowPane(&m_groupPane);
      break;
  }
}

void MainWindow::ShowGroupInTree(MyResGroup* group) {
  // The tree shows the group's and its schedules' names: show them afresh, and keep the
  // selection where the user is.
  const TreeItem* selected = m_tree.Selected();
  // Read before ShowGroup, since refreshing the group's items may replace the one that selected
  // points to.
  const bool onSchedule = selected && selected->kind == TreeItem::kSchedule;
  m_treeBusy = true;
  HTREEITEM item = m_tree.ShowGroup(group);
  const int schedule = m_groupPane.ScheduleIndex();
  // The schedule is looked up by the pane's index, which is current after an edit, and not by the
  // old tree item. If it has no item, the selection falls back to the group.
  HTREEITEM keep = onSchedule && schedule >= 0
                       ? m_tree.Find(TreeItem::kSchedule, group, schedule)
                       : item;
  m_tree.Select(keep ? keep : item);
  m_treeBusy = false;
}

void MainWindow::GroupChanged(MyResGroup* group, GroupPane::Change change) {
  // A run of typing in one text field of the pane is one level of undo.
  HWND focus = GetFocus();
  // Eight characters suffice to recognise "Edit": a longer class name is cut to seven and still
  // differs.
  wchar_t focusClass[8] = L"";
  if (focus) GetClassNameW(focus, focusClass, 8);
  const bool typing = focus && IsChild(m_groupPane.m_hWnd, focus) && _wcsicmp(focusClass, L"Edit") == 0;
  // The control's id names the run, so typing on in one field joins the same level, while 0 marks
  // a change that was not typed.
  m_history.Record(group, typing ? ::GetDlgCtrlID(focus) : 0);
  // Must be asked before MarkUnsaved, which inserts the group and would make the answer false each
  // time.
  const bool first = m_changed.count(group) == 0;
  MarkUnsaved(group, true);
  // A change of ranges alters no name shown in the tree, so the tree is left alone.
  if (change != GroupPane::kRanges) ShowGroupInTree(group);
  if (first || change != GroupPane::kRanges) {
    CString text;
    const int unsaved = UnsavedCount();
    text.Format(unsaved == 1 ? L"%d group with unsaved changes" : L"%d groups with unsaved changes",
                unsaved);
    SetStatus(kMessagePart, text);
  }
}

// Keeps the set, the mark in the tree and the count in status bar and title in step; changing
// m_changed alone would leave the other two stale. Marking a group twice does no harm.
void MainWindow::MarkUnsaved(MyResGroup* group, bool unsaved) {
  if (unsaved)
    m_changed.insert(group);
  else
    m_changed.erase(group);
  m_tree.MarkUnsaved(group, unsaved);
  ShowUnsavedCount();
}

void MainWindow::ShowUnsavedCount() {
  const int count = UnsavedCount();
  CString text;
  if (count == 0)
    text = m_loaded ? L"All saved" : L"";
  else
    text.Format(count == 1 ? L"Unsaved: %d group" : L"Unsaved: %d groups", count);
  SetStatus(kUnsavedPart, text);
  ::SetWindowTextW(m_hWnd, (count ? L"*" : L"") + BaseTitle());
}

// Hands the new group to ResRoot, from which DeleteGroup later takes it back to delete it. The
// final Select runs with m_treeBusy lowered, so that the group opens in the pane.
void MainWindow::AddUnsavedGroup(MyResGroup* group, const CString& status) {
  group->SetNewFlag();
  ResRoot.AddResGroup(group);
  m_treeBusy = true;
  HTREEITEM item = m_tree.ShowGroup(group);
  m_treeBusy = false;
  MarkUnsaved(group, true);
  m_tree.Select(item);
  SetStatus(kMessagePart, status);
}

void MainWindow::NewGroup() {
  if (!m_loaded) return;
  auto* group = new MyResGroup;
  group->SetName(ResRoot.GetUniqueName());
  AddUnsavedGroup(group, L"New group " + Quoted(group->GetName()) + L" (not stored until you save)");
}

// A selected schedule counts as its group, so the group commands also work from there. Null when
// anything else, or nothing, is selected.
MyResGroup* MainWindow::SelectedGroup() const {
  const TreeItem* item = m_tree.Selected();
  return item && (item->kind == TreeItem::kGroup || item->kind == TreeItem::kSchedule) ? item->group
                                                                                      : nullptr;
}

void MainWindow::DuplicateGroup() {
  MyResGroup* source = SelectedGroup();
  if (!m_loaded || !source) {
    SetStatus(kMessagePart, L"Duplicate group: select the group to copy first");
    return;
  }
  auto* copy = new MyResGroup(*source);
  copy->SetOrigName(nullptr);  // never stored: the save stores it as new
  copy->SetName(ResRoot.GetUniqueName());
  AddUnsavedGroup(copy, L"Copied " + Quoted(source->GetName()) + L" into " +
                            Quoted(copy->GetName()) + L" (not stored until you save)");
}

void MainWindow::DeleteGroup() {
  MyResGroup* group = SelectedGroup();
  if (!m_loaded || !group) {
    SetStatus(kMessagePart, L"Delete group: select the group to delete first");
    return;
  }
  // Copied now because the last status text needs the name after the group has been deleted.
  const CString name = Quoted(group->GetName());
  // An empty original name means the group was never stored; DuplicateGroup clears it on copies
  // for this reason. Such a group is deleted in the window only.
  const bool stored = !group->GetOrigName().IsEmpty();
  const CString question =
      stored ? L"Delete the group " + name +
                   L"?\n\nIt is removed from the node's store at once and the subsystem manager is "
                   L"told. This cannot be undone."
             : L"Delete the group " + name + L"? It was never saved, so only the window holds it.";
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  if (stored) {
    // The store comes first: if it refuses, the group, its marks and its history are still
    // untouched and the user can go on.
    const GroupSaveOutcome outcome = DeleteGroupFromStore(*m_system, *group);
    if (!outcome.saved) {
      SetStatus(kMessagePart, L"Not deleted: see the message");
      AfxMessageBox(L"The group was not deleted:\n\n" + outcome.message, MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
  // Everything that points to the group lets go before it goes.
  if (m_groupPane.Group() == group) m_groupPane.Show(nullptr, 0);
  m_history.Forget(group);
  m_treeBusy = true;
  m_tree.RemoveGroup(group);
  m_treeBusy = false;
  // The pointer has to leave m_changed before the delete, or a later group allocated at the same
  // address would count as unsaved.
  MarkUnsaved(group, false);
  delete ResRoot.RemoveResGroup(group);
  m_tree.Select(m_tree.FindFirst(TreeItem::kGroups));
  SetStatus(kMessagePart, L"Deleted the group " + name + L" at " + ClockTime() +
                              (!stored ? CString(L"")
                               : SUIsSystemUp() ? CString(L"; the subsystem manager was told")
                                                : CString(L"; the subsystem manager is not running")));
}

// Common end of Undo and Redo; a null group means the history had nothing to give. The group is
// marked unsaved in either direction, even when an undo brings back the stored state.
void MainWindow::ShowRestored(MyResGroup* group, const wchar_t* done, const wchar_t* nothing) {
  if (!group) {
    SetStatus(kMessagePart, nothing);
    return;
  }
  MarkUnsaved(group, true);
  // The group's schedules are new objects now: the tree and the pane show them afresh.
  const int schedule = m_groupPane.Group() == group ? m_groupPane.ScheduleIndex() : 0;
  m_treeBusy = true;
  // A group without an item in the tree is not added to it here; it is then shown in the pane
  // alone.
  HTREEITEM item = m_tree.Find(TreeItem::kGroup, group) ? m_tree.ShowGroup(group) : nullptr;
  MySchedule* kept = nullptr;
  // The undone edit may have added the schedule that was shown: if the pane was on index 2 and the
  // group now ends at 1, the first schedule is shown instead.
  const int shown = group->GetSchedule(schedule, &kept) ? schedule : 0;
  HTREEITEM keep = m_tree.Find(TreeItem::kSchedule, group, shown);
  if (item) m_tree.Select(keep && shown > 0 ? keep : item);
  m_treeBusy = false;
  m_groupPane.Show(group, shown);
  ShowPane(&m_groupPane);
  // The parentheses matter: they make a CString of the right side first, since two plain wide
  // strings cannot be added.
  SetStatus(kMessagePart, done + (L" an edit of " + Quoted(group->GetName())));
}

void MainWindow::Undo() { ShowRestored(m_history.Undo(), L"Undid", L"Nothing to undo"); }

void MainWindow::Redo() { ShowRestored(m_history.Redo(), L"Redid", L"Nothing to redo"); }

void MainWindow::CopyDay() {
  if (m_shownPane != &m_groupPane || !m_groupPane.Group()) {
    SetStatus(kMessagePart, L"Copy day: select a group's schedule first");
    return;
  }
  const CString outcome = m_groupPane.CopyDay();
  // An empty outcome means there is nothing to report, and the earlier message stays.
  if (!outcome.IsEmpty()) SetStatus(kMessagePart, outcome);
}

void MainWindow::Find() {
  ::SetFocus(m_find);
  ::SendMessageW(m_find, EM_SETSEL, 0, -1);
}

// Saves group by group and does not stop at a failure: a group that fails stays marked and its
// message is collected. True only if every changed group was saved, which ConfirmDiscard relies
// on.
bool MainWindow::SaveChanged() {
  m_history.EndRun();
  // The changed groups are collected first, in the model's order, because MarkUnsaved erases from
  // m_changed during the saving loop and the set's own order would follow pointers.
  std::vector<MyResGroup*> order;
  for (int g = 0; MyResGroup* group = ResRoot.GetResGroup(g); ++g)
    if (m_changed.count(group)) order.push_back(group);
  CString saved, failures;
  for (MyResGroup* group : order) {
    const GroupSaveOutcome outcome = SaveGroupToStore(*m_system, *group);
    if (!outcome.saved) {
      failures += (failures.IsEmpty() ? L"" : L"\n") + outcome.message;
      continue;
    }
    MarkUnsaved(group, false);
    saved += (saved.IsEmpty() ? L"" : L", ") + Quoted(group->GetName());
  }
  const bool up = SUIsSystemUp() != 0;
  CString status;
  if (!saved.IsEmpty())
    status = L"Saved " + saved + L" at " + ClockTime() +
             (up ? L"; the subsystem manager was told" : L"; the subsystem manager is not running");
  if (!failures.IsEmpty()) status += (status.IsEmpty() ? L"" : L". ") + CString(L"Not saved: see the message");
  SetStatus(kMessagePart, status);
  // The schedules keep only the days of their kind once written: show what was stored.
  if (m_shownPane == &m_groupPane && m_groupPane.Group())
    m_groupPane.Show(m_groupPane.Group(), m_groupPane.ScheduleIndex());
  if (!failures.IsEmpty())
    AfxMessageBox(L"Not every group was saved:\n\n" + failures, MB_OK | MB_ICONEXCLAMATION);
  return failures.IsEmpty();
}

void MainWindow::Save() {
  if (!m_loaded) return;
  if (m_changed.empty()) {
    SetStatus(kMessagePart, L"Nothing to save: no group was changed since the last save");
    return;
  }
  SaveChanged();
}

// True means the caller may go on. "No" leaves the changes in place, and it is the caller's next
// step that drops them. A save that fails counts like Cancel, so nothing is lost by an action that
// follows.
bool MainWindow::ConfirmDiscard(const wchar_t* action) {
  if (m_changed.empty()) return true;
  CString names;
  for (int g = 0; MyResGroup* group = ResRoot.GetResGroup(g); ++g)
    if (m_changed.count(group)) names += (names.IsEmpty() ? L"" : L", ") + Quoted(group->GetName());
  CString question;
  question.Format(L"These groups have changes that are not saved: %s.\n\nSave them before %s?",
                  static_cast<const wchar_t*>(names), action);
  switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return SaveChanged();
    case IDNO: return true;
    default: return false;
  }
}

void MainWindow::Backup() {
  const CString outcome = RunBackupCommand(this);
  if (!outcome.IsEmpty()) SetStatus(kMessagePart, outcome);
}

void MainWindow::Restore() {
  if (!ConfirmDiscard(L"restoring a backup")) return;
  RestoreDialog dialog(this);
  // Leaving the dialog here keeps the edits even after "No" to saving, since only Load would drop
  // them.
  if (dialog.DoModal() != IDOK) return;
  if (DoRestore(dialog.m_chosen) != 0) {
    SetStatus(kMessagePart, L"The backup " + Quoted(dialog.m_chosen) + L" was not restored");
    return;
  }
  Load();
  SetStatus(kMessagePart, L"Restored from " + Quoted(dialog.m_chosen) + L" (changes applied: " +
                              dialog.m_changeCounts + L") and loaded the node again at " +
                              ClockTime());
}

void MainWindow::Reload() {
  if (ConfirmDiscard(L"loading the node again")) Load();
}

void MainWindow::Exit() {
  if (ConfirmDiscard(L"closing")) ::DestroyWindow(m_hWnd);
}

CString MainWindow::StatusText(StatusPart part) const {
  // The low word holds the text's length, the high word how it is drawn; without LOWORD a part
  // with a drawing style would give a far too large buffer.
  const int length = LOWORD(::SendMessageW(m_status, SB_GETTEXTLENGTHW, part, 0));
  CString text;
  ::SendMessageW(m_status, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.GetBuffer(length)));
  text.ReleaseBuffer(length);
  return text;
}

void MainWindow::SetStatus(StatusPart part, const CString& text) {
  ::SendMessageW(m_status, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(text)));
}

void MainWindow::ShowSystemState() {
  SetStatus(kSystemPart, SUIsSystemUp() ? L"Subsystem manager: running"
                                        : L"Subsystem manager: not running");
}

// True means the message was used up and must not be dispatched. The order is the priority: Escape
// in the filter box, then the menu's keys, then Tab, and last the shown pane's dialog keys. Tab
// must come before IsDialogMessageW, which would keep the focus circling inside the pane.
bool MainWindow::PreTranslate(MSG& message) {
  // The loops may still hold messages after the window was destroyed.
  if (!m_hWnd) return false;
  const bool ours = message.hwnd == m_hWnd || IsChild(m_hWnd, message.hwnd);
  if (!ours) return false;
  // Emptying the box raises EN_CHANGE, and its handler in OnMessage resets the tree's filter, so
  // nothing more is needed here.
  if (message.message == WM_KEYDOWN && message.hwnd == m_find && message.wParam == VK_ESCAPE) {
    ::SetWindowTextW(m_find, L"");
    return true;
  }
  // Del deletes the group from the tree only; in the pane it is its controls' own key.
  const bool paneDelete = message.message == WM_KEYDOWN && message.wParam == VK_DELETE &&
                          message.hwnd != m_tree.Window();
  if (m_keys && !paneDelete && TranslateAcceleratorW(m_hWnd, m_keys, &message)) return true;
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB &&
      !(GetKeyState(VK_CONTROL) & 0x8000) && MoveFocusByTab((GetKeyState(VK_SHIFT) & 0x8000) != 0))
    return true;
  // The pane's mnemonics, arrows between its buttons, and its controls' own keys.
  return m_shownPane && m_shownPane->m_hWnd && IsChild(m_shownPane->m_hWnd, message.hwnd) &&
         IsDialogMessageW(m_shownPane->m_hWnd, &message);
}

// Moves the focus as a dialog would and returns false when Tab is not its business: focus outside
// the window, or no control to go to. The key then takes its normal way.
bool MainWindow::MoveFocusByTab(bool backwards) {
  HWND focus = GetFocus();
  if (!focus || (focus != m_hWnd && !IsChild(m_hWnd, focus))) return false;
  MSG tab = {};
  tab.hwnd = focus;
  tab.message = WM_KEYDOWN;
  tab.wParam = VK_TAB;
  // A control that wants Tab for itself says so here and keeps it; the message is passed along
  // because the answer may depend on the key.
  if (::SendMessageW(focus, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) & DLGC_WANTTAB)
    return false;
  // One ring over the tree and the controls of the pane shown (hidden panes are skipped), so
  // that Tab leaves the pane for the tree and comes back, as in a dialog.
  HWND next = GetNextDlgTabItem(m_hWnd, focus == m_hWnd ? nullptr : focus, backwards);
  if (!next) return false;
  // Controls that hold text get it selected on arrival, so that typing replaces it, as in a
  // dialog.
  if (::SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    ::SendMessageW(next, EM_SETSEL, 0, -1);
  ::SetFocus(next);
  return true;
}

// From anywhere but the tree the focus goes to the tree, and a control left in the pane is
// remembered. From the tree it returns to that control.
void MainWindow::SwitchTreeAndPane() {
  HWND tree = m_tree.Window();
  HWND focus = GetFocus();
  if (focus != tree || !m_shownPane || !m_shownPane->m_hWnd) {
    if (m_shownPane && focus && IsChild(m_shownPane->m_hWnd, focus)) m_paneFocus = focus;
    ::SetFocus(tree);
    return;
  }
  HWND pane = m_shownPane->m_hWnd;
  // The remembered control may belong to a pane now hidden, be disabled or no longer exist; then
  // the pane's first tab stop is taken.
  HWND target = m_paneFocus && IsChild(pane, m_paneFocus) && ::IsWindowVisible(m_paneFocus) &&
                        ::IsWindowEnabled(m_paneFocus)
                    ? m_paneFocus
                    : GetNextDlgTabItem(pane, nullptr, FALSE);
  if (target) ::SetFocus(target);
}

// TRUE means handled, with the answer in *result; FALSE leaves the message to default processing.
BOOL MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_SIZE:
      Layout();
      return TRUE;
    case WM_GETMINMAXINFO:
      // Before the panes exist their sizes are unknown: the system's limits hold until then.
      if (m_groupPane.m_hWnd) {
        const SIZE minimum = MinimumFrameSize();
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = {minimum.cx, minimum.cy};
      }
      return TRUE;
    case WM_SETCURSOR: {
      POINT at;
      GetCursorPos(&at);
      ScreenToClient(m_hWnd, &at);
      const RECT band = SplitterRect();
      // Over a child, wParam is the child's handle, and the child chooses its own cursor; only the
      // bare strip between tree and pane gets the sizing arrow.
      if (reinterpret_cast<HWND>(wParam) != m_hWnd || LOWORD(lParam) != HTCLIENT ||
          !PtInRect(&band, at))
        return FALSE;
      SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
      *result = TRUE;
      return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      return SplitterMouse(message, lParam);
    case WM_CAPTURECHANGED:
      // Ends the drag both on button up and when another window takes the capture away in
      // mid-drag.
      m_dragOffset = -1;
      return TRUE;
    case WM_TIMER:
      if (wParam == kSystemTimer) ShowSystemState();
      return TRUE;
    case WM_CLOSE:
      Exit();
      return TRUE;
    case WM_DESTROY:
      KeepPlacement();
      return FALSE;
    case WM_NOTIFY: {
      const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
      // Arrives while the tree is still inside its own change; ShowSelection drops it if
      // m_treeBusy is set.
      if (header.idFrom == kTreeId && header.code == TVN_SELCHANGEDW) ShowSelection();
      return TRUE;
    }
    case WM_INITMENUPOPUP: {
      HMENU menu = reinterpret_cast<HMENU>(wParam);
      const bool group = SelectedGroup() != nullptr;
      // Run for whichever popup opens; an id that this popup does not hold is simply not found by
      // EnableMenuItem. The commands test their conditions again themselves.
      const auto enable = [menu](UINT id, bool on) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
      };
      enable(IDM_EDIT_UNDO, m_history.CanUndo());
      enable(IDM_EDIT_REDO, m_history.CanRedo());
      enable(IDM_EDIT_COPY_DAY, m_shownPane == &m_groupPane && m_groupPane.ScheduleIndex() >= 0);
      enable(IDM_EDIT_DUPLICATE_GROUP, group);
      enable(IDM_EDIT_DELETE_GROUP, group);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kFindId && HIWORD(wParam) == EN_CHANGE) {
        // Filtering may remove the selected item; the pane keeps what it shows instead of
        // following that.
        m_treeBusy = true;
        m_tree.SetFilter(WindowText(m_find));
        m_treeBusy = false;
        return TRUE;
      }
      switch (LOWORD(wParam)) {
        case IDM_FILE_NEW_GROUP: NewGroup(); return TRUE;
        case IDM_FILE_SAVE: Save(); return TRUE;
        case IDM_FILE_BACKUP: Backup(); return TRUE;
        case IDM_FILE_RESTORE: Restore(); return TRUE;
        case IDM_FILE_RELOAD: Reload(); return TRUE;
        case IDM_FILE_EXIT: Exit(); return TRUE;
        case IDM_VIEW_NEXT_PANE: SwitchTreeAndPane(); return TRUE;
        case IDM_EDIT_UNDO: Undo(); return TRUE;
        case IDM_EDIT_REDO: Redo(); return TRUE;
        case IDM_EDIT_COPY_DAY: CopyDay(); return TRUE;
        case IDM_EDIT_DUPLICATE_GROUP: DuplicateGroup(); return TRUE;
        case IDM_EDIT_DELETE_GROUP: DeleteGroup(); return TRUE;
        case IDM_EDIT_FIND: Find(); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

// Runs when the window is gone. The object itself is not deleted: it belongs to whoever made it.
void MainWindow::PostNcDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  if (m_quitOnClose) PostQuitMessage(0);
}

// Handles what is waiting and returns, where RunMessageLoop would wait for more; keys are routed
// the same way in both.
void PumpWaitingMessages(MainWindow& window) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // PeekMessage has taken WM_QUIT off the queue, so it is posted again; otherwise the outer
      // loop would never end.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (window.PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

int RunMessageLoop(MainWindow& window) {
  MSG message;
  // GetMessageW answers 0 for WM_QUIT and -1 for an error; the comparison ends the loop on both,
  // where a plain truth test would spin on -1.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window.PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
