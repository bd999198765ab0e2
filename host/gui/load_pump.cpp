// LoadPump: finds the progress bar through a hook on the messages sent in the thread, then
// follows its steps from its own window procedure, delivering its dialog's input.
#include "host/gui/load_pump.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Input and painting are delivered at most this often: a load steps its bar thousands of times
// a second, and drawing each step (or passing each message through a hook) would spend more time
// than the load itself. Cancel is still seen at once.
constexpr DWORD kDeliverMilliseconds = 40;
// And mostly not for more than a twentieth of the load: under Wine, drawing the bar alone
// takes about 8 ms, so the next delivery waits this many times as long as the last one took,
// but no longer than a Cancel may wait to be seen.
constexpr DWORD kLoadPerDelivery = 20;
constexpr DWORD kLongestWaitMilliseconds = 250;

HHOOK g_hook;
bool g_pumping;     // a LoadPump is alive
bool g_delivering;  // the bar may be stepped again from inside what is delivered: deliver once
DWORD g_deliveredAt;
DWORD g_nextDelivery;  // milliseconds after g_deliveredAt
HWND g_bar;  // the bar followed, its dialog and its own window procedure
HWND g_dialog;
WNDPROC g_barProc;
bool g_barDrawn;  // whether the bar draws itself (WM_SETREDRAW)

// Between deliveries the bar's steps are counted here rather than by the bar, which spends
// about half a millisecond on each (under Wine), longer than a group takes to load. Valid from
// the first step counted until the position is handed to the bar.
struct CountedSteps {
  bool valid = false;
  int position = 0, step = 0, low = 0, high = 0;
} g_counted;

LRESULT CALLBACK OnSentMessage(int code, WPARAM wParam, LPARAM lParam);

void Hook() {
  if (!g_hook) g_hook = SetWindowsHookExW(WH_CALLWNDPROC, OnSentMessage, nullptr, GetCurrentThreadId());
}

void Unhook() {
  if (g_hook) UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
}

// Lets the bar draw itself again (and draws it) or not.
void DrawBar(bool drawn) {
  if (!g_bar || g_barDrawn == drawn) return;
  g_barDrawn = drawn;
  CallWindowProcW(g_barProc, g_bar, WM_SETREDRAW, drawn, 0);
  if (drawn) InvalidateRect(g_bar, nullptr, FALSE);
}

// Delivers what waits for `dialog` and its controls, then the thread's pending repaints. A
// repaint whose window does not validate itself would come back at once: a few rounds suffice.
void Deliver(HWND dialog) {
  MSG message;
  while (PeekMessageW(&message, dialog, 0, 0, PM_REMOVE)) {
    if (IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  for (int round = 0; round < 32 && PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE);
       ++round)
    DispatchMessageW(&message);
}

// Gives the bar the position counted for it, before anything else reaches it.
void HandOverSteps() {
  if (!g_counted.valid) return;
  g_counted.valid = false;
  CallWindowProcW(g_barProc, g_bar, PBM_SETPOS, g_counted.position, 0);
}

// A step counted for the bar: answers its position before the step, as the bar would. False
// (nothing counted) when the step would leave the bar's range, where the bar starts over.
bool CountStep(LRESULT* previous) {
  if (!g_counted.valid) {
    PBRANGE range = {};
    CallWindowProcW(g_barProc, g_bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    g_counted = {true, static_cast<int>(CallWindowProcW(g_barProc, g_bar, PBM_GETPOS, 0, 0)),
                 static_cast<int>(CallWindowProcW(g_barProc, g_bar, PBM_GETSTEP, 0, 0)),
                 range.iLow, range.iHigh};
  }
  const int next = g_counted.position + g_counted.step;
  if (next < g_counted.low || next > g_counted.high) return false;
  *previous = g_counted.position;
  g_counted.position = next;
  return true;
}

void LetBarGo() {
  if (!g_bar) return;
  HandOverSteps();
  DrawBar(true);
  SetWindowLongPtrW(g_bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_barProc));
  g_bar = g_dialog = nullptr;
}

LRESULT CALLBACK BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC own = g_barProc;
  if (message == WM_NCDESTROY) {
    g_counted.valid = false;
    LetBarGo();
    if (g_pumping) Hook();  // a later bar is found again
    return CallWindowProcW(own, bar, message, wParam, lParam);
  }
  if (message == PBM_GETPOS && g_counted.valid) return g_counted.position;
  const bool moved = (message == PBM_STEPIT || message == PBM_SETPOS) && !g_delivering;
  const DWORD now = GetTickCount();
  const bool due = moved && now - g_deliveredAt >= g_nextDelivery;
  LRESULT result = 0;
  if (moved && !due && message == PBM_STEPIT && CountStep(&result)) return result;
  HandOverSteps();
  if (due) {
    g_delivering = true;
    DrawBar(true);
    Deliver(g_dialog);
    g_delivering = false;
  }
  // Between deliveries a step only moves the bar's position, without drawing it.
  if (moved && g_bar) DrawBar(false);
  result = CallWindowProcW(own, bar, message, wParam, lParam);
  if (due) {
    g_deliveredAt = GetTickCount();
    g_nextDelivery = std::clamp(kLoadPerDelivery * (g_deliveredAt - now), kDeliverMilliseconds,
                                kLongestWaitMilliseconds);
  }
  return result;
}

// Until a bar is followed: the first bar stepped or moved is followed from then on, and the
// hook goes, so that the load's other messages do not pass through it either.
LRESULT CALLBACK OnSentMessage(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  const LRESULT next = CallNextHookEx(g_hook, code, wParam, lParam);
  if (code == HC_ACTION && sent && !g_bar &&
      (sent->message == PBM_STEPIT || sent->message == PBM_SETPOS)) {
    HWND dialog = GetAncestor(sent->hwnd, GA_ROOT);
    if (dialog && dialog != sent->hwnd) {
      g_bar = sent->hwnd;
      g_dialog = dialog;
      g_barDrawn = true;
      g_barProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(sent->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BarProc)));
      Unhook();
    }
  }
  return next;
}

}  // namespace

LoadPump::LoadPump() {
  g_pumping = true;
  g_nextDelivery = kDeliverMilliseconds;
  g_deliveredAt = GetTickCount() - kDeliverMilliseconds;  // the first step delivers
  Hook();
}

LoadPump::~LoadPump() {
  g_pumping = false;
  Unhook();
  LetBarGo();
}
