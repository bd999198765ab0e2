// A seam through which tests make one step of a restore fail, or act at it, to see that the
// restore puts back what it had changed and installs only what it checked. Only the process's
// executable can set it: the restore asks the executable for its export "ZqRestoreFault", which
// the editor does not have, so a library or plug-in in the process cannot reach the seam and
// the editor's restores pay one look-up per step.
#pragma once

// The steps of a restore that prepare or change something, in the order they run.
enum RestoreStep {
  kRestoreNoStep = 0,
  kRestoreLoadTwin,          // the backup's tree, copied and checked, into the twin key
  kRestoreSavePaths,         // this machine's paths key to "C:Paths.reg"
  kRestoreSaveRun,           // the backup's run-time key to "C:Run.reg"
  kRestoreSaveLiveRun,       // the live run-time key to the undo file
  kRestoreStageNodeFiles,    // the backup's node files copied beside the live ones
  kRestoreVerifyCopies,      // the copies held against the files as the first check read them
  kRestoreReplaceRunKey,     // the live run-time key from "C:Run.reg"
  kRestorePutPathsBack,      // this machine's paths key from "C:Paths.reg"
  kRestoreReloadPaths,       // the installation paths read anew
  kRestoreReplaceSet,        // the node's ".set" file
  kRestoreReplaceRes,        // the node's ".res" file
  kRestoreReplaceGrp,        // the node's ".grp" file
  kRestoreStepCount,
};

// When the seam is asked about a step.
enum RestoreFaultMoment {
  kRestoreFailBefore = 0,  // before it does anything
  kRestoreFailAfter = 1,   // after it has done its work
};

// The executable's export that the seam asks, by this name: non-zero makes `step` fail at
// `moment`.
using RestoreFaultProbe = int (*)(int step, int moment);
constexpr char kRestoreFaultProbeName[] = "ZqRestoreFault";

// True when the executable's probe makes `step` fail at `moment`; false without a probe.
bool RestoreStepFails(RestoreStep step, RestoreFaultMoment moment);
