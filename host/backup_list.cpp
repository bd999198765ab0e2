// The backups of the backup root, read from its folders and its log.
#include "host/backup_list.h"

#include <algorithm>
#include <cwchar>

#include "backup/backup.h"
#include "common/utf8_text.h"
#include "common/win32_owners.h"
#include "framework/clist.h"
#include "framework/cstring.h"

const wchar_t* VerdictWord(int verdict) {
  switch (verdict) {
    case kBackupVerified: return L"verified";
    case kBackupUnverified: return L"unverified";
    default: return L"damaged";
  }
}

namespace {

std::wstring LocalTime(const FILETIME& time) {
  FILETIME local;
  SYSTEMTIME parts;
  if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &parts)) return L"";
  wchar_t text[32];
  swprintf(text, sizeof text / sizeof text[0], L"%04u-%02u-%02u %02u:%02u", parts.wYear,
           parts.wMonth, parts.wDay, parts.wHour, parts.wMinute);
  return text;
}

// Fills the user and comment of each entry from the last log line of its name. The log is text
// in the ANSI code page; its fields are written unescaped, so the comment is the rest of the line.
void ReadLog(const std::wstring& root, std::vector<BackupEntry>& entries) {
  std::string bytes;
  if (zq::ReadWholeFile(root + L"\\backup.log", bytes) != ERROR_SUCCESS || bytes.empty()) return;
  int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) {
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], size);
  }
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    const std::wstring line = text.substr(start, end - start);
    start = end + 2;
    size_t first = line.find(L'\t');
    if (first == std::wstring::npos) continue;
    size_t second = line.find(L'\t', first + 1);
    for (BackupEntry& entry : entries) {
      if (line.compare(0, first, entry.name) != 0 || entry.name.size() != first) continue;
      entry.user = line.substr(first + 1, second == std::wstring::npos ? std::wstring::npos
                                                                       : second - first - 1);
      entry.comment = second == std::wstring::npos ? L"" : line.substr(second + 1);
    }
  }
}

// When the backup in `folder` was made: when its saved tree was written, which nothing later
// changes (a folder's own times move whenever a file in it comes or goes), else the folder's.
FILETIME MadeAt(const std::wstring& folder, const FILETIME& folderTime) {
  WIN32_FILE_ATTRIBUTE_DATA tree;
  if (!GetFileAttributesExW((folder + L"\\tavex.reg").c_str(), GetFileExInfoStandard, &tree)) {
    return folderTime;
  }
  return tree.ftLastWriteTime;
}

}  // namespace

void Verify(BackupEntry& entry) {
  CList<CString, CString&> problems;
  entry.verdict = VerifyBackup(entry.name.c_str(), &problems);
  entry.problems.clear();
  for (POSITION pos = problems.GetHeadPosition(); pos != nullptr;) {
    entry.problems.emplace_back(static_cast<const wchar_t*>(problems.GetNext(pos)));
  }
}

std::vector<BackupEntry> FindBackups() {
  CString root;
  GetBackupPath(&root);
  std::vector<BackupEntry> entries;
  WIN32_FIND_DATAW found;
  zq::UniqueFind find(FindFirstFileW(root + L"\\*", &found));
  if (find.valid()) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
          wcscmp(found.cFileName, L".") == 0 || wcscmp(found.cFileName, L"..") == 0) {
        continue;
      }
      BackupEntry entry;
      entry.name = found.cFileName;
      entry.made = MadeAt(std::wstring(root) + L"\\" + found.cFileName, found.ftLastWriteTime);
      entry.date = LocalTime(entry.made);
      entries.push_back(entry);
    } while (FindNextFileW(find.get(), &found));
  }
  std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
    int order = CompareFileTime(&a.made, &b.made);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  ReadLog(static_cast<const wchar_t*>(root), entries);
  for (BackupEntry& entry : entries) Verify(entry);
  return entries;
}
