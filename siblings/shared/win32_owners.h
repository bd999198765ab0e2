// Move-only owners of the registry and file handles that the stand-ins open.
#pragma once

#include <windows.h>

namespace zq {

// Owns an HKEY and closes it.
class UniqueHkey {
 public:
  UniqueHkey() = default;
  explicit UniqueHkey(HKEY key) : m_key(key) {}
  UniqueHkey(UniqueHkey&& other) noexcept : m_key(other.release()) {}
  UniqueHkey& operator=(UniqueHkey&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueHkey(const UniqueHkey&) = delete;
  UniqueHkey& operator=(const UniqueHkey&) = delete;
  ~UniqueHkey() { reset(); }

  HKEY get() const { return m_key; }
  HKEY release() {
    HKEY key = m_key;
    m_key = nullptr;
    return key;
  }
  void reset(HKEY key = nullptr) {
    if (m_key) RegCloseKey(m_key);
    m_key = key;
  }
  // Closes what it holds and hands out the slot for an API to fill.
  HKEY* put() {
    reset();
    return &m_key;
  }

 private:
  HKEY m_key = nullptr;
};

// Owns a file HANDLE (INVALID_HANDLE_VALUE when empty) and closes it.
class UniqueFile {
 public:
  UniqueFile() = default;
  explicit UniqueFile(HANDLE file) : m_file(file) {}
  UniqueFile(UniqueFile&& other) noexcept : m_file(other.release()) {}
  UniqueFile& operator=(UniqueFile&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueFile(const UniqueFile&) = delete;
  UniqueFile& operator=(const UniqueFile&) = delete;
  ~UniqueFile() { reset(); }

  HANDLE get() const { return m_file; }
  bool valid() const { return m_file != INVALID_HANDLE_VALUE; }
  HANDLE release() {
    HANDLE file = m_file;
    m_file = INVALID_HANDLE_VALUE;
    return file;
  }
  void reset(HANDLE file = INVALID_HANDLE_VALUE) {
    if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
    m_file = file;
  }

 private:
  HANDLE m_file = INVALID_HANDLE_VALUE;
};

}  // namespace zq
