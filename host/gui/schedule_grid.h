// The schedule grid: a control that draws a schedule's days and edits their ranges with the
// mouse and the keyboard.
#pragma once

#include <windows.h>

class MySchedule;

// The grid's window class; RegisterScheduleGrid registers it.
constexpr wchar_t kScheduleGridClass[] = L"ZqScheduleGrid";

// Registers the grid's window class in `instance` (once; later calls answer TRUE at once).
// FALSE when the class cannot be registered.
BOOL RegisterScheduleGrid(HINSTANCE instance);

// Messages to the grid.
enum : UINT {
  // lParam: the schedule to show and edit (still its owner's), or 0 for none. The grid shows a
  // daily schedule as one day row, a weekly one as seven (Sunday first), a yearly one as the
  // calendar of the year. Answers 0.
  GRIDM_SETSCHEDULE = WM_USER + 1,
  // wParam: month, lParam: day. On a yearly schedule opens that date as a day row; answers 1,
  // or 0 (nothing changes) for another kind or a date that does not exist.
  GRIDM_OPENDATE,
  // On a yearly schedule goes back from a date's row to the calendar. Answers 0.
  GRIDM_SHOWYEAR,
  // Answers MAKELONG(month, day) of the date whose row is open, 0 while the calendar or the rows
  // of a daily or weekly schedule show.
  GRIDM_GETDATE,
  // Answers the index of the day row holding the keyboard cursor (daily 0, weekly 0..6 Sunday
  // first, a date's row 0), or -1 while the calendar shows or no schedule does.
  GRIDM_GETCURSORROW,
};

// Notifications to the parent: WM_COMMAND, MAKEWPARAM(control id, code), lParam the grid.
enum : WORD {
  GRIDN_CHANGED = 1,   // a range was put in or taken out of service (also by a paste)
  GRIDN_VIEW = 2,      // a date's row opened, or the calendar came back
  GRIDN_NOPASTE = 3,   // Ctrl+V found no day's ranges on the clipboard; nothing changed
};

// The grid's view, for the demo's walk and the tests that point at its cells.
enum : UINT {
  // lParam: a grid::DayRows filled with the day rows as they show now, zoomed and scrolled.
  // Answers 1, or 0 (nothing filled) while no day rows show.
  GRIDM_GETLAYOUT = WM_USER + 32,
  // wParam: the room in characters, lParam: a buffer for the drag in progress in words, as
  // shown beside the pointer ("Mon 10:00–14:00 in service"). Answers the length copied, 0 (an
  // empty text) while no drag is in progress.
  GRIDM_GETDRAGTEXT,
};

// The clipboard form of a day's ranges: Unicode text as the ranges list shows them,
// "08:00–18:00, 20:00–22:00" or "out of service", so that a day can go to and come from any
// other program too. WM_COPY and WM_PASTE do what Ctrl+C and Ctrl+V do.

// What the user does, once a schedule shows:
//   day rows  drag with the left button: the range under the drag goes into service on each
//             day the drag spans; with the right button or with Ctrl held, out of service.
//             The range runs between the cell boundaries nearest the press and the pointer
//             (a click: the cell clicked), shown in words beside the pointer while dragging
//             ("Mon 10:00–14:00 in service"); a drag past the edge scrolls the day.
//             Keys: arrows move the cursor (a cell outline) by five minutes and a day,
//             Ctrl+arrows by an hour, Home and End to the ends of the day; with Shift they
//             stretch a selection. Enter, Space or Insert put the selection (or the cursor's
//             cell) in service, Delete takes it out, Escape drops the selection, or on a date's
//             row goes back to the calendar. Ctrl+C copies the cursor's day, Ctrl+V pastes over
//             the cursor's day (or every day of the selection).
//   zoom      Ctrl+wheel and Ctrl++ / Ctrl+- widen and narrow the cells (Ctrl+0: back), at
//             least four pixels at first; the wheel and the scroll bar scroll the day.
//   calendar  a click on a date, or Enter on the cursor's date, opens its row; the arrows move
//             the cursor from date to date; Ctrl+C and Ctrl+V copy and paste the cursor's date.
