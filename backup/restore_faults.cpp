// The restore's fault seam: one step and moment, chosen by a test.
#include "backup/restore_faults.h"

namespace {

int gFailingStep = kRestoreNoStep;
int gFailingMoment = kRestoreFailBefore;

}  // namespace

void SetRestoreFault(int step, int moment) {
  gFailingStep = step;
  gFailingMoment = moment;
}

bool RestoreStepFails(RestoreStep step, RestoreFaultMoment moment) {
  return step != kRestoreNoStep && step == gFailingStep && moment == gFailingMoment;
}
