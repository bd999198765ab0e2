// The update region read as rectangles.
#include "tests/support/update_region.h"

// Copies the update region into a region of its own and unpacks that into rectangles in client
// coordinates. Nothing is validated, so the window still has its paint pending.
std::vector<RECT> UpdateRects(HWND window) {
  std::vector<RECT> rects;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetUpdateRgn(window, region, FALSE) != NULLREGION) {
    // Without a buffer the call returns the byte count needed.
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> bytes(size);
    RGNDATA* data = reinterpret_cast<RGNDATA*>(bytes.data());
    if (size && GetRegionData(region, size, data)) {
      const RECT* at = reinterpret_cast<const RECT*>(data->Buffer);
      rects.assign(at, at + data->rdh.nCount);
    }
  }
  DeleteObject(region);
  return rects;
}
