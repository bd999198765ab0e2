// PNG files read through WIC.
#include "tests/host/png_file.h"

#include <windows.h>

#include <wincodec.h>

namespace {

// Releases a COM interface when the scope ends.
template <class Interface>
struct Released {
  // Stays null when the call meant to fill it fails or is never reached, which the destructor
  // allows for.
  Interface* pointer = nullptr;
  ~Released() {
    if (pointer) pointer->Release();
  }
};

}  // namespace

bool ReadPng(const std::wstring& path, Picture* picture) {
  // Fails if the thread already uses another COM threading model; COM is usable then, but this
  // call must not be balanced by CoUninitialize below.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool read = false;
  {
    // The inner scope releases these interfaces before CoUninitialize runs.
    Released<IWICImagingFactory> factory;
    Released<IWICBitmapDecoder> decoder;
    Released<IWICBitmapFrameDecode> frame;
    Released<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IWICImagingFactory,
                                   reinterpret_cast<void**>(&factory.pointer))) &&
        SUCCEEDED(factory.pointer->CreateDecoderFromFilename(
            path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, &decoder.pointer)) &&
        SUCCEEDED(decoder.pointer->GetFrame(0, &frame.pointer)) &&
        SUCCEEDED(frame.pointer->GetSize(&width, &height)) &&
        SUCCEEDED(factory.pointer->CreateFormatConverter(&converter.pointer)) &&
        SUCCEEDED(converter.pointer->Initialize(frame.pointer, GUID_WICPixelFormat32bppBGRA,
                                                WICBitmapDitherTypeNone, nullptr, 0,
                                                WICBitmapPaletteTypeCustom))) {
      // Reached only when the whole chain succeeded, so an earlier failure leaves the caller's
      // picture untouched.
      picture->width = static_cast<int>(width);
      picture->height = static_cast<int>(height);
      picture->pixels.assign(static_cast<size_t>(width) * height, 0);
      read = SUCCEEDED(converter.pointer->CopyPixels(
          nullptr, width * 4, width * height * 4, reinterpret_cast<BYTE*>(picture->pixels.data())));
      // BGRA bytes read as a little-endian number give 0xAARRGGBB; the mask drops the alpha to
      // match Picture's 0x00RRGGBB.
      for (uint32_t& pixel : picture->pixels) pixel &= 0x00FFFFFF;
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return read;
}

std::wstring TestScreenshotFolder() {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  // With build\bin\tests.exe, the first cut leaves build\bin and the second build, to which the
  // screenshot folder's name is added.
  folder = folder.substr(0, folder.rfind(L'\\'));  // the bin folder
  folder = folder.substr(0, folder.rfind(L'\\')) + L"\\test-screenshots";
  // The result is ignored because the call also fails when the folder already exists.
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}
