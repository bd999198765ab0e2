// comctl32 loaded on the first call of one of its functions rather than with the module. Its
// start-up code asks for the system's colours and cursors, which makes Wine start a desktop
// process: every terminal command of the host would pay for a display it never uses.
//
// The modules call comctl32 through their import pointers ("__imp__Name@N", as the headers
// declare its functions); this file defines those pointers instead of the import library. Each
// starts at a stand-in that loads comctl32, points the pointer at the real function and calls it.
#include <windows.h>

#include <commctrl.h>

namespace {

HMODULE Comctl32() {
  static HMODULE module = LoadLibraryW(L"comctl32.dll");
  return module;
}

// The function `name`, else (Windows exports the subclass functions by number only) `ordinal`.
template <class Function>
Function Find(const char* name, WORD ordinal) {
  FARPROC found = GetProcAddress(Comctl32(), name);
  if (!found && ordinal) found = GetProcAddress(Comctl32(), MAKEINTRESOURCEA(ordinal));
  // Through void (*)(), the generic function type, as FARPROC's own type is a placeholder.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

// One import pointer: NAME's type, the stand-in that binds it on first use, and the pointer under
// the import name the linker looks for ("__imp__" NAME "@" the size of its arguments).
#define ZQ_ON_FIRST_USE(RESULT, NAME, SIZE, ORDINAL, PARAMETERS, ARGUMENTS)                  \
  using NAME##Function = RESULT(WINAPI*) PARAMETERS;                                          \
  static RESULT WINAPI NAME##FirstUse PARAMETERS;                                             \
  extern "C" NAME##Function NAME##Pointer __asm__("__imp__" #NAME "@" #SIZE);                 \
  NAME##Function NAME##Pointer = NAME##FirstUse;                                              \
  static RESULT WINAPI NAME##FirstUse PARAMETERS {                                            \
    NAME##Pointer = Find<NAME##Function>(#NAME, ORDINAL);                                     \
    return NAME##Pointer ARGUMENTS;                                                           \
  }

ZQ_ON_FIRST_USE(BOOL, InitCommonControlsEx, 4, 0, (const INITCOMMONCONTROLSEX* controls),
                (controls))
ZQ_ON_FIRST_USE(BOOL, SetWindowSubclass, 16, 410,
                (HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data),
                (window, procedure, id, data))
ZQ_ON_FIRST_USE(BOOL, RemoveWindowSubclass, 12, 412,
                (HWND window, SUBCLASSPROC procedure, UINT_PTR id), (window, procedure, id))
ZQ_ON_FIRST_USE(LRESULT, DefSubclassProc, 16, 413,
                (HWND window, UINT message, WPARAM wParam, LPARAM lParam),
                (window, message, wParam, lParam))
ZQ_ON_FIRST_USE(HIMAGELIST, ImageList_Create, 20, 0,
                (int width, int height, UINT flags, int initial, int grow),
                (width, height, flags, initial, grow))
ZQ_ON_FIRST_USE(BOOL, ImageList_Destroy, 4, 0, (HIMAGELIST list), (list))
ZQ_ON_FIRST_USE(int, ImageList_AddMasked, 12, 0, (HIMAGELIST list, HBITMAP image, COLORREF mask),
                (list, image, mask))
ZQ_ON_FIRST_USE(int, ImageList_ReplaceIcon, 12, 0, (HIMAGELIST list, int index, HICON icon),
                (list, index, icon))
