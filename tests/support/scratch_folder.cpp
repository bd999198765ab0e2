// ScratchFolder: a per-test folder of real files.
#include "tests/support/scratch_folder.h"

#include <windows.h>

// Makes a new folder below the temporary path, works on files in it by name and removes it on
// destruction. Write and Read build the full path with File and pass it to the free functions,
// which take any path. Removal goes depth first, because RemoveDirectoryW takes only an empty
// folder. The path is set in the constructor alone and does not change afterwards.
void RemoveFolderTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      // Following these two entries would recurse into the same folder or climb to its parent. The
      // `continue` still runs the loop's condition, so the search moves on.
      if (name == L"." || name == L"..") continue;
      std::wstring path = folder + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveFolderTree(path);
      } else {
        // DeleteFileW refuses read-only files, so the attribute is cleared first.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &found));
    // The search is closed before the folder is removed, since an open search keeps the folder in
    // use.
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A write can succeed and still store fewer bytes than asked, so the count is compared as well.
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
  CloseHandle(file);
  return ok;
}

bool ReadFileBytes(const std::wstring& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string data;
  // A file of 100000 bytes arrives as 65536 and then 34464 bytes; the next read gets 0 and ends
  // the loop.
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) data.append(chunk, got);
  CloseHandle(file);
  // The old content of `bytes` is replaced, not appended to.
  bytes.swap(data);
  return true;
}

ScratchFolder::ScratchFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring base = temp;
  // GetTempPathW ends its path with a backslash, which would be doubled when the name is joined
  // on.
  if (!base.empty() && base.back() == L'\\') base.pop_back();
  // A temporary folder that takes no new folder at all must not hang the caller.
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    // The process id separates runs at the same time, the tick count sets a run apart from older
    // leftovers, and the attempt number separates folders made within one tick.
    std::wstring candidate = base + L"\\zqtest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(attempt);
    // Creation fails when the name is taken, so success also proves that the folder is new.
    if (CreateDirectoryW(candidate.c_str(), nullptr)) {
      m_path = candidate;
      return;
    }
  }
}

ScratchFolder::~ScratchFolder() { RemoveFolderTree(m_path); }

std::wstring ScratchFolder::File(const std::wstring& name) const { return m_path + L"\\" + name; }

bool ScratchFolder::Write(const std::wstring& name, const std::string& bytes) const {
  return WriteFileBytes(File(name), bytes);
}

bool ScratchFolder::Read(const std::wstring& name, std::string& bytes) const {
  return ReadFileBytes(File(name), bytes);
}

bool ScratchFolder::Exists(const std::wstring& name) const {
  // Only the attributes are asked for, so a sub-folder of that name counts too.
  return GetFileAttributesW(File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}
