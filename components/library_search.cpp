// Finding a library named by a bare file name in the application's, the system's and PATH's
// folders, and never in the current directory.
#include "components/library_search.h"

#include <string>
#include <vector>

namespace {

// The longest path (and environment value) that Win32 hands out.
constexpr DWORD kLongestText = 32768;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// True when `text` starts with a drive, "X:".
bool HasDrive(const std::wstring& text) {
  if (text.size() < 2 || text[1] != L':') return false;
  const wchar_t drive = text[0];
  return (drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z');
}

// True when `name` has neither a drive nor a folder part: only such a name is searched for.
// A colon elsewhere ("a.dll:stream") does not make a path of it.
bool IsBareFileName(const std::wstring& name) {
  return name.find_first_of(L"\\/") == std::wstring::npos && !HasDrive(name);
}

// True for "X:\..." and "\\server\share\..." (also "\\?\..."): a folder that means the same
// whatever the current directory is. "", ".", "lib", "\lib" and "C:lib" do not.
bool IsFullyQualified(const std::wstring& folder) {
  if (folder.size() >= 2 && IsSeparator(folder[0]) && IsSeparator(folder[1])) return true;
  return folder.size() >= 3 && HasDrive(folder) && IsSeparator(folder[2]);
}

// What a Win32 query of the form (buffer, size) -> length wrote; empty when it failed or the
// text did not fit.
template <class Query>
std::wstring Queried(Query query) {
  std::wstring text(kLongestText, L'\0');
  const DWORD length = query(&text[0], kLongestText);
  text.resize(length < kLongestText ? length : 0);
  return text;
}

// `folder` + `file`, with one backslash between them.
std::wstring Joined(const std::wstring& folder, const std::wstring& file) {
  if (!folder.empty() && IsSeparator(folder.back())) return folder + file;
  return folder + L"\\" + file;
}

// The folders a bare name is looked for in, in the loader's order without the current
// directory; only fully qualified ones are kept, so a failed query or a relative PATH entry
// drops out.
std::vector<std::wstring> SearchFolders() {
  const std::wstring exe =
      Queried([](wchar_t* text, DWORD size) { return GetModuleFileNameW(nullptr, text, size); });
  const std::wstring windows =
      Queried([](wchar_t* text, DWORD size) { return GetWindowsDirectoryW(text, size); });
  std::vector<std::wstring> candidates = {
      exe.substr(0, exe.find_last_of(L"\\/")),
      Queried([](wchar_t* text, DWORD size) { return GetSystemDirectoryW(text, size); }),
      Joined(windows, L"System"),
      windows,
  };
  const std::wstring path = Queried(
      [](wchar_t* text, DWORD size) { return GetEnvironmentVariableW(L"PATH", text, size); });
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find(L';', start);
    if (end == std::wstring::npos) end = path.size();
    candidates.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::wstring> folders;
  for (const std::wstring& folder : candidates) {
    if (IsFullyQualified(folder)) folders.push_back(folder);
  }
  return folders;
}

// True when `path` names a file (not a folder).
bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Loads the library found at the fully qualified `path`; the libraries it needs are then looked
// for in its own folder first.
HMODULE LoadFound(const std::wstring& path) {
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

HMODULE LoadLibraryOutsideCurrentDirectory(const wchar_t* name) {
  if (!name || !*name) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::wstring file = name;
  if (!IsBareFileName(file)) return LoadLibraryW(name);
  if (file.find(L'.') == std::wstring::npos) file += L".dll";
  std::vector<std::wstring> paths;
  for (const std::wstring& folder : SearchFolders()) paths.push_back(Joined(folder, file));
  // The loader takes a module it has loaded before any file; only copies from these folders count,
  // so one loaded from the current directory earlier is never handed out again.
  for (const std::wstring& path : paths) {
    if (GetModuleHandleW(path.c_str())) return LoadFound(path);
  }
  for (const std::wstring& path : paths) {
    if (IsFile(path)) return LoadFound(path);
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}
