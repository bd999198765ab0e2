// Small helpers for the window's controls: the font they share, making a control, placing it,
// and reading texts back.
#pragma once

#include <windows.h>

#include "framework/cstring.h"

// The font of the window's controls: the system's message font (made once, kept for the
// process).
HFONT UiFont();
// The same face in bold, for titles.
HFONT UiBoldFont();

// A child control of window class `windowClass` with `text`, `style` (WS_CHILD and WS_VISIBLE
// are added) and control id `id`, in UiFont. Null when it cannot be created.
HWND MakeControl(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style,
                 int id, DWORD exStyle = 0);
// Moves `control` to (x, y) with size `width` x `height` (sizes below 0 count as 0).
void Place(HWND control, int x, int y, int width, int height);
// String `id` of the window's string table (empty when there is none).
CString LoadText(UINT id);
// The text of `window`.
CString WindowText(HWND window);
// A descendant of `ancestor` with control id `id` (searched depth first), or null.
HWND FindDescendant(HWND ancestor, int id);
// Sets cell (`row`, `column`) of the report list view `list` to `text`; column 0 inserts the row.
void SetListCell(HWND list, int row, int column, const wchar_t* text);
