// A seam through which tests make one step of a restore fail, to see that the restore puts back
// what it had changed. Restores of the editor never set it and pay one comparison per step.
#pragma once

#include "iface/zenquil_export.h"

// The steps of a restore that prepare or change something, in the order they run.
enum RestoreStep {
  kRestoreNoStep = 0,
  kRestoreLoadTwin,          // the backup's tree into the twin key
  kRestoreSavePaths,         // this machine's paths key to "C:Paths.reg"
  kRestoreSaveRun,           // the backup's run-time key to "C:Run.reg"
  kRestoreSaveLiveRun,       // the live run-time key to the undo file
  kRestoreStageNodeFiles,    // the backup's node files beside the live ones
  kRestoreReplaceRunKey,     // the live run-time key from "C:Run.reg"
  kRestorePutPathsBack,      // this machine's paths key from "C:Paths.reg"
  kRestoreReloadPaths,       // the installation paths read anew
  kRestoreReplaceSet,        // the node's ".set" file
  kRestoreReplaceRes,        // the node's ".res" file
  kRestoreReplaceGrp,        // the node's ".grp" file
  kRestoreStepCount,
};

// When the chosen step fails.
enum RestoreFaultMoment {
  kRestoreFailBefore = 0,  // before it does anything
  kRestoreFailAfter = 1,   // after it has done its work
};

// For tests: makes `step` (a RestoreStep) fail in every later restore, at `moment`, until it is
// called again; kRestoreNoStep fails none.
ZENQUIL_API void SetRestoreFault(int step, int moment);

// True when the seam makes `step` fail at `moment`.
bool RestoreStepFails(RestoreStep step, RestoreFaultMoment moment);
