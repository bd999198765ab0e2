// The backup log, appended through the C runtime's text-mode file output.
#include "backup/backup_log.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <string>

void AppendBackupLog(const CString& root, const CString& name, const CString& first,
                     const CString& second) {
  const CString line = name + L"\t" + first + L"\t" + second + L"\n";
  // Characters the ANSI code page cannot hold become its default character.
  int size = WideCharToMultiByte(CP_ACP, 0, line, line.GetLength(), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return;
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, line, line.GetLength(), &bytes[0], size, nullptr, nullptr);

  const CString path = root + L"\\backup.log";
  int file = _wsopen(path, _O_RDWR | _O_CREAT | _O_TEXT, _SH_DENYRW, _S_IREAD | _S_IWRITE);
  if (file < 0) return;
  if (_lseek(file, 0, SEEK_END) >= 0) _write(file, bytes.data(), static_cast<unsigned>(size));
  _close(file);
}
