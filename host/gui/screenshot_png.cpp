// Window pictures from the windows' own surfaces, and PNG files through WIC.
#include "host/gui/screenshot_png.h"

#include <wincodec.h>

#include <algorithm>
#include <optional>

#include "common/win32_owners.h"

namespace {

// A top-down 32-bit DIB section selected into a memory DC, for as long as it lives.
class Canvas {
 public:
  Canvas(int width, int height) : m_width(width), m_height(height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    m_dc.reset(CreateCompatibleDC(nullptr));
    m_bitmap.reset(CreateDIBSection(m_dc.get(), &info, DIB_RGB_COLORS,
                                    reinterpret_cast<void**>(&m_bits), nullptr, 0));
    if (m_bitmap.valid()) m_drawnOn.emplace(m_dc.get(), m_bitmap.get());
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool Ready() const { return m_bitmap.valid() && m_bits; }
  HDC Dc() const { return m_dc.get(); }

  void CopyTo(Picture* picture) const {
    GdiFlush();
    picture->width = m_width;
    picture->height = m_height;
    picture->pixels.assign(m_bits, m_bits + static_cast<size_t>(m_width) * m_height);
    for (uint32_t& pixel : picture->pixels) pixel &= 0x00FFFFFF;
  }

 private:
  int m_width, m_height;
  // In this order, so that they go in the reverse: the bitmap deselected, deleted, then the DC.
  zq::UniqueMemoryDc m_dc;
  zq::UniqueGdiObject<HBITMAP> m_bitmap;
  std::optional<zq::SelectedObject> m_drawnOn;
  uint32_t* m_bits = nullptr;
};

// Releases a COM interface when the scope ends.
template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (m_pointer) m_pointer->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  Interface** Out() { return &m_pointer; }
  Interface* operator->() const { return m_pointer; }
  Interface* Get() const { return m_pointer; }

 private:
  Interface* m_pointer = nullptr;
};

// Draws `window` (frame, caption, menu bar, client area and children) into `target` with its
// top-left corner at `origin`, in `target`'s coordinates. The client area and the menu bar come
// from the window's surface; the frame and the caption, which a window manager would draw, are
// drawn here with the system's own edge and caption routines.
void DrawWindow(HWND window, HDC target, POINT origin) {
  RECT frame, client;
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  BitBlt(target, origin.x, origin.y, width, height, zq::WindowDc(window, true).get(), 0, 0,
         SRCCOPY);

  // Everything above the client area but the menu bar, and the three other edges.
  int top = client.top - frame.top;
  MENUBARINFO menu = {};
  menu.cbSize = sizeof(menu);
  if (GetMenu(window) && GetMenuBarInfo(window, OBJID_MENU, 0, &menu))
    top = menu.rcBar.top - frame.top;
  const RECT strips[] = {
      {0, 0, width, top},
      {0, 0, client.left - frame.left, height},
      {client.right - frame.left, 0, width, height},
      {0, client.bottom - frame.top, width, height},
  };
  for (RECT strip : strips) {
    OffsetRect(&strip, origin.x, origin.y);
    FillRect(target, &strip, GetSysColorBrush(COLOR_BTNFACE));
  }
  RECT edge = {origin.x, origin.y, origin.x + width, origin.y + height};
  DrawEdge(target, &edge, EDGE_RAISED, BF_RECT);

  TITLEBARINFO title = {};
  title.cbSize = sizeof(title);
  if (!GetTitleBarInfo(window, &title) || (title.rgstate[0] & STATE_SYSTEM_INVISIBLE)) return;
  const int border = client.left - frame.left;
  RECT caption = {origin.x + border, origin.y + title.rcTitleBar.top - frame.top,
                  origin.x + width - border, origin.y + title.rcTitleBar.bottom - frame.top};
  DrawCaption(window, target, &caption, DC_ACTIVE | DC_TEXT | DC_ICON | DC_GRADIENT);
}

struct Owned {
  HWND owner;
  std::vector<HWND> windows;  // front first
};

BOOL CALLBACK CollectOwned(HWND window, LPARAM data) {
  auto* owned = reinterpret_cast<Owned*>(data);
  if (!IsWindowVisible(window)) return TRUE;
  for (HWND owner = GetWindow(window, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER)) {
    if (owner != owned->owner) continue;
    owned->windows.push_back(window);
    break;
  }
  return TRUE;
}

}  // namespace

bool PrintClientPicture(HWND window, Picture* picture) {
  RECT client;
  if (!IsWindow(window) || !GetClientRect(window, &client) || client.right <= 0 ||
      client.bottom <= 0)
    return false;
  Canvas canvas(client.right, client.bottom);
  if (!canvas.Ready() || !PrintWindow(window, canvas.Dc(), PW_CLIENTONLY)) return false;
  canvas.CopyTo(picture);
  return true;
}

bool CaptureWindowPicture(HWND window, Picture* picture) {
  RECT frame;
  if (!IsWindow(window) || !IsWindowVisible(window) || !GetWindowRect(window, &frame)) return false;
  Canvas canvas(frame.right - frame.left, frame.bottom - frame.top);
  if (!canvas.Ready()) return false;
  Owned owned{window, {}};
  EnumWindows(CollectOwned, reinterpret_cast<LPARAM>(&owned));
  // What waits to be painted would show as the background it was erased to.
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  for (HWND front : owned.windows)
    RedrawWindow(front, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  DrawWindow(window, canvas.Dc(), {0, 0});
  for (auto it = owned.windows.rbegin(); it != owned.windows.rend(); ++it) {
    RECT rect;
    GetWindowRect(*it, &rect);
    DrawWindow(*it, canvas.Dc(), {rect.left - frame.left, rect.top - frame.top});
  }
  canvas.CopyTo(picture);
  return true;
}

HRESULT SavePng(const Picture& picture, const wchar_t* path) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(com) && com != RPC_E_CHANGED_MODE) return com;
  HRESULT result = [&] {
    ComRef<IWICImagingFactory> factory;
    HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out()));
    if (FAILED(hr)) return hr;
    ComRef<IWICStream> stream;
    if (FAILED(hr = factory->CreateStream(stream.Out()))) return hr;
    if (FAILED(hr = stream->InitializeFromFilename(path, GENERIC_WRITE))) return hr;
    ComRef<IWICBitmapEncoder> encoder;
    if (FAILED(hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out())))
      return hr;
    if (FAILED(hr = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache))) return hr;
    ComRef<IWICBitmapFrameEncode> frame;
    ComRef<IPropertyBag2> options;
    if (FAILED(hr = encoder->CreateNewFrame(frame.Out(), options.Out()))) return hr;
    if (FAILED(hr = frame->Initialize(options.Get()))) return hr;
    if (FAILED(hr = frame->SetSize(picture.width, picture.height))) return hr;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    if (FAILED(hr = frame->SetPixelFormat(&format))) return hr;
    if (!IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA)) return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    std::vector<uint32_t> opaque(picture.pixels);
    for (uint32_t& pixel : opaque) pixel |= 0xFF000000;
    const UINT stride = static_cast<UINT>(picture.width) * 4;
    if (FAILED(hr = frame->WritePixels(picture.height, stride, stride * picture.height,
                                       reinterpret_cast<BYTE*>(opaque.data()))))
      return hr;
    if (FAILED(hr = frame->Commit())) return hr;
    return encoder->Commit();
  }();
  if (SUCCEEDED(com)) CoUninitialize();
  return result;
}
