// Running Morvex.dll's set-up and reporting the error text it hands back.
#include "backup/morvex_step.h"

#include <windows.h>

#include "backup/backup_messages.h"
#include "components/entry_point.h"
#include "components/library_search.h"
#include "framework/cstring.h"
#include "iface/morvex.h"
#include "iface/system_log.h"
#include "tree/model_text.h"

namespace {

constexpr unsigned long kMorvexFailedEvent = 0xE190200A;
constexpr int kRestoreSourceLine = 426;

}  // namespace

void RunMorvexStep(const wchar_t* library) {
  RWWString error;
  HMODULE module = LoadLibraryOutsideCurrentDirectory(library);
  if (!module) {
    ShowBackupMessage(L"Can not load Morvex.dll!", MB_OK);
  } else {
    MorvexFunc entry = FindEntryPoint<MorvexFunc>(module, kMorvexEntryName);
    if (entry) entry(&error);
    FreeLibrary(module);
  }
  if (error.length() == 0) return;
  const CString text = ToCString(error);
  ShowBackupMessage(text, MB_OK);
  SystemLog log;
  log.WriteMessage(kMorvexFailedEvent, SV_SEVERITY_ERROR, "backup", kRestoreSourceLine, -1, "s",
                   static_cast<const wchar_t*>(text));
}
