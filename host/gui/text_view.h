// The text view: a read-only control showing many lines of text that measures and paints only
// the lines in view, so that a long text is taken in at the cost of its length, not its layout.
#pragma once

#include <windows.h>

// The view's window class; RegisterTextView registers it.
constexpr wchar_t kTextViewClass[] = L"ZqTextView";

// Registers the view's window class in the executable (once; later calls answer TRUE at once).
// FALSE when the class cannot be registered.
//
// The view answers WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH with its whole text as given;
// lines end at "\r\n" and are never wrapped. EM_GETLINECOUNT and EM_GETFIRSTVISIBLELINE answer
// as a multi-line edit's do. Its colours are those its parent gives a read-only edit
// (WM_CTLCOLORSTATIC). With WS_VSCROLL and WS_HSCROLL it scrolls by its bars, the wheel and,
// when focused, the keys. A click selects a line, Shift+click and Shift with the arrows extend
// the selection, Ctrl+A selects every line and Ctrl+C (or WM_COPY) copies the selected lines.
// A new text shows from its first line with nothing selected.
BOOL RegisterTextView();
