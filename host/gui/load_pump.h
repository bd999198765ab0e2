// LoadPump: delivers the progress dialog's input while the library's load runs, so that a click
// on Cancel is seen during the load rather than after it.
#pragma once

#include <windows.h>

// While alive, when a progress bar of this thread is stepped or moved, at most every 40 ms (and
// after a delivery that took d ms, only once 20 d have passed, but within 250 ms), the messages
// waiting for the bar's dialog (a click on Cancel, Escape, its painting) are delivered,
// the bar is drawn at its position and the thread's windows are repainted; between those times a
// step does not draw the bar, and the bar's steps are counted for it (its position and what a
// step answers are the bar's own). The load itself reads no messages (it only steps its bar and asks
// whether Cancel was pressed), so this is where its dialog comes to life. One at a time per
// thread.
class LoadPump {
 public:
  LoadPump();
  ~LoadPump();
  LoadPump(const LoadPump&) = delete;
  LoadPump& operator=(const LoadPump&) = delete;
};
