// Move-only owners of Win32 handles (one template, and one line of traits per handle kind), and
// a scope guard.
#pragma once

#include <windows.h>

#include <utility>

namespace zq {

// Owns a handle of the kind `Traits` describes (its type, its empty value, how it is closed)
// and closes it when it goes.
template <class Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : m_handle(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  Handle get() const { return m_handle; }
  bool valid() const { return m_handle != Traits::Empty(); }
  Handle release() {
    Handle handle = m_handle;
    m_handle = Traits::Empty();
    return handle;
  }
  void reset(Handle handle = Traits::Empty()) {
    if (m_handle != Traits::Empty()) Traits::Close(m_handle);
    m_handle = handle;
  }
  // Closes what it holds and hands out the slot for an API to fill.
  Handle* put() {
    reset();
    return &m_handle;
  }

 private:
  Handle m_handle = Traits::Empty();
};

struct HkeyTraits {
  using Handle = HKEY;
  static HKEY Empty() { return nullptr; }
  static void Close(HKEY key) { RegCloseKey(key); }
};

struct FileTraits {
  using Handle = HANDLE;
  static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE file) { CloseHandle(file); }
};

// A kernel object whose creation answers null on failure (a file mapping, an event, a process).
struct KernelTraits {
  using Handle = HANDLE;
  static HANDLE Empty() { return nullptr; }
  static void Close(HANDLE object) { CloseHandle(object); }
};

struct ModuleTraits {
  using Handle = HMODULE;
  static HMODULE Empty() { return nullptr; }
  static void Close(HMODULE module) { FreeLibrary(module); }
};

struct MappedViewTraits {
  using Handle = const void*;
  static const void* Empty() { return nullptr; }
  static void Close(const void* view) { UnmapViewOfFile(view); }
};

struct FindTraits {
  using Handle = HANDLE;
  static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE find) { FindClose(find); }
};

// Memory that a Win32 call allocated with LocalAlloc for its caller (FormatMessageW's buffer).
struct LocalMemoryTraits {
  using Handle = HLOCAL;
  static HLOCAL Empty() { return nullptr; }
  static void Close(HLOCAL memory) { LocalFree(memory); }
};

// A GDI object of handle type H: a bitmap, a brush, a font.
template <class H>
struct GdiObjectTraits {
  using Handle = H;
  static H Empty() { return nullptr; }
  static void Close(H object) { DeleteObject(object); }
};

// A memory device context (CreateCompatibleDC).
struct MemoryDcTraits {
  using Handle = HDC;
  static HDC Empty() { return nullptr; }
  static void Close(HDC dc) { DeleteDC(dc); }
};

using UniqueHkey = UniqueHandle<HkeyTraits>;
// A file HANDLE: INVALID_HANDLE_VALUE when empty, as CreateFileW fails; a mailslot too.
using UniqueFile = UniqueHandle<FileTraits>;
using UniqueKernelHandle = UniqueHandle<KernelTraits>;
using UniqueModule = UniqueHandle<ModuleTraits>;
using UniqueMappedView = UniqueHandle<MappedViewTraits>;
using UniqueFind = UniqueHandle<FindTraits>;
using UniqueLocalMemory = UniqueHandle<LocalMemoryTraits>;
template <class H>
using UniqueGdiObject = UniqueHandle<GdiObjectTraits<H>>;
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;

// A window's device context (GetDC, or GetWindowDC with `whole`), released when it goes.
class WindowDc {
 public:
  explicit WindowDc(HWND window, bool whole = false)
      : m_window(window), m_dc(whole ? GetWindowDC(window) : GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (m_dc) ReleaseDC(m_window, m_dc);
  }
  HDC get() const { return m_dc; }

 private:
  HWND m_window;
  HDC m_dc;
};

// `object` selected into `dc` for as long as this lives; then what it replaced is back.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (m_old) SelectObject(m_dc, m_old);
  }

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

// Runs `action` when it goes, unless dismissed: for a step that must be undone on every early
// return, where no owner type fits.
template <class Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : m_action(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() {
    if (m_armed) m_action();
  }
  void Dismiss() { m_armed = false; }

 private:
  Action m_action;
  bool m_armed = true;
};

}  // namespace zq
