// The window tour: steps run from a thread timer, so that they also run inside the modal loops
// of the dialogs they open, each step waiting until what it needs is on the screen.
#include "host/gui/window_tour.h"

#include <windows.h>

#include <commctrl.h>

#include <deque>
#include <functional>

#include "components/my_component.h"
#include "framework/cwinapp.h"
#include "host/console.h"
#include "host/gui/editor_name.h"
#include "host/gui/editor_window.h"
#include "host/gui/grid_pointer.h"
#include "host/gui/gui_resource_ids.h"
#include "host/gui/main_window.h"
#include "host/gui/schedule_grid.h"
#include "host/gui/screenshot_png.h"
#include "host/gui/ui_controls.h"
#include "host/model_load.h"
#include "iface/sysconfig.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_res_root.h"
#include "win32_resources/resource_ids.h"

namespace {

// Walks the editor's window through a queue of steps and counts the checks that fail.
// RunWindowTour opens the window, loads the node, lets the *Steps functions queue their lambdas
// and then runs the message loop, in which a timer asks the front step again and again until it
// answers true. The steps share the window, the loaded model and the store, and later ones build
// on the edits of earlier ones, so their order matters. A command that opens a dialog is posted in
// one step, and a following step waits for the dialog and answers it.
constexpr UINT kTickMilliseconds = 120;
// 100 ticks of 120 ms are about 12 seconds.
constexpr int kPatienceTicks = 100;  // a step that waits longer than this has failed

// Accepts windows of the standard dialog class, which message boxes have too. A dialog disabled by
// another one above it is passed over, and FALSE ends the enumeration at the first match.
BOOL CALLBACK TakeDialog(HWND window, LPARAM found) {
  wchar_t name[16] = L"";
  GetClassNameW(window, name, 16);
  if (wcscmp(name, L"#32770") != 0 || !IsWindowVisible(window) || !IsWindowEnabled(window))
    return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The topmost visible, enabled dialog or message box of this thread, or null.
HWND OpenDialog() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), TakeDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The click is sent, so it has been handled when this returns. A missing button is passed over
// without a failure.
void Press(HWND dialog, int id) {
  if (HWND button = GetDlgItem(dialog, id)) SendMessageW(button, BM_CLICK, 0, 0);
}

// The ranges of day (a, b) of the first schedule of group `name` as the node's store holds them,
// read afresh, as "540-1020 ..." (empty when the group or the day is missing).
CString StoredRanges(const wchar_t* name, int a, int b) {
  // A system and a group of its own, apart from the loaded model, so that a check sees what a save
  // wrote and not what the window holds in memory.
  ScSystem fresh;
  fresh.Load(-1, -1, -1, 1, nullptr, nullptr);
  MyResGroup probe;
  probe.SetName(name);
  probe.ReadSchedules(&fresh);
  MySchedule* schedule = nullptr;
  CString ranges;
  unsigned long start = 0, end = 0;
  // GetSchedule comes first in the condition because it sets the pointer that GetDayTime is then
  // called on. The loop ends at the first range index GetDayTime refuses.
  for (unsigned long i = 0; probe.GetSchedule(0, &schedule) && schedule->GetDayTime(a, b, i, &start, &end); ++i) {
    CString range;
    range.Format(L"%s%lu-%lu", ranges.IsEmpty() ? L"" : L" ", start, end);
    ranges += range;
  }
  return ranges;
}

// The queue and its runner. A timer callback gets no pointer of the caller's, so the running tour
// is found through s_running, and only one can run at a time. The window is held by reference and
// must outlive the tour.
class Tour {
 public:
  Tour(MainWindow& window, const CString& folder) : m_window(window), m_folder(folder) {}

  // Queues a step: `run` answers true once it has done its work, false while what it needs is
  // not there yet (it is asked again on the next tick).
  void Then(const wchar_t* what, std::function<bool()> run) { m_steps.push_back({what, run}); }

  // Runs the steps from the thread's message loop until the window closes.
  void Run() {
    // Set before the timer starts and cleared after it is killed, since Tick finds its tour only
    // through this pointer.
    s_running = this;
    const UINT_PTR timer = SetTimer(nullptr, 0, kTickMilliseconds, Tick);
    RunMessageLoop(m_window);
    KillTimer(nullptr, timer);
    s_running = nullptr;
    // Steps still queued when the window closes count as failures, so a tour cut short cannot
    // return 0.
    for (const Step& left : m_steps) Check(false, CString(left.what) + L" (the window closed first)");
  }

