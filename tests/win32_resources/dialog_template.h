// Reads a compiled dialog template (DLGTEMPLATE and its items) into plain values for checks.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct DialogItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  WORD id = 0;
  std::wstring className;  // predefined classes by name: "Button", "Edit", "Static" ...
  std::wstring text;
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::wstring caption;
  WORD pointSize = 0;  // only with DS_SETFONT
  std::wstring font;
  std::vector<DialogItem> items;
};

// Parses the `size` bytes at `data` as a classic (not extended) dialog template. False when the
// bytes are an extended template or run out before the end.
bool ReadDialogTemplate(const void* data, DWORD size, DialogTemplate* out);
