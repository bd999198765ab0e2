// Cases timing the editor's schedule grid on the screen: a group selected in its pane and its
// grid painted, and a drag's step painted, each against one frame of 16 ms.
#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/cases.h"
#include "host/gui/editor_window.h"
#include "host/gui/grid_pointer.h"
#include "host/gui/group_pane.h"
#include "host/gui/schedule_geometry.h"
#include "host/gui/schedule_grid.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tests/support/update_region.h"

namespace {

constexpr double kFrameSeconds = 0.016;
constexpr wchar_t kHostClass[] = L"ZqBenchHost";

// The anchor: one frame, waited out on the stopwatch's own clock.
void WaitOneFrame(Stopwatch& watch) {
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  // The wait spins on the counter instead of sleeping, because Sleep is tied to the coarser system
  // timer and could overshoot 16 ms considerably. With a counter of 10 MHz the loop runs for about
  // 160000 ticks.
  QueryPerformanceCounter(&start);
  const long long ticks = static_cast<long long>(kFrameSeconds * frequency.QuadPart);
  watch.Start();
  do {
    QueryPerformanceCounter(&now);
  } while (now.QuadPart - start.QuadPart < ticks);
  watch.Stop();
}

// A group of one schedule of `kind` (2 weekly, 4 yearly) with working hours on every day.
std::unique_ptr<MyResGroup> WorkingGroup(const wchar_t* name, int kind) {
  std::unique_ptr<MyResGroup> group(new MyResGroup);
  group->SetName(name);
  MySchedule schedule(L"Office", 0);
  schedule.m_kind = kind;
  // Times are minutes of the day: 480-720 and 780-1020 are 08:00-12:00 and 13:00-17:00. Weekly
  // days are filed under 16 in place of a month, and only days 1 to 5 get hours.
  if (kind == 2) {
    for (int day = 1; day <= 5; ++day) {
      schedule.AddTime(day, 16, 480, 720);
      schedule.AddTime(day, 16, 780, 1020);
    }
  } else {
    // Dates with an odd day get one range whose end depends on the date: 1 January ends at 480 + 5
    // * 2 = 490, or 08:10, and 31 December at 480 + 5 * 43 = 695, or 11:35. The selection case
    // checks for that 08:10.
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= grid::DaysInMonth(month); day += 2)
        schedule.AddTime(day, month, 480, 480 + 5 * (day + month));
  }
  group->AddSchedule(&schedule);
  return group;
}