  void Check(bool ok, const CString& what) {
    if (!ok) ++failures;
    Print(L"  %s %s\n", ok ? L"ok:  " : L"FAIL:", static_cast<const wchar_t*>(what));
  }

  // Saves a picture of the window, with its open dialogs, as `name` in the folder.
  void Screenshot(const wchar_t* name) {
    Picture picture;
    const CString path = m_folder + L"\\" + name;
    // SavePng is reached only when the capture worked; either failure counts as one failed check.
    const bool saved = CaptureWindowPicture(m_window.m_hWnd, &picture) &&
                       SUCCEEDED(SavePng(picture, path));
    Check(saved, L"screenshot " + path);
  }

  HWND Control(int id) const { return FindDescendant(m_window.m_hWnd, id); }
  MainWindow& Window() { return m_window; }

  int failures = 0;

 private:
  struct Step {
    const wchar_t* what;
    std::function<bool()> run;
  };

  // Asks the front step once per tick. The step leaves the queue when it answers true or when its
  // patience runs out; otherwise it stays in front for the next tick.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Tour* tour = s_running;
    if (!tour || tour->m_inStep || tour->m_steps.empty()) return;
    // While this is set, ticks from a nested loop return at once. A step that stayed inside a
    // modal dialog would therefore keep the step meant to answer that dialog from running.
    tour->m_inStep = true;  // a step's own modal loop ticks too
    Step step = tour->m_steps.front();
    // The count is 0 only at the first asking, so the title is printed once however long the step
    // waits.
    if (tour->m_waited == 0) Print(L"\n-- %s\n", step.what);
    if (step.run()) {
      tour->m_steps.pop_front();
      tour->m_waited = 0;
    } else if (++tour->m_waited > kPatienceTicks) {
      tour->Check(false, CString(step.what) + L": what it waits for never came");
      // A dialog left open would stand in the way of later steps, so it is told to cancel; posting
      // lets this tick end first.
      if (HWND dialog = OpenDialog()) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      tour->m_steps.pop_front();
      tour->m_waited = 0;
    }
    tour->m_inStep = false;
  }

  static Tour* s_running;
  MainWindow& m_window;
  CString m_folder;
  std::deque<Step> m_steps;
  // Ticks on which the front step has answered false; back to 0 whenever a step leaves the queue.
  int m_waited = 0;
  bool m_inStep = false;
};

Tour* Tour::s_running = nullptr;

// Selects the tree item of `kind` standing for `object`; false when there is none.
bool SelectItem(Tour& tour, TreeItem::Kind kind, const void* object) {
  HTREEITEM item = tour.Window().Tree().Find(kind, object);
  if (!item) return false;
  tour.Window().Tree().Select(item);
  return true;
}

// Steps look the group up by name when they run and do not carry the pointer from step to step, as
// the node is loaded again during the tour.
MyResGroup* Group(const wchar_t* name) {
  CString wanted(name);
  return ResRoot.FindResGroup(&wanted);
}

// Null when no node is loaded as well as when the component is not found, so callers test the
// result before using it.
MyComponent* Component(const wchar_t* name) {
  CString wanted(name);
  return gNode ? gNode->FindComponent(&wanted) : nullptr;
}

// The row of property `name` in the component pane's list, or -1.
int PropertyRow(HWND list, const wchar_t* name) {
  // Compares column 0 exactly, case included, on at most 63 characters of the text.
  for (int row = 0; row < ListView_GetItemCount(list); ++row) {
    wchar_t text[64] = L"";
    ListView_GetItemText(list, row, 0, text, 64);
    if (wcscmp(text, name) == 0) return row;
  }
  return -1;
}

