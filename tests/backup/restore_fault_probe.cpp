// The restore's fault probe of the test executable.
#include "tests/backup/restore_fault_probe.h"

namespace {

int gFailingStep = kRestoreNoStep;
int gFailingMoment = kRestoreFailBefore;
int gActionStep = kRestoreNoStep;
int gActionMoment = kRestoreFailBefore;
std::function<void()> gAction;

}  // namespace

void SetRestoreFault(int step, int moment) {
  gFailingStep = step;
  gFailingMoment = moment;
}

void OnRestoreStep(int step, int moment, std::function<void()> action) {
  gActionStep = step;
  gActionMoment = moment;
  gAction = std::move(action);
}

int ZqRestoreFault(int step, int moment) {
  if (gAction && step == gActionStep && moment == gActionMoment) {
    // The slot is emptied before the call, so the action can register another one or reach this
    // point again without repeating itself.
    std::function<void()> action = std::move(gAction);
    gAction = nullptr;
    action();
  }
  // Without the first test, a call with kRestoreNoStep could match the setting that means no
  // failure.
  return step != kRestoreNoStep && step == gFailingStep && moment == gFailingMoment;
}
