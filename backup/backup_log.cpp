// The backup log, appended through the C runtime's text-mode file output, one line per backup.
#include "backup/backup_log.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <string>

#include "backup/backup.h"

namespace {

bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// `text` with each control character (C0, DEL and C1) replaced by a space.
CString WithoutControlCharacters(const CString& text) {
  CString clean = text;
  for (int i = 0; i < clean.GetLength(); ++i) {
    if (IsControl(clean[i])) clean.SetAt(i, L' ');
  }
  return clean;
}

// `text` in the log's narrow code page; empty for no text.
std::string ToLogCodePage(const CString& text) {
  // Characters the ANSI code page cannot hold become its default character.
  int size = WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), &bytes[0], size, nullptr, nullptr);
  return bytes;
}

}  // namespace

CString BackupLogField(CString text) {
  const std::string bytes = ToLogCodePage(WithoutControlCharacters(text));
  int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                 0);
  if (size <= 0) return CString();
  CString field;
  wchar_t* buffer = field.GetBuffer(size);
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), buffer, size);
  field.ReleaseBuffer(size);
  return field;
}

void AppendBackupLog(const CString& root, const CString& name, const CString& first,
                     const CString& second) {
  const CString line = name + L"\t" + WithoutControlCharacters(first) + L"\t" +
                       WithoutControlCharacters(second) + L"\n";
  const std::string bytes = ToLogCodePage(line);
  const int size = static_cast<int>(bytes.size());
  if (size <= 0) return;

  const CString path = root + L"\\backup.log";
  int file = _wsopen(path, _O_RDWR | _O_CREAT | _O_TEXT, _SH_DENYRW, _S_IREAD | _S_IWRITE);
  if (file < 0) return;
  if (_lseek(file, 0, SEEK_END) >= 0) _write(file, bytes.data(), static_cast<unsigned>(size));
  _close(file);
}
