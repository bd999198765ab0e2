// Move-only owners of Win32 handles: one template, and one line of traits per handle kind.
#pragma once

#include <windows.h>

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

using UniqueHkey = UniqueHandle<HkeyTraits>;
// A file HANDLE: INVALID_HANDLE_VALUE when empty, as CreateFileW fails.
using UniqueFile = UniqueHandle<FileTraits>;

}  // namespace zq
