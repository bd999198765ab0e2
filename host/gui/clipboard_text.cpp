// Unicode text to and from the clipboard.
#include "host/gui/clipboard_text.h"

#include <cstring>

bool PutClipboardText(HWND owner, const CString& text) {
  const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return false;
  void* at = GlobalLock(memory);
  if (!at) {
    GlobalFree(memory);
    return false;
  }
  memcpy(at, static_cast<const wchar_t*>(text), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  // Once stored, the clipboard owns the memory.
  const bool stored = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!stored) GlobalFree(memory);
  return stored;
}

bool GetClipboardText(HWND owner, CString* text) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return false;
  bool read = false;
  HANDLE memory = GetClipboardData(CF_UNICODETEXT);
  const wchar_t* at = memory ? static_cast<const wchar_t*>(GlobalLock(memory)) : nullptr;
  if (at) {
    // The text ends at its null or at the end of its memory, whichever comes first.
    const size_t room = GlobalSize(memory) / sizeof(wchar_t);
    size_t length = 0;
    while (length < room && at[length]) ++length;
    *text = CString(at, static_cast<int>(length));
    GlobalUnlock(memory);
    read = true;
  }
  CloseClipboard();
  return read;
}