// Only queues; nothing here runs before Tour::Run. The lambdas hold `tour` by reference, so it has
// to live until Run returns. The edit step relies on the component selected by the step before it.
void ComponentSteps(Tour& tour) {
  tour.Then(L"A component: its properties, from its library", [&tour] {
    const bool selected = SelectItem(tour, TreeItem::kComponent, Component(L"Application Builder"));
    tour.Check(selected, L"Application Builder is in the tree, bound to Varnel.dll");
    tour.Screenshot(L"01-component.png");
    return true;
  });
  tour.Then(L"Its BuildMode edited in place: a list of the values it takes", [&tour] {
    HWND list = tour.Control(ComponentPane::kPropertiesId);
    const int row = PropertyRow(list, L"BuildMode");
    // A missing row fails the check without BeginEdit being called with -1.
    tour.Check(row >= 0 && tour.Window().Components().BeginEdit(row),
               L"the value of BuildMode opens as a drop-down list");
    // Looked up after BeginEdit, which opens the editor for the row.
    HWND editor = tour.Control(ComponentPane::kEditorId);
    // A start index of -1 makes the search cover the whole list from its top.
    const LRESULT debug = SendMessageW(editor, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(L"Debug"));
    // CB_SETCURSEL sends the parent no selection notice; the Enter below is what ends the edit.
    SendMessageW(editor, CB_SETCURSEL, debug, 0);
    tour.Screenshot(L"02-component-edit.png");
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    return true;
  });
  tour.Then(L"Enter stores it through Poke", [&tour] {
    CString value;
    MyComponent* builder = Component(L"Application Builder");
    // Asks the component itself, so the check does not rest on what the pane displays; the pane's
    // answer only goes into the message.
    tour.Check(builder && builder->Peek(L"BuildMode", &value) && value == L"Debug",
               L"the library now answers BuildMode=Debug (the pane says: " +
                   WindowText(tour.Control(ComponentPane::kAnswerId)) + L")");
    return true;
  });
  tour.Then(L"The component's own settings dialog, over the window", [&tour] {
    // Posted, so that this step ends and m_inStep is cleared before the dialog's modal loop
    // starts. A sent click would hold the step until the dialog closed, and the next step could
    // not run.
    PostMessageW(tour.Control(ComponentPane::kSettingsId), BM_CLICK, 0, 0);
    return true;
  });
  tour.Then(L"Varnel's settings dialog is open", [&tour] {
    HWND dialog = OpenDialog();
    if (!dialog) return false;
    tour.Check(GetWindow(dialog, GW_OWNER) == tour.Window().m_hWnd, L"the main window owns it");
    tour.Screenshot(L"03-component-dialog.png");
    Press(dialog, IDCANCEL);
    return true;
  });
}

// Edits a weekly and a yearly group, saves them and compares the store with the edits. The save
// comes after both drags, so that one save covers both groups.
void ResourceAndGroupSteps(Tour& tour) {
  tour.Then(L"The node's resources with their type keys", [&tour] {
    HTREEITEM resources = tour.Window().Tree().FindFirst(TreeItem::kResources);
    tour.Window().Tree().Select(resources);
    tour.Check(resources != nullptr,
               L"the Resources folder is in the tree");
    tour.Screenshot(L"04-resources.png");
    return true;
  });
  tour.Then(L"A weekly group: Saturday 13:00 to 17:00 dragged into service", [&tour] {
    tour.Check(SelectItem(tour, TreeItem::kGroup, Group(L"Help desk")), L"Help desk is in the tree");
    HWND grid = tour.Control(GroupPane::kGridId);
    // Rows are days with Sunday as 0, so 6 is Saturday, and times are minutes from midnight: 13 *
    // 60 = 780 to 17 * 60 = 1020.
    DragRange(grid, 6, 13 * 60, 6, 17 * 60);
    MySchedule* week = nullptr;
    unsigned long start = 0, end = 0;
    // Range 0 must run from 540 to 1020: the 540-780 already there and the dragged 780-1020 touch
    // and have to become one.
    tour.Check(Group(L"Help desk") && Group(L"Help desk")->GetSchedule(0, &week) &&
                   week->GetDayTime(6, 16, 0, &start, &end) && start == 540 && end == 1020,
               L"Saturday's 09:00-13:00 and the dragged 13:00-17:00 make one range");
    tour.Screenshot(L"05-weekly.png");
    return true;
  });
  tour.Then(L"A yearly group: the calendar of the year", [&tour] {
    tour.Check(SelectItem(tour, TreeItem::kGroup, Group(L"Holiday cover")),
               L"Holiday cover is in the tree");
    tour.Screenshot(L"06-yearly.png");
    return true;
  });
  tour.Then(L"24 December opened and 12:00 to 18:00 dragged into service", [&tour] {
    HWND grid = tour.Control(GroupPane::kGridId);
    ClickDate(grid, 12, 24);
    // The month is in the low word and the day in the high word, the order in which ClickDate
    // takes them.
    tour.Check(SendMessageW(grid, GRIDM_GETDATE, 0, 0) == MAKELONG(12, 24),
               L"a click on 24 Dec opens its day");
    // With one date open, its day is row 0. The later check expects 0-1080 from this drag of
    // 720-1080, so it counts on 0-720 being in service beforehand.
    DragRange(grid, 0, 12 * 60, 0, 18 * 60);
    tour.Screenshot(L"07-yearly-date.png");
    SendMessageW(grid, GRIDM_SHOWYEAR, 0, 0);
    return true;
  });
  tour.Then(L"Save (Ctrl+S): the changed groups into the node's store", [&tour] {
    // Posted, so the save begins after this step has ended; the next step waits for its result in
    // the status bar.
    PostMessageW(tour.Window().m_hWnd, WM_COMMAND, IDM_FILE_SAVE, 0);
    return true;
  });
  tour.Then(L"The save reached the store and the manager was told", [&tour] {
    const CString status = tour.Window().StatusText(MainWindow::kMessagePart);
    if (status.Find(L"Saved") < 0) return false;
    tour.Check(StoredRanges(L"Help desk", 6, 16) == L"540-1020",
               L"the store holds Saturday 09:00-17:00 for Help desk");
    // A date is asked for as day, then month, the reverse of ClickDate; the weekday above passes
    // 16 as its second number.
    tour.Check(StoredRanges(L"Holiday cover", 24, 12) == L"0-1080",
               L"the store holds 24 Dec 00:00-18:00 for Holiday cover");
    tour.Check(status.Find(L"the subsystem manager was told") >= 0, L"status: " + status);
    tour.Screenshot(L"08-saved.png");
    return true;
  });
}

