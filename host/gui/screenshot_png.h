// Pictures of windows as the user sees them, saved as PNG files through the platform's imaging
// codecs (WIC).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// 32-bit pixels 0x00RRGGBB (blue in the low byte, as a Win32 DIB holds them), top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  // The pixel at (x, y), 0x00RRGGBB.
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The client area of `window` as the window paints it itself (PrintWindow, so it need not be
// on the screen). False when the window has no client area or cannot print.
bool PrintClientPicture(HWND window, Picture* picture);

// `window` as the user sees it: its frame, menu bar and client area with every child, and in
// front of it, in their order on the screen, the visible windows it owns (its dialogs and
// message boxes), each painted first where a paint is pending. Each caption is drawn by the system's caption routine, since no window
// manager draws one on a virtual display. Read from the windows' own surfaces, so windows of
// other programs in front do not show. False when `window` is not a visible window.
bool CaptureWindowPicture(HWND window, Picture* picture);

// Writes `picture` to the PNG file `path`, replacing it. S_OK, or the failing HRESULT (also
// when COM cannot be initialised on this thread).
HRESULT SavePng(const Picture& picture, const wchar_t* path);
