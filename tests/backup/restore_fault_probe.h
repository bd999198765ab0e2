// The test executable's side of the restore's fault seam: the probe it exports, which the
// restore asks before and after each step, and what the tests set it to.
#pragma once

#include <functional>

#include "backup/restore_faults.h"

// Makes `step` (a RestoreStep) fail at `moment` in every later restore, until called again;
// kRestoreNoStep fails none.
void SetRestoreFault(int step, int moment);

// Runs `action` once, when a restore next reaches `step` at `moment`; the step goes on.
void OnRestoreStep(int step, int moment, std::function<void()> action);

// The probe itself, found by its name (kRestoreFaultProbeName) in the executable's exports.
extern "C" __declspec(dllexport) int ZqRestoreFault(int step, int moment);