// Makes a backup and restores from it. It follows the save, so the groups edited so far are
// already in the store when the backup is made.
void BackupSteps(Tour& tour) {
  tour.Then(L"File > Backup...: the comment asked with the library's prompt", [&tour] {
    PostMessageW(tour.Window().m_hWnd, WM_COMMAND, IDM_FILE_BACKUP, 0);
    return true;
  });
  tour.Then(L"The prompt is open over the window", [&tour] {
    HWND prompt = OpenDialog();
    // The edit control tells the prompt from another dialog that may be open.
    if (!prompt || !GetDlgItem(prompt, IDC_ZQ_PROMPT_EDIT)) return false;
    tour.Check(GetWindow(prompt, GW_OWNER) == tour.Window().m_hWnd, L"the main window owns it");
    SetDlgItemTextW(prompt, IDC_ZQ_PROMPT_EDIT, L"after the window tour's edits");
    tour.Screenshot(L"09-backup-comment.png");
    Press(prompt, IDOK);
    return true;
  });
  tour.Then(L"The backup is made", [&tour] {
    const CString status = tour.Window().StatusText(MainWindow::kMessagePart);
    // Success and failure both end the wait, so a failed backup is reported at once with its
    // status text and not after the patience has run out.
    if (status.Find(L"Backed up") < 0 && status.Find(L"backup failed") < 0) return false;
    tour.Check(status.Find(L"Backed up into") >= 0, L"status: " + status);
    return true;
  });
  tour.Then(L"File > Restore...: the backups with their log lines and checks", [&tour] {
    PostMessageW(tour.Window().m_hWnd, WM_COMMAND, IDM_FILE_RESTORE, 0);
    return true;
  });
  tour.Then(L"The Restore dialog lists the backups, the newest chosen", [&tour] {
    HWND dialog = OpenDialog();
    if (!dialog || !GetDlgItem(dialog, IDC_RESTORE_LIST)) return false;
    tour.Check(ListView_GetItemCount(GetDlgItem(dialog, IDC_RESTORE_LIST)) >= 1,
               L"at least the backup just made is listed");
    tour.Screenshot(L"10-restore-list.png");
    Press(dialog, IDOK);
    return true;
  });
  tour.Then(L"The version question, as a message box", [&tour] {
    HWND box = OpenDialog();
    // The restore dialog may still be the one found; having the list marks it as not yet the
    // message box.
    if (!box || GetDlgItem(box, IDC_RESTORE_LIST)) return false;
    // A standard message box keeps its text in the static control with this id.
    const CString text = WindowText(GetDlgItem(box, 0xFFFF));
    tour.Check(text == L"Same version!", L"the box asks: " + text);
    tour.Screenshot(L"11-restore-question.png");
    Press(box, IDOK);
    return true;
  });
  tour.Then(L"Restored, and the node loaded again", [&tour] {
    const CString status = tour.Window().StatusText(MainWindow::kMessagePart);
    // Waits for the dialogs to be gone as well as for the status, so the group is looked up and
    // the picture taken after the reload.
    if (OpenDialog() || status.Find(L"Restored") < 0) return false;
    tour.Check(Group(L"Help desk") != nullptr, L"status: " + status);
    tour.Screenshot(L"12-restored.png");
    return true;
  });
}

