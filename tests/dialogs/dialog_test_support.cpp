// Helpers of the dialog tests.
#include "tests/dialogs/dialog_test_support.h"

// Finds modules that are already loaded, empties the thread's message queue without waiting for
// more, and identifies a control by its id and window class together.
HINSTANCE LibraryModule() { return GetModuleHandleW(L"ZENQUIL"); }

std::vector<HostSelection> HostSelections() {
  return {
      {"the host's own module", GetModuleHandleW(nullptr)},
      {"the framework", GetModuleHandleW(L"zqframework.dll")},
      {"the library", LibraryModule()},
  };
}

void PumpMessages(HWND dialog) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A message the dialog has handled must not be dispatched again, or it would act twice.
    if (dialog && IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool HasControl(HWND dialog, int id, const wchar_t* className) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return false;
  wchar_t found[64] = L"";
  GetClassNameW(control, found, 64);
  return lstrcmpiW(found, className) == 0;
}
