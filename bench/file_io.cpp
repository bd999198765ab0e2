// The durable rewrite of a node file, through the Win32 file calls.
#include "bench/file_io.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

bool WriteAll(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// The temporary file written, flushed and moved over `path` through the handle that wrote it,
// which spares opening it again by name.
bool Replace(const std::wstring& path, const std::string& bytes) {
  const std::wstring temporary = path + L".tmp";
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::vector<char> rename(sizeof(FILE_RENAME_INFO) + path.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(rename.data());
  info->ReplaceIfExists = TRUE;
  info->FileNameLength = static_cast<DWORD>(path.size() * sizeof(wchar_t));
  memcpy(info->FileName, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
  const bool ok = WriteAll(file, bytes) && FlushFileBuffers(file) &&
                  SetFileInformationByHandle(file, FileRenameInfo, info,
                                             static_cast<DWORD>(rename.size()));
  CloseHandle(file);
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
}

}  // namespace

bool RewriteDurably(const std::wstring& path, const std::string& bytes) {
  HANDLE lock = CreateFileW((path + L".lock").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE,
                            nullptr);
  if (lock == INVALID_HANDLE_VALUE) return false;
  const bool rewritten = Replace(path, bytes);
  CloseHandle(lock);
  return rewritten;
}