// Day (a, b) of the first schedule of `group` as "540-1020 ..." (empty when it has none).
CString DayRanges(MyResGroup* group, int a, int b) {
  MySchedule* schedule = nullptr;
  CString ranges;
  unsigned long start = 0, end = 0;
  // Reads like StoredRanges but from the group in memory, so edits not yet saved show. A null
  // group gives an empty text.
  for (unsigned long i = 0; group && group->GetSchedule(0, &schedule) &&
                            schedule->GetDayTime(a, b, i, &start, &end);
       ++i) {
    CString range;
    range.Format(L"%s%lu-%lu", ranges.IsEmpty() ? L"" : L" ", start, end);
    ranges += range;
  }
  return ranges;
}

// Sent, so the command has finished on return and the same step can check its effect. Commands
// that open a modal dialog are posted instead.
void Command(Tour& tour, int id) { SendMessageW(tour.Window().m_hWnd, WM_COMMAND, id, 0); }

// Works on Help desk in memory: undo and redo, copying a day, the tree filter, then a save and the
// exit.
void EditSteps(Tour& tour) {
  tour.Then(L"Edit > Undo (Ctrl+Z) takes a drag back, Redo (Ctrl+Y) does it again", [&tour] {
    MyResGroup* desk = Group(L"Help desk");
    tour.Check(SelectItem(tour, TreeItem::kGroup, desk), L"Help desk is in the tree");
    // Kept so that Undo is compared with the real earlier state, whatever ranges Sunday had.
    const CString before = DayRanges(desk, 0, 16);
    DragRange(tour.Control(GroupPane::kGridId), 0, 10 * 60, 0, 12 * 60);
    tour.Check(DayRanges(desk, 0, 16) == L"600-720", L"Sunday 10:00-12:00 dragged into service");
    Command(tour, IDM_EDIT_UNDO);
    tour.Check(DayRanges(desk, 0, 16) == before, L"Undo: Sunday as it was (" + before + L")");
    tour.Screenshot(L"13-undo.png");
    Command(tour, IDM_EDIT_REDO);
    tour.Check(DayRanges(desk, 0, 16) == L"600-720", L"Redo: Sunday 10:00-12:00 again");
    return true;
  });
  tour.Then(L"Edit > Copy day to... (Ctrl+D): Monday, with a lunch break, to the weekdays", [&tour] {
    HWND grid = tour.Control(GroupPane::kGridId);
    DragRange(grid, 1, 12 * 60, 1, 13 * 60, DragWith::kRightButton);  // the cursor ends there
    // The right-button drag takes time out: 720-780 cut from 480-1080 leaves 480-720 and 780-1080.
    tour.Check(DayRanges(Group(L"Help desk"), 1, 16) == L"480-720 780-1080",
               L"Monday 12:00-13:00 taken out of service");
    tour.Check(SendMessageW(grid, GRIDM_GETCURSORROW, 0, 0) == 1, L"the cursor is on Monday");
    PostMessageW(tour.Window().m_hWnd, WM_COMMAND, IDM_EDIT_COPY_DAY, 0);
    return true;
  });
  tour.Then(L"The Copy day dialog: Weekdays chosen", [&tour] {
    HWND dialog = OpenDialog();
    if (!dialog || !GetDlgItem(dialog, IDC_COPY_DAY_TARGETS)) return false;
    tour.Check(GetWindow(dialog, GW_OWNER) == tour.Window().m_hWnd, L"the main window owns it");
    Press(dialog, IDC_COPY_DAY_WEEKDAYS);
    tour.Screenshot(L"14-copy-day.png");
    Press(dialog, IDOK);
    return true;
  });
  tour.Then(L"Tuesday to Friday now have Monday's ranges", [&tour] {
    if (OpenDialog()) return false;
    MyResGroup* desk = Group(L"Help desk");
    const CString monday = DayRanges(desk, 1, 16);
    // Starts false for an empty Monday, as five empty days would otherwise pass as a successful
    // copy. Days 2 to 5 are Tuesday to Friday.
    bool same = !monday.IsEmpty();
    for (int day = 2; day <= 5; ++day) same = same && DayRanges(desk, day, 16) == monday;
    tour.Check(same, L"Monday's " + monday + L" on every weekday");
    tour.Screenshot(L"15-copied.png");
    return true;
  });
  tour.Then(L"Edit > Find (Ctrl+F): the tree filtered as one types", [&tour] {
    Command(tour, IDM_EDIT_FIND);
    HWND find = tour.Control(MainWindow::kFindId);
    // One character message per letter, as typing gives; the capitals also show that the filter
    // ignores case.
    for (const wchar_t* c = L"DESK"; *c; ++c) SendMessageW(find, WM_CHAR, *c, 1);
    HWND tree = tour.Window().Tree().Window();
    HTREEITEM groups = tour.Window().Tree().FindFirst(TreeItem::kGroups);
    HTREEITEM only = groups ? TreeView_GetChild(tree, groups) : nullptr;
    // A first child without a next sibling means exactly one group is left. The star needs the
    // edits above to be still unsaved.
    tour.Check(only && !TreeView_GetNextSibling(tree, only) &&
                   tour.Window().Tree().ItemText(only) == L"Help desk *",
               L"only Help desk is left, marked unsaved");
    tour.Screenshot(L"16-find.png");
    // Posted, so the key passes through the message loop as a real one does; the next step sees
    // its effect.
    PostMessageW(find, WM_KEYDOWN, VK_ESCAPE, 1);
    return true;
  });
  tour.Then(L"Escape clears the filter", [&tour] {
    tour.Check(WindowText(tour.Control(MainWindow::kFindId)).IsEmpty() &&
                   tour.Window().Tree().Find(TreeItem::kGroup, Group(L"Holiday cover")),
               L"every group is back");
    // Saved before the exit, so that the window closes with no changes pending.
    Command(tour, IDM_FILE_SAVE);
    tour.Check(tour.Window().UnsavedCount() == 0, L"Save: nothing left unsaved");
    return true;
  });
  tour.Then(L"File > Exit", [&tour] {
    // Has to be the last step: closing the window ends the message loop, and steps behind it would
    // be counted as failed.
    PostMessageW(tour.Window().m_hWnd, WM_COMMAND, IDM_FILE_EXIT, 0);
    return true;
  });
}

}  // namespace

