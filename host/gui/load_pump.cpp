// LoadPump: a hook on the messages sent to the progress bar, delivering its dialog's input.
#include "host/gui/load_pump.h"

#include <commctrl.h>

namespace {

HHOOK g_hook;
bool g_delivering;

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

}  // namespace

LoadPump::LoadPump()
    : m_hook(SetWindowsHookExW(WH_CALLWNDPROC, OnSentMessage, nullptr, GetCurrentThreadId())) {
  g_hook = m_hook;
}

LoadPump::~LoadPump() {
  if (m_hook) UnhookWindowsHookEx(m_hook);
  g_hook = nullptr;
}

LRESULT CALLBACK LoadPump::OnSentMessage(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  // The bar's dialog may be stepped again from inside what is delivered: deliver once.
  if (code == HC_ACTION && sent && !g_delivering &&
      (sent->message == PBM_STEPIT || sent->message == PBM_SETPOS)) {
    HWND dialog = GetAncestor(sent->hwnd, GA_ROOT);
    if (dialog && dialog != sent->hwnd) {
      g_delivering = true;
      Deliver(dialog);
      g_delivering = false;
    }
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}