// The group pane in a window of the editor's default size, shown on the screen.
class PaneOnScreen {
 public:
  // A failure to create the host or the pane returns early and leaves m_grid null. Callers must
  // therefore test Grid() before using the pane.
  PaneOnScreen() {
    PrepareCommonControls();
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kHostClass;
    // The result is ignored on purpose of reuse: each repetition makes a new screen, and from the
    // second on the class is already registered and the existing one serves.
    RegisterClassW(&windowClass);
    m_host = CreateWindowExW(0, kHostClass, L"zqbench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             960, 900, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!m_host) return;
    m_hostWindow.Attach(m_host);
    if (!m_pane.Create(m_hostWindow, 1)) return;
    RECT client;
    GetClientRect(m_host, &client);
    m_pane.PlaceIn(client);
    ShowWindow(m_pane.m_hWnd, SW_SHOW);
    m_grid = GetDlgItem(m_pane.m_hWnd, GroupPane::kGridId);
    Flush();
  }
  ~PaneOnScreen() {
    // Detaching first leaves the window to the DestroyWindow below, since the CWnd would otherwise
    // destroy it in its own destructor. The pane's window goes with its host while m_pane still
    // exists, as members are destroyed after this body.
    m_hostWindow.Detach();
    if (m_host) DestroyWindow(m_host);
  }
  GroupPane& Pane() { return m_pane; }
  HWND Grid() const { return m_grid; }
  // Paints what is invalid, and delivers what waits.
  void Flush() {
    // Without RDW_INVALIDATE this paints only what is already invalid, so a timed Flush does not
    // pay for a forced repaint. The loop after it ends as soon as the thread's queue is empty.
    RedrawWindow(m_host, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }

 private:
  HWND m_host = nullptr;
  CWnd m_hostWindow;  // the pane's parent as the framework sees it
  GroupPane m_pane;
  HWND m_grid = nullptr;
};

// The value the grid's accessible object gives its `child`: what the grid shows, read back.
std::wstring ShownValue(HWND grid, long child) {
  IAccessible* object = nullptr;
  if (AccessibleObjectFromWindow(grid, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                 reinterpret_cast<void**>(&object)) != S_OK)
    return L"";
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  BSTR value = nullptr;
  std::wstring text;
  // The text is copied before the BSTR is freed, and SysFreeString accepts null. A failure at
  // either call leaves an empty string, which matches none of the expected texts.
  if (object->get_accValue(id, &value) == S_OK && value) text = value;
  SysFreeString(value);
  object->Release();
  return text;
}

// What one selection shows afresh: the whole group pane, or the grid alone.
enum class Shown { kPane, kGrid };

BenchCase SelectGroupCase(const BenchOptions& options, Shown shown) {
  // The count must stay even. Selections alternate from group 0, so 4 or 20 of them end on group
  // 1, whose unaltered hours the final check expects.
  const int selections = options.quick ? 4 : 20;
  const bool pane = shown == Shown::kPane;
  BenchCase bench{pane ? "select a group: its pane painted" : "select a group: its grid painted",
                  pane ? "GroupPane::Show of another group (its fields, its schedule list, the "
                         "ranges beside the grid, the layout) and the pane painted to the screen"
                       : "GRIDM_SETSCHEDULE with another group's schedule and the grid painted "
                         "to the screen",
                  "one frame: 16 ms on the same clock",
                  "days in the grid",
                  {7, 366},
                  1.0,
                  {},
                  options.quick ? 1 : 15,
                  [selections](int) { return selections; },
                  nullptr};
  bench.run = [selections, pane](int days, int repetition, Stopwatch& project, Stopwatch& anchor) {
    const int kind = days == 7 ? 2 : 4;
    std::unique_ptr<MyResGroup> groups[2] = {WorkingGroup(L"First", kind),
                                             WorkingGroup(L"Second", kind)};
    MySchedule* schedules[2] = {nullptr, nullptr};
    groups[0]->GetSchedule(0, &schedules[0]);
    groups[1]->GetSchedule(0, &schedules[1]);
    // The first group's schedule is a little different, so that each selection shows another.
    schedules[0]->AddTime(1, kind == 2 ? 16 : 1, 1200, 1260);
    // The screen is declared after the groups and so is destroyed before them, which means the
    // window never outlives the schedules it was given.
    PaneOnScreen screen;
    if (!screen.Grid()) return false;
    // Showing the second group untimed makes the first timed selection, of group 0, a real change
    // like those after it.
    screen.Pane().Show(groups[1].get(), 0);
    screen.Flush();
    return InTurn(
        repetition,
        [&] {
          for (int s = 0; s < selections; ++s) WaitOneFrame(anchor);
          return true;
        },
        [&] {
          for (int s = 0; s < selections; ++s) {
            project.Start();
            if (pane) {
              screen.Pane().Show(groups[s % 2].get(), 0);
              screen.Flush();
            } else {
              // SendMessageW returns once the grid has handled the message, and UpdateWindow then
              // paints the grid at once, so neither the rest of the pane nor waiting messages
              // enter this time.
              SendMessageW(screen.Grid(), GRIDM_SETSCHEDULE, 0,
                           reinterpret_cast<LPARAM>(schedules[s % 2]));
              UpdateWindow(screen.Grid());
            }
            project.Stop();
          }
          // The last selection shows the second group: its Monday (or 1 January) unchanged.
          const std::wstring want = kind == 2 ? L"08:00\u201312:00, 13:00\u201317:00"
                                              : L"08:00\u201308:10";
          // The child is 2 for a weekly grid, whose day 1 comes second, and 1 for a yearly grid,
          // where 1 January comes first.
          return (!pane || screen.Pane().Group() == groups[(selections - 1) % 2].get()) &&
                 ShownValue(screen.Grid(), 2 - (kind == 4)) == want;
        });
  };
  return bench;
}

// The area `window` has left to repaint.
long UpdateArea(HWND window) {
  long area = 0;
  for (const RECT& rect : UpdateRects(window))
    area += (rect.right - rect.left) * (rect.bottom - rect.top);
  return area;
}

BenchCase DragStepCase(const BenchOptions& options) {
  const int steps = options.quick ? 4 : 24;
  BenchCase bench{"a drag's step painted",
                  "one WM_MOUSEMOVE of a drag to the next cell over a weekly grid and the grid "
                  "painted to the screen; checked to repaint under a tenth of the grid",
                  "one frame: 16 ms on the same clock",
                  "days in the grid",
                  {7},
                  1.0,
                  {},
                  options.quick ? 1 : 15,
                  [steps](int) { return steps; },
                  nullptr};
  bench.run = [steps](int, int repetition, Stopwatch& project, Stopwatch& anchor) {
    std::unique_ptr<MyResGroup> group = WorkingGroup(L"Week", 2);
    PaneOnScreen screen;
    if (!screen.Grid()) return false;
    screen.Pane().Show(group.get(), 0);
    screen.Flush();
    HWND grid = screen.Grid();
    return InTurn(
        repetition,
        [&] {
          for (int s = 0; s < steps; ++s) WaitOneFrame(anchor);
          return true;
        },
        [&] {
          // The drag starts on day 2 from 600 to 605 and the button stays held, so the mouse moves
          // below continue it. The Flush that follows keeps the painting of this start out of the
          // first timed step.
          if (!DragRange(grid, 2, 600, 2, 605, DragWith::kLeftButton, DragUntil::kHeld))
            return false;
          screen.Flush();
          grid::DayRows layout;
          SendMessageW(grid, GRIDM_GETLAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
          const grid::Box row = grid::SlotBox(layout, 2, 0);
          RECT client;
          GetClientRect(grid, &client);
          bool small = true;
          for (int s = 1; s <= steps; ++s) {
            // Boundary 120 is minute 600 at five minutes a slot, so 24 steps reach boundary 144,
            // minute 720. The drag thus stays within the existing 08:00-12:00 range, which is why
            // the day must read the same at the end.
            const int x = grid::BoundaryX(layout, 120 + s);
            project.Start();
            SendMessageW(grid, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, (row.top + row.bottom) / 2));
            project.Stop();
            // The update region has to be read between the move and UpdateWindow, which empties
            // it, and the watch is stopped meanwhile so that this check costs no measured time.
            // One step over a tenth of the client area fails the repetition.
            small &= UpdateArea(grid) * 10 < client.right * client.bottom;
            project.Start();
            UpdateWindow(grid);
            project.Stop();
          }
          // The drag is ended at the minute of the last step, so that the release does not extend
          // the range further.
          EndDrag(grid, 2, 600 + 5 * steps);
          screen.Flush();
          return small && ShownValue(grid, 3) == L"08:00\u201312:00, 13:00\u201317:00";
        });
  };
  return bench;
}

}  // namespace

void AddGridCases(const BenchOptions& options, std::vector<BenchCase>& cases) {
  cases.push_back(SelectGroupCase(options, Shown::kGrid));
  cases.push_back(SelectGroupCase(options, Shown::kPane));
  cases.push_back(DragStepCase(options));
}
