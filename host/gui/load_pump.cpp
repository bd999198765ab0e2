// LoadPump: finds the progress bar through a hook on the messages sent in the thread, then
// follows its steps from its own window procedure, delivering its dialog's input.
#include "host/gui/load_pump.h"

#include <commctrl.h>

namespace {

// Input and painting are delivered at most this often: a load steps its bar thousands of times
// a second, and drawing each step (or passing each message through a hook) would spend more time
// than the load itself. Cancel is still seen at once.
constexpr DWORD kDeliverMilliseconds = 40;

HHOOK g_hook;
bool g_pumping;     // a LoadPump is alive
bool g_delivering;  // the bar may be stepped again from inside what is delivered: deliver once
DWORD g_deliveredAt;
HWND g_bar;  // the bar followed, its dialog and its own window procedure
HWND g_dialog;
WNDPROC g_barProc;
bool g_barDrawn;  // whether the bar draws itself (WM_SETREDRAW)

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

void LetBarGo() {
  if (!g_bar) return;
  DrawBar(true);
  SetWindowLongPtrW(g_bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_barProc));
  g_bar = g_dialog = nullptr;
}

LRESULT CALLBACK BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC own = g_barProc;
  if ((message == PBM_STEPIT || message == PBM_SETPOS) && !g_delivering) {
    if (GetTickCount() - g_deliveredAt >= kDeliverMilliseconds) {
      g_delivering = true;
      DrawBar(true);
      Deliver(g_dialog);
      g_delivering = false;
      g_deliveredAt = GetTickCount();
    }
    // Between deliveries a step only moves the bar's position, without drawing it.
    if (g_bar) DrawBar(false);
  } else if (message == WM_NCDESTROY) {
    LetBarGo();
    if (g_pumping) Hook();  // a later bar is found again
  }
  return CallWindowProcW(own, bar, message, wParam, lParam);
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
  g_deliveredAt = GetTickCount() - kDeliverMilliseconds;  // the first step delivers
  Hook();
}

LoadPump::~LoadPump() {
  g_pumping = false;
  Unhook();
  LetBarGo();
}
