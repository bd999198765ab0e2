// Running Morvex.dll's set-up and reporting the error text it hands back.
#include "backup/morvex_step.h"

#include <windows.h>

#include "backup/backup_messages.h"
#include "common/win32_owners.h"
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
  zq::UniqueModule module(LoadLibraryOutsideCurrentDirectory(library));
  if (!module.valid()) {
    ShowBackupMessage(L"Can not load Morvex.dll!", MB_OK);
  } else {
    MorvexFunc entry = FindEntryPoint<MorvexFunc>(module.get(), kMorvexEntryName);
    if (entry) entry(&error);
    // The error text is a copy of ours: the library can go before it is shown.
    module.reset();
  }
  if (error.length() == 0) return;
  const CString text = ToCString(error);
  ShowBackupMessage(text, MB_OK);
  SystemLog log;
  log.WriteMessage(kMorvexFailedEvent, SV_SEVERITY_ERROR, "backup", kRestoreSourceLine, -1, "s",
                   static_cast<const wchar_t*>(text));
}
