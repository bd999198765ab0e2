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
// Sets the text of `window` (a static or a one-line edit) unless it shows `text` already, as it
// shows after SetWindowText: under Wine every new text repaints the control. An edit whose
// caret has moved is set plainly, so that it shows from its start.
void SetTextIfChanged(HWND window, const wchar_t* text);
// The size of `text` written in `font` (null: `window`'s own font) on `window`'s display.
SIZE TextExtent(HWND window, HFONT font, const wchar_t* text);
// The height of a line of text in `window`'s own font.
int LineHeight(HWND window);
// String `id` of the window's string table (empty when there is none).
CString LoadText(UINT id);
// `text` into the buffer `buffer` of `room` characters, cut to fit, as WM_GETTEXT fills it;
// answers the length copied.
LRESULT CopyText(const CString& text, WPARAM room, LPARAM buffer);
// The text of `window`.
CString WindowText(HWND window);
// A descendant of `ancestor` with control id `id` (searched depth first), or null.
HWND FindDescendant(HWND ancestor, int id);
// Sets cell (`row`, `column`) of the report list view `list` to `text`; column 0 inserts the row.
void SetListCell(HWND list, int row, int column, const wchar_t* text);
