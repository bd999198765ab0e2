// WindowPlacement: the placement's values under HKEY_CURRENT_USER and fitting it on a screen.
#include "host/gui/window_placement.h"

#include <algorithm>

#include "common/win32_owners.h"
#include "host/gui/editor_name.h"
#include "iface/product_keys.h"

// Stores a window placement as six REG_DWORD values under the current user's key and fits a kept
// frame onto the present screen. Saving goes through ValuesOf and loading takes the same array
// apart by index, so both depend on the order of kValueNames. FitIntoWorkArea is pure rectangle
// arithmetic; WorkAreaNear asks the system for an area to give it.
const wchar_t kWindowPlacementKey[] = ZQ_PRODUCT_KEY L"\\" ZQ_EDITOR_NAME L"\\Window";

namespace {

// The values of the key, in the order of ValuesOf.
const wchar_t* const kValueNames[] = {L"Left", L"Top", L"Right", L"Bottom", L"Maximized",
                                      L"TreeWidth"};
// Must match the names above and the entries ValuesOf fills, as both loops index up to it.
constexpr int kValueCount = 6;

void ValuesOf(const WindowPlacement& placement, LONG (&values)[kValueCount]) {
  values[0] = placement.frame.left;
  values[1] = placement.frame.top;
  values[2] = placement.frame.right;
  values[3] = placement.frame.bottom;
  values[4] = placement.maximized ? 1 : 0;
  values[5] = placement.treeWidth;
}

}  // namespace

bool LoadWindowPlacement(WindowPlacement* placement) {
  zq::UniqueHkey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kWindowPlacementKey, 0, KEY_QUERY_VALUE, key.put()) !=
      ERROR_SUCCESS)
    return false;
  LONG values[kValueCount];
  for (int v = 0; v < kValueCount; ++v) {
    DWORD type = 0, value = 0, size = sizeof(value);
    // The type is checked too, because a short value of another type would also be read without an
    // error.
    if (RegQueryValueExW(key.get(), kValueNames[v], nullptr, &type,
                         reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
      return false;
    // The cast brings the sign back: -8, left of the primary monitor, is kept as 0xFFFFFFF8.
    values[v] = static_cast<LONG>(value);
  }
  const RECT frame = {values[0], values[1], values[2], values[3]};
  // `*placement` is written only after this last test, so a failed load leaves the caller's values
  // alone.
  if (frame.right <= frame.left || frame.bottom <= frame.top) return false;
  *placement = {frame, values[4] != 0, values[5]};
  return true;
}

bool SaveWindowPlacement(const WindowPlacement& placement) {
  zq::UniqueHkey key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kWindowPlacementKey, 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, key.put(), nullptr) != ERROR_SUCCESS)
    return false;
  LONG values[kValueCount];
  ValuesOf(placement, values);
  bool written = true;
  for (int v = 0; v < kValueCount; ++v) {
    const DWORD value = static_cast<DWORD>(values[v]);
    // `&=` does not short-circuit: after one failed value the rest are still written.
    written &= RegSetValueExW(key.get(), kValueNames[v], 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&value), sizeof(value)) == ERROR_SUCCESS;
  }
  return written;
}

RECT FitIntoWorkArea(const RECT& frame, const RECT& workArea, SIZE minimum) {
  const LONG areaWidth = workArea.right - workArea.left;
  const LONG areaHeight = workArea.bottom - workArea.top;
  // The minimum is applied last and wins: 3000 wide in an area of 1920 gives 1920, but in an area
  // of 500 with a minimum of 600 it gives 600.
  const LONG width = std::max(minimum.cx, std::min(frame.right - frame.left, areaWidth));
  const LONG height = std::max(minimum.cy, std::min(frame.bottom - frame.top, areaHeight));
  // Past the right or bottom edge first, so that a frame larger than the area keeps its top
  // left corner (the caption and the menu) on the screen.
  LONG left = std::min(frame.left, workArea.right - width);
  LONG top = std::min(frame.top, workArea.bottom - height);
  left = std::max(left, workArea.left);
  top = std::max(top, workArea.top);
  return {left, top, left + width, top + height};
}

RECT WorkAreaNear(const RECT& frame) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  if (GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor))
    return monitor.rcWork;
  // The whole primary screen stands in if the call below fails too.
  RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}