CString DefaultScreenshotFolder() {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  CString folder(path);
  // For C:\\build\\bin\\demo.exe the first cut leaves C:\\build\\bin and the second C:\\build,
  // giving C:\\build\\screenshots.
  folder = folder.Left(folder.ReverseFind(L'\\'));  // the bin folder
  folder = folder.Left(folder.ReverseFind(L'\\'));  // the build folder
  return folder + L"\\screenshots";
}

int RunWindowTour(const CString& folder) {
  PrepareCommonControls();
  // Message boxes as windows, as the editor shows them, whatever the demo's terminal answers.
  CWinApp app(ZQ_EDITOR_NAME);
  // The result is not looked at, as the call also fails when the folder exists. A folder that
  // cannot be written shows up in the screenshot checks.
  CreateDirectoryW(folder, nullptr);
  MainWindow window(kLocalRealmName, true);
  if (!window.Open(SW_SHOWNORMAL)) {
    Print(L"  FAIL: the window could not be opened\n");
    return 1;
  }
  Tour tour(window, folder);
  Print(L"\n-- The whole load, with its progress dialog over the window\n");
  // Runs before the timer exists, so no step can start during the load; a failed load is counted
  // with the failures of the steps.
  tour.Check(window.Load() == ModelLoad::kBuilt, L"the node is loaded and shown in the tree");
  ComponentSteps(tour);
  ResourceAndGroupSteps(tour);
  BackupSteps(tour);
  EditSteps(tour);
  tour.Run();
  return tour.failures;
}
