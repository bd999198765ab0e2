// ConfigUtils: saving registry trees to files and restoring them under any key.
#include "iface/plugin_support.h"

#include <windows.h>

#include <string>
#include <utility>

#include "common/win32_owners.h"
#include "siblings/plugin-support/registry_tree_io.h"

namespace {

// Larger files are no saved tree of ours: refused before anything is allocated for them.
constexpr LONGLONG kMaxTreeFileSize = 256ll << 20;

// Passing the length keeps null characters inside the text, so that the checks below can refuse
// them; built from the pointer alone, the string would be silently cut at the first one.
std::wstring Text(const RWWString& text) { return std::wstring(text.data(), text.length()); }

// A key path below HKEY_LOCAL_MACHINE: not empty, no empty part, no null character.
bool IsKeyPath(const std::wstring& path) {
  if (path.empty() || path.find(L'\0') != std::wstring::npos) return false;
  // "A\B" passes, while "\A", "A\" and "A\\B" do not. The empty path refused above would name
  // HKEY_LOCAL_MACHINE itself, which matters for the calls that delete.
  return path.front() != L'\\' && path.back() != L'\\' && path.find(L"\\\\") == std::wstring::npos;
}

bool IsFileName(const std::wstring& name) {
  return !name.empty() && name.find(L'\0') == std::wstring::npos;
}

// CREATE_NEW makes the call fail if the file exists, so nothing is overwritten, and the share mode
// of 0 keeps others from opening the file half written.
LONG WriteNewFile(const std::wstring& name, const std::wstring& text) {
  zq::UniqueFile file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return static_cast<LONG>(GetLastError());
  // The byte order mark of little-endian UTF-16; the units follow as they lie in memory, two bytes
  // each.
  std::string bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  DWORD written = 0;
  LONG rc = ERROR_SUCCESS;
  if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
    rc = static_cast<LONG>(GetLastError());
  } else if (written != bytes.size()) {
    // WriteFile can report success with fewer bytes written than asked for.
    rc = ERROR_WRITE_FAULT;
  } else if (!FlushFileBuffers(file.get())) {
    rc = static_cast<LONG>(GetLastError());
  }
  // The handle was opened without sharing, so it must be closed before DeleteFileW can open the
  // file.
  file.reset();
  if (rc != ERROR_SUCCESS) DeleteFileW(name.c_str());  // a partial file is no saved tree
  return rc;
}

// Returns a Win32 error code; `bytes` changes only on success.
LONG ReadWholeFile(const std::wstring& name, std::string& bytes) {
  zq::UniqueFile file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return static_cast<LONG>(GetLastError());
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) return static_cast<LONG>(GetLastError());
  // Checked before the buffer is allocated; the limit of 268,435,456 bytes also guarantees that
  // the size fits the DWORD given to ReadFile.
  if (size.QuadPart > kMaxTreeFileSize) return ERROR_INVALID_DATA;
  std::string data(static_cast<size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  // An empty file needs no read and succeeds with no bytes, leaving the verdict to ParseTreeFile.
  if (!data.empty() &&
      (!ReadFile(file.get(), &data[0], static_cast<DWORD>(data.size()), &got, nullptr) ||
       got != data.size())) {
    return ERROR_READ_FAULT;
  }
  bytes.swap(data);
  return ERROR_SUCCESS;
}

// Reads and checks the whole tree file `name` into `tree`.
LONG ReadTreeFile(const std::wstring& name, zq::RegistryTree& tree) {
  std::string bytes;
  LONG rc = ReadWholeFile(name, bytes);
  if (rc != ERROR_SUCCESS) return rc;
  return zq::ParseTreeFile(bytes, tree) ? ERROR_SUCCESS : ERROR_INVALID_DATA;
}

}  // namespace

long ConfigUtils::BackupKey(const RWWString& key, const RWWString& file) {
  const std::wstring top = Text(key);
  const std::wstring name = Text(file);
  if (!IsKeyPath(top) || !IsFileName(name)) return ERROR_INVALID_PARAMETER;
  // An early answer that saves reading the registry; a file that appears after this point is still
  // caught by CREATE_NEW in WriteNewFile.
  if (GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) return ERROR_FILE_EXISTS;
  zq::RegistryTree tree;
  // The tree is read in full before the file is created, so a failed read leaves no file behind.
  LONG rc = zq::ReadRegistryTree(top, tree);
  if (rc != ERROR_SUCCESS) return rc;
  return WriteNewFile(name, zq::FormatTreeFile(top, tree));
}

// The tree goes under `key`, whatever path the file records as its top. The file is read and
// parsed before the registry is touched, so an unreadable one leaves the key as it was.
long ConfigUtils::RestoreKey(const RWWString& key, const RWWString& file) {
  const std::wstring target = Text(key);
  const std::wstring name = Text(file);
  if (!IsKeyPath(target) || !IsFileName(name)) return ERROR_INVALID_PARAMETER;
  zq::RegistryTree tree;
  LONG rc = ReadTreeFile(name, tree);
  if (rc != ERROR_SUCCESS) return rc;

  // Removing the old tree first makes this a replacement rather than a merge: keys and values
  // absent from the file do not survive. A target that does not exist yet is no error.
  rc = RegDeleteTreeW(HKEY_LOCAL_MACHINE, target.c_str());
  if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return rc;
  return zq::WriteRegistryTree(target, tree);
}

long ConfigUtils::CheckKeyFile(const RWWString& file, RWWString& key) {
  const std::wstring name = Text(file);
  if (!IsFileName(name)) return ERROR_INVALID_PARAMETER;
  zq::RegistryTree tree;
  LONG rc = ReadTreeFile(name, tree);
  if (rc != ERROR_SUCCESS) return rc;
  // Hands back the path the tree was saved from, as the file records it; on failure `key` is left
  // alone.
  key = RWWString(tree.top.c_str(), tree.top.size());
  return ERROR_SUCCESS;
}

long ConfigUtils::ReadKeyFile(const RWWString& file, zq::RegistryTree& tree) {
  const std::wstring name = Text(file);
  if (!IsFileName(name)) return ERROR_INVALID_PARAMETER;
  // Read into a local tree, so the caller's `tree` is replaced only on success.
  zq::RegistryTree read;
  LONG rc = ReadTreeFile(name, read);
  if (rc == ERROR_SUCCESS) tree = std::move(read);
  return rc;
}

long ConfigUtils::ReadKey(const RWWString& key, zq::RegistryTree& tree) {
  const std::wstring top = Text(key);
  if (!IsKeyPath(top)) return ERROR_INVALID_PARAMETER;
  zq::RegistryTree read;
  LONG rc = zq::ReadRegistryTree(top, read);
  if (rc == ERROR_SUCCESS) tree = std::move(read);
  return rc;
}

// Removes the key with everything below it. Unlike in RestoreKey, a missing key is reported to the
// caller as ERROR_FILE_NOT_FOUND.
long ConfigUtils::DeleteKey(const RWWString& key) {
  const std::wstring path = Text(key);
  if (!IsKeyPath(path)) return ERROR_INVALID_PARAMETER;
  return RegDeleteTreeW(HKEY_LOCAL_MACHINE, path.c_str());
}
