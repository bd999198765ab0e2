// PathFolder: PATH changed for a test and put back.
#include "tests/support/path_folder.h"

#include <windows.h>

const wchar_t kRelativePathFolder[] = L"lib";

namespace {

// The variable PATH, or false when it is not set.
bool ReadPath(std::wstring& value) {
  DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (size == 0) return false;
  std::wstring text(size, L'\0');
  DWORD length = GetEnvironmentVariableW(L"PATH", &text[0], size);
  text.resize(length < size ? length : 0);
  value = text;
  return true;
}

}  // namespace

PathFolder::PathFolder() : m_hadPath(ReadPath(m_previous)) {
  const std::wstring relative = kRelativePathFolder;
  std::wstring path = L".;;" + relative + L";C:" + relative + L";" + Path();
  if (m_hadPath) path += L";" + m_previous;
  SetEnvironmentVariableW(L"PATH", path.c_str());
}

PathFolder::~PathFolder() {
  SetEnvironmentVariableW(L"PATH", m_hadPath ? m_previous.c_str() : nullptr);
}
