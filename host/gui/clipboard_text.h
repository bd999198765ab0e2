// Unicode text on the Windows clipboard.
#pragma once

#include <windows.h>

#include "framework/cstring.h"

// Puts `text` on the clipboard as CF_UNICODETEXT, owned by `owner`. False when the clipboard
// cannot be opened or the text not stored (the clipboard then holds what it held, or nothing).
bool PutClipboardText(HWND owner, const CString& text);
// The clipboard's Unicode text in `text`; false, and `text` untouched, when it holds none or
// cannot be opened.
bool GetClipboardText(HWND owner, CString* text);
