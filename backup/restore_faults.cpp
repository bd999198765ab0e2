// The restore's fault seam: the executable's probe, when it has one.
#include "backup/restore_faults.h"

#include <windows.h>

#include "components/entry_point.h"

bool RestoreStepFails(RestoreStep step, RestoreFaultMoment moment) {
  const auto probe =
      FindEntryPoint<RestoreFaultProbe>(GetModuleHandleW(nullptr), kRestoreFaultProbeName);
  return probe != nullptr && probe(step, moment) != 0;
}
